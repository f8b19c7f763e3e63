/*
 * Assembles the main window and routes what reaches it to the helpers that do the work. The
 * constructor makes the helpers and links them by callbacks; Create then builds the bars, panes
 * and docking in a fixed order. From there on an action triggers its command number through
 * RunCommand, application messages are sorted by OnAppMessage, and Qt events pass through
 * eventFilter before their receivers see them. The handler table decides which actions can be
 * enabled at all, and UpdateCommands applies it on a timer. The destructor takes the helpers'
 * links apart while the objects behind them still exist.
 */
#include "frame/CMainFrame.h"

#include "dialogs/CDialogEditText.h"
#include "editor/CDocumentWnd.h"
#include "editor/CMenuExtention.h"
#include "foundation/ProgramMessages.h"
#include "foundation/SystemSettingsFile.h"
#include "ui/CQVXToolBarButtonBase.h"
#include "editor/CQVXImageWnd.h"
#include "frame/CFrameActivePage.h"
#include "frame/CFrameCommandGroups.h"
#include "frame/CFrameDocking.h"
#include "frame/CFrameFolderPanes.h"
#include "frame/CFramePageViewServices.h"
#include "frame/CFramePageWindowServices.h"
#include "frame/CFramePaneServices.h"
#include "frame/CFrameAlignCommands.h"
#include "frame/CFrameKeys.h"
#include "frame/CFrameTabOrder.h"
#include "frame/FrameMenus.h"
#include "frame/CFramePageNotices.h"
#include "frame/CFramePalettes.h"
#include "frame/CFrameStyleCommands.h"
#include "frame/CFrameEditCommands.h"
#include "frame/CFrameFieldCommands.h"
#include "frame/CFrameToolCommands.h"
#include "frame/CFrameViewCommands.h"
#include "frame/CFrameBookHost.h"
#include "frame/CFrameBookWindow.h"
#include "frame/CFrameOpenCommands.h"
#include "frame/CFrameProjectCommands.h"
#include "frame/CFrameSideWindowCommands.h"
#include "frame/CFrameStartRequests.h"
#include "frame/CFrameHelpCommands.h"
#include "frame/CFrameOutputCommands.h"
#include "frame/CFrameOutputHost.h"
#include "frame/CFrameOptionCommands.h"
#include "frame/CFrameOptionHost.h"
#include "frame/CFrameMVariantCommands.h"
#include "frame/CFrameMVariantHost.h"
#include "frame/CFramePagePane.h"
#include "frame/CFramePlacingHosts.h"
#include "frame/CPageWindowSet.h"
#include "frame/CProjectSession.h"
#include "frame/FramePanes.h"
#include "frame/FrameTexts.h"
#include "frame/FrameToolBarIcons.h"
#include "frame/FrameWindowRules.h"
#include "frame/IFrameFolders.h"
#include "frame/IFrameOptionSettings.h"
#include "frame/IFrameOptions.h"
#include "frame/PaneGeometry.h"
#include "model/CPageWhiteBase.h"
#include "model/CQVXLayerManager.h"
#include "project/CProject.h"
#include "shared/NumericUtils.h"
#include "ui/CQVXProgressDlg.h"
#include "panes/CFolderPane.h"
#include "panes/CFramePane.h"
#include "platform/AppMessageNumbers.h"
#include "platform/TextFormat.h"
#include "ui/CQVXSplashTranslucent.h"
#include "ui/CQVXThumbnailWnd.h"
#include "ui/ProgramCommands.h"
#include "panes/BoxChoice.h"

#include <algorithm>
#include <utility>

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QGuiApplication>
#include <QInputMethod>
#include <QMouseEvent>
#include <QTabBar>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <QTimer>
#include <QWindow>
#include <QToolBar>

