/*
 * Lets a QMenu measure and paint some of its own items while Qt handles the rest.
 * AddOwnerDrawnItem marks an action; initStyleOption puts that action into the style option, and
 * the private style, finding it there, hands sizing and painting back to the menu. Text and icon
 * are looked up afresh from the item data and the program list. Initialize comes first, since
 * measuring and drawing need the owner and icon size it sets.
 */
#include "ui/CQVXMenu.h"

#include "foundation/ProgramMessages.h"
#include "ui/UiServices.h"

#include "foundation/FoundationServices.h"
#include "foundation/StringFunctions.h"

#include <QFileIconProvider>
#include <QFileInfo>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>

namespace {

// Item data from here on never names a program.
constexpr int kMaxProgramItemData = 6;
constexpr char kOwnerDrawnProperty[] = "qvxOwnerDrawn";

// A COLORREF keeps red in its lowest byte, the reverse of Qt's QRgb, so the channels are taken
// singly: RGB(194, 227, 247) is 0xF7E3C2, which QRgb would read with 247 as red.
QColor ToQColor(COLORREF colour)
{
    return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

COLORREF ToColorRef(const QColor& colour)
{
    return RGB(BYTE(colour.red()), BYTE(colour.green()), BYTE(colour.blue()));
}

// Hands the owner-drawn items to their menu. The menu marks an owner-drawn
// item's style option with the action itself as the style object.
class CQVXMenuStyle : public QProxyStyle {
public:
    // Null sends the caller to the ordinary style. The widget is tested with dynamic_cast because
    // CQVXMenu declares no Q_OBJECT; a null widget or option simply fails the test.
    static const QAction* OwnerDrawnAction(const QStyleOption* option, const QWidget* widget)
    {
        const auto* menu = dynamic_cast<const CQVXMenu*>(widget);
        const auto* action = option ? qobject_cast<const QAction*>(option->styleObject) : nullptr;
        return menu && action && menu->IsOwnerDrawn(action) ? action : nullptr;
    }

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override
    {
        if (type == CT_MenuItem) {
            if (const QAction* action = OwnerDrawnAction(option, widget))
                return static_cast<const CQVXMenu*>(widget)->MeasureItem(action);
        }
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        if (element == CE_MenuItem) {
            if (const QAction* action = OwnerDrawnAction(option, widget)) {
                // The menu keeps the colours of its last selected item.
                auto* menu = const_cast<CQVXMenu*>(static_cast<const CQVXMenu*>(widget));
                menu->DrawItem(*painter, action, option->rect, option->state & State_Selected);
                // Returning here keeps the base style from painting the action's text over the
                // finished item.
                return;
            }
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};

} // namespace

CQVXMenu::CQVXMenu(QWidget* parent) : QMenu(parent), m_style(new CQVXMenuStyle)
{
    m_style->setParent(this);
    setStyle(m_style);
}

CQVXMenu::~CQVXMenu()
{
    // The widget lets go of its style before the style, a child, is deleted.
    setStyle(nullptr);
}

void CQVXMenu::Initialize(QWidget* owner)
{
    // clear() also deletes actions that belong to this menu alone, so pointers AddOwnerDrawnItem
    // gave out earlier are dead afterwards. The program list is kept.
    clear();
    m_iconWidth = m_iconHeight = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
    m_textColour = ToColorRef(palette().color(QPalette::HighlightedText));
    m_backgroundColour = ToColorRef(palette().color(QPalette::Highlight));
    m_owner = owner;
}

// The action's text is fixed here from the current program list, whereas drawing reads the list
// each time; SetOpenWithPrograms has to come first for the two to agree.
QAction* CQVXMenu::AddOwnerDrawnItem(int itemData, QAction* before)
{
    auto* action = new QAction(this);
    action->setData(itemData);
    action->setProperty(kOwnerDrawnProperty, true);
    // Keyboard users and accessibility read the text; the drawing is the menu's own.
    action->setText(GetItemText(itemData));
    insertAction(before, action);
    return action;
}

bool CQVXMenu::IsOwnerDrawn(const QAction* action) const
{
    return action && action->property(kOwnerDrawnProperty).toBool();
}

QString CQVXMenu::GetItemPath(int itemData) const
{
    if (itemData < 0 || itemData >= kMaxProgramItemData)
        return {};
    // Item data short of the limit may still lie beyond the list.
    return m_programs.value(itemData);
}

QString CQVXMenu::GetItemText(int itemData) const
{
    const int count = int(m_programs.size());
    // With three programs, 0 to 2 give file titles, 4 gives the message, and 3 falls through to an
    // empty path.
    if (itemData == count + 1)
        return GetFoundationMessageText(kMsgFolderPaneChooseProgram);
    return GetFileTitleFromPath(GetItemPath(itemData));
}

QIcon CQVXMenu::GetItemIcon(int itemData) const
{
    const QString path = GetItemPath(itemData);
    if (path.isEmpty())
        return {};
    return QFileIconProvider().icon(QFileInfo(path));
}

QSize CQVXMenu::MeasureItem(const QAction* action) const
{
    if (!m_owner || !action)
        return {};
    const QString text = GetItemText(action->data().toInt());
    const QFontMetrics metrics(font());
    int width = 0;
    // Text with a tab is measured as two columns 16 pixels apart: parts of 40 and 30 pixels make
    // 86, and 96 with the margin.
    const qsizetype tab = text.indexOf(u'\t');
    if (tab < 0)
        width = metrics.horizontalAdvance(text);
    else
        width = metrics.horizontalAdvance(text.left(tab)) + metrics.horizontalAdvance(text.mid(tab + 1)) + 16;
    return QSize(width + 10, m_iconHeight + 4);
}

void CQVXMenu::DrawItem(QPainter& painter, const QAction* action, const QRect& rect, bool selected)
{
    if (!m_owner || !action)
        return;
    const int itemData = action->data().toInt();
    QColor textColour = palette().color(QPalette::WindowText);
    if (selected) {
        m_backgroundColour = RGB(194, 227, 247);
        m_textColour = RGB(0, 0, 0);
        painter.fillRect(rect, ToQColor(m_backgroundColour));
        textColour = ToQColor(m_textColour);
    } else {
        painter.fillRect(rect, palette().color(QPalette::Window));
    }

    const QIcon icon = GetItemIcon(itemData);
    if (!icon.isNull())
        icon.paint(&painter, QRect(rect.left() + 5, rect.top() + 2, m_iconWidth, m_iconHeight));

    // The text stands on the item's bottom edge.
    const QFontMetrics metrics(font());
    painter.setFont(font());
    painter.setPen(textColour);
    // Given a point, drawText takes y as the baseline: 16 in a 20 pixel row at top 0 with a
    // descent of 4. Beside a 16 pixel icon the text starts 31 pixels in, 10 past the icon.
    painter.drawText(QPoint(rect.left() + m_iconWidth + 15, rect.top() + rect.height() - metrics.descent()),
                     GetItemText(itemData));
}

void CQVXMenu::initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const
{
    QMenu::initStyleOption(option, action);
    // The base call sets styleObject itself, so the action goes in afterwards.
    if (IsOwnerDrawn(action))
        option->styleObject = const_cast<QAction*>(action);
}
