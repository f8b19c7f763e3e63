/*
 * Loads a toolbar, shows its buttons and turns presses into commands. LoadToolBar gathers the icon
 * lists, LoadToolBarEx reads the layout and the images, and SetButtons fills m_positions with
 * placeholders through PlaceButton. ReplaceButton later swaps a placeholder for a richer button
 * through the same PlaceButton, so the layout must be loaded first, and icon ids and texts must be
 * set before the swap that uses them. The index into m_positions ties a button to its action, its
 * widget and its own image size. A press runs from OnLButtonDown through m_pressed to OnLButtonUp
 * and ClickButton, which updates the check state before the command goes to the owner.
 */
#include "ui/CQVXToolBar.h"

#include "foundation/FoundationServices.h"
#include "foundation/ProgramMessages.h"
#include "platform/AppMessageNumbers.h"
#include "ui/CQVXSliderButton.h"
#include "ui/CQVXToolBarButton.h"
#include "ui/CQVXToolBarButtonWidget.h"
#include "ui/CQVXToolBarCheckButton.h"
#include "ui/CQVXToolBarColorButton.h"
#include "ui/CQVXToolBarComboBoxButton.h"
#include "ui/CQVXToolBarEditBoxButton.h"
#include "ui/CQVXToolBarFontComboBox.h"
#include "ui/CQVXToolBarIcon.h"
#include "ui/CQVXToolBarStretchCheckButton.h"
#include "ui/CQVXToolBarStringButton.h"
#include "ui/CQVXVisualManager.h"
#include "ui/ProgramCommands.h"
#include "ui/ThemeDrawing.h"
#include "ui/ToolBarResource.h"
#include "ui/ToolBarToolTips.h"

#include <QAction>
#include <QActionEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>
#include <QToolButton>

#include <algorithm>

namespace {

constexpr int kButtonMargin = 6;
// Used by the stretch kinds 8 and 9 when the spec gives no positive width: 0 becomes 31, while 40
// stays 40.
constexpr int kDefaultStretchWidth = 31;

// The list is a function-local static, built on the first call, so a bar constructed during static
// initialisation still finds it ready.
std::vector<CQVXToolBar*>& Registry()
{
    static std::vector<CQVXToolBar*> bars;
    return bars;
}

// Climbs parentWidget() to the very top instead of using window(), which would stop at a floating
// bar. The widget must not be null.
QWidget* TopLevelOf(QWidget* widget)
{
    // A floating bar is a window of its own but still belongs to its frame.
    while (widget->parentWidget())
        widget = widget->parentWidget();
    return widget;
}

// A main window counts only when its central widget is an MDI area. With no central widget the
// inner cast gives null and the answer is false.
bool IsMainFrame(const QWidget* window)
{
    const auto* frame = qobject_cast<const QMainWindow*>(window);
    return frame && qobject_cast<const QMdiArea*>(frame->centralWidget());
}

} // namespace

CQVXToolBar::CQVXToolBar(QWidget* parent)
    : QToolBar(parent)
{
    Registry().push_back(this);
    connect(this, &QToolBar::orientationChanged, this, &CQVXToolBar::OnOrientationChanged);
}

CQVXToolBar::~CQVXToolBar()
{
    auto& bars = Registry();
    bars.erase(std::remove(bars.begin(), bars.end(), this), bars.end());
    // The widgets refer to their buttons: they go first.
    for (Position& position : m_positions) {
        // Deleting the action also deletes the widget inserted through it. Left to the base class,
        // the widgets would be deleted after the members, and so would outlive the buttons in
        // m_positions.
        delete position.action;
        position.action = nullptr;
    }
    m_pressed = nullptr;
    m_positions.clear();
}

const std::vector<CQVXToolBar*>& CQVXToolBar::GetAllToolBars()
{
    return Registry();
}

bool CQVXToolBar::LoadToolBar(UINT resourceId, const std::vector<UINT>* coldIcons, const std::vector<UINT>* menuIcons,
                              bool locked, const std::vector<UINT>* disabledIcons,
                              const std::vector<UINT>* menuDisabledIcons, const std::vector<UINT>* hotIcons,
                              const std::vector<SIZE>* imageSizes)
{
    // A null list leaves its member empty. The large icon lists have no parameter here, so they
    // can only be filled by calling LoadToolBarEx directly.
    TQVXToolBarImageInfo info;
    if (coldIcons)
        info.coldIcons = *coldIcons;
    if (hotIcons)
        info.hotIcons = *hotIcons;
    if (disabledIcons)
        info.disabledIcons = *disabledIcons;
    if (menuIcons)
        info.menuIcons = *menuIcons;
    if (menuDisabledIcons)
        info.menuDisabledIcons = *menuDisabledIcons;
    if (imageSizes)
        info.imageSizes = *imageSizes;
    return LoadToolBarEx(resourceId, info, locked);
}

