/*
 * Keeps a record beside each item it inserts in the combo and paints the popup list from those
 * records. The insert methods build a record of their kind and meet in InsertRecord, which adds
 * the item and the record at the same index. When the popup opens, a delegate passes painting and
 * row height back to DrawItem and MeasureItem. Changes made past these methods would let records
 * and items drift apart, since the two are matched by index alone.
 */
#include "ui/CIconComboBox.h"

#include "shared/BmpReader.h"

#include <QAbstractItemView>
#include <QFile>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QPainter>
#include <QStyledItemDelegate>

#include <cstring>

namespace {

// Red is the lowest byte of a COLORREF, so 0x0000FF is pure red.
QColor ColorOf(COLORREF c)
{
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

// Leaves the painting and the row height to the combo; only the width comes from Qt's own size
// hint.
class CIconComboDelegate : public QStyledItemDelegate {
public:
    explicit CIconComboDelegate(CIconComboBox* combo) : QStyledItemDelegate(combo), m_combo(combo) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        m_combo->DrawItem(*painter, option.rect, index.row(), option.state & QStyle::State_Selected);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(m_combo->MeasureItem());
        return size;
    }

private:
    CIconComboBox* m_combo;  // the delegate's parent
};

// The bitmap file's picture, top row first; null when it is not a readable bitmap.
QImage ReadBitmapFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QImage();
    const QByteArray bytes = file.readAll();
    // Bitmap files start with 'B', so other files are turned away before they are decoded.
    if (bytes.isEmpty() || bytes[0] != 'B')
        return QImage();
    BITMAPINFOHEADER header{};
    int alpha = 0;
    const std::unique_ptr<BYTE[]> bits =
        ReadBmpBits(reinterpret_cast<const BYTE*>(bytes.constData()), std::size_t(bytes.size()), &header, &alpha);
    if (!bits || header.biWidth <= 0 || header.biHeight == 0)
        return QImage();
    const int width = header.biWidth;
    const int height = header.biHeight < 0 ? -header.biHeight : header.biHeight;
    QImage image(width, height, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        // A positive height means the bottom row is stored first: with 3 rows, image row 0 is read
        // from stored row 2. A negative height means the rows are already top first.
        const int source = header.biHeight < 0 ? y : height - 1 - y;
        std::memcpy(image.scanLine(y), bits.get() + std::size_t(source) * std::size_t(width) * 4,
                    std::size_t(width) * 4);
    }
    return image;
}

}  // namespace

CIconComboBox::CIconComboBox(QWidget* parent)
    : CQVXComboBox(parent)
{
}

void CIconComboBox::showPopup()
{
    // The list's items are drawn by the box. The list itself is made only
    // when it is first asked for, so that a box nobody opens (most of a
    // start's tool bars) never builds one.
    if (!m_drawsList) {
        // The combo is the delegate's parent and frees it; the flag keeps later openings from
        // making another.
        view()->setItemDelegate(new CIconComboDelegate(this));
        m_drawsList = true;
    }
    CQVXComboBox::showPopup();
}

CIconComboBox::~CIconComboBox() = default;

int CIconComboBox::InsertRecord(int index, const QIcon& icon, TItem item)
{
    // An index out of range appends: with 3 items, -1 and 7 both become 3.
    if (index < 0 || index > count())
        index = count();
    // Setting the size hands it to the list too, which makes the list.
    if (iconSize() != QSize(m_iconWidth, m_iconHeight))
        setIconSize(QSize(m_iconWidth, m_iconHeight));
    // The text is used here before the record is moved into the vector below. The position there
    // is limited to the vector's size, so the iterator stays valid even with fewer records than
    // items.
    insertItem(index, icon, item.text);
    m_items.insert(m_items.begin() + std::min<std::ptrdiff_t>(index, std::ptrdiff_t(m_items.size())),
                   std::move(item));
    return index;
}

int CIconComboBox::AddTextItem(const QString& text)
{
    return InsertTextItem(-1, text);
}

int CIconComboBox::InsertTextItem(int index, const QString& text)
{
    return InsertRecord(index, QIcon(), TItem{KIND_TEXT, text, QString(), 0, QImage()});
}

int CIconComboBox::AddIconItem(const QIcon& icon, const QString& text)
{
    return InsertIconItem(-1, icon, text);
}

int CIconComboBox::InsertIconItem(int index, const QIcon& icon, const QString& text)
{
    if (icon.isNull())
        return -1;
    return InsertRecord(index, icon, TItem{KIND_ICON, text, QString(), 0, QImage()});
}

int CIconComboBox::AddFileIconItem(const QString& path)
{
    return InsertFileIconItem(-1, path);
}

int CIconComboBox::InsertFileIconItem(int index, const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return -1;
    // The path serves as the item's text. A null icon is refused by InsertIconItem, so -1 can come
    // back for an existing file too.
    return InsertIconItem(index, QFileIconProvider().icon(info), path);
}

int CIconComboBox::AddColorItem(COLORREF color)
{
    return InsertColorItem(-1, color);
}