namespace {

// One row per fixed pane: its id, its kind, the message number of its caption and the settings key
// of its thumbnail size. CreatePanes reads the size by that key and StorePaneThumbSizes writes it
// back by the same key, so a renamed key loses the stored size.
struct TFixedPaneDef {
    int id;
    int kind;
    int caption;
    const char* sizeKey;
};

// In creation order.
constexpr TFixedPaneDef kFixedPanes[] = {
    {1100, PANEKIND_STENCIL, kMsgMasks, "ThumbSize_Stencil"},
    {335, PANEKIND_MOUNT, kMsgMounts, "ThumbSize_Mount"},
    {1300, PANEKIND_BOX, kMsgBoxes, "ThumbSize_Box"},
    {1364, PANEKIND_GUIDE_LINE, kMsgGuideLines, "ThumbSize_Guide_Line"},
    {1200, PANEKIND_PAGE, kMsgPages, "ThumbSize_Page"},
    {1500, PANEKIND_SLOPY, kMsgSloppyBorders, "ThumbSize_Slopy"},
    {1620, PANEKIND_ORGANIZER, kMsgOrganizerPhotos, "ThumbSize_Organizer"},
    {925, PANEKIND_ILLUST, kMsgIllustrations, "ThumbSize_Illust"},
    {1385, PANEKIND_PAGE_TEMPLATE, kMsgPageTemplates, "ThumbSize_PageTemplate"},
};

// The order is that of the buttons on the bar. A command listed here gets an action, and with it
// the regular update of its enabled state, even where BuildToolBars leaves it off the bar.
constexpr int kToolBarButtons[] = {ID_QVX_EDIT_UNDO, ID_QVX_EDIT_REDO, ID_QVX_TOOL_SELECT, ID_QVX_TOOL_HAND,
    ID_QVX_TOOL_DELETE, ID_QVX_TOOL_SHAPE, ID_QVX_TOOL_TEXT, ID_QVX_ROTATE_LEFT, ID_QVX_ROTATE_RIGHT,
    ID_QVX_TOOL_BACKCOLOR, ID_QVX_TOOL_ZOOM, ID_QVX_ZOOM_IN, ID_QVX_ZOOM_OUT, ID_QVX_PREVIEW, ID_QVX_BOOK_CONVERT,
    ID_QVX_ORDER_PDF};
constexpr int kAlignBarButtons[] = {ID_QVX_ALIGN_LEFT, ID_QVX_ALIGN_HCENTER, ID_QVX_ALIGN_RIGHT, ID_QVX_ALIGN_TOP,
    ID_QVX_ALIGN_VCENTER, ID_QVX_ALIGN_BOTTOM, ID_QVX_MATCH_WIDTH, ID_QVX_MATCH_HEIGHT, ID_QVX_MATCH_SIZE,
    ID_QVX_INTERVAL_VERT, ID_QVX_INTERVAL_HORZ, ID_QVX_DISTRIBUTE_HORZ, ID_QVX_DISTRIBUTE_VERT};

} // namespace

// Makes no bars or panes; that is left to Create. The callbacks look up members when they are
// called, not now, which lets a helper refer to one that is built later. The folder pool has to be
// initialised before the pane slots and sizes, as both are taken from it.
CMainFrame::CMainFrame(IFrameOptions& options, IFrameFolders& folders, QWidget* parent)
    : QMainWindow(parent), m_options(options), m_folders(folders),
      m_folderPool(std::make_unique<CFrameFolderPanes>(
          *this, options, [this](int how, const QStringList& paths) {
              // Files that arrive before the page notices exist are dropped.
              if (m_pageNotices)
                  m_pageNotices->OnAddImageFiles(how, paths, 2);
          })),
      m_folderPanes(m_folderPool->Panes()), m_folderSizes(m_folderPool->StoredSizes())
{
    // The active window is looked up at each call, so the helper follows the user from page to
    // page without being told.
    m_activePage = std::make_unique<CFrameActivePage>([this] { return GetActiveDocumentWnd(); });
    setObjectName(QStringLiteral("MainFrame"));
    m_paneServices = std::make_unique<CFramePaneServices>(
        *this, m_options, m_folders, *m_folderPool,
        [this]() -> const CProject* { return SideWindowCommands().GetCurrentProject(); },
        [this] { return IsBookOpen(); });
    CFramePageViewServices::SFrameSide side;
    side.viewChanged = [this](int kind, const TQVXSelChangeInfo* info) {
        if (m_pageNotices)
            m_pageNotices->OnViewChanged(kind, info);
    };
    side.pageWindows = [this] { return GetDocumentWnds(); };
    side.refreshPropertyBar = [this] {
        if (m_styleCommands)
            m_styleCommands->RefreshPropertyBar();
    };
    side.bookModified = [this] { m_bookState.MarkChanged(); };
    // The automatic-layout window's book while it exists.
    side.objectBook = [this]() -> const CProject* {
        // Asking here does not create the placing hosts, unlike the callback handed to the command
        // groups below; until they exist there is no such book.
        return m_placingHosts ? m_placingHosts->GetCurrentBook() : nullptr;
    };
    side.book = [this] { return GetProject(); };
    m_pageViewServices = std::make_unique<CFramePageViewServices>(*this, m_editState, std::move(side));
    // Page windows are given the book host only while a project is open and get null otherwise.
    // The page area is passed as a callback because Create makes it later.
    m_pageWindowServices = std::make_unique<CFramePageWindowServices>(
        *this, *m_pageViewServices, [this] { return m_mdiArea; },
        [this]() -> IQVXDocumentBook* { return GetProject() ? &m_groups->BookHost() : nullptr; });
    // Palettes and docking need each other. The palettes come first because the docking takes a
    // reference to them; they reach the docking by callbacks that do not test for null, so none of
    // these may run before m_docking is set just below.
    m_palettes = std::make_unique<CFramePalettes>(CFramePalettes::TRoles{
        *this, m_options, m_folders, *m_folderPool, m_folderTabs, m_layout, m_fixedPanes, [this] { return m_toolBar; },
        [this] { return m_alignToolBar; },
        [this]() -> IFrameAppServices* { return m_groups ? m_groups->ProjectCommands().GetAppServices() : nullptr; },
        [this] { m_docking->PlaceFloatingBars(); }, [this] { m_docking->DockPanesAtFirstPlaces(); },
        [this](const QByteArray& state) { return m_docking->RestoreDockState(state); }});
    m_docking = std::make_unique<CFrameDocking>(
        CFrameDocking::SParts{*this, m_options, *m_palettes, m_layout, m_fixedPanes, m_folderPanes});
    // The automatic layout's and the dialogs' lists still find the pane
    // services here; the frame's own panes are handed them.
    SetPaneHost(m_paneServices.get());
    SetThumbnailListHost(m_paneServices.get());
    // One record, handed to the panes as a shared pointer. Roles that CreatePanes fills in at its
    // end can therefore reach panes made earlier, and the destructor can empty the record for all
    // holders at once.
    m_paneRoles = std::make_shared<TPaneRoles>();
    m_paneRoles->host = m_paneServices.get();
    m_paneRoles->lists = m_paneServices.get();
    m_paneRoles->folders = m_folderPool.get();
    CFrameBookHost::SFrameParts bookParts;
    bookParts.placingHosts = [this]() -> CFramePlacingHosts& {
        // Made at the first request and kept for the later ones.
        if (!m_placingHosts)
            m_placingHosts = std::make_unique<CFramePlacingHosts>(*this, m_options, m_given);
        return *m_placingHosts;
    };
    bookParts.propertyBar = [this] { return PropertyBar(); };
    bookParts.fillingPages = [this] { return m_styleCommands && m_styleCommands->IsFillingPages(); };
    m_groups = std::make_unique<CFrameCommandGroups>(*this, m_bookState, m_given, m_handlers, std::move(bookParts));
}