bool CQVXToolBar::LoadToolBarEx(UINT resourceId, TQVXToolBarImageInfo& info, bool locked)
{
    TQVXToolBarResource resource;
    if (!LoadToolBarResource(resourceId, resource))
        return false;
    m_imageSize = resource.imageSize;
    m_locked = locked;
    // Fills in the caller's own struct. The hot list is the one GetButtonImage starts from, so a
    // bar given only cold icons needs them there too.
    if (info.hotIcons.empty())
        info.hotIcons = info.coldIcons;
    // Images are read only while no resource has been loaded. A later load replaces the buttons
    // and the image size but keeps the images already held. After a failure here m_resourceId is
    // still 0, so the next attempt reads them again.
    if (m_resourceId == 0 && !LoadBitmapEx(info, locked))
        return false;
    m_resourceId = resourceId;
    if (!SetButtons(resource.commands)) {
        m_resourceId = 0;
        return false;
    }
    return true;
}

bool CQVXToolBar::LoadBitmapEx(TQVXToolBarImageInfo& info, bool locked)
{
    // Every bar is locked: an unlocked bar keeps its images as its own too.
    (void)locked;
    // Stops at the first icon that fails to load, leaving the earlier ones in the list; the next
    // call starts over from an empty Images.
    const auto load = [](const std::vector<UINT>& ids, Icons& icons) {
        for (UINT id : ids) {
            auto icon = CQVXToolBarIcon::Load(id);
            if (!icon)
                return false;
            icons.push_back(std::move(icon));
        }
        return true;
    };
    m_images = Images();
    if (!load(info.hotIcons, m_images.hot) || !load(info.coldIcons, m_images.cold)
        || !load(info.disabledIcons, m_images.disabled) || !load(info.largeHotIcons, m_images.largeHot)
        || !load(info.largeColdIcons, m_images.largeCold) || !load(info.largeDisabledIcons, m_images.largeDisabled)
        || !load(info.menuIcons, m_images.menu) || !load(info.menuDisabledIcons, m_images.menuDisabled))
        return false;
    // An empty list keeps the sizes set before, so it does not reset positions to the bar's size.
    if (!info.imageSizes.empty())
        m_buttonImageSizes = info.imageSizes;
    return true;
}

bool CQVXToolBar::SetButtons(const std::vector<UINT>& commands)
{
    // The actions go before m_positions.clear() because their widgets refer to the buttons. They
    // are deleted at once, not later as in PlaceButton, so the bar must not be reloaded from an
    // event of one of its own widgets.
    for (Position& position : m_positions)
        delete position.action;
    m_pressed = nullptr;
    m_positions.clear();
    // Counts images, not positions, since separators take none. Commands 101, 0, 102 give image
    // indices 0, -1, 1 at positions 0, 1, 2.
    int image = 0;
    for (UINT command : commands) {
        auto button = command == 0 ? std::make_unique<CQVXToolBarButtonBase>(0, -1, QString(), TBBS_SEPARATOR)
                                   : std::make_unique<CQVXToolBarButtonBase>(command, image++);
        m_positions.push_back({});
        PlaceButton(GetCount() - 1, std::move(button));
    }
    return true;
}

// Puts a button into an existing slot of m_positions, empty or filled, and takes ownership of it.
// The index must be valid, which is why SetButtons appends an empty slot first.
void CQVXToolBar::PlaceButton(int index, std::unique_ptr<CQVXToolBarButtonBase> button)
{
    Position& position = m_positions[size_t(index)];
    // Inserting before the next position's action keeps the order on screen equal to m_positions.
    // With five positions, index 2 goes before the action of 3, while index 4 has no successor and
    // is appended.
    QAction* before = index + 1 < GetCount() ? m_positions[size_t(index) + 1].action : nullptr;
    // Set before CreateControl so that the button can already reach its bar. ButtonToIndex does
    // not find the button until it is stored in the slot further down.
    button->m_bar = this;
    QAction* action = nullptr;
    if (button->IsSeparator()) {
        action = insertSeparator(before);
    } else {
        QWidget* widget = button->CreateControl(this);
        if (!widget)
            widget = new CQVXToolBarButtonWidget(this, button.get());
        action = insertWidget(before, widget);
    }
    // The button in this slot is about to go. Forgetting it here means a release that arrives
    // later matches nothing and does not click.
    if (m_pressed == position.button.get())
        m_pressed = nullptr;
    if (QAction* old = position.action) {
        // A button may be replaced from the handler of its own command, while
        // its widget is still in an event: the widget goes later, and the old
        // button, which the widget refers to, goes with it.
        removeAction(old);
        std::shared_ptr<CQVXToolBarButtonBase> retired(std::move(position.button));
        // The lambda does nothing; its capture keeps the old button alive. The connection ends
        // with the action, whose destructor has deleted the widget by then, so the button outlives
        // its widget.
        connect(old, &QObject::destroyed, [retired] {});
        old->deleteLater();
    }
    position.action = action;
    position.button = std::move(button);
    if (position.button->IsHidden())
        action->setVisible(false);
    NameButtons(index);
}

