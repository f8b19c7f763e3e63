/*
 * Provides the common body of a docking pane: a toolbar on top, a thumbnail list below, an
 * optional size slider, and the rules for minimum size and locking. A derived class sets its ids
 * and list and then calls Create, which builds the client widget and calls the overridable setup
 * steps. Messages from the list, bar and slider arrive in OnAppMessage and are passed to handlers
 * that derived classes override. Changes in size, scale or docking state lead back to AdjustLayout
 * or UpdateMinSize, so the bar height and the minimum size stay in step.
 */
#include "panes/CDockablePaneWithThumb.h"

#include "panes/CDockablePainToolBar.h"
#include "panes/IPaneHost.h"

#include "platform/AppMessage.h"
#include "platform/AppMessageNumbers.h"
#include "shared/widgets/CKD_ThumbnailWnd.h"
#include "ui/CDialogThumbSizeSlider.h"
#include "ui/CQVXThumbnailWnd.h"
#include "ui/CQVXToolBarButtonBase.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QFontInfo>
#include <QMainWindow>
#include <QMenu>
#include <QScreen>

namespace {

// Client widget that holds the bar and the list. It passes size changes and application messages
// on to the pane, which does the work.
class CPaneClient : public QWidget {
public:
    CPaneClient(CDockablePaneWithThumb* pane) : QWidget(pane), m_pane(pane) {}

protected:
    void resizeEvent(QResizeEvent*) override { m_pane->AdjustLayout(); }
    // A pane sized while hidden (a restored docking state) measured its tool
    // bar before its buttons were shown: it lays out again once they are.
    void showEvent(QShowEvent*) override { m_pane->AdjustLayout(); }
    // The list tells its parent of activations and of its folder watch: the
    // messages belong to the pane.
    bool event(QEvent* event) override
    {
        // Sent at once rather than posted, so the sender gets the pane's result back.
        if (event->type() == CAppMessageEvent::EventType())
            return QCoreApplication::sendEvent(m_pane, event);
        return QWidget::event(event);
    }

private:
    CDockablePaneWithThumb* m_pane;
};

// Climbs the whole parent chain, as the main window need not be the direct parent. Null when the
// dock has none above it.
QMainWindow* MainWindowOf(const QDockWidget* dock)
{
    for (QWidget* w = dock->parentWidget(); w; w = w->parentWidget()) {
        if (auto* main = qobject_cast<QMainWindow*>(w))
            return main;
    }
    return nullptr;
}

} // namespace

// The connections use the pane as their context object, so Qt drops them when the pane is
// destroyed.
CDockablePaneWithThumb::CDockablePaneWithThumb(const QString& title, TPaneRolesRef roles, QWidget* parent)
    : QDockWidget(title, parent), m_roles(std::move(roles))
{
    setMinimumSize(m_minimumSize);
    // Floating, docking and tabbing change the minimum height and what the
    // lock allows.
    auto refresh = [this] {
        UpdateMinSize();
        if (const IPaneHost* host = Roles().host)
            SetPaneLock(this, host->IsPaletteLocked());
    };
    connect(this, &QDockWidget::topLevelChanged, this, refresh);
    connect(this, &QDockWidget::topLevelChanged, this, [this](bool floating) {
        if (floating)
            KeepFloatingOnScreen();
    });
    connect(this, &QDockWidget::dockLocationChanged, this, refresh);
}

CDockablePaneWithThumb::~CDockablePaneWithThumb()
{
    delete m_slider.data();
    // A list that never became a child (a failed Create) is still ours.
    if (m_list && !m_list->parent())
        delete m_list;
}

// Calls virtual methods, so it belongs in the derived constructor or later, where the overrides
// are in effect. On false the pane is partly built and should not be used; the destructor still
// cleans up.
bool CDockablePaneWithThumb::Create()
{
    m_client = new CPaneClient(this);
    setWidget(m_client);
    m_toolBar = new CDockablePainToolBar(m_client);
    m_toolBar->setObjectName(QStringLiteral("PaneToolBar%1").arg(m_toolBarId));
    m_toolBar->setFont(QApplication::font());
    m_toolBar->SetOwner(this);
    // The bar is set up before the list, and a failed bar leaves the list without a parent.
    if (!SetupToolBar() || !CreateThumbnailWnd())
        return false;
    AdjustLayout();
    if (const IPaneHost* host = Roles().host)
        SetPaneLock(this, host->IsPaletteLocked());
    return true;
}