// The order matters. The event filter goes first, so that no event enters a frame that is coming
// apart. The book is released while panes and hosts are still there. The folder panes are deleted
// by hand, because Qt would delete them as children only after the frame's members, their hosts
// among them, are gone.
CMainFrame::~CMainFrame()
{
    qApp->removeEventFilter(this);
    m_groups->ProjectCommands().ReleaseBook();
    // The folder panes may still ask their hosts while they are destroyed.
    for (CFolderPane*& pane : m_folderPanes) {
        delete pane;
        // The slot is emptied at once, so that a search through the slots during the next pane's
        // destruction does not meet a deleted one.
        pane = nullptr;
    }
    // Cleared only if it is still this frame's; a host set by someone else since then stays.
    if (GetThumbnailListHost() == m_paneServices.get())
        SetThumbnailListHost(nullptr);
    SetPaneHost(nullptr);
    // The fixed panes go with the frame's window, after its roles.
    *m_paneRoles = TPaneRoles();
    if (GetPropertyTextColourSource() == m_styleCommands.get())
        SetPropertyTextColourSource(nullptr);
}

// Builds the window step by step. The layout is loaded before CreatePanes, since a pane's first
// size depends on the side it docks to, and MakeTabOrder follows the bars because it reads their
// parents. False when the property bar or the panes cannot be made; the idle timer has not been
// started then and the application's event filter is not installed.
bool CMainFrame::Create()
{
    m_splash.Show(*this);
    // Drawing the bars' icons on a worker begins once the splash is up,
    // so that it does not hold up the way there.
    PrepareFrameToolBarIcons();
    m_mdiArea = new QMdiArea(this);
    // Page windows that do not fit the area (tiled at their least size, or
    // moved beyond its edge) are scrolled to; without scroll bars the area
    // would grow the main window past the screen to hold them.
    m_mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    if (m_options.IsDocumentTabView())
        ShowPageWindowTabs();
    setCentralWidget(m_mdiArea);
    setDockOptions(QMainWindow::AllowNestedDocks | QMainWindow::AllowTabbedDocks | QMainWindow::GroupedDragging);
    setTabPosition(Qt::AllDockWidgetAreas, QTabWidget::North);

    BuildMenuBar();
    BuildToolBars();
    RegisterEditCommands();
    InstallAccelerators();
    // The cast holds because BuildToolBars has just stored a CMenuExtention there.
    auto* property = static_cast<CMenuExtention*>(m_propertyToolBar);
    if (property->OnCreate() != 0)
        return false;
    // Label buttons take their texts by command; the other buttons none.
    for (int i = 0; i < property->GetCount(); ++i)
        if (const CQVXToolBarButtonBase* button = property->GetButton(i); button && button->m_nID != 0)
            property->SetButtonText(i, PropertyBarLabelText(m_options, int(button->m_nID)));
    m_layout = LoadPaneLayout(m_options);
    if (!CreatePanes())
        return false;
    m_docking->DockPanes();
    MakeTabOrder();

    // Tool bars follow their commands' states while the program is idle.
    m_idleTimer = new QTimer(this);
    // Four updates a second. The direct call after the start sets the first states without waiting
    // for a tick.
    m_idleTimer->setInterval(250);
    connect(m_idleTimer, &QTimer::timeout, this, [this] { UpdateCommands(); });
    m_idleTimer->start();
    UpdateCommands();
    // The tab bars of the page windows and of the pane groups come and go
    // with the docking; watching the application reaches them all.
    qApp->installEventFilter(this);
    return true;
}