// The index serves only to look up the text, the image size and the icon id. The slot to be
// replaced is found by the spec's command.
void CQVXToolBar::ReplaceButton(int index, const TQVXToolBarButtonSpec& spec)
{
    std::unique_ptr<CQVXToolBarButtonBase> made;
    const int stretchWidth = spec.width > 0 ? spec.width : kDefaultStretchWidth;
    switch (spec.kind) {
    case 0:
        made = std::make_unique<CQVXToolBarButton>(spec.command, spec.image, spec.style);
        break;
    case 1:
        made = std::make_unique<CQVXToolBarCheckButton>(spec.command, spec.image, spec.style);
        break;
    case 2:
        // The text is read from the position now, so it has to be set there before the replacement
        // to be carried over.
        made = std::make_unique<CQVXToolBarStringButton>(spec.command, spec.image, GetButtonText(index), spec.style);
        break;
    case 3:
        made = std::make_unique<CQVXToolBarEditBoxButton>(
            spec.command, spec.image, spec.style | WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL | ES_MULTILINE, spec.width);
        break;
    case 4:
        made = std::make_unique<CQVXToolBarComboBoxButton>(spec.command, spec.image, spec.style, spec.width);
        break;
    case 5:
        made = std::make_unique<CQVXToolBarFontComboBox>(spec.command, spec.image,
                                                         RASTER_FONTTYPE | DEVICE_FONTTYPE | TRUETYPE_FONTTYPE,
                                                         DEFAULT_CHARSET, spec.style, spec.width);
        break;
    case 6:
        made = std::make_unique<CQVXSliderButton>(spec.command, spec.image, spec.style, spec.width);
        break;
    case 7:
        made = std::make_unique<CQVXToolBarColorButton>(spec.command, spec.image, spec.style);
        break;
    case 8:
    case 9: {
        std::unique_ptr<CQVXToolBarStretchButton> stretch;
        if (spec.kind == 8)
            stretch = std::make_unique<CQVXToolBarStretchButton>(spec.command, spec.image, spec.style, stretchWidth);
        else
            stretch = std::make_unique<CQVXToolBarStretchCheckButton>(spec.command, spec.image, spec.style,
                                                                      stretchWidth);
        const size_t at = size_t(index);
        // An icon of its own needs an entry for this index in both lists and a non-zero id;
        // otherwise the stretch button is left without one.
        if (index >= 0 && at < m_buttonImageSizes.size() && at < m_buttonIconIds.size() && m_buttonIconIds[at] != 0)
            stretch->SetIcon(CQVXToolBarIcon::Load(m_buttonIconIds[at]));
        made = std::move(stretch);
        break;
    }
    default:
        return;
    }
    ReplaceButton(spec.command, std::move(made));
}

bool CQVXToolBar::ReplaceButton(UINT command, std::unique_ptr<CQVXToolBarButtonBase> button)
{
    // An unknown command makes FindButtonByCommand return null, which no filled position holds, so
    // ButtonToIndex gives -1.
    const int index = ButtonToIndex(FindButtonByCommand(command));
    if (index < 0 || !button)
        return false;
    PlaceButton(index, std::move(button));
    return true;
}

CQVXToolBarButtonBase* CQVXToolBar::FindButtonByCommand(UINT command) const
{
    for (const Position& position : m_positions) {
        // Separators carry command 0, so they are skipped explicitly: a search for 0 must not
        // return one. With duplicate commands the lowest position wins.
        if (position.button->m_nID == command && !position.button->IsSeparator())
            return position.button.get();
    }
    return nullptr;
}

