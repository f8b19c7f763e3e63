#include "foundation/ProgramMessages.h"
#include "frame/CFrameDocking.h"
#include "frame/CMainFrame.h"
#include "frame/PaneGeometry.h"
#include "ui/ProgramCommands.h"
#include "frame/CFramePalettes.h"
#include "frame/CFrameFolderPanes.h"
#include "frame/CFramePageViewServices.h"
#include "frame/CFramePageWindowServices.h"
#include "frame/CFramePaneServices.h"
#include "frame/DockState.h"

#include "dialogs/PropertyTextColour.h"
#include "editor/CMenuExtention.h"
#include "model/TQVXSelChangeInfo.h"
#include "panes/CFolderPane.h"
#include "platform/AppMessageNumbers.h"
#include "ui/CQVXToolBar.h"
#include "ui/CQVXToolBarButtonBase.h"
#include "platform/Registry.h"
#include "support/FakeFrameFolders.h"
#include "support/FakeFrameOptions.h"
#include "support/TestFiles.h"
#include "support/TestWait.h"
#include "ui/CQVXSplashTranslucent.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QDockWidget>
#include <QMenuBar>
#include <QPointer>
#include <QToolBar>

#include <QScreen>

#include <gtest/gtest.h>

namespace {

class MainFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_options.m_messages[kMsgMenuFile] = QStringLiteral("File");
        m_options.m_messages[1001] = QStringLiteral("New");
        m_options.m_messages[kMsgBoxes] = QStringLiteral("Boxes");
        m_options.m_messages[kMsgFolder] = QStringLiteral("Images %s");
        m_options.m_messages[kMsgFolderComputer] = QStringLiteral("1");
        m_folders.m_pictures = QStringLiteral("/pics");
    }

    CFakeFrameOptions m_options;
    CFakeFrameFolders m_folders;
};

int CountByName(const QList<CDockablePaneWithThumb*>& panes, const QString& prefix)
{
    int n = 0;
    for (auto* p : panes)
        n += p->objectName().startsWith(prefix) ? 1 : 0;
    return n;
}

TEST_F(MainFrameTest, BuildsItsPanesBarsAndMenus)
{
    CMainFrame frame(m_options, m_folders);
    ASSERT_TRUE(frame.Create());

    const QList<CDockablePaneWithThumb*> panes = frame.Panes();
    EXPECT_EQ(panes.size(), 20);
    EXPECT_EQ(CountByName(panes, QStringLiteral("BasePane-161")), 10);
    // Captions by message number; a missing message leaves it empty.
    for (auto* pane : panes) {
        if (pane->objectName() == QStringLiteral("BasePane-1300")) {
            EXPECT_EQ(pane->windowTitle(), QStringLiteral("Boxes"));
        }
        if (pane->objectName() == QStringLiteral("BasePane-1100")) {
            EXPECT_EQ(pane->windowTitle(), QString());
        }
        if (pane->objectName() == QStringLiteral("BasePane-1610")) {
            EXPECT_EQ(pane->windowTitle(), QStringLiteral("Images 1"));
        }
    }
    EXPECT_NE(frame.ToolBar(), nullptr);
    EXPECT_NE(frame.AlignToolBar(), nullptr);
    EXPECT_NE(frame.PropertyToolBar(), nullptr);
    // The tool bar and the align tool bar float, each in a dock of its own.
    EXPECT_TRUE(qobject_cast<QDockWidget*>(frame.ToolBar()->parentWidget())->isFloating());
    EXPECT_TRUE(qobject_cast<QDockWidget*>(frame.AlignToolBar()->parentWidget())->isFloating());

    // Menu texts by number; a command without a handler stays disabled.
    ASSERT_FALSE(frame.menuBar()->actions().isEmpty());
    EXPECT_EQ(frame.menuBar()->actions().first()->text(), QStringLiteral("File"));
    ASSERT_NE(frame.Action(ID_QVX_FILE_NEW), nullptr);
    EXPECT_EQ(frame.Action(ID_QVX_FILE_NEW)->text(), QStringLiteral("New"));
    EXPECT_FALSE(frame.Action(ID_QVX_FILE_NEW)->isEnabled());
    EXPECT_TRUE(frame.Action(ID_QVX_PALETTE_LOCK)->isEnabled());

    // The folder panes start hidden; the first tab opens on Pictures.
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(frame.GetFolderPaneAt(i)->isHidden());
    frame.Palettes().ShowFirstFolderTab();
    EXPECT_FALSE(frame.GetFolderPaneAt(0)->isHidden());
    EXPECT_EQ(frame.GetFolderPaneAt(0)->GetFolder(), QStringLiteral("/pics"));
    EXPECT_EQ(frame.FolderTabList().Entries(), (std::vector<int>{0}));

    // A new tab is the next free pane, in the last tab's group.
    frame.Palettes().OnNewFolderTab();
    EXPECT_FALSE(frame.GetFolderPaneAt(1)->isHidden());
    EXPECT_EQ(frame.FolderTabList().Entries(), (std::vector<int>{0, 1}));
    EXPECT_EQ(frame.Palettes().GetFolderTabPaths(), (QStringList{QStringLiteral("/pics"), QStringLiteral("/pics")}));

    SendAppMessage(&frame, WM_QVX_FOLDERPANECLOSED, WPARAM(frame.GetFolderPaneAt(1)));
    EXPECT_EQ(frame.FolderTabList().Entries(), (std::vector<int>{0}));

    frame.Palettes().LockPalettePositions(false);
}