// Installed on the application, this sees the events of all its widgets, not just the frame's, so
// each step has to check whom the event is for. The first steps only take note. Then the text
// editor, the zoom wheel, the tab order and the accelerators may each take the event, in that
// order; true ends its delivery. What is left guards the tab bars.
bool CMainFrame::eventFilter(QObject* watched, QEvent* event)
{
    // Ahead of the steps that can return, so that no show event is missed.
    m_toolWindowHold.OnEvent(watched, *event);
    if (watched == m_mdiArea && event->type() == QEvent::Resize)
        m_docking->FollowPageWindowArea();
    // Spontaneous moves come from the window system; moves the program makes itself are not noted
    // as reported places.
    if (event->type() == QEvent::Move && event->spontaneous())
        m_docking->NoteBarReported(watched);
    if (m_textEditor.FilterTextEditorPress(watched, event))
        return true;
    if (event->type() == QEvent::Wheel && FilterZoomWheel(watched, event))
        return true;
    if (m_tabOrder && m_tabOrder->FilterKey(watched, event))
        return true;
    if (m_keys && m_keys->PreTranslateMessage(watched, event))
        return true;
    // These are the events by which a tab bar can change its tab: a press, the wheel, or a drag
    // held over a tab. Others go on to their receiver.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Wheel:
        break;
    default:
        return false;
    }
    auto* bar = qobject_cast<QTabBar*>(watched);
    // A bar counts as the frame's when it lies inside the frame or in a window whose parent is the
    // frame, such as a floating pane group. Other tab bars work undisturbed.
    if (!bar || (bar->window() != this && bar->window()->parentWidget() != this && !isAncestorOf(bar)))
        return false;
    // True swallows the event, so the current tab stays.
    return KeepActiveTab(IsBookOpen(), IsAnyPaneBusy());
}

void CMainFrame::ClearPropertyToolbarRefresh()
{
    if (m_pageNotices)
        m_pageNotices->SetSelectionRefresh(0);
}

// A command the application itself answers.
void CMainFrame::SetCommandHandler(int command, std::function<void()> handler)
{
    // The update that follows enables the command's action now instead of at the next timer tick,
    // up to 250 ms later.
    m_handlers.insert(command, std::move(handler));
    UpdateCommands();
}

// Gives one action per command, shared by whoever asks for it, so enabling or checking it shows in
// all its places. The first text that is not empty stays: a tool bar may ask with an empty text
// and a later caller supplies the wording, but a second, different wording is ignored. A new
// action starts disabled until UpdateCommands finds a handler for it.
QAction* CMainFrame::MakeAction(int command, const QString& text)
{
    QAction* action = m_actions.value(command);
    if (!action) {
        action = new QAction(text, this);
        action->setData(command);
        action->setEnabled(false);
        connect(action, &QAction::triggered, this, [this, command] { RunCommand(UINT(command)); });
        m_actions.insert(command, action);
    } else if (action->text().isEmpty()) {
        action->setText(text);
    }
    return action;
}

void CMainFrame::BuildMenuBar()
{
    m_palettes->Register(m_handlers);
    m_handlers.insert(ID_QVX_APP_EXIT, [this] { close(); });
    m_handlers.insert(ID_QVX_WINDOW_MINIMIZE, [this] { OnMinimizeAll(); });
    AddProjectCommandHandlers();
    m_groups->OutputCommands().Register(m_handlers);

    InitFrameCommands();
}