void CQVXToolBar::SetComboItems(UINT command, const QStringList& items)
{
    // The cast gives null both for a missing command and for a button of another class, so either
    // case leaves everything as it was.
    auto* combo = dynamic_cast<CQVXToolBarComboBoxButton*>(FindButtonByCommand(command));
    if (!combo)
        return;
    combo->RemoveAllItems();
    for (const QString& item : items)
        combo->AddItem(item);
}

CQVXToolBarButtonBase* CQVXToolBar::GetButton(int index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return m_positions[size_t(index)].button.get();
}

int CQVXToolBar::ButtonToIndex(const CQVXToolBarButtonBase* button) const
{
    for (int i = 0; i < GetCount(); ++i) {
        if (m_positions[size_t(i)].button.get() == button)
            return i;
    }
    return -1;
}

QWidget* CQVXToolBar::GetButtonWidget(int index) const
{
    if (index < 0 || index >= GetCount() || !m_positions[size_t(index)].action)
        return nullptr;
    return widgetForAction(m_positions[size_t(index)].action);
}

QString CQVXToolBar::GetButtonText(int index) const
{
    const CQVXToolBarButtonBase* button = GetButton(index);
    return button ? button->m_strText : QString();
}

void CQVXToolBar::SetButtonText(int index, const QString& text)
{
    if (CQVXToolBarButtonBase* button = GetButton(index)) {
        button->m_strText = text;
        UpdateButton(button);
        // The control at the next position may take its accessible name from this text, so
        // NameButtons renames that one as well.
        NameButtons(index);
    }
}

// Tries the label in front (hosted controls only), then the button's own text, then its tooltip
// message. For the control at position 0 the label lookup asks for -1, gets null and falls
// through.
QString CQVXToolBar::GetAccessibleName(int index) const
{
    const CQVXToolBarButtonBase* button = GetButton(index);
    if (!button || button->IsSeparator())
        return QString();
    // A field says what it holds through the label that stands in front of
    // it on the bar ("X", "Angle"): a button of its own with a text.
    if (button->GetHwnd()) {
        const CQVXToolBarButtonBase* label = GetButton(index - 1);
        if (label && !label->IsSeparator() && !label->GetHwnd() && !label->m_strText.isEmpty())
            return label->m_strText;
    }
    if (!button->m_strText.isEmpty())
        return button->m_strText;
    const int tip = CommandTipMessage(int(button->m_nID));
    return tip > 0 ? GetFoundationMessageText(tip) : QString();
}