TEST_F(MainFrameTest, LockingDocksFloatingPanesToTheNearestSideAndOnlyLetsThemClose)
{
    CMainFrame frame(m_options, m_folders);
    ASSERT_TRUE(frame.Create());
    frame.setGeometry(0, 0, 1000, 800);
    frame.show();

    CDockablePaneWithThumb* box = nullptr;
    for (auto* pane : frame.Panes())
        if (pane->objectName() == QStringLiteral("BasePane-1300"))
            box = pane;
    ASSERT_NE(box, nullptr);
    box->setFloating(true);
    box->setGeometry(100, 900, 600, 150); // wider than tall, nearer the bottom
    frame.Palettes().LockPalettePositions(true);
    EXPECT_FALSE(box->isFloating());
    EXPECT_EQ(frame.dockWidgetArea(box), Qt::BottomDockWidgetArea);

    for (auto* pane : frame.Panes()) {
        EXPECT_FALSE(pane->features() & QDockWidget::DockWidgetMovable) << pane->objectName().toStdString();
        EXPECT_FALSE(pane->features() & QDockWidget::DockWidgetFloatable) << pane->objectName().toStdString();
    }
    frame.Palettes().LockPalettePositions(false);
    EXPECT_TRUE(box->features() & QDockWidget::DockWidgetFloatable);
}

TEST_F(MainFrameTest, SavesAndRestoresItsDockingState)
{
    CRegistry registry(GetRegistryFilePath());
    const QString first = FixturePath(QStringLiteral("photos/first"));
    const QString second = FixturePath(QStringLiteral("photos/second"));
    const QString third = FixturePath(QStringLiteral("photos/third"));
    for (const QString& folder : {first, second, third})
        ASSERT_TRUE(QDir().mkpath(folder));
    const QRect placed(30, 40, 900, 700);
    {
        CMainFrame frame(m_options, m_folders);
        ASSERT_TRUE(frame.Create());
        frame.setGeometry(placed);
        frame.Palettes().ShowFirstFolderTab();
        frame.GetFolderPaneAt(0)->SetFolder(first);
        frame.Palettes().OnNewFolderTab();
        ASSERT_FALSE(frame.GetFolderPaneAt(1)->isHidden());
        frame.GetFolderPaneAt(1)->SetFolder(second);
        for (auto* pane : frame.Panes())
            if (pane->objectName() == QStringLiteral("BasePane-1300"))
                pane->hide();
        frame.Docking().SaveDockingState(registry);
    }
    EXPECT_EQ(registry.GetInt(QStringLiteral("Workspace\\BasePane-1300"), QStringLiteral("IsVisible"), -1), 0);
    EXPECT_EQ(registry.GetInt(QStringLiteral("Workspace\\BasePane-1610"), QStringLiteral("IsVisible"), -1), 1);
    EXPECT_EQ(CFrameDocking::ListVisibleFolderPanePaths(registry, {QStringLiteral("/a"), QStringLiteral("/b")}),
        (QStringList{QStringLiteral("/a"), QStringLiteral("/b")}));

    // The next start: the window where it was, the folder tabs on their folders.
    CMainFrame frame(m_options, m_folders);
    ASSERT_TRUE(frame.Create());
    EXPECT_TRUE(frame.Docking().LoadDockingState(registry));
    EXPECT_EQ(frame.geometry(), placed);
    EXPECT_TRUE(frame.PageWindowServices().IsTabView());
    frame.Docking().ApplySavedPaneVisibility(registry);
    for (auto* pane : frame.Panes())
        if (pane->objectName() == QStringLiteral("BasePane-1300")) {
            EXPECT_TRUE(pane->isHidden());
        }
    EXPECT_TRUE(frame.Palettes().ShowFolderPanes());
    EXPECT_EQ(frame.GetFolderPaneAt(0)->GetFolder(), first);
    EXPECT_EQ(frame.GetFolderPaneAt(1)->GetFolder(), second);
    EXPECT_FALSE(frame.GetFolderPaneAt(1)->isHidden());
    EXPECT_EQ(frame.FolderTabList().Entries(), (std::vector<int>{0, 1}));

    // A further tab asked of the first folder pane opens in the next free one.
    EXPECT_TRUE(PostAppMessageRecord(frame.GetFolderPaneAt(0), WM_QVX_OPENFOLDERTAB, 0, third));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(frame.GetFolderPaneAt(2)->GetFolder(), third);
    EXPECT_FALSE(frame.GetFolderPaneAt(2)->isHidden());
}

