#include "frame/CMainFrame.h"

#include "dialogs/CDialogEditText.h"
#include "editor/CDocumentWnd.h"
#include "editor/CMenuExtention.h"
#include "foundation/ProgramMessages.h"
#include "foundation/SystemSettingsFile.h"
#include "ui/CQVXToolBarButtonBase.h"
#include "editor/CQVXImageWnd.h"
#include "frame/CFrameActivePage.h"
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
#include "platform/Registry.h"
#include "platform/TextFormat.h"
#include "ui/CQVXSplashTranslucent.h"
#include "ui/CQVXThumbnailWnd.h"
#include "ui/ProgramCommands.h"
#include "panes/BoxChoice.h"
#include "frame/DockState.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QGuiApplication>
#include <QInputMethod>
#include <QMouseEvent>
#include <QTabBar>
#include <QLayout>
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

const QString kWorkspaceKey = QStringLiteral("Workspace");
const QString kStateValue = QStringLiteral("DockingState");
const QString kGeometryValue = QStringLiteral("WindowGeometry");
const QString kVisibleValue = QStringLiteral("IsVisible");

QString PaneKey(int id)
{
    return QStringLiteral("Workspace\\BasePane-%1").arg(id);
}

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

constexpr int kToolBarButtons[] = {ID_QVX_EDIT_UNDO, ID_QVX_EDIT_REDO, ID_QVX_TOOL_SELECT, ID_QVX_TOOL_HAND,
    ID_QVX_TOOL_DELETE, ID_QVX_TOOL_SHAPE, ID_QVX_TOOL_TEXT, ID_QVX_ROTATE_LEFT, ID_QVX_ROTATE_RIGHT,
    ID_QVX_TOOL_BACKCOLOR, ID_QVX_TOOL_ZOOM, ID_QVX_ZOOM_IN, ID_QVX_ZOOM_OUT, ID_QVX_PREVIEW, ID_QVX_BOOK_CONVERT,
    ID_QVX_ORDER_PDF};
constexpr int kAlignBarButtons[] = {ID_QVX_ALIGN_LEFT, ID_QVX_ALIGN_HCENTER, ID_QVX_ALIGN_RIGHT, ID_QVX_ALIGN_TOP,
    ID_QVX_ALIGN_VCENTER, ID_QVX_ALIGN_BOTTOM, ID_QVX_MATCH_WIDTH, ID_QVX_MATCH_HEIGHT, ID_QVX_MATCH_SIZE,
    ID_QVX_INTERVAL_VERT, ID_QVX_INTERVAL_HORZ, ID_QVX_DISTRIBUTE_HORZ, ID_QVX_DISTRIBUTE_VERT};

// Panes and bars whose "IsVisible" 0 hides them at start-up.
constexpr int kSavedVisibilityIds[] = {1100, 335, 1300, 1364, 1200, 1500, 132, 1700, 1620, 925, 1385};

Qt::DockWidgetArea AreaOfSide(DWORD side)
{
    switch (side) {
    case PANESIDE_LEFT:
        return Qt::LeftDockWidgetArea;
    case PANESIDE_RIGHT:
        return Qt::RightDockWidgetArea;
    case PANESIDE_BOTTOM:
        return Qt::BottomDockWidgetArea;
    case PANESIDE_TOP:
        return Qt::TopDockWidgetArea;
    default:
        return Qt::NoDockWidgetArea;
    }
}

} // namespace