int CIconComboBox::InsertColorItem(int index, COLORREF color)
{
    // The combo's own text stays empty; the swatch is painted from the record's colour.
    return InsertRecord(index, QIcon(), TItem{KIND_COLOR, QString(), QString(), color, QImage()});
}

int CIconComboBox::AddBitmapFileItem(const QString& path)
{
    return InsertBitmapFileItem(-1, path);
}

int CIconComboBox::InsertBitmapFileItem(int index, const QString& path)
{
    // The file is read now and the picture kept in the record, so painting never goes back to the
    // disk.
    return InsertRecord(index, QIcon(), TItem{KIND_BITMAP, QString(), path, 0, ReadBitmapFile(path)});
}

void CIconComboBox::SetCurSelItem(int index)
{
    setCurrentIndex(index);
}

void CIconComboBox::RemoveItem(int index)
{
    if (index < 0 || index >= count())
        return;
    // The record goes first, so that code reacting to a changed current index during removeItem()
    // finds records that match the remaining items.
    if (std::size_t(index) < m_items.size())
        m_items.erase(m_items.begin() + index);
    removeItem(index);
}

void CIconComboBox::RemoveAllItems()
{
    m_items.clear();
    clear();
}

int CIconComboBox::DrawSelectedIcon(QPainter& painter, const QRect& rect)
{
    if (count() == 0)
        return 0;
    const int current = currentIndex();
    if (current < 0)
        return -1;
    const QIcon icon = itemIcon(current);
    // QRect::center() rounds down for even sizes, which the added 1 makes up for: in a 24 pixel
    // square the centre is 11, and 11 - 8 + 1 = 4 leaves 4 pixels on both sides of a 16 pixel
    // icon.
    const QRect box(rect.center().x() - m_iconWidth / 2 + 1, rect.center().y() - m_iconHeight / 2 + 1, m_iconWidth,
                    m_iconHeight);
    icon.paint(&painter, box);
    return 1;
}

void CIconComboBox::SetItemLabel(int index, const QString& text)
{
    if (index < 0 || index >= count())
        return;
    setItemText(index, text);
    // The popup list is painted from the record, so changing the combo's text alone would leave
    // the old label there.
    if (std::size_t(index) < m_items.size())
        m_items[std::size_t(index)].text = text;
}

void CIconComboBox::DrawItem(QPainter& painter, const QRect& rect, int index, bool selected) const
{
    if (index < 0 || std::size_t(index) >= m_items.size())
        return;
    const TItem& item = m_items[std::size_t(index)];
    const QPalette& pal = palette();
    const QColor back = selected ? pal.color(QPalette::Highlight) : pal.color(QPalette::Base);
    const QColor fore = selected ? pal.color(QPalette::HighlightedText) : pal.color(QPalette::Text);
    painter.save();
    painter.fillRect(rect, back);
    painter.setPen(fore);
    const QRect inner = rect.adjusted(2, 2, -2, -2);
    switch (item.kind) {
    case KIND_TEXT:
        painter.drawText(inner, Qt::AlignCenter | Qt::TextSingleLine, item.text);
        break;
    case KIND_ICON: {
        // In a disabled box an icon item shows only its background.
        if (!isEnabled())
            break;
        // In an 18 pixel row the inner height is 14, so a 16 pixel icon starts at 2 + (14 - 16) /
        // 2 = 1 and keeps one pixel free above and below.
        const int y = inner.top() + (inner.height() - m_iconHeight) / 2;
        const int x = item.text.isEmpty() ? inner.left() + (inner.width() - m_iconWidth) / 2 : inner.left();
        itemIcon(index).paint(&painter, QRect(x, y, m_iconWidth, m_iconHeight));
        // The text starts 10 pixels after the icon and is given the width left up to the inner
        // edge.
        painter.drawText(QRect(x + m_iconWidth + 10, inner.top(), inner.right() - x - m_iconWidth - 10, inner.height()),
                         Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, item.text);
        break;
    }
    case KIND_COLOR:
        painter.setPen(Qt::black);
        painter.setBrush(ColorOf(item.value));
        // drawRect() with a one pixel pen covers one pixel more to the right and below, so taking
        // off 4 there leaves the same 3 pixel margin as at the left and top.
        painter.drawRect(rect.adjusted(3, 3, -4, -4));
        break;
    case KIND_BITMAP:
        if (!item.bitmap.isNull()) {
            // A larger bitmap is scaled by the smaller ratio to cover the box.
            const QPoint at(rect.center().x() - m_iconWidth / 2, rect.center().y() - m_iconHeight / 2);
            QSize size = item.bitmap.size();
            if (size.width() > m_iconWidth || size.height() > m_iconHeight)
                size = size.scaled(m_iconWidth, m_iconHeight, Qt::KeepAspectRatioByExpanding);
            painter.drawImage(QRect(at, size), item.bitmap);
        }
        break;
    default:
        break;
    }
    painter.restore();
}