// Every pane of a tab group closed: Qt writes the group with no current tab,
// which a start could not lay out. The frame stores the state mended, and
// mends one stored so before as it reads it.
TEST_F(MainFrameTest, AStateWithATabGroupOfClosedPanesIsStoredAndReadMended)
{
    CRegistry registry(GetRegistryFilePath());
    QByteArray written;
    {
        CMainFrame frame(m_options, m_folders);
        ASSERT_TRUE(frame.Create());
        frame.setGeometry(30, 40, 1000, 760);
        frame.show();
        frame.Palettes().ShowFirstFolderTab();
        // The first folder pane leaves its group of closed folder panes for
        // a place of its own beside them.
        CFolderPane* first = frame.GetFolderPaneAt(0);
        frame.removeDockWidget(first);
        frame.addDockWidget(Qt::LeftDockWidgetArea, first);
        first->show();
        QCoreApplication::processEvents();
        written = frame.saveState();
        frame.Docking().SaveDockingState(registry);
    }
    QByteArray stored;
    ASSERT_TRUE(registry.GetBinary(QStringLiteral("Workspace"), QStringLiteral("DockingState"), stored));
    ASSERT_NE(stored, written) << "Qt wrote the closed group with a current tab of its own";
    EXPECT_EQ(RestorableDockState(stored), stored);

    for (const QByteArray& state : {stored, written}) {
        registry.SetBinary(QStringLiteral("Workspace"), QStringLiteral("DockingState"), state);
        CMainFrame frame(m_options, m_folders);
        ASSERT_TRUE(frame.Create());
        ASSERT_TRUE(frame.Docking().LoadDockingState(registry));
        frame.Docking().ApplySavedPaneVisibility(registry);
        frame.show();
        QCoreApplication::processEvents();
        EXPECT_FALSE(frame.GetFolderPaneAt(0)->isHidden());
        EXPECT_TRUE(frame.GetFolderPaneAt(1)->isHidden());
    }

    // Bytes that are no docking state leave the panes where a first start docks them.
    registry.SetBinary(QStringLiteral("Workspace"), QStringLiteral("DockingState"), written.left(40));
    CMainFrame frame(m_options, m_folders);
    ASSERT_TRUE(frame.Create());
    const QByteArray firstStart = frame.saveState();
    EXPECT_FALSE(frame.Docking().LoadDockingState(registry));
    EXPECT_EQ(frame.saveState(), firstStart);
}