CMainFrame::CMainFrame(IFrameOptions& options, IFrameFolders& folders, QWidget* parent)
    : QMainWindow(parent), m_options(options), m_folders(folders),
      m_folderPool(std::make_unique<CFrameFolderPanes>(
          *this, options, [this](int how, const QStringList& paths) {
              if (m_pageNotices)
                  m_pageNotices->OnAddImageFiles(how, paths, 2);
          })),
      m_folderPanes(m_folderPool->Panes()), m_folderSizes(m_folderPool->StoredSizes())
{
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
        return m_placingHosts ? m_placingHosts->GetCurrentBook() : nullptr;
    };
    side.book = [this] { return GetProject(); };
    m_pageViewServices = std::make_unique<CFramePageViewServices>(*this, m_editState, std::move(side));
    m_pageWindowServices = std::make_unique<CFramePageWindowServices>(
        *this, *m_pageViewServices, [this] { return m_mdiArea; },
        [this]() -> IQVXDocumentBook* { return GetProject() ? m_bookHost.get() : nullptr; });
    m_palettes = std::make_unique<CFramePalettes>(CFramePalettes::SRoles{
        *this, m_options, m_folders, *m_folderPool, m_folderTabs, m_layout, m_fixedPanes, [this] { return m_toolBar; },
        [this] { return m_alignToolBar; },
        [this]() -> IFrameAppServices* { return m_projectCommands ? m_projectCommands->GetAppServices() : nullptr; },
        [this] { PlaceFloatingBars(); }, [this] { DockPanesAtFirstPlaces(); },
        [this](const QByteArray& state) { return RestoreDockState(state); }});
    // The automatic layout's and the dialogs' lists still find the pane
    // services here; the frame's own panes are handed them.
    SetPaneHost(m_paneServices.get());
    SetThumbnailListHost(m_paneServices.get());
    m_paneRoles = std::make_shared<TPaneRoles>();
    m_paneRoles->host = m_paneServices.get();
    m_paneRoles->lists = m_paneServices.get();
    m_paneRoles->folders = m_folderPool.get();
    m_outputHost = std::make_unique<CFrameOutputHost>(*this);
    m_outputCommands = std::make_unique<CFrameOutputCommands>(*m_outputHost, *m_outputHost);
    m_mVariantHost = std::make_unique<CFrameMVariantHost>(*this);
    m_optionHost = std::make_unique<CFrameOptionHost>(*this);
    m_mVariant = std::make_unique<CFrameMVariantCommands>(*m_mVariantHost);
    CFrameBookHost::SFrameParts bookParts;
    bookParts.placingHosts = [this]() -> CFramePlacingHosts& {
        if (!m_placingHosts)
            m_placingHosts = std::make_unique<CFramePlacingHosts>(*this, m_options, m_given);
        return *m_placingHosts;
    };
    bookParts.propertyBar = [this] { return PropertyBar(); };
    bookParts.fillingPages = [this] { return m_styleCommands && m_styleCommands->IsFillingPages(); };
    m_bookHost = std::make_unique<CFrameBookHost>(*this, std::move(bookParts));
    m_projectCommands = std::make_unique<CFrameProjectCommands>(
        CFrameProjectCommands::SBookParts{*m_bookHost, *m_bookHost, *m_bookHost}, m_bookState);
    m_bookWindow = std::make_unique<CFrameBookWindow>(*this);
    m_sideWindowCommands = std::make_unique<CFrameSideWindowCommands>(*m_bookWindow, *m_bookWindow, m_bookState);
    m_openCommands = std::make_unique<CFrameOpenCommands>(*m_bookWindow, *m_bookWindow, *m_bookWindow, m_bookState);
    m_startRequests = std::make_unique<CFrameStartRequests>(CFrameStartRequests::SRoles{
        *m_bookWindow, *m_bookWindow, *m_bookWindow, *m_openCommands, *m_mVariant, m_bookState});
}

CMainFrame::~CMainFrame()
{
    qApp->removeEventFilter(this);
    m_projectCommands->ReleaseBook();
    // The folder panes may still ask their hosts while they are destroyed.
    for (CFolderPane*& pane : m_folderPanes) {
        delete pane;
        pane = nullptr;
    }
    if (GetThumbnailListHost() == m_paneServices.get())
        SetThumbnailListHost(nullptr);
    SetPaneHost(nullptr);
    // The fixed panes go with the frame's window, after its roles.
    *m_paneRoles = TPaneRoles();
    if (GetPropertyTextColourSource() == m_styleCommands.get())
        SetPropertyTextColourSource(nullptr);
}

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
    DockPanes();
    MakeTabOrder();

    // Tool bars follow their commands' states while the program is idle.
    m_idleTimer = new QTimer(this);
    m_idleTimer->setInterval(250);
    connect(m_idleTimer, &QTimer::timeout, this, [this] { UpdateCommands(); });
    m_idleTimer->start();
    UpdateCommands();
    // The tab bars of the page windows and of the pane groups come and go
    // with the docking; watching the application reaches them all.
    qApp->installEventFilter(this);
    return true;
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event)
{
    m_toolWindowHold.OnEvent(watched, *event);
    if (watched == m_mdiArea && event->type() == QEvent::Resize)
        FollowPageWindowArea();
    if (m_textEditor.FilterTextEditorPress(watched, event))
        return true;
    if (event->type() == QEvent::Wheel && FilterZoomWheel(watched, event))
        return true;
    if (m_tabOrder && m_tabOrder->FilterKey(watched, event))
        return true;
    if (m_keys && m_keys->PreTranslateMessage(watched, event))
        return true;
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
    if (!bar || (bar->window() != this && bar->window()->parentWidget() != this && !isAncestorOf(bar)))
        return false;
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
    m_handlers.insert(command, std::move(handler));
    UpdateCommands();
}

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
    m_outputCommands->Register(m_handlers);

    InitFrameCommands();
}