void CMainFrame::BuildToolBars()
{
    m_toolBar = new QToolBar(this);
    // Qt saves and restores bars and dock widgets by their object names. Changing a name cuts the
    // bar off from layouts stored before.
    m_toolBar->setObjectName(QStringLiteral("BasePane-132"));
    for (int command : kToolBarButtons) {
        QAction* action = MakeAction(command, QString());
        DecorateFrameToolBarAction(*action, m_options);
        // Zoom in and out are reached by their keys only.
        if (command != ID_QVX_ZOOM_IN && command != ID_QVX_ZOOM_OUT)
            m_toolBar->addAction(action);
    }
    // Select, shape and text are tools that stay pressed.
    for (int command : {ID_QVX_TOOL_SELECT, ID_QVX_TOOL_SHAPE, ID_QVX_TOOL_TEXT})
        m_actions.value(command)->setCheckable(true);
    // The lookup cannot give null: the command is in kToolBarButtons, so the loop above has made
    // its action.
    m_actions.value(ID_QVX_TOOL_SELECT)->setChecked(true);

    auto* property = new CMenuExtention(GetSystemFilePath(m_options.GetLanguageId()), this, m_options.GetLanguageId());
    property->setObjectName(QStringLiteral("BasePane-131"));
    m_propertyToolBar = property;
    addToolBar(Qt::TopToolBarArea, m_propertyToolBar);
    // A value taken with Enter hands the keys back to the page, so that its
    // undo and redo keys reach it at once rather than the field's own editing.
    connect(property, &CQVXToolBar::FieldEntered, this, [this] {
        if (CQVXImageWnd* view = GetActiveEditView()) {
            // Keys go to the focus widget of the active window, so setting the focus alone would
            // not be enough when the field sits in a window of its own.
            view->activateWindow();
            view->setFocus(Qt::OtherFocusReason);
        }
    });

    m_alignToolBar = new QToolBar(this);
    m_alignToolBar->setObjectName(QStringLiteral("BasePane-1700"));
    for (int command : kAlignBarButtons) {
        QAction* action = MakeAction(command, QString());
        DecorateFrameToolBarAction(*action, m_options);
        m_alignToolBar->addAction(action);
    }

    // Unlike the property bar, these two are not added to a tool bar area here but handed to the
    // docking. MakeTabOrder reads their parent widgets, so it has to run after this.
    m_docking->FloatBars(m_mdiArea, m_toolBar, m_alignToolBar);
}

// Hands the tab order callbacks for what changes while the program runs (the page view, the page
// window and the panes) and plain pointers for the bars, which stay the same.
void CMainFrame::MakeTabOrder()
{
    CFrameTabOrder::SParts parts;
    parts.frame = this;
    parts.pageView = [this]() -> QWidget* { return GetActiveEditView(); };
    parts.pageWindow = [this]() -> QWidget* { return GetActiveDocumentWnd(); };
    parts.propertyBar = m_propertyToolBar;
    parts.panes = [this] {
        const auto rank = [](const QDockWidget* pane) {
            // A pane that is not a CFramePane is a folder pane; these all share one rank.
            if (const auto* framePane = dynamic_cast<const CFramePane*>(pane))
                return PaneTabRank(framePane->GetPaneKind());
            return PaneTabRank(PANEKIND_FOLDER);
        };
        std::vector<QDockWidget*> panes;
        for (CDockablePaneWithThumb* pane : Panes())
            panes.push_back(pane);
        // Stable, so that panes of equal rank, the folder panes above all, keep the order in which
        // Panes lists them.
        std::stable_sort(panes.begin(), panes.end(),
                         [&rank](const QDockWidget* a, const QDockWidget* b) { return rank(a) < rank(b); });
        return panes;
    };
    for (QToolBar* bar : {m_toolBar, m_alignToolBar})
        if (bar && bar->parentWidget())
            parts.floatingBars.push_back(bar->parentWidget());
    m_tabOrder = std::make_unique<CFrameTabOrder>(std::move(parts));
}

void CMainFrame::FitMinimumSizeToScreen()
{
    const QScreen* on = screen();
    if (!on)
        return;
    // The window manager's frame comes on top of the window's own size; a
    // window not yet shown has none to measure.
    const QSize decoration = isVisible() ? (frameGeometry().size() - size()).expandedTo(QSize(0, 0)) : QSize(0, 0);
    // With 1920 x 1040 available and a decoration of 10 x 40, the rule is given 1910 x 1000.
    setMinimumSize(FrameMinimumSize(on->availableGeometry().size() - decoration));
}

// Runs at each showing. A spontaneous show comes from the window system, as when a minimised
// window is restored, and only refits the minimum size. A show by the program also closes the
// splash and queues the release of the held windows, which runs once control is back in the event
// loop.
void CMainFrame::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // The splash stands for the window while it is built; kept above every
    // window, it would lie over the page windows and the start guide for the
    // rest of its seconds.
    if (!event->spontaneous())
        m_splash.Close();
    FitMinimumSizeToScreen();
    // The native window does not exist before the first show, so the connection cannot be made
    // earlier. The flag keeps later shows from connecting again, which would run the fit several
    // times per change of screen.
    if (!m_screenWatched && windowHandle()) {
        m_screenWatched = true;
        connect(windowHandle(), &QWindow::screenChanged, this, [this] { FitMinimumSizeToScreen(); });
    }
    // After the frame's own window has gone up and laid out its page window
    // area.
    if (!event->spontaneous())
        QMetaObject::invokeMethod(this, [this] {
            m_toolWindowHold.Release();
            m_docking->OnFrameShown();
        }, Qt::QueuedConnection);
}

// Finds each pane's row by its kind to learn the settings key; a pane whose kind has no row is
// passed over.
void CMainFrame::StorePaneThumbSizes()
{
    for (const CFramePane* pane : m_fixedPanes)
        for (const TFixedPaneDef& def : kFixedPanes)
            if (def.kind == pane->GetPaneKind())
                m_options.SetPaneThumbSize(QString::fromLatin1(def.sizeKey), pane->GetThumbSize());
}