void CQVXToolBar::NameButtons(int index)
{
    // Qt's own button for the buttons a short bar has no room for.
    if (auto* more = findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"), Qt::FindDirectChildrenOnly))
        more->setAccessibleName(GetFoundationMessageText(kMsgToolBarMoreButtons));
    // The tool buttons ask the bar each time (CQVXToolBarButtonAccessible);
    // a hosted control keeps Qt's own reading and is named here. The control
    // is what takes the keys; its place on the bar only frames it.
    const int first = index < 0 ? 0 : index;
    // With ten buttons, index 3 covers 3 and 4, index 9 covers only 9, and -1 covers 0 to 9. On an
    // empty bar last is -1 and the loop does not run.
    const int last = index < 0 ? GetCount() - 1 : std::min(index + 1, GetCount() - 1);
    for (int i = first; i <= last; ++i) {
        const CQVXToolBarButtonBase* button = GetButton(i);
        QWidget* widget = button ? button->GetHwnd() : nullptr;
        if (!widget)
            continue;
        widget->setAccessibleName(GetAccessibleName(i));
        // A reader sees an editable box's field as a part of its own.
        if (auto* box = qobject_cast<QComboBox*>(widget); box && box->lineEdit())
            box->lineEdit()->setAccessibleName(widget->accessibleName());
        const int tip = CommandTipMessage(int(button->m_nID));
        widget->setAccessibleDescription(tip > 0 ? GetFoundationMessageText(tip) : QString());
    }
}

// The margin is added once to each dimension, not per side: the initial 16 x 15 image gives a 22 x
// 21 button.
QSize CQVXToolBar::GetButtonSize() const
{
    return m_imageSize + QSize(kButtonMargin, kButtonMargin);
}

QSize CQVXToolBar::GetButtonImageSize(int index) const
{
    if (index >= 0 && size_t(index) < m_buttonImageSizes.size()) {
        const SIZE& own = m_buttonImageSizes[size_t(index)];
        // Only 0 x 0 falls back to the bar's size; a size with a single zero is returned as it
        // stands.
        if (own.cx != 0 || own.cy != 0)
            return {int(own.cx), int(own.cy)};
    }
    return m_imageSize;
}

QSize CQVXToolBar::CalculateButtonSize(const CQVXToolBarButtonBase* button) const
{
    return button->OnCalculateSize(GetButtonSize(), IsHorizontal());
}

void CQVXToolBar::UpdateButton(CQVXToolBarButtonBase* button)
{
    const int index = ButtonToIndex(button);
    if (index < 0)
        return;
    // Visible and hidden are opposites, so equal values mean the action is out of step with the
    // button. Calling setVisible only then avoids needless action changes.
    if (QAction* action = m_positions[size_t(index)].action; action && action->isVisible() == button->IsHidden())
        action->setVisible(!button->IsHidden());
    if (QWidget* widget = GetButtonWidget(index)) {
        widget->updateGeometry();
        widget->update();
    }
}

QObject* CQVXToolBar::GetOwner() const
{
    // m_owner is a QPointer and turns null when the owner is destroyed; commands then go to the
    // top-level window again.
    if (m_owner)
        return m_owner;
    return TopLevelOf(const_cast<CQVXToolBar*>(this));
}

void CQVXToolBar::SendCommand(UINT command)
{
    SendAppMessage(GetOwner(), WM_COMMAND, command, 0);
}

bool CQVXToolBar::OnUserToolTip(const CQVXToolBarButtonBase* button, QString& text) const
{
    if (!button || !IsMainFrame(TopLevelOf(const_cast<CQVXToolBar*>(this))))
        return false;
    const int message = FindToolBarToolTipMessage(button->m_nID);
    // Only a negative number means that the table has no entry, so 0 counts as a message here,
    // unlike in the CommandTipMessage tests. On false the caller's text is untouched.
    if (message < 0)
        return false;
    text = GetFoundationMessageText(message);
    return true;
}

// Each check can only refuse. The casts find the classes with an enabled flag of their own; a
// button of another class is judged by its hosted control and its style bits alone.
bool CQVXToolBar::TakesPresses(const CQVXToolBarButtonBase* button) const
{
    if (!button)
        return false;
    if (const auto* plain = dynamic_cast<const CQVXToolBarButton*>(button); plain && !plain->IsEnabled())
        return false;
    if (const auto* check = dynamic_cast<const CQVXToolBarCheckButton*>(button);
        check && (!check->IsEnabled() || !check->m_bClickable))
        return false;
    if (const QWidget* control = button->GetHwnd(); control && !control->isEnabled())
        return false;
    return !button->IsSeparator() && !(button->m_nStyle & TBBS_DISABLED);
}

bool CQVXToolBar::OnLButtonDown(CQVXToolBarButtonBase* button)
{
    if (!TakesPresses(button))
        return false;
    m_pressed = button;
    button->m_nStyle |= TBBS_PRESSED;
    UpdateButton(button);
    return true;
}

void CQVXToolBar::OnLButtonUp(CQVXToolBarButtonBase* button, bool inside)
{
    if (const auto* check = dynamic_cast<const CQVXToolBarCheckButton*>(button); check && !check->m_bClickable)
        return;
    // A release counts only for the button that took the press. It is dropped when the press was
    // refused or the button was replaced in between.
    if (m_pressed != button)
        return;
    // The pressed state is cleared before the click, because the command's handler may replace
    // this very button.
    m_pressed = nullptr;
    button->m_nStyle &= ~TBBS_PRESSED;
    UpdateButton(button);
    if (inside)
        ClickButton(button);
}

void CQVXToolBar::OnLButtonDblClk(CQVXToolBarButtonBase* button)
{
    if (const auto* check = dynamic_cast<const CQVXToolBarCheckButton*>(button); check && !check->m_bClickable)
        return;
    button->OnDblClk();
    // The second press of a double click arms the button like a first one, so the release that
    // follows clicks it again.
    OnLButtonDown(button);
}

void CQVXToolBar::ClickButton(CQVXToolBarButtonBase* button)
{
    // The check state changes before OnClick and SendCommand, so a handler already reads the new
    // state.
    if (button->m_nStyle & TBBS_CHECKBOX) {
        if (button->m_nStyle & TBBS_GROUP) {
            const int index = ButtonToIndex(button);
            // Walks away from the clicked button until the first one without TBBS_GROUP or the end
            // of the bar. With a group at 3 to 5 between separators, a click on 4 unchecks 3 and 5
            // and stops at 2 and 6. Clicking the checked button of a group leaves it checked.
            const auto uncheck = [this](int from, int step) {
                for (int i = from; i >= 0 && i < GetCount(); i += step) {
                    CQVXToolBarButtonBase* neighbour = GetButton(i);
                    if (!(neighbour->m_nStyle & TBBS_GROUP))
                        break;
                    neighbour->m_nStyle &= ~TBBS_CHECKED;
                    UpdateButton(neighbour);
                }
            };
            uncheck(index - 1, -1);
            uncheck(index + 1, 1);
            button->m_nStyle |= TBBS_CHECKED;
        } else {
            button->m_nStyle ^= TBBS_CHECKED;
            button->m_nStyle &= ~TBBS_INDETERMINATE;
        }
        UpdateButton(button);
    }
    if (button->OnClick())
        return;
    // Sending comes last: the handler may replace the button, so nothing here may use it
    // afterwards.
    if (button->m_nID != 0)
        SendCommand(button->m_nID);
}

QImage CQVXToolBar::GetButtonImage(int index, bool highlighted, qreal ratio) const
{
    const CQVXToolBarButtonBase* button = GetButton(index);
    if (!button || button->m_iImage < 0)
        return {};
    const bool disabled = button->m_nStyle & TBBS_DISABLED;
    const bool pressed = button->m_nStyle & TBBS_PRESSED;
    // Hot images serve highlighted and pressed buttons, and stand in whenever the cold or disabled
    // list is empty. A button at rest uses the cold list, a disabled one the disabled list.
    const Icons* list = &m_images.hot;
    if (disabled && !m_images.disabled.empty())
        list = &m_images.disabled;
    else if (!highlighted && !pressed && !disabled && !m_images.cold.empty())
        list = &m_images.cold;
    // A layout may have more buttons than the list has icons; those beyond its end get a null
    // image.
    if (size_t(button->m_iImage) >= list->size() || !(*list)[size_t(button->m_iImage)])
        return {};
    QImage image = (*list)[size_t(button->m_iImage)]->Render(GetButtonImageSize(index), ratio);
    if (disabled && list != &m_images.disabled) {
        // No disabled images: the style greys the normal one.
        QStyleOption option;
        option.initFrom(this);
        const QPixmap greyed = style()->generatedIconPixmap(QIcon::Disabled, QPixmap::fromImage(image), &option);
        image = greyed.toImage();
        // The ratio is set again after the trip through a pixmap, so that the image keeps its
        // logical size on a scaled screen.
        image.setDevicePixelRatio(ratio);
    }
    return image;
}

void CQVXToolBar::DrawButton(QPainter& painter, CQVXToolBarButtonBase* button, QWidget* widget) const
{
    const int index = ButtonToIndex(button);
    // Widgets can outlive their button's place on the bar: after PlaceButton a retired button is
    // no longer in m_positions, gets -1 here and draws nothing.
    if (index < 0 || button->IsHidden())
        return;
    TQVXButtonPaint paint;
    paint.widget = widget;
    paint.rect = widget->rect();
    paint.horizontal = IsHorizontal();
    paint.highlighted = widget->underMouse();
    paint.imageSize = GetButtonImageSize(index);
    paint.image = GetButtonImage(index, paint.highlighted, widget->devicePixelRatioF());
    button->OnDraw(painter, paint);
}

void CQVXToolBar::actionEvent(QActionEvent* event)
{
    // The base class goes first because it creates the layout item through which widgetForAction
    // finds the label.
    QToolBar::actionEvent(event);
    if (event->type() != QEvent::ActionAdded)
        return;
    if (auto* label = qobject_cast<QLabel*>(widgetForAction(event->action()))) {
        QPalette colors = label->palette();
        colors.setColor(QPalette::Window, ToQColor(CQVXVisualManager::GetInstance()->GetToolBarBackgroundColor()));
        label->setPalette(colors);
        label->setBackgroundRole(QPalette::Window);
        label->setAutoFillBackground(true);
    }
}

void CQVXToolBar::changeEvent(QEvent* event)
{
    QToolBar::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        NameButtons();
}

void CQVXToolBar::OnOrientationChanged(Qt::Orientation orientation)
{
    for (Position& position : m_positions) {
        // The button adapts to the new direction before updateGeometry, so that the layout then
        // asks for a size that already fits it.
        position.button->OnChangeOrientation(orientation == Qt::Horizontal);
        if (QWidget* widget = widgetForAction(position.action))
            widget->updateGeometry();
    }
}
