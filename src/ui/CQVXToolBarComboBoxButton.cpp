#include "ui/CQVXToolBarComboBoxButton.h"

#include "foundation/FoundationServices.h"
#include "ui/CIconComboBox.h"
#include "ui/CQVXToolBar.h"
#include "ui/CQVXToolBarComboBoxEdit.h"
#include "ui/ToolBarHostedCombo.h"
#include "ui/ToolBarToolTips.h"

#include <QAbstractItemModel>
#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <algorithm>

namespace {

constexpr int kDefaultWidth = 150;
constexpr int kIconSize = 16;
// A box widens for its texts up to this many times its given width.
constexpr int kMostWidening = 3;

using CToolBarIconComboBox = TToolBarHostedCombo<CIconComboBox, CQVXToolBarComboBoxButton, true>;

} // namespace

CQVXToolBarComboBoxButton::CQVXToolBarComboBoxButton(UINT command, int image, DWORD style, int width)
    : CQVXToolBarButtonBase(command, image), m_style(style), m_width(width > 0 ? width : kDefaultWidth)
{
}

CQVXToolBarComboBoxButton::~CQVXToolBarComboBoxButton()
{
    delete m_combo.data();
}

namespace {

// The list draws its items from their records: an item needs one to show.
int AddRecordedItem(CIconComboBox& combo, const QString& text, const QIcon& icon)
{
    return icon.isNull() ? combo.AddTextItem(text) : combo.AddIconItem(icon, text);
}

} // namespace

int CQVXToolBarComboBoxButton::AddItem(const QString& text, const QIcon& data)
{
    m_items.append(text);
    m_itemData.push_back(data);
    if (m_combo)
        AddRecordedItem(*m_combo, text, data);
    return GetCount() - 1;
}

void CQVXToolBarComboBoxButton::RemoveAllItems()
{
    m_items.clear();
    m_itemData.clear();
    if (m_combo)
        m_combo->RemoveAllItems();
}

QString CQVXToolBarComboBoxButton::GetText() const
{
    if (m_combo)
        return m_combo->currentText();
    return m_text;
}

void CQVXToolBarComboBoxButton::SetText(const QString& text)
{
    m_text = text;
    if (m_combo && m_combo->lineEdit()) {
        // The list opens at the row of the text shown, when it has one.
        m_combo->setCurrentIndex(m_combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
        m_combo->lineEdit()->setText(text);
    }
}

int CQVXToolBarComboBoxButton::SelectOrAddItem(const QIcon& data, const QString& text)
{
    if (GetText().isEmpty())
        SetText(text);
    if (!m_items.contains(text)) {
        m_items.append(text);
        m_itemData.push_back(data);
    }
    if (m_combo) {
        int index = m_combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (index < 0)
            index = AddRecordedItem(*m_combo, text, data);
        m_combo->setCurrentIndex(index);
        if (m_combo->lineEdit())
            m_combo->lineEdit()->deselect();
    }
    return GetCount() - 1;
}

bool CQVXToolBarComboBoxButton::OnUpdateToolTip(QString& text) const
{
    const CQVXToolBar* bar = GetParentBar();
    if (!bar || !bar->IsHorizontal())
        return false;
    const int message = FindComboBoxToolTipMessage(m_nID);
    text = message >= 0 ? GetFoundationMessageText(message) : QString();
    return true;
}

bool CQVXToolBarComboBoxButton::OnClick()
{
    // A disabled box takes no click; otherwise the box handles it itself.
    return false;
}

QSize CQVXToolBarComboBoxButton::OnCalculateSize(QSize defaultSize, bool) const
{
    if (IsHidden())
        return {0, 0};
    return {std::clamp(ContentWidth(), m_width, kMostWidening * m_width), defaultSize.height()};
}

int CQVXToolBarComboBoxButton::ContentWidth() const
{
    if (!m_combo)
        return 0;
    // The widest item and its icon, in the box's frame with its arrow: the
    // texts of every language show whole, as the box's own list shows them.
    // The box's own items: panes fill some boxes directly.
    const QFont font = m_combo->font();
    QStyle* const style = m_combo->style();
    const bool editable = m_combo->isEditable();
    if (m_measured.width >= 0 && m_measured.style == style && m_measured.editable == editable &&
        m_measured.font == font)
        return m_measured.width;
    const QFontMetrics metrics(font);
    int widest = 0;
    for (int i = 0; i < m_combo->count(); ++i) {
        const bool icon = !m_combo->itemIcon(i).isNull();
        widest = std::max(widest, metrics.horizontalAdvance(m_combo->itemText(i)) + (icon ? kIconSize + 4 : 0));
    }
    QStyleOptionComboBox option;
    option.initFrom(m_combo.data());
    option.editable = editable;
    option.frame = true;
    m_measured.width =
        style->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(widest, metrics.height()), m_combo.data()).width();
    m_measured.font = font;
    m_measured.editable = editable;
    m_measured.style = style;
    return m_measured.width;
}

QWidget* CQVXToolBarComboBoxButton::GetHwnd() const
{
    return m_combo.data();
}

QWidget* CQVXToolBarComboBoxButton::CreateControl(CQVXToolBar* bar)
{
    delete m_combo.data();
    m_measured = SMeasure();
    auto* combo = new CToolBarIconComboBox(this, bar);
    m_combo = combo;
    combo->m_iconWidth = kIconSize;
    combo->m_iconHeight = kIconSize;
    // A size handed to the box goes to its drop-down list as well, which
    // makes the list; the box is left to make it when first opened.
    if (combo->iconSize() != QSize(kIconSize, kIconSize))
        combo->setIconSize(QSize(kIconSize, kIconSize));
    if ((m_style & 0x3) == CBS_DROPDOWN) {
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setLineEdit(new CQVXToolBarComboBoxEdit(this, combo));
    }
    // The bar lays the box out again when its items change (OnCalculateSize).
    QAbstractItemModel* items = combo->model();
    const auto relayout = [this, combo] {
        m_measured.width = -1;
        combo->updateGeometry();
    };
    QObject::connect(items, &QAbstractItemModel::rowsInserted, combo, relayout);
    QObject::connect(items, &QAbstractItemModel::rowsRemoved, combo, relayout);
    QObject::connect(items, &QAbstractItemModel::modelReset, combo, relayout);
    QObject::connect(items, &QAbstractItemModel::dataChanged, combo, relayout);
    for (qsizetype i = 0; i < m_items.size(); ++i)
        AddRecordedItem(*combo, m_items[i], size_t(i) < m_itemData.size() ? m_itemData[size_t(i)] : QIcon());
    if (!m_text.isEmpty())
        SetText(m_text);
    combo->setEnabled(!(m_style & WS_DISABLED));
    return combo;
}

CIconComboBox* CQVXToolBarComboBoxButton::GetComboBox() const
{
    return m_combo.data();
}