// Makes the fixed panes from the table, then the folder panes, then the Selvaro pane, and last the
// objects through which panes reach the frame. m_layout must be loaded already, as it gives the
// sides and the counts that the first sizes are worked out from.
bool CMainFrame::CreatePanes()
{
    const int vScroll = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    TPaneSizeContext context{vScroll, vScroll, m_layout.topCount, m_layout.bottomCount};
    // Declared outside the loop because the folder panes are sized with what the last row leaves
    // in it. Appending a row to kFixedPanes can therefore change their size.
    TPaneCell cell;
    for (const TFixedPaneDef& def : kFixedPanes) {
        const int size = m_options.GetPaneThumbSize(QString::fromLatin1(def.sizeKey));
        cell = PaneCellForThumbSize(size);
        const QString caption = FrameMessageText(m_options, def.caption);
        CFramePane* pane = nullptr;
        // A new kind in the table needs its own case here; without one it would become a
        // page-template pane.
        switch (def.kind) {
        case PANEKIND_STENCIL: pane = new CStencilPane(def.id, def.kind, caption, size, m_paneRoles, this); break;
        case PANEKIND_MOUNT: pane = new CMountPane(def.id, def.kind, caption, size, m_paneRoles, this); break;
        case PANEKIND_BOX: pane = new CBoxPane(def.id, def.kind, caption, size, m_paneRoles, this); break;
        case PANEKIND_GUIDE_LINE: pane = new CGuideLinePane(def.id, def.kind, caption, size, m_paneRoles, this); break;
        case PANEKIND_PAGE: pane = new CPagePane(def.id, def.kind, caption, size, m_paneRoles, this); break;
        case PANEKIND_SLOPY: pane = new CSlopyBorder(def.id, def.kind, caption, size, m_paneRoles, this); break;
        case PANEKIND_ORGANIZER: pane = new COrganizerPane(def.id, def.kind, caption, size, m_paneRoles, this); break;
        case PANEKIND_ILLUST: pane = new CIllustPane(def.id, def.kind, caption, size, m_paneRoles, this); break;
        default: pane = new CPageTemplatePane(def.id, def.kind, caption, size, m_paneRoles, this); break;
        }
        // The stored size reaches the list as a slider move would, whatever
        // the pane's own creation left its cells at.
        SendAppMessage(pane, WM_QVX_DOCZOOMSLIDER, WPARAM(size));
        // Lists of materials, boxes, pages and templates name their items without extensions.
        if (!PaneFollowsShowExtension(def.kind))
            if (CQVXThumbnailWnd* list = pane->GetThumbnailWnd())
                list->SetShowExtension(false);
        const DWORD side = m_layout.SideOf(def.kind);
        pane->resize(FitFirstPaneSize(InitialPaneSize(side, cell, def.kind == PANEKIND_ORGANIZER, context), side,
                                      m_docking->ScreenRoom()));
        // The size is read back from the pane, since Qt keeps a resize within the widget's minimum
        // and maximum.
        m_docking->RememberFirstSize(pane, pane->size());
        m_fixedPanes.append(pane);
    }

    // The folder panes take the organizer's cell, the last one computed.
    const QSize folderSize = FitFirstPaneSize(InitialFolderPaneSize(m_layout.SideOf(PANEKIND_FOLDER), cell, context),
                                              m_layout.SideOf(PANEKIND_FOLDER), m_docking->ScreenRoom());
    const QString folderCaption =
        FormatText(FrameMessageText(m_options, kMsgFolder), {FrameMessageText(m_options, kMsgFolderComputer)});
    for (int i = 0; i < FOLDER_PANE_COUNT; ++i) {
        m_folderSizes[size_t(i)] = m_folders.GetFolderThumbSize(i);
        auto* pane = new CFolderPane(1610 + i, m_paneRoles, this);
        // The name follows the id: slot 2 has id 1612 and is named BasePane-1612.
        pane->setObjectName(QStringLiteral("BasePane-%1").arg(1610 + i));
        // One failed pane does not stop the others. Code that walks the slots has to allow for
        // null.
        if (!pane->Create()) {
            delete pane; // its slot stays empty
            continue;
        }
        if (!folderCaption.isEmpty())
            pane->setWindowTitle(folderCaption);
        pane->resize(folderSize);
        m_docking->RememberFirstSize(pane, pane->size());
        m_folderPanes[size_t(i)] = pane;
        SendAppMessage(pane, WM_QVX_DOCZOOMSLIDER, WPARAM(m_folderSizes[size_t(i)]));
    }

    const int selvaroSize = m_options.GetPaneThumbSize(QStringLiteral("ThumbSize_SelvaroFolder"));
    // Kept out of the table because its first size follows a rule of its own; it still joins the
    // fixed panes.
    auto* selvaro = new CSelvaroFolderPane(402, PANEKIND_SELVARO_FOLDER, FrameMessageText(m_options, kMsgSelvaroPhotos),
        selvaroSize, m_paneRoles, this);
    SendAppMessage(selvaro, WM_QVX_DOCZOOMSLIDER, WPARAM(selvaroSize));
    selvaro->resize(InitialSelvaroPaneSize(PaneCellForThumbSize(selvaroSize), context));
    m_docking->RememberFirstSize(selvaro, selvaro->size());
    m_fixedPanes.append(selvaro);
    // The box and page-template panes reach the frame through it; it reads the template list.
    m_templatePanes =
        new CFrameTemplatePanes(*this, [this] { return m_styleCommands && m_styleCommands->IsFillingPages(); });
    // These roles are set after all panes have been built, so a pane's constructor must not count
    // on them.
    m_paneRoles->templates = m_templatePanes;
    m_paneRoles->boxes = m_templatePanes;
    m_groups->OutputHost().SetTemplatePanes(m_templatePanes);
    // The page pane reaches the frame through it; a child of the frame.
    new CFramePagePane(*this, m_options, m_given, m_groups->OutputHost());
    // The organizer-files and Selvaro panes reach the frame through it.
    auto* photoPanes = new CFramePhotoPanes(*this, m_options);
    m_paneRoles->organizer = photoPanes;
    m_paneRoles->selvaro = photoPanes;
    return true;
}