const TPaneRoles& CDockablePaneWithThumb::Roles() const
{
    return RolesOf(m_roles);
}

// Expects the derived class to have created m_list already. Setting the parent hands ownership to
// the client widget.
bool CDockablePaneWithThumb::CreateThumbnailWnd()
{
    if (!m_list || !m_client)
        return false;
    m_list->m_scrollDirection = CKD_ThumbnailWnd::SCROLL_VERTICAL;
    m_list->setParent(m_client);
    m_list->setObjectName(QStringLiteral("PaneList%1").arg(m_listId));
    // Qt hides a widget when its parent changes, so it has to be shown explicitly.
    m_list->show();
    m_list->Initialize(0);
    m_list->SetCellScale(1.0);
    const QFont font = QApplication::font();
    m_list->SetCaptionFont(QFontInfo(font).pixelSize() * 10 - 10, font.family());
    m_list->m_renameAllowed = false;
    return true;
}

// Measures the bar at the current width and gives the list the rest. In a client of 200 by 300
// with a bar height of 48, the list gets 200 by 252.
void CDockablePaneWithThumb::AdjustLayout()
{
    // Resize events can arrive while Create is still running, before the bar exists.
    if (!m_client || !m_toolBar)
        return;
    const QRect c = m_client->rect();
    // QRect::right() is the last pixel inside, so 1 is added to get the edge after it.
    const int t = m_toolBar->CalcLayoutSize(c.left(), c.right() + 1).cy;
    m_toolBar->setGeometry(c.left(), c.top(), c.width(), t);
    // A bar taller than the client leaves the list with height 0 instead of a negative one.
    if (m_list)
        m_list->setGeometry(c.left(), c.top() + t, c.width(), std::max(0, c.height() - t));
    // The bar's height at the client's width, just measured.
    SetMinSizeFor(t);
}

void CDockablePaneWithThumb::SetThumbnailScale(double scale)
{
    m_thumbnailScale = scale;
    if (m_list)
        m_list->SetCellScale(scale);
    UpdateMinSize();
}

// For changes that come without a resize; it measures the bar itself, where AdjustLayout already
// has the height.
void CDockablePaneWithThumb::UpdateMinSize()
{
    const int client = m_client ? m_client->width() : width();
    SetMinSizeFor(m_toolBar ? m_toolBar->CalcLayoutSize(0, client).cy : 0);
}

// At scale 1.0 with a bar of 24, the minimum is 150 by 209 when docked and 150 by 194 when
// floating. At scale 1.5 the width becomes 180 + 30 = 210.
void CDockablePaneWithThumb::SetMinSizeFor(int toolBarHeight)
{
    const int iw = int(120 * m_thumbnailScale);
    const int ih = int(100 * m_thumbnailScale);
    m_minimumSize = QSize(iw + 30, toolBarHeight + ih + 70 + (isFloating() ? 0 : 15));
    setMinimumSize(m_minimumSize);
}

// Any overlap with the available desktop counts as on screen, so a partly visible pane is not
// moved. Otherwise it is centred: around (900, 500), a pane of 200 by 300 goes to (800, 350).
void CDockablePaneWithThumb::KeepFloatingOnScreen()
{
    const QScreen* screen = this->screen();
    if (!screen || screen->availableVirtualGeometry().intersects(frameGeometry()))
        return;
    const QMainWindow* main = MainWindowOf(this);
    const QRect over = main ? main->geometry() : screen->availableGeometry();
    move(over.center() - QPoint(width() / 2, height() / 2));
}

// The const_cast is there for Qt's signature, which takes a non-const dock; the call does not
// change the pane.
bool CDockablePaneWithThumb::IsTabbedWithOthers() const
{
    const QMainWindow* main = MainWindowOf(this);
    return main && !main->tabifiedDockWidgets(const_cast<CDockablePaneWithThumb*>(this)).isEmpty();
}

// Replaces the full feature set each time, so it has to run again whenever tabbing or the host's
// lock changes. A null pane is ignored.
void CDockablePaneWithThumb::SetPaneLock(CDockablePaneWithThumb* pane, bool lock)
{
    if (!pane)
        return;
    if (!lock) {
        pane->setFeatures(DockWidgetClosable | DockWidgetMovable | DockWidgetFloatable);
        return;
    }
    // A locked pane stays where it is; only a tab among others may close.
    pane->setFeatures(pane->IsTabbedWithOthers() ? DockWidgetClosable : NoDockWidgetFeatures);
}