// A floating bar's window stored far larger than its buttons came back as
// large at the next start, its buttons in a corner of an empty window, and
// one stored off the screen came back there.
TEST_F(MainFrameTest, AFloatingBarStoredFarLargerThanItsButtonsComesBackTheirSize)
{
    CRegistry registry(GetRegistryFilePath());
    {
        CMainFrame frame(m_options, m_folders);
        ASSERT_TRUE(frame.Create());
        auto* dock = frame.findChild<QDockWidget*>(QStringLiteral("ToolBarDock-132"));
        ASSERT_NE(dock, nullptr);
        dock->show();
        ASSERT_TRUE(dock->isFloating());
        dock->setGeometry(QRect(QPoint(-3000, 20), QSize(5000, 200)));
        frame.Docking().SaveDockingState(registry);
    }
    CMainFrame frame(m_options, m_folders);
    ASSERT_TRUE(frame.Create());
    ASSERT_TRUE(frame.Docking().LoadDockingState(registry));
    auto* dock = frame.findChild<QDockWidget*>(QStringLiteral("ToolBarDock-132"));
    ASSERT_NE(dock, nullptr);
    ASSERT_TRUE(dock->isFloating());
    QToolBar* bar = frame.findChild<QToolBar*>(QStringLiteral("BasePane-132"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->orientation(), Qt::Horizontal);
    const QSize buttons = bar->sizeHint();
    const int firstLength = FloatingToolBarPlacement(m_options.GetLanguageId(), m_options.GetToolBarLines(), 0).toolBarLength;
    EXPECT_GE(dock->width(), buttons.width());
    EXPECT_LE(dock->width(), std::max(buttons.width(), firstLength));
    EXPECT_EQ(dock->height(), buttons.height());
    ASSERT_NE(frame.screen(), nullptr);
    EXPECT_TRUE(frame.screen()->availableGeometry().contains(dock->frameGeometry()))
        << dock->x() << "," << dock->y() << " " << dock->width() << " x " << dock->height();
}

TEST_F(MainFrameTest, RequestsWithoutPageWindowAndRecordsOfGoneTargets)
{
    auto* frame = new CMainFrame(m_options, m_folders);
    ASSERT_TRUE(frame->Create());
    // No page window: the forwarded request is dropped.
    EXPECT_TRUE(PostAppMessage(frame, WM_QVX_CANCELSTENCIL));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(SendAppMessage(frame, WM_QVX_REMOVEMOUNT), 0);

    // A heap record posted to a frame that is gone is freed with its event.
    frame->PageViewServices().PostViewChanged(0, std::make_unique<TQVXSelChangeInfo>());
    delete frame;
    QCoreApplication::sendPostedEvents();
}

TEST_F(MainFrameTest, TheFrameStartsWithoutTextEditorOrBusyListAndWithTheTabsOfItsOptions)
{
    m_options.m_tabView = false;
    CMainFrame frame(m_options, m_folders);
    ASSERT_TRUE(frame.Create());
    EXPECT_EQ(frame.TextEditor().GetTextEditor(), nullptr);
    EXPECT_FALSE(frame.IsAnyPaneBusy());
    EXPECT_FALSE(frame.PageWindowServices().IsTabView());
}

TEST_F(MainFrameTest, PropertyBarLabelsByCommand)
{
    m_options.m_messages[kMsgPropXLabel] = QStringLiteral("W");
    CMainFrame frame(m_options, m_folders);
    ASSERT_TRUE(frame.Create());
    auto* bar = static_cast<CQVXToolBar*>(frame.PropertyToolBar());
    bool found = false;
    for (int i = 0; i < bar->GetCount(); ++i) {
        const CQVXToolBarButtonBase* button = bar->GetButton(i);
        if (button && button->m_nID == IDC_PROP_X_LABEL) {
            EXPECT_EQ(bar->GetButtonText(i), QStringLiteral("W"));
            found = true;
        } else if (button && button->m_nID == IDC_PROP_Y_LABEL) {
            EXPECT_EQ(bar->GetButtonText(i), QString()); // its message is missing
        }
    }
    EXPECT_TRUE(found);
}

TEST_F(MainFrameTest, TheTextEditPopupWritesInThePropertyBarsColourWhileTheFrameLives)
{
    {
        CMainFrame frame(m_options, m_folders);
        ASSERT_TRUE(frame.Create());
        auto* bar = dynamic_cast<CMenuExtention*>(frame.PropertyToolBar());
        ASSERT_NE(bar, nullptr);
        for (const COLORREF colour : {COLORREF(0xFFFFFF), COLORREF(0x2040C0)}) {
            bar->SetColor(colour);
            EXPECT_EQ(GetPropertyTextColour(), colour);
        }
    }
    EXPECT_EQ(GetPropertyTextColourSource(), nullptr);
    EXPECT_EQ(GetPropertyTextColour(), COLORREF(0));
}

TEST_F(MainFrameTest, TheSplashShowsWhileTheFrameIsBuiltAndGoesWhenItEnds)
{
    // The start builds the frame and waits without serving paints: the
    // splash is drawn before the building goes on.
    class CSplashPaints : public QObject {
    public:
        bool eventFilter(QObject* target, QEvent* event) override
        {
            if (event->type() == QEvent::Paint && dynamic_cast<CQVXSplashTranslucent*>(target))
                ++count;
            return false;
        }
        int count = 0;
    } paints;
    qApp->installEventFilter(&paints);
    CMainFrame frame(m_options, m_folders);
    ASSERT_TRUE(frame.Create());
    qApp->removeEventFilter(&paints);
    EXPECT_GE(paints.count, 1);
    EXPECT_GE(frame.Splash().SeenMs(), 0);
    QPointer<CQVXSplashTranslucent> splash = frame.Splash().Get();
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->isVisible());
    EXPECT_EQ(splash->parentWidget(), &frame);

    // Its timer's tick ends it; the frame deletes it on the notice.
    splash->OnTimer(0);
    ASSERT_TRUE(WaitUntil([&] { return splash.isNull(); }));
    EXPECT_EQ(frame.Splash().Get(), nullptr);
    // A late notice finds nothing to delete.
    SendAppMessage(&frame, WM_QVX_CLOSESPLASH);
    EXPECT_EQ(frame.Splash().Get(), nullptr);
}