void CMainFrame::BuildToolBars()
{
    m_toolBar = new QToolBar(this);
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
    m_actions.value(ID_QVX_TOOL_SELECT)->setChecked(true);

    auto* property = new CMenuExtention(GetSystemFilePath(m_options.GetLanguageId()), this, m_options.GetLanguageId());
    property->setObjectName(QStringLiteral("BasePane-131"));
    m_propertyToolBar = property;
    addToolBar(Qt::TopToolBarArea, m_propertyToolBar);
    // A value taken with Enter hands the keys back to the page, so that its
    // undo and redo keys reach it at once rather than the field's own editing.
    connect(property, &CQVXToolBar::FieldEntered, this, [this] {
        if (CQVXImageWnd* view = GetActiveEditView()) {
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

    // Qt floats no tool bar by a call: each floating bar sits in a floating
    // dock of its own, at its first place and length.
    const QRect work = screen() ? screen()->availableGeometry() : QRect();
    const TToolBarPlacement place =
        FloatingToolBarPlacement(m_options.GetLanguageId(), m_options.GetToolBarLines(), work.left());
    auto floatBar = [this](QToolBar* bar, const QString& name, QPoint at, int length) {
        FitBarTo(*bar, Qt::Vertical);
        auto* dock = new QDockWidget(this);
        dock->setObjectName(name);
        dock->setWidget(bar);
        // Docked, a bar lies along the edge it docks to.
        connect(dock, &QDockWidget::dockLocationChanged, bar, [bar](Qt::DockWidgetArea area) {
            if (area != Qt::NoDockWidgetArea)
                FitBarTo(*bar, area == Qt::TopDockWidgetArea || area == Qt::BottomDockWidgetArea ? Qt::Horizontal
                                                                                               : Qt::Vertical);
        });
        addDockWidget(Qt::LeftDockWidgetArea, dock);
        dock->setFloating(true);
        dock->setGeometry(QRect(at, QSize(bar->sizeHint().width(), length)));
        // A floating bar is a window of its own, which would show at once,
        // blank, beside the splash: the frame's first showing places and
        // shows it, or a restored docking state does.
        dock->hide();
    };
    floatBar(m_toolBar, QStringLiteral("ToolBarDock-132"), place.toolBar, place.toolBarLength);
    floatBar(m_alignToolBar, QStringLiteral("ToolBarDock-1700"), place.alignBar, place.alignBarLength);
    TitleFloatingBars();
}

void CMainFrame::MakeTabOrder()
{
    CFrameTabOrder::SParts parts;
    parts.frame = this;
    parts.pageView = [this]() -> QWidget* { return GetActiveEditView(); };
    parts.pageWindow = [this]() -> QWidget* { return GetActiveDocumentWnd(); };
    parts.propertyBar = m_propertyToolBar;
    parts.panes = [this] {
        const auto rank = [](const QDockWidget* pane) {
            if (const auto* framePane = dynamic_cast<const CFramePane*>(pane))
                return PaneTabRank(framePane->GetPaneKind());
            return PaneTabRank(PANEKIND_FOLDER);
        };
        std::vector<QDockWidget*> panes;
        for (CDockablePaneWithThumb* pane : Panes())
            panes.push_back(pane);
        std::stable_sort(panes.begin(), panes.end(),
                         [&rank](const QDockWidget* a, const QDockWidget* b) { return rank(a) < rank(b); });
        return panes;
    };
    for (QToolBar* bar : {m_toolBar, m_alignToolBar})
        if (bar && bar->parentWidget())
            parts.floatingBars.push_back(bar->parentWidget());
    m_tabOrder = std::make_unique<CFrameTabOrder>(std::move(parts));
}

void CMainFrame::TitleFloatingBars()
{
    for (const auto& [bar, message] :
         {std::pair{m_toolBar, kMsgMenuToolButtons}, std::pair{m_alignToolBar, kMsgMenuAlignmentBar}})
        if (bar && bar->parentWidget())
            bar->parentWidget()->setWindowTitle(FrameMessageText(m_options, message).remove(u'&'));
}

QSize CMainFrame::ScreenRoom() const
{
    const QScreen* on = screen();
    return on ? on->availableGeometry().size() : QSize();
}

void CMainFrame::FitMinimumSizeToScreen()
{
    const QScreen* on = screen();
    if (!on)
        return;
    // The window manager's frame comes on top of the window's own size; a
    // window not yet shown has none to measure.
    const QSize decoration = isVisible() ? (frameGeometry().size() - size()).expandedTo(QSize(0, 0)) : QSize(0, 0);
    setMinimumSize(FrameMinimumSize(on->availableGeometry().size() - decoration));
}

void CMainFrame::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // The splash stands for the window while it is built; kept above every
    // window, it would lie over the page windows and the start guide for the
    // rest of its seconds.
    if (!event->spontaneous())
        m_splash.Close();
    FitMinimumSizeToScreen();
    if (!m_screenWatched && windowHandle()) {
        m_screenWatched = true;
        connect(windowHandle(), &QWindow::screenChanged, this, [this] { FitMinimumSizeToScreen(); });
    }
    // After the frame's own window has gone up and laid out its page window
    // area.
    if (!event->spontaneous())
        QMetaObject::invokeMethod(this, [this] {
            m_toolWindowHold.Release();
            if (!m_floatingBarsPlaced) {
                m_floatingBarsPlaced = true;
                PlaceFloatingBars();
            }
        }, Qt::QueuedConnection);
}

void CMainFrame::FitBarTo(QToolBar& bar, Qt::Orientation orientation)
{
    bar.setOrientation(orientation);
    // Qt fixes a bar's thickness, and a docked column is never wider than
    // its narrowest member allows: docked beside a pane, the bar would
    // squeeze it and pin the column's edge. Along its length the bar keeps
    // room for every button, which it would otherwise hide behind an arrow.
    bar.setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    bar.setMinimumSize(0, 0);
    const QSize whole = bar.sizeHint();
    bar.setMinimumSize(orientation == Qt::Horizontal ? QSize(whole.width(), 0) : QSize(0, whole.height()));
}

void CMainFrame::FollowPageWindowArea()
{
    if (!m_barsFollowArea)
        return;
    // A bar the user moved or docked stays where the user put it; the window
    // manager may shift a frame by its border.
    constexpr int kTolerance = 40;
    for (const auto& [bar, place] : {std::pair{m_toolBar, m_toolBarPlace}, std::pair{m_alignToolBar, m_alignBarPlace}}) {
        auto* dock = bar ? qobject_cast<QDockWidget*>(bar->parentWidget()) : nullptr;
        if (!dock || !dock->isFloating() || dock->isHidden() ||
            (dock->frameGeometry().topLeft() - place).manhattanLength() > kTolerance) {
            m_barsFollowArea = false;
            return;
        }
    }
    // After the layout that resized the area has settled.
    QMetaObject::invokeMethod(this, [this] {
        if (m_barsFollowArea)
            PlaceFloatingBars();
    }, Qt::QueuedConnection);
}

void CMainFrame::PlaceFloatingBars()
{
    auto* toolDock = m_toolBar ? qobject_cast<QDockWidget*>(m_toolBar->parentWidget()) : nullptr;
    auto* alignDock = m_alignToolBar ? qobject_cast<QDockWidget*>(m_alignToolBar->parentWidget()) : nullptr;
    if (!toolDock || !alignDock || !m_mdiArea)
        return;
    // Floating a bar again makes its window anew, which takes the activation
    // (and so the keyboard focus) from the frame: only what is not yet
    // floating and shown is changed.
    for (QDockWidget* dock : {toolDock, alignDock}) {
        if (dock->isHidden())
            dock->show();
        if (!dock->isFloating())
            dock->setFloating(true);
    }
    const QRect area(m_mdiArea->mapToGlobal(QPoint(0, 0)), m_mdiArea->size());
    // The window's title and borders come on top of the bar's own thickness;
    // a bar that was docked has none yet to measure.
    constexpr int kLeastDecoration = 24;
    const QSize decoration = toolDock->frameGeometry().size() - toolDock->size();
    const QSize hint = m_toolBar->sizeHint();
    const int thickness = (m_toolBar->orientation() == Qt::Vertical ? hint.width() : hint.height()) +
                          std::max(decoration.height(), kLeastDecoration);
    // The panes docked right above and below the area, over which the bars
    // may lie where the area is too low for them.
    int roomAbove = 0;
    int roomBelow = 0;
    for (CDockablePaneWithThumb* pane : Panes()) {
        if (pane->isFloating() || !IsPaneShown(pane))
            continue;
        const QRect on(pane->mapToGlobal(QPoint(0, 0)), pane->size());
        if (on.right() < area.left() || on.left() > area.right())
            continue;
        if (on.bottom() < area.top())
            roomAbove = std::max(roomAbove, area.top() - on.top());
        else if (on.top() > area.bottom())
            roomBelow = std::max(roomBelow, on.bottom() - area.bottom());
    }
    const TToolBarPlacement place =
        FirstToolBarPlacement(area, m_options.GetToolBarLines(), thickness, roomAbove, roomBelow);
    const Qt::Orientation orientation = place.horizontal ? Qt::Horizontal : Qt::Vertical;
    for (const auto& [bar, dock, at, length, placed] :
         {std::tuple{m_toolBar, toolDock, place.toolBar, place.toolBarLength, &m_toolBarPlace},
          std::tuple{m_alignToolBar, alignDock, place.alignBar, place.alignBarLength, &m_alignBarPlace}}) {
        FitBarTo(*bar, orientation);
        // The window's limits follow the bar's new shape before it is sized.
        if (QLayout* layout = dock->layout()) {
            layout->invalidate();
            layout->activate();
        }
        const QSize whole = bar->sizeHint();
        // A window's move places its frame, its resize the inside.
        dock->resize(place.horizontal ? QSize(std::max(length, whole.width()), whole.height())
                                      : QSize(whole.width(), std::max(length, whole.height())));
        // A bar longer than the area it goes along stays inside the window.
        const QRect window = frameGeometry();
        const int width = dock->frameGeometry().width();
        *placed = QPoint(std::max(window.left(), std::min(at.x(), window.right() + 1 - width)), at.y());
        dock->move(*placed);
    }
    // Until the user moves them, the bars go along with the area as the
    // window manager and the panes settle its size after the frame is up.
    m_barsFollowArea = true;
}

void CMainFrame::StorePaneThumbSizes()
{
    for (const CFramePane* pane : m_fixedPanes)
        for (const TFixedPaneDef& def : kFixedPanes)
            if (def.kind == pane->GetPaneKind())
                m_options.SetPaneThumbSize(QString::fromLatin1(def.sizeKey), pane->GetThumbSize());
}

bool CMainFrame::CreatePanes()
{
    const int vScroll = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    TPaneSizeContext context{vScroll, vScroll, m_layout.topCount, m_layout.bottomCount};
    TPaneCell cell;
    for (const TFixedPaneDef& def : kFixedPanes) {
        const int size = m_options.GetPaneThumbSize(QString::fromLatin1(def.sizeKey));
        cell = PaneCellForThumbSize(size);
        const QString caption = FrameMessageText(m_options, def.caption);
        CFramePane* pane = nullptr;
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
        // Lists of materials, boxes, pages and templates name their items without extensions.
        if (!PaneFollowsShowExtension(def.kind))
            if (CQVXThumbnailWnd* list = pane->GetThumbnailWnd())
                list->SetShowExtension(false);
        const DWORD side = m_layout.SideOf(def.kind);
        pane->resize(FitFirstPaneSize(InitialPaneSize(side, cell, def.kind == PANEKIND_ORGANIZER, context), side,
                                      ScreenRoom()));
        m_firstPaneSizes.insert(pane, pane->size());
        m_fixedPanes.append(pane);
    }

    // The folder panes take the organizer's cell, the last one computed.
    const QSize folderSize = FitFirstPaneSize(InitialFolderPaneSize(m_layout.SideOf(PANEKIND_FOLDER), cell, context),
                                              m_layout.SideOf(PANEKIND_FOLDER), ScreenRoom());
    const QString folderCaption =
        FormatText(FrameMessageText(m_options, kMsgFolder), {FrameMessageText(m_options, kMsgFolderComputer)});
    for (int i = 0; i < FOLDER_PANE_COUNT; ++i) {
        m_folderSizes[size_t(i)] = m_folders.GetFolderThumbSize(i);
        auto* pane = new CFolderPane(1610 + i, m_paneRoles, this);
        pane->setObjectName(QStringLiteral("BasePane-%1").arg(1610 + i));
        if (!pane->Create()) {
            delete pane; // its slot stays empty
            continue;
        }
        if (!folderCaption.isEmpty())
            pane->setWindowTitle(folderCaption);
        pane->resize(folderSize);
        m_firstPaneSizes.insert(pane, pane->size());
        m_folderPanes[size_t(i)] = pane;
        SendAppMessage(pane, WM_QVX_DOCZOOMSLIDER, WPARAM(m_folderSizes[size_t(i)]));
    }

    const int selvaroSize = m_options.GetPaneThumbSize(QStringLiteral("ThumbSize_SelvaroFolder"));
    auto* selvaro = new CSelvaroFolderPane(402, PANEKIND_SELVARO_FOLDER, FrameMessageText(m_options, kMsgSelvaroPhotos),
        selvaroSize, m_paneRoles, this);
    selvaro->resize(InitialSelvaroPaneSize(PaneCellForThumbSize(selvaroSize), context));
    m_firstPaneSizes.insert(selvaro, selvaro->size());
    m_fixedPanes.append(selvaro);
    // The box and page-template panes reach the frame through it; it reads the template list.
    m_templatePanes =
        new CFrameTemplatePanes(*this, [this] { return m_styleCommands && m_styleCommands->IsFillingPages(); });
    m_paneRoles->templates = m_templatePanes;
    m_paneRoles->boxes = m_templatePanes;
    m_outputHost->SetTemplatePanes(m_templatePanes);
    // The page pane reaches the frame through it; a child of the frame.
    new CFramePagePane(*this, m_options, m_given, *m_outputHost);
    // The organizer-files and Selvaro panes reach the frame through it.
    auto* photoPanes = new CFramePhotoPanes(*this, m_options);
    m_paneRoles->organizer = photoPanes;
    m_paneRoles->selvaro = photoPanes;
    return true;
}

void CMainFrame::DockOne(const TPaneDockStep& step)
{
    const Qt::DockWidgetArea area = AreaOfSide(step.side);
    QDockWidget* target = nullptr;
    if (step.asTab) {
        const QList<CDockablePaneWithThumb*> targets = m_palettes->PanesOfKind(step.tabTarget);
        target = targets.isEmpty() ? nullptr : targets.first();
    }
    for (CDockablePaneWithThumb* pane : m_palettes->PanesOfKind(step.kind)) {
        if (target) {
            tabifyDockWidget(target, pane);
        } else {
            // The first pane of a side opens at the size worked out for it;
            // the layout would otherwise share the side out evenly.
            const QSize initial = pane->size();
            addDockWidget(area, pane);
            const bool vertical = area == Qt::LeftDockWidgetArea || area == Qt::RightDockWidgetArea;
            resizeDocks({pane}, {FirstDockExtent(vertical ? initial.width() : initial.height(), vertical, ScreenRoom())},
                        vertical ? Qt::Horizontal : Qt::Vertical);
            // The other folder panes join the first one as tabs.
            if (step.kind == PANEKIND_FOLDER)
                target = pane;
        }
        if (step.kind == PANEKIND_FOLDER)
            pane->hide();
    }
}

void CMainFrame::DockPanes()
{
    std::vector<Qt::DockWidgetArea> sidesInOrder;
    for (const TPaneDockStep& step : PlanPaneDocking(DockingOrder(m_layout.records))) {
        DockOne(step);
        const Qt::DockWidgetArea area = AreaOfSide(step.side);
        if (area != Qt::NoDockWidgetArea && std::find(sidesInOrder.begin(), sidesInOrder.end(), area) == sidesInOrder.end())
            sidesInOrder.push_back(area);
    }
    // A side docked before its neighbour runs the frame's whole length and
    // takes the corner they share, as a docking frame lays out its panes.
    const auto rank = [&](Qt::DockWidgetArea area) {
        return std::find(sidesInOrder.begin(), sidesInOrder.end(), area) - sidesInOrder.begin();
    };
    const struct {
        Qt::Corner corner;
        Qt::DockWidgetArea vertical;
        Qt::DockWidgetArea horizontal;
    } corners[] = {{Qt::TopLeftCorner, Qt::LeftDockWidgetArea, Qt::TopDockWidgetArea},
                   {Qt::TopRightCorner, Qt::RightDockWidgetArea, Qt::TopDockWidgetArea},
                   {Qt::BottomLeftCorner, Qt::LeftDockWidgetArea, Qt::BottomDockWidgetArea},
                   {Qt::BottomRightCorner, Qt::RightDockWidgetArea, Qt::BottomDockWidgetArea}};
    for (const auto& c : corners)
        setCorner(c.corner, rank(c.vertical) < rank(c.horizontal) ? c.vertical : c.horizontal);
}

void CMainFrame::DockPanesAtFirstPlaces()
{
    const QList<CDockablePaneWithThumb*> panes = m_palettes->Panes();
    // A floating pane goes back into its place first: taken out and docked
    // again while floating, it would not take the size it docks at.
    for (CDockablePaneWithThumb* pane : panes)
        if (pane->isFloating())
            pane->setFloating(false);
    for (CDockablePaneWithThumb* pane : panes) {
        removeDockWidget(pane);
        if (const auto first = m_firstPaneSizes.constFind(pane); first != m_firstPaneSizes.constEnd())
            pane->resize(*first);
    }
    DockPanes();
    for (CDockablePaneWithThumb* pane : panes) {
        if (dockWidgetArea(pane) == Qt::NoDockWidgetArea) {
            // The layout gives it no side: it floats.
            addDockWidget(Qt::LeftDockWidgetArea, pane);
            pane->setFloating(true);
        }
        // Shown once every pane has its place, as the frame's first showing does.
        if (!dynamic_cast<CFolderPane*>(pane))
            pane->show();
    }
    // Each group shows the tab that joined it last, as at a first start, and
    // each side takes its first size again now that its panes are shown.
    const std::vector<TPaneDockStep> steps = PlanPaneDocking(DockingOrder(m_layout.records));
    for (const TPaneDockStep& step : steps)
        if (step.asTab)
            for (CDockablePaneWithThumb* pane : m_palettes->PanesOfKind(step.kind))
                if (!pane->isHidden())
                    pane->raise();
    for (const TPaneDockStep& step : steps) {
        const QList<CDockablePaneWithThumb*> kind = m_palettes->PanesOfKind(step.kind);
        const auto first = kind.isEmpty() ? m_firstPaneSizes.constEnd() : m_firstPaneSizes.constFind(kind.first());
        if (step.asTab || first == m_firstPaneSizes.constEnd())
            continue;
        const Qt::DockWidgetArea area = AreaOfSide(step.side);
        const bool vertical = area == Qt::LeftDockWidgetArea || area == Qt::RightDockWidgetArea;
        resizeDocks({kind.first()}, {FirstDockExtent(vertical ? first->width() : first->height(), vertical, ScreenRoom())},
                    vertical ? Qt::Horizontal : Qt::Vertical);
    }
}

void CMainFrame::UpdateCommands()
{
    for (auto it = m_actions.begin(); it != m_actions.end(); ++it)
        it.value()->setEnabled(m_handlers.contains(it.key()));
    UpdateProjectCommands();
    m_outputCommands->UpdateCommands([this](int command, bool enabled) {
        if (QAction* action = m_actions.value(command))
            action->setEnabled(enabled);
    });
    UpdateEditCommands();
    UpdateFrameCommands();
}

bool CMainFrame::event(QEvent* event)
{
    if (HandleAppMessageEvent(event, this))
        return true;
    return QMainWindow::event(event);
}

void CMainFrame::ForwardToActiveView(UINT message, WPARAM wParam, LPARAM lParam)
{
    QMdiSubWindow* sub = m_mdiArea ? m_mdiArea->activeSubWindow() : nullptr;
    auto* doc = sub ? dynamic_cast<CDocumentWnd*>(sub->widget()) : nullptr;
    if (!doc || !doc->GetView())
        return; // no page window: the request is dropped
    PostAppMessage(doc->GetView(), message, wParam, lParam);
}

LRESULT CMainFrame::OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_QVX_FOLDERPANEACTIVATED:
        m_folderTabs.Activated(m_folderPool->IndexOf(reinterpret_cast<CFolderPane*>(wParam)));
        return 0;
    case WM_QVX_FOLDERPANECLOSED: {
        const int index = m_folderPool->IndexOf(reinterpret_cast<CFolderPane*>(wParam));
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
            m_mVariant->OnLoadPageData(*reinterpret_cast<const std::vector<DWORD>*>(lParam));
        return 0;
    case WM_QVX_PAGEVIEWRELOADED:
        OnPageViewReloaded();
        return 0;
    case WM_QVX_PAGEWINDOWS:
        // Sent: the sender's list of page indices lives through the call.
        if (CPageWindowSet* windows = m_projectCommands->GetPageWindows(); windows && lParam)
            windows->OnPageWindows(wParam, *reinterpret_cast<const std::vector<DWORD>*>(lParam));
        return 0;
    case WM_QVX_PAGEACTIVATED:
        if (CPageWindowSet* windows = m_projectCommands->GetPageWindows())
            windows->OnPageActivated(wParam, int(lParam));
        return 0;
    case WM_QVX_APPLYPAGETEMPLATE:
        m_outputCommands->OnApplyPageTemplate(wParam, reinterpret_cast<const QStringList*>(lParam));
        return 0;
    case WM_QVX_DROPPAGETEMPLATE:
        m_outputCommands->OnDropPageTemplate(reinterpret_cast<const QStringList*>(lParam));
        return 0;
    case WM_QVX_ORGANIZERPROJECTCLOSED:
        if (CProjectSession* session = m_projectCommands->GetProjectSession())
            session->OnOrganizerProjectClosed();
        return 0;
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
        LRESULT result = 0;
        if (m_sideWindowCommands->OnSideWindowMessage(message, wParam, lParam, &result))
            return result;
        m_startRequests->OnStartRequest(message, wParam, lParam);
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
    QTabBar* tabs = m_mdiArea->findChild<QTabBar*>();
    if (!tabs)
        return;
    tabs->setIconSize(QSize(0, 0));
    tabs->setExpanding(false);
    const auto closeOnActiveOnly = [tabs](int active) {
        for (int i = 0; i < tabs->count(); ++i)
            if (QWidget* close = tabs->tabButton(i, QTabBar::RightSide))
                close->setVisible(i == active);
    };
    connect(tabs, &QTabBar::currentChanged, this, closeOnActiveOnly);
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

bool CMainFrame::IsAnyPaneBusy() const
{
    for (CDockablePaneWithThumb* pane : Panes())
        if (CQVXThumbnailWnd* list = pane->GetThumbnailWnd(); list && list->GetMouseState() >= 0)
            return true;
    return false;
}

void CMainFrame::SaveDockingState(CRegistry& registry) const
{
    // The window's own place goes with the workspace only: the palette
    // arrangements the user saves leave the window where it is.
    registry.SetBinary(kWorkspaceKey, kGeometryValue, saveGeometry());
    m_palettes->SaveDockingStateTo(registry, kWorkspaceKey);
    for (CFolderPane* pane : m_folderPanes)
        if (pane)
            pane->SaveState();
}

bool CMainFrame::LoadDockingState(const CRegistry& registry)
{
    QByteArray geometry;
    if (registry.GetBinary(kWorkspaceKey, kGeometryValue, geometry))
        restoreGeometry(geometry);
    QByteArray state;
    if (!registry.GetBinary(kWorkspaceKey, kStateValue, state))
        return false;
    if (!RestoreDockState(state))
        return false;
    m_floatingBarsPlaced = true;
    // Shown or hidden, every folder pane lists the folder it had.
    for (CFolderPane* pane : m_folderPanes)
        if (pane)
            pane->LoadState();
    return true;
}

bool CMainFrame::RestoreDockState(const QByteArray& state)
{
    // A state Qt could not lay out leaves the panes where they are.
    const std::optional<QByteArray> restorable = RestorableDockState(state);
    if (!restorable)
        return false;
    // A floating bar's own shape is no part of the state: unbound while the
    // state gives its window the stored size, the bar then lies along that
    // window's longer side, as it lay when it was stored.
    std::vector<std::pair<QToolBar*, Qt::Orientation>> bars;
    for (QToolBar* bar : {m_toolBar, m_alignToolBar})
        if (bar) {
            bars.emplace_back(bar, bar->orientation());
            bar->setMinimumSize(0, 0);
        }
    const bool restored = restoreState(*restorable);
    const TToolBarPlacement first =
        FloatingToolBarPlacement(m_options.GetLanguageId(), m_options.GetToolBarLines(), 0);
    for (const auto& [bar, before] : bars) {
        auto* dock = qobject_cast<QDockWidget*>(bar->parentWidget());
        const Qt::DockWidgetArea area = dock ? dockWidgetArea(dock) : Qt::NoDockWidgetArea;
        Qt::Orientation orientation = before;
        if (restored && dock && dock->isFloating())
            orientation = dock->width() > dock->height() ? Qt::Horizontal : Qt::Vertical;
        else if (restored && area != Qt::NoDockWidgetArea)
            orientation = area == Qt::TopDockWidgetArea || area == Qt::BottomDockWidgetArea ? Qt::Horizontal : Qt::Vertical;
        FitBarTo(*bar, orientation);
        if (dock && dock->isFloating()) {
            // The window keeps its length, as far as its bar fills it, takes
            // the bar's thickness and lies on the screen.
            if (QLayout* layout = dock->layout()) {
                layout->invalidate();
                layout->activate();
            }
            const QScreen* on = QGuiApplication::screenAt(dock->geometry().center());
            if (!on)
                on = screen();
            const QRect room = on ? on->availableGeometry() : QRect();
            const QSize decoration = (dock->frameGeometry().size() - dock->size()).expandedTo(QSize(0, 0));
            const int firstLength = bar == m_toolBar ? first.toolBarLength : first.alignBarLength;
            dock->resize(RestoredFloatingBarSize(dock->size(), bar->sizeHint(), firstLength,
                                                 orientation == Qt::Horizontal, room.size() - decoration));
            if (!room.isEmpty()) {
                const QSize outer = dock->size() + decoration;
                const QPoint at = dock->frameGeometry().topLeft();
                dock->move(std::clamp(at.x(), room.left(), std::max(room.left(), room.left() + room.width() - outer.width())),
                           std::clamp(at.y(), room.top(), std::max(room.top(), room.top() + room.height() - outer.height())));
            }
        }
    }
    return restored;
}

void CMainFrame::ApplySavedPaneVisibility(const CRegistry& registry)
{
    for (int id : kSavedVisibilityIds) {
        if (registry.GetInt(PaneKey(id), kVisibleValue, -1) != 0)
            continue;
        if (id == 132 && m_toolBar)
            m_toolBar->parentWidget()->hide();
        else if (id == 1700 && m_alignToolBar)
            m_alignToolBar->parentWidget()->hide();
        for (CFramePane* pane : m_fixedPanes)
            if (pane->GetPaneId() == id)
                pane->hide();
    }
}

QStringList CMainFrame::ListVisibleFolderPanePaths(const CRegistry& registry, const QStringList& folders)
{
    QStringList paths;
    for (int i = 0; i < FOLDER_PANE_COUNT && i < folders.size(); ++i)
        if (registry.GetInt(PaneKey(1610 + i), kVisibleValue, 0) == 1 && !folders[i].isEmpty())
            paths << folders[i];
    return paths;
}

// The box pane's caption, unless it is a tab of a group.
void CMainFrame::UpdateBoxPaneTitle(int firstCount, int secondCount)
{
    const QList<CDockablePaneWithThumb*> panes = m_palettes->PanesOfKind(PANEKIND_BOX);
    if (panes.isEmpty() || !tabifiedDockWidgets(panes.first()).isEmpty())
        return;
    panes.first()->setWindowTitle(BoxPaneCaption(FrameMessageText(m_options, kMsgBoxes),
                                                 FrameMessageText(m_options, kMsgBoxAllowedShown), firstCount,
                                                 secondCount));
}