// The order is from general to particular. First an action is enabled exactly when its command has
// a handler; then the project, output, edit and frame rules refine that by the current state. Run
// earlier, their results would be overwritten by the first loop.
void CMainFrame::UpdateCommands()
{
    for (auto it = m_actions.begin(); it != m_actions.end(); ++it)
        it.value()->setEnabled(m_handlers.contains(it.key()));
    UpdateProjectCommands();
    m_groups->OutputCommands().UpdateCommands([this](int command, bool enabled) {
        // A command without an action has nothing to enable and is skipped.
        if (QAction* action = m_actions.value(command))
            action->setEnabled(enabled);
    });
    UpdateEditCommands();
    UpdateFrameCommands();
}

// Application messages travel as Qt events. One that is handled ends here, and everything else
// gets Qt's normal treatment.
bool CMainFrame::event(QEvent* event)
{
    if (HandleAppMessageEvent(event, this))
        return true;
    return QMainWindow::event(event);
}

void CMainFrame::ForwardToActiveView(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The current window is still known while another application is active, when the active one
    // may be null.
    QMdiSubWindow* sub = m_mdiArea ? m_mdiArea->currentSubWindow() : nullptr;
    auto* doc = sub ? dynamic_cast<CDocumentWnd*>(sub->widget()) : nullptr;
    if (!doc || !doc->GetView())
        return; // no page window: the request is dropped
    // Posted, not sent: the view acts on it later, and the caller gets no result.
    PostAppMessage(doc->GetView(), message, wParam, lParam);
}