// Window titles write a literal ampersand twice, so "A && B" is looked up as "A & B". Without a
// host the result is empty, and closeEvent then adds no history entry.
QString CDockablePaneWithThumb::GetClosingFolder() const
{
    const IPaneHost* host = Roles().host;
    if (!host)
        return QString();
    QString title = windowTitle();
    title.replace(QStringLiteral("&&"), QStringLiteral("&"));
    return host->GetFolderPanePath(title);
}

void CDockablePaneWithThumb::closeEvent(QCloseEvent* event)
{
    IPaneHost* host = Roles().host;
    // The lock keeps a pane of the shown main window open. Once the main
    // window is closed the program's end closes every window left, a
    // floating pane too: refused, it would keep the program going with
    // nothing but the pane.
    const auto* main = qobject_cast<QMainWindow*>(parentWidget());
    // All conditions must hold to refuse: locked, not a tab among others, and a main window that
    // is visible or not the direct parent.
    if (host && host->IsPaletteLocked() && !IsTabbedWithOthers() && (!main || main->isVisible())) {
        event->ignore();
        return;
    }
    if (host) {
        // The history entry and the notice to the frame come before the base class closes the
        // pane, so the receiver still finds it open.
        const QString folder = GetClosingFolder();
        if (!folder.isEmpty())
            host->AddFolderHistory(folder);
        if (QObject* frame = host->GetFrameWindow())
            SendAppMessage(frame, WM_QVX_FOLDERPANECLOSED, WPARAM(this), 0);
    }
    QDockWidget::closeEvent(event);
}

// Sorts messages to the matching handler; unknown ones go to OnPaneMessage, whose result is
// returned to the sender.
LRESULT CDockablePaneWithThumb::OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        // The command sits in the low 16 bits, so 0x10141 is handled as 0x141.
        OnCommand(UINT(wParam & 0xFFFF));
        return 0;
    case WM_QVX_THUMBACTIVATE:
        OnThumbActivate(int(wParam));
        return 0;
    case WM_QVX_DOCZOOMSLIDER:
        OnThumbSizeChanged(int(wParam));
        return 0;
    case WM_QVX_SLIDERCLOSED:
        OnSliderClosed();
        return 0;
    case CKD_ThumbnailWnd::WM_KD_FOLDERCHANGED:
        OnFolderChanged();
        return 0;
    default:
        return OnPaneMessage(message, wParam, lParam);
    }
}

// This handler and the next two are empty by default, so a derived class overrides just those it
// needs.
void CDockablePaneWithThumb::OnCommand(UINT) {}

void CDockablePaneWithThumb::OnThumbActivate(int) {}

void CDockablePaneWithThumb::OnFolderChanged() {}

// Answers 0 for a message that no derived class handles.
LRESULT CDockablePaneWithThumb::OnPaneMessage(UINT, WPARAM, LPARAM)
{
    return 0;
}

// With a context command set, a right click runs through OnCommand like a menu choice; with 0 it
// keeps Qt's own handling.
void CDockablePaneWithThumb::contextMenuEvent(QContextMenuEvent* event)
{
    if (!m_contextCommand) {
        QDockWidget::contextMenuEvent(event);
        return;
    }
    event->accept();
    OnCommand(m_contextCommand);
}

bool CDockablePaneWithThumb::event(QEvent* event)
{
    if (HandleAppMessageEvent(event, this))
        return true;
    // Qt handles the event first, so the size and lock below are worked out from the new parent or
    // visibility.
    const bool handled = QDockWidget::event(event);
    // Docking, floating and tabbing change the minimum height and what the
    // lock allows.
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show) {
        UpdateMinSize();
        if (const IPaneHost* host = Roles().host)
            SetPaneLock(this, host->IsPaletteLocked());
    }
    return handled;
}