TEST_F(MainFrameTest, TheSplashGoesWhenTheFrameIsShownBeforeItsSeconds)
{
    CMainFrame frame(m_options, m_folders);
    ASSERT_TRUE(frame.Create());
    QPointer<CQVXSplashTranslucent> splash = frame.Splash().Get();
    ASSERT_NE(splash, nullptr);
    ASSERT_TRUE(splash->isVisible());
    // Shown, the frame is what the user looks at: the splash, kept above
    // every window, is gone before anything is drawn over it.
    frame.show();
    EXPECT_TRUE(splash.isNull());
    EXPECT_EQ(frame.Splash().Get(), nullptr);
    // Its timer's notice that comes after finds nothing to delete.
    SendAppMessage(&frame, WM_QVX_CLOSESPLASH);
    EXPECT_EQ(frame.Splash().Get(), nullptr);
}

TEST_F(MainFrameTest, CommandsTheApplicationAnswersAreEnabled)
{
    CMainFrame frame(m_options, m_folders);
    ASSERT_TRUE(frame.Create());
    ASSERT_NE(frame.Action(ID_QVX_APP_ABOUT), nullptr);
    EXPECT_FALSE(frame.Action(ID_QVX_APP_ABOUT)->isEnabled());
    int shown = 0;
    frame.SetCommandHandler(ID_QVX_APP_ABOUT, [&shown] { ++shown; });
    EXPECT_TRUE(frame.Action(ID_QVX_APP_ABOUT)->isEnabled());
    frame.Action(ID_QVX_APP_ABOUT)->trigger();
    EXPECT_EQ(shown, 1);
}

TEST_F(MainFrameTest, TheFirstSideDockedRunsTheWholeLengthAndFirstPanesOpenAtTheirInitialSize)
{
    // Folder panes on the left (docked first), the materials on top, the
    // pages at the bottom: the left side takes both left corners.
    for (const char* key : {"BOX", "STENCIL", "MOUNT", "SLOPY", "ORGANIZER", "ILLUST", "GUIDE_LINE", "PAGE_TEMPLATE"})
        m_options.m_settings[{QStringLiteral("POSITION"), QString::fromLatin1(key)}] = 1;
    m_options.m_settings[{QStringLiteral("POSITION"), QStringLiteral("FOLDER")}] = 2;
    m_options.m_settings[{QStringLiteral("POSITION"), QStringLiteral("PAGE")}] = 4;
    CMainFrame frame(m_options, m_folders);
    ASSERT_TRUE(frame.Create());
    frame.setGeometry(0, 0, 1400, 900);
    frame.show();
    ASSERT_TRUE(WaitUntil([&] { return frame.isVisible(); }));

    EXPECT_EQ(frame.corner(Qt::TopLeftCorner), Qt::LeftDockWidgetArea);
    EXPECT_EQ(frame.corner(Qt::BottomLeftCorner), Qt::LeftDockWidgetArea);
    EXPECT_EQ(frame.corner(Qt::TopRightCorner), Qt::TopDockWidgetArea);
    EXPECT_EQ(frame.corner(Qt::BottomRightCorner), Qt::BottomDockWidgetArea);

    // The folder pane opens three thumbnails wide (cells of 120 pixels at
    // the default size), not at the least width its children need; on a
    // screen too narrow for that to leave the page window its share, as
    // wide as the share allows.
    QDockWidget* folder = frame.GetFolderPaneAt(0);
    folder->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(frame.dockWidgetArea(folder), Qt::LeftDockWidgetArea);
    ASSERT_NE(frame.screen(), nullptr);
    EXPECT_GE(folder->width(), FirstDockExtent(3 * 120, true, frame.screen()->availableGeometry().size()));
    EXPECT_GT(folder->width(), folder->minimumSizeHint().width());
}

} // namespace