// Sorts the messages of panes, page views and other windows to the helper in charge. What wParam
// and lParam hold depends on the message, and pointers are cast without a check, so sender and
// case must agree on the type. The answer is 0 except where the edit handling or a side window
// gives its own.
LRESULT CMainFrame::OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_QVX_FOLDERPANEACTIVATED:
        m_folderTabs.Activated(m_folderPool->IndexOf(reinterpret_cast<CFolderPane*>(wParam)));
        return 0;
    case WM_QVX_FOLDERPANECLOSED: {
        const int index = m_folderPool->IndexOf(reinterpret_cast<CFolderPane*>(wParam));
        // A pane that the pool does not know has no index and is ignored.
        if (index >= 0)
            m_folderTabs.Closed(index);
        return 0;
    }
    case WM_QVX_CANCELSLOPYBORDER:
    case WM_QVX_CANCELSTENCIL:
    case WM_QVX_REMOVEEMPTYBOXES:
    case WM_QVX_REMOVEMOUNT:
        ForwardToActiveView(message, wParam, lParam);
        return 0;
    case WM_QVX_CLOSESPLASH:
        m_splash.Close();
        return 0;
    case WM_QVX_LOADPAGEDATA:
        // Sent just before the same pages' windows are asked for.
        if (wParam == 0 && lParam)
            m_groups->MVariantCommands().OnLoadPageData(*reinterpret_cast<const std::vector<DWORD>*>(lParam));
        return 0;
    case WM_QVX_PAGEVIEWRELOADED:
        OnPageViewReloaded();
        return 0;
    case WM_QVX_PAGEWINDOWS:
        // Sent: the sender's list of page indices lives through the call.
        if (CPageWindowSet* windows = m_groups->ProjectCommands().GetPageWindows(); windows && lParam)
            windows->OnPageWindows(wParam, *reinterpret_cast<const std::vector<DWORD>*>(lParam));
        return 0;
    case WM_QVX_PAGEACTIVATED:
        if (CPageWindowSet* windows = m_groups->ProjectCommands().GetPageWindows())
            windows->OnPageActivated(wParam, int(lParam));
        return 0;
    case WM_QVX_APPLYPAGETEMPLATE:
        m_groups->OutputCommands().OnApplyPageTemplate(wParam, reinterpret_cast<const QStringList*>(lParam));
        return 0;
    case WM_QVX_DROPPAGETEMPLATE:
        m_groups->OutputCommands().OnDropPageTemplate(reinterpret_cast<const QStringList*>(lParam));
        return 0;
    case WM_QVX_ORGANIZERPROJECTCLOSED:
        if (CProjectSession* session = m_groups->ProjectCommands().GetProjectSession())
            session->OnOrganizerProjectClosed();
        return 0;
    // These share one handler, whose result goes back to the sender.
    case WM_COMMAND:
    case WM_QVX_VIEWCHANGED:
    case WM_QVX_COLORPICKED:
    case WM_QVX_FOLDERCHANGED:
    case WM_QVX_ENDZOOMTOOL:
    case WM_QVX_ENDCOLORTOOL:
    case WM_QVX_ENDSHAPETOOL:
    case WM_QVX_ENDTEXTTOOL:
    case WM_QVX_ENDHANDTOOL:
    case WM_QVX_ADDFOLDERIMAGES:
    case WM_QVX_ADDILLUSTRATIONS:
    case WM_QVX_APPLYSLOPYBORDER:
    case WM_QVX_APPLYSTENCIL:
    case WM_QVX_APPLYMOUNT:
    case WM_QVX_APPLYGUIDELINES:
        return OnEditMessage(message, wParam, lParam);
    default: {
        // Side windows are asked first, and their result counts only when they took the message.
        // Anything else is offered as a start request and answered with 0.
        LRESULT result = 0;
        if (m_groups->SideWindowCommands().OnSideWindowMessage(message, wParam, lParam, &result))
            return result;
        m_groups->StartRequests().OnStartRequest(message, wParam, lParam);
        // A heap record that came with the message is freed with its event.
        return 0;
    }
    }
}

void CMainFrame::ShowPageWindowTabs()
{
    // Slanted tabs without icons that the user may reorder; only the active
    // tab carries its close button, so that a click beside it cannot close
    // another page.
    m_mdiArea->setViewMode(QMdiArea::TabbedView);
    m_mdiArea->setTabShape(QTabWidget::Triangular);
    m_mdiArea->setTabsClosable(true);
    m_mdiArea->setTabsMovable(true);
    // QMdiArea creates its tab bar when it changes to the tabbed view, so the search has to come
    // after setViewMode.
    QTabBar* tabs = m_mdiArea->findChild<QTabBar*>();
    if (!tabs)
        return;
    tabs->setIconSize(QSize(0, 0));
    tabs->setExpanding(false);
    // With three tabs and tab 1 active, the buttons of tabs 0 and 2 are hidden. A tab without a
    // button on its right side is passed over.
    const auto closeOnActiveOnly = [tabs](int active) {
        for (int i = 0; i < tabs->count(); ++i)
            if (QWidget* close = tabs->tabButton(i, QTabBar::RightSide))
                close->setVisible(i == active);
    };
    connect(tabs, &QTabBar::currentChanged, this, closeOnActiveOnly);
    // The signal reports later changes only; this call sets the state for the tab that is current
    // already.
    closeOnActiveOnly(tabs->currentIndex());
}

CFolderPane* CMainFrame::GetFolderPaneAt(int index) const
{
    return m_folderPool->GetFolderPaneAt(index);
}

QList<CDockablePaneWithThumb*> CMainFrame::Panes() const
{
    return m_palettes->Panes();
}

// A list's mouse state is negative at rest; 0 or more means a mouse action is under way. The event
// filter asks this before it lets a tab change.
bool CMainFrame::IsAnyPaneBusy() const
{
    for (CDockablePaneWithThumb* pane : Panes())
        if (CQVXThumbnailWnd* list = pane->GetThumbnailWnd(); list && list->GetMouseState() >= 0)
            return true;
    return false;
}

// The box pane's caption, unless it is a tab of a group.
void CMainFrame::UpdateBoxPaneTitle(int firstCount, int secondCount)
{
    // Only the first pane of the kind gets the caption, and without one nothing happens.
    const QList<CDockablePaneWithThumb*> panes = m_palettes->PanesOfKind(PANEKIND_BOX);
    if (panes.isEmpty() || !tabifiedDockWidgets(panes.first()).isEmpty())
        return;
    panes.first()->setWindowTitle(BoxPaneCaption(FrameMessageText(m_options, kMsgBoxes),
                                                 FrameMessageText(m_options, kMsgBoxAllowedShown), firstCount,
                                                 secondCount));
}
