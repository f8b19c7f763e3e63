/*
 * Keeps a list of font faces and paints each row through an item delegate. While painting, the
 * delegate asks the combo's CanWriteOwnName whether a row may use its own face, and the answers
 * are cached by name. m_shownFace remembers the last face chosen or set, so that KeepListedFace
 * can put it back after an unknown name was typed.
 */
#include "ui/CQVXFontComboBox.h"

#include <QApplication>
#include <QFontDatabase>
#include <QPainter>
#include <QRawFont>
#include <QStyledItemDelegate>
#include <QSvgRenderer>

// Outside any namespace: the registration function is declared where it is called.
static void RegisterToolBarResources()
{
    // The static's initialiser runs once, however often the function is called.
    static const bool registered = [] {
        Q_INIT_RESOURCE(ToolBarResources);
        return true;
    }();
    (void)registered;
}

namespace {

constexpr int kImageSize = 16;
constexpr int kTextOffset = 22;

QIcon TrueTypeImage()
{
    // Rendered on first use and then shared by all items. If the SVG cannot be loaded the icon
    // stays empty, and rows show the name alone at the same indent.
    static const QIcon image = [] {
        RegisterToolBarResources();
        QSvgRenderer renderer(QStringLiteral(":/res/bitmap/17000.svg"));
        if (!renderer.isValid())
            return QIcon();
        QPixmap pixmap(kImageSize, kImageSize);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        renderer.render(&painter, QRectF(0, 0, kImageSize, kImageSize));
        // The painter has to let go of the pixmap before the icon is made from it.
        painter.end();
        return QIcon(pixmap);
    }();
    return image;
}

class CFontItemDelegate : public QStyledItemDelegate {
public:
    CFontItemDelegate(const CQVXFontComboBox* combo, QObject* parent) : QStyledItemDelegate(parent), m_combo(combo) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QRect& r = option.rect;
        const bool selected = option.state & QStyle::State_Selected;
        painter->fillRect(r, selected ? option.palette.color(QPalette::Highlight) : QColor(Qt::white));
        if (option.state & QStyle::State_HasFocus) {
            painter->save();
            painter->setPen(QPen(option.palette.color(QPalette::Text), 1, Qt::DotLine));
            // drawRect with a 1 pixel pen reaches one pixel beyond the width and height, so the
            // rectangle is shrunk to stay inside the row.
            painter->drawRect(r.adjusted(0, 0, -1, -1));
            painter->restore();
        }
        const QIcon icon = index.data(Qt::DecorationRole).value<QIcon>();
        if (!icon.isNull())
            icon.paint(painter, QRect(r.x(), r.y() + (r.height() - kImageSize) / 2, kImageSize, kImageSize));
        const QString name = index.data(Qt::DisplayRole).toString();
        QFont font = QApplication::font();
        if (m_combo->m_drawUsingFont && m_combo->CanWriteOwnName(name)) {
            font.setFamily(name);
            // A QFont is sized either in pixels or in points, and the other unit reads -1. The own
            // face is drawn larger in whichever is set: 12 pixels become 16, 9 points become 12.
            if (font.pixelSize() > 0)
                font.setPixelSize(font.pixelSize() + 4);
            else
                font.setPointSizeF(font.pointSizeF() + 3);
        }
        painter->save();
        painter->setFont(font);
        painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(r.adjusted(kTextOffset, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          name);
        painter->restore();
    }

private:
    const CQVXFontComboBox* m_combo;
};

} // namespace

CQVXFontComboBox::CQVXFontComboBox(QWidget* parent)
    : CQVXComboBox(parent)
{
    setItemDelegate(new CFontItemDelegate(this, this));
    setIconSize(QSize(kImageSize, kImageSize));
    connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Index -1 is skipped, so clearing the choice does not wipe the remembered face.
        if (index >= 0)
            m_shownFace = itemText(index);
    });
}

void CQVXFontComboBox::AddFontItem(const QString& faceName)
{
    addItem(TrueTypeImage(), faceName);
}

void CQVXFontComboBox::RemoveVerticalFonts()
{
    // Runs backwards because removing an item shifts the ones after it.
    for (int i = count() - 1; i >= 0; --i) {
        if (itemText(i).startsWith(u'@'))
            removeItem(i);
    }
}

void CQVXFontComboBox::SelectFace(const QString& faceName)
{
    // Set before the lookup so that an unlisted face is remembered too; no item change would
    // record it.
    m_shownFace = faceName;
    const int index = findText(faceName, Qt::MatchFixedString);
    if (index >= 0) {
        setCurrentIndex(index);
        return;
    }
    // This comes first because choosing no item also empties the edit text, which is then filled
    // with the name.
    setCurrentIndex(-1);
    setEditText(faceName);
}

void CQVXFontComboBox::KeepListedFace()
{
    if (isEditable() && findText(currentText(), Qt::MatchFixedString) < 0)
        setEditText(m_shownFace);
}

bool CQVXFontComboBox::CanWriteOwnName(const QString& faceName) const
{
    // The mutable cache lets this const method, called on painting, test each name's glyphs just
    // once.
    const auto known = m_ownNameWritable.constFind(faceName);
    if (known != m_ownNameWritable.constEnd())
        return known.value();
    QFont face(faceName);
    // Without this, glyphs borrowed from other fonts could count as the face's own.
    face.setStyleStrategy(QFont::NoFontMerging);
    const QRawFont raw = QRawFont::fromFont(face);
    // A symbol face maps letters to its symbols: it claims them all.
    bool writable = raw.isValid() && !QFontDatabase::writingSystems(faceName).contains(QFontDatabase::Symbol);
    for (char32_t c : faceName.toUcs4()) {
        if (!writable)
            break;
        // A space needs no glyph; the first other character without one settles the answer as
        // false.
        writable = c == U' ' || raw.supportsCharacter(uint(c));
    }
    m_ownNameWritable.insert(faceName, writable);
    return writable;
}