// An unknown command is ignored. The bar is not laid out again here; callers follow with
// AdjustLayout where the wrapping matters, as OnSliderClosed does.
void CDockablePaneWithThumb::SetToolButtonHidden(UINT command, bool hidden)
{
    CQVXToolBarButtonBase* button = m_toolBar ? m_toolBar->FindButtonByCommand(command) : nullptr;
    if (!button)
        return;
    if (hidden)
        button->m_nStyle |= TBBS_HIDDEN;
    else
        button->m_nStyle &= ~UINT(TBBS_HIDDEN);
    m_toolBar->UpdateButton(button);
}

// Returns an empty rectangle when the bar, the button or its widget is missing; PopupAtToolButton
// tests for that.
QRect CDockablePaneWithThumb::ToolButtonScreenRect(UINT command) const
{
    if (CQVXToolBarButtonBase* b = m_toolBar ? m_toolBar->FindButtonByCommand(command) : nullptr)
        if (QWidget* w = m_toolBar->GetButtonWidget(m_toolBar->ButtonToIndex(b)))
            return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
    return QRect();
}

// Returns null if the dialog cannot be initialized, having deleted it. Otherwise the pane is its
// parent, and the window is placed from the button's rectangle and the available screen area.
QWidget* CDockablePaneWithThumb::OpenThumbSizeSlider(UINT buttonCommand, int thumbSize)
{
    const QRect button = ToolButtonScreenRect(buttonCommand);
    auto* slider = new CDialogThumbSizeSlider(this, thumbSize, CDialogThumbSizeSlider::MODE_THUMBSIZE, this);
    if (!slider->OnInitDialog()) {
        delete slider;
        return nullptr;
    }
    const QRect available = screen() ? screen()->availableGeometry() : QRect();
    slider->setGeometry(CDialogThumbSizeSlider::Placement(button, available, CDialogThumbSizeSlider::MODE_THUMBSIZE));
    slider->show();
    return slider;
}

void CDockablePaneWithThumb::SetThumbSizeButtons(UINT button, UINT openButton)
{
    m_sizeButton = button;
    m_sizeOpenButton = openButton;
}

// Exactly one of the two buttons is meant to be visible: the first while the slider is closed, the
// second while it is open.
void CDockablePaneWithThumb::UpdateSliderButtons()
{
    const bool open = IsSliderOpen();
    SetToolButtonHidden(m_sizeButton, open);
    SetToolButtonHidden(m_sizeOpenButton, !open);
}

QWidget* CDockablePaneWithThumb::CreateThumbSizeSlider(int thumbSize)
{
    return OpenThumbSizeSlider(m_sizeButton, thumbSize);
}

// Works as a switch: a second press closes the open slider. The buttons change back in
// OnSliderClosed, when the slider reports that it has closed.
void CDockablePaneWithThumb::OnThumbSizeButton()
{
    if (m_slider) {
        m_slider->close();
        return;
    }
    if (!m_list)
        return;
    m_slider = CreateThumbSizeSlider(GetSliderThumbSize());
    if (m_slider)
        UpdateSliderButtons();
}

// Sizes outside the limits are dropped before anything is stored or rescaled.
void CDockablePaneWithThumb::OnThumbSizeChanged(int size)
{
    double scale = 0;
    if (!ScaleOfThumbSize(size, &scale))
        return;
    KeepSliderThumbSize(size);
    SetThumbnailScale(scale);
    if (m_list)
        m_list->viewport()->update();
}

void CDockablePaneWithThumb::OnSliderClosed()
{
    if (m_slider) {
        // Deletion waits for the event loop, since the slider may still be running the code that
        // sent this notice. The pointer is cleared at once so that the pane no longer counts it as
        // open.
        m_slider->deleteLater();
        m_slider = nullptr;
    }
    UpdateSliderButtons();
    AdjustLayout();
}

// On false *scale is left as it was. Within the limits, a size of 50 gives 1.0 and each step of 10
// adds 0.1.
bool CDockablePaneWithThumb::ScaleOfThumbSize(int size, double* scale)
{
    if (size < kMinThumbSize || size > kMaxThumbSize)
        return false;
    *scale = size * 0.01 + 0.5;
    return true;
}

// Falls back to the middle of the pane when the button has no rectangle. QMenu::popup returns at
// once, so the menu must outlive this call.
void CDockablePaneWithThumb::PopupAtToolButton(QMenu* menu, UINT command)
{
    const QRect button = ToolButtonScreenRect(command);
    menu->popup(button.isEmpty() ? mapToGlobal(rect().center()) : button.center());
}
