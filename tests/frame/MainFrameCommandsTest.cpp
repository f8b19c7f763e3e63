// The main frame's menus built when they open, its caption and size, the
// palette commands on the registry, and the options command as the frame
// routes it and runs what it posts.

#include "foundation/ProgramMessages.h"
#include "frame/CFrameProjectCommands.h"
#include "ui/ProgramCommands.h"
#include "frame/CFrameDocking.h"
#include "frame/CFrameCommandGroups.h"
#include "frame/CMainFrame.h"
#include "frame/CFramePalettes.h"
#include "frame/CFrameFolderPanes.h"
#include "frame/CFramePageViewServices.h"
#include "frame/CFramePageWindowServices.h"
#include "frame/CFramePaneServices.h"

#include "frame/CFrameOptionCommands.h"

#include "dialogs/TQVXOptionResult.h"
#include "editor/CDocumentWnd.h"
#include "frame/CFramePagePane.h"
#include "frame/CPageWindowSet.h"
#include "frame/FramePanes.h"
#include "frame/IFrameWebLinkSettings.h"
#include "panes/CDockablePainToolBar.h"
#include "panes/CFolderPane.h"
#include "panes/CFramePane.h"
#include "panes/COrganizerPane.h"
#include "panes/CSelvaroFolderPane.h"
#include "panes/CPagePane.h"
#include "platform/AppMessage.h"
#include "platform/AppMessageNumbers.h"
#include "platform/Registry.h"
#include "project/CProject.h"
#include "ui/CQVXThumbnailWnd.h"
#include "ui/CQVXToolBarButtonBase.h"

#include "support/FakeFrameAppServices.h"
#include "support/FakeFrameBookDialogs.h"
#include "support/FakeFrameBookHistory.h"
#include "support/FakeFrameFolders.h"
#include "support/FakeFrameOptionSettings.h"
#include "support/FakeFrameOptions.h"
#include "support/FakeFrameProjectDialogs.h"
#include "support/FakeFrameProjectSave.h"
#include "support/FakeFrameQuestions.h"
#include "support/FakeFrameUpdate.h"
#include "support/FakeUiServices.h"
#include "support/ProjectFixture.h"
#include "support/TestWait.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>

#include <QScreen>

#include <map>
#include <string>

#include <gtest/gtest.h>

namespace {

// Runs the main frame's commands over fakes and reads back the menus, panes, registry values and
// page windows they change. The fixture sets the message texts before the frame is created and
// gives it its project, book and command roles afterwards; a derived fixture stores pane sizes
// first and then runs the same SetUp. Menu lists and action states are refreshed when a menu
// opens, so a test opens one before it reads them. Panes are found by object name, by pane kind or
// by class. What the options command posts runs only once the event queue is worked off.
class CMainFrameCommandsFakeWebLinks : public IFrameWebLinkSettings {
public:
    // Default values are enough, as no test here looks at a link.
    TWebLinkValues GetWebLinkValues() const override { return {}; }
};

// Each test gets a fresh frame with its own fakes, already created and with its roles set. Tests
// change the fakes directly and then run a command or open a menu to make the frame read them.
class MainFrameCommandsTest : public ::testing::Test, public CProjectFixture {
protected:
    void SetUp() override
    {
        // The texts are set before Create, so they are there for whatever the frame builds while
        // it is created.
        m_options.m_messages[kMsgProgramName] = QStringLiteral("Editor");
        m_options.m_messages[kMsgUntitled] = QStringLiteral("Untitled");
        m_options.m_messages[kMsgMenuNoRecent] = QStringLiteral("No recent book");
        m_options.m_messages[kMsgBoxes] = QStringLiteral("Boxes");
        m_options.m_messages[kMsgFolder] = QStringLiteral("Images %s");
        m_options.m_messages[kMsgMenuFile] = QStringLiteral("File");
        m_options.m_messages[kMsgUpdateNothingNewer] = QStringLiteral("Nothing newer");
        // Both saved layouts are removed before the frame is created. A layout left by an earlier
        // test would arrange the panes differently and make the restore command available from the
        // start.
        m_registry.DeleteKey(QStringLiteral("PalettePosition"));
        m_registry.DeleteKey(QStringLiteral("Workspace"));
        ASSERT_TRUE(m_frame.Create());
        // The roles are given after Create has succeeded; the commands under test reach their
        // dialogs, questions and settings through them.
        m_frame.Groups().SetProjectRoles(m_app, m_questions, m_dialogs, m_save);
        m_frame.Groups().SetBookDialogs(m_bookDialogs, m_history, m_questions);
        m_frame.SetCommandRoles(m_settings, m_optionsDialog, m_update, m_links);
    }

    QMenu* MenuTitled(const QString& title) const
    {
        for (QMenu* menu : m_frame.menuBar()->findChildren<QMenu*>())
            if (menu->title() == title)
                return menu;
        return nullptr;
    }

    // Opens the menu holding the command (its aboutToShow) and gives its
    // actions.
    QList<QAction*> Open(QMenu* menu)
    {
        // The signal runs the frame's handlers without a popup, and the actions are read after it,
        // so the returned list already holds the items just built.
        emit menu->aboutToShow();
        return menu->actions();
    }

    // findChildren also goes into submenus, so the result is the menu that directly holds the
    // command, whatever its depth. Items built on opening are found only once their menu has been
    // opened.
    QMenu* MenuHolding(int command) const
    {
        for (QMenu* menu : m_frame.menuBar()->findChildren<QMenu*>())
            for (QAction* action : menu->actions())
                if (action->data().toInt() == command)
                    return menu;
        return nullptr;
    }

    // Picks the items whose command number lies from first to last, both ends included, and keeps
    // their order in the menu. Fixed items outside the range drop out, so the size of the result
    // is the number of built items.
    static QList<QAction*> Built(const QList<QAction*>& actions, int first, int last)
    {
        QList<QAction*> built;
        for (QAction* a : actions)
            if (a->data().toInt() >= first && a->data().toInt() <= last)
                built.append(a);
        return built;
    }

    CFakeFrameOptions m_options;
    CFakeFrameFolders m_folders;
    CFakeFrameAppServices m_app;
    CFakeFrameQuestions m_questions;
    CFakeFrameProjectDialogs m_dialogs;
    CFakeFrameProjectSave m_save;
    CFakeFrameBookDialogs m_bookDialogs;
    CFakeFrameBookHistory m_history;
    // Made over m_options, which therefore has to be declared before it.
    CFakeFrameOptionSettings m_settings{m_options};
    CFakeFrameOptionsDialog m_optionsDialog;
    CFakeFrameUpdateHost m_update;
    CMainFrameCommandsFakeWebLinks m_links;
    CFakeUiServices m_ui;
    // Refers to the registry inside m_app, so that the tests read what the frame writes through
    // its app services.
    CRegistry& m_registry = m_app.m_registry;
    // Declared last so that it is destroyed first: the fakes it was given are still alive while it
    // takes itself down.
    CMainFrame m_frame{m_options, m_folders};
};

TEST_F(MainFrameCommandsTest, MenusFillTheirListsWhenTheyOpen)
{
    // File: without books one grayed item; then the books.
    QMenu* file = MenuHolding(ID_QVX_FILE_NEW);
    ASSERT_NE(file, nullptr);
    // The range reaches up to the grayed item's own number, so one filter catches both the books
    // and the item that stands for none.
    QList<QAction*> history = Built(Open(file), ID_QVX_HISTORY_FIRST, ID_QVX_HISTORY_EMPTY);
    ASSERT_EQ(history.size(), 1);
    EXPECT_EQ(history[0]->data().toInt(), ID_QVX_HISTORY_EMPTY);
    EXPECT_EQ(history[0]->text(), QStringLiteral("No recent book"));
    EXPECT_FALSE(history[0]->isEnabled());
    m_history.m_history = {QStringLiteral("/b/one.qvx"), QStringLiteral("/b/two.qvx")};
    history = Built(Open(file), ID_QVX_HISTORY_FIRST, ID_QVX_HISTORY_EMPTY);
    // Exactly two items also shows that the grayed one is gone, since the filter would have caught
    // it.
    ASSERT_EQ(history.size(), 2);
    EXPECT_EQ(history[1]->data().toInt(), ID_QVX_HISTORY_FIRST + 1);
    // The built items stand where the placeholder stands: before the exit item.
    const QList<QAction*> all = file->actions();
    EXPECT_LT(all.indexOf(history[1]), all.indexOf(m_frame.Action(ID_QVX_APP_EXIT)));

    // Zoom levels from the zoom list.
    m_settings.m_optionSetting.zoomTexts = {QStringLiteral("Fit"), QStringLiteral("100%")};
    // The zoom levels do not exist until the menu opens, so the menu is found by the number on its
    // own menu action and not by a command it holds.
    QMenu* zoom = nullptr;
    for (QMenu* menu : m_frame.menuBar()->findChildren<QMenu*>())
        if (menu->menuAction()->data().toInt() == -1025)
            zoom = menu;
    ASSERT_NE(zoom, nullptr);
    const QList<QAction*> levels = Built(Open(zoom), ID_QVX_ZOOMLIST_FIRST, ID_QVX_ZOOMLIST_LAST);
    ASSERT_EQ(levels.size(), 2);
    EXPECT_EQ(levels[1]->text(), QStringLiteral("100%"));

    // Page windows: without a book only the fixed items.
    QMenu* windows = MenuHolding(ID_QVX_WINDOW_TABS);
    ASSERT_NE(windows, nullptr);
    EXPECT_TRUE(Built(Open(windows), ID_QVX_PAGE_WINDOW_FIRST, ID_QVX_PAGE_WINDOW_LAST).isEmpty());

    // Folder tabs after the image display windows item.
    CFolderPane* pane = m_frame.GetFolderPaneAt(0);
    ASSERT_NE(pane, nullptr);
    // The folder name has an ampersand on purpose, as menu texts give that character a meaning.
    pane->SetFolder(QStringLiteral("/photos/a&b"));
    // The frame lists a folder tab after it has been told of the pane, so the message stands in
    // for the user activating it.
    SendAppMessage(&m_frame, WM_QVX_FOLDERPANEACTIVATED, WPARAM(pane));
    m_settings.m_optionSetting.folderPane = true;
    QMenu* window = MenuHolding(ID_QVX_VIEW_FOLDER_TABS);
    ASSERT_NE(window, nullptr);
    const QList<QAction*> actions = Open(window);
    const QList<QAction*> tabs = Built(actions, ID_QVX_FOLDER_TAB_FIRST, ID_QVX_FOLDER_TAB_FIRST + 9);
    ASSERT_EQ(tabs.size(), 1);
    // The path goes in place of %s in the folder text, and its & is doubled. In a Qt menu a single
    // & would vanish and mark the next letter as the access key.
    EXPECT_EQ(tabs[0]->text(), QStringLiteral("Images /photos/a&&b"));
    EXPECT_EQ(actions.indexOf(tabs[0]), actions.indexOf(m_frame.Action(ID_QVX_VIEW_FOLDER_TABS)) + 1);
    // Opened again: the list is rebuilt, not added to.
    EXPECT_EQ(Built(Open(window), ID_QVX_FOLDER_TAB_FIRST, ID_QVX_FOLDER_TAB_FIRST + 9).size(), 1);
}

TEST_F(MainFrameCommandsTest, SwitchesHideTheJpegAndExplanationEntries)
{
    // With neither switch set the entries are hidden, not just grayed, so the test asks isVisible
    // and not isEnabled.
    Open(MenuHolding(ID_QVX_FILE_NEW));
    EXPECT_FALSE(m_frame.Action(ID_QVX_REPLACE_JPEG)->isVisible());
    EXPECT_FALSE(m_frame.Action(ID_QVX_REPLACE_ALL_JPEG)->isVisible());
    EXPECT_FALSE(m_frame.Action(ID_QVX_VIEW_DESCRIPTION)->isVisible());
    // Read when the frame's roles are given.
    m_options.m_settings[{QStringLiteral("JPEG"), QStringLiteral("REPLACE")}] = 1;
    m_settings.m_optionSetting.menuDescription = true;
    m_frame.SetCommandRoles(m_settings, m_optionsDialog, m_update, m_links);
    Open(MenuHolding(ID_QVX_FILE_NEW));
    EXPECT_TRUE(m_frame.Action(ID_QVX_REPLACE_JPEG)->isVisible());
    EXPECT_TRUE(m_frame.Action(ID_QVX_VIEW_DESCRIPTION)->isVisible());
}

TEST_F(MainFrameCommandsTest, CaptionAndSmallestSize)
{
    // The caption is refreshed along with the command states, so a menu is opened before it is
    // read.
    Open(MenuHolding(ID_QVX_FILE_NEW));
    EXPECT_EQ(m_frame.windowTitle(), QStringLiteral("Editor - Untitled"));
    // 840 x 630, or the screen's free area where that is smaller.
    ASSERT_NE(m_frame.screen(), nullptr);
    // boundedTo takes the smaller value for width and height separately: a free area of 1024 x 600
    // gives 840 x 600.
    EXPECT_EQ(m_frame.minimumSize(), QSize(840, 630).boundedTo(m_frame.screen()->availableGeometry().size()));
    ASSERT_TRUE(CreateBook());
    // The path is set while the fixture still owns the book, as project is empty after the release
    // below.
    project->projectFilePath = QStringLiteral("/books/Trip.qvxp");
    m_frame.AttachProject(project.release());
    Open(MenuHolding(ID_QVX_FILE_NEW));
    // The caption takes the file's name alone, without its folder and without the .qvxp ending.
    EXPECT_EQ(m_frame.windowTitle(), QStringLiteral("Editor - Trip"));
}

TEST_F(MainFrameCommandsTest, ThePagePanesServiceButtonsFollowTheOfficeSetting)
{
    ASSERT_TRUE(CreateBook());
    // The pointer is taken before the release, because the test goes on changing the book's proof
    // data after the frame has it.
    CProject* book = project.get();
    m_frame.AttachProject(project.release());
    CPagePane* pane = CFramePagePane::PagePaneOf(m_frame);
    ASSERT_NE(pane, nullptr);
    // A button counts as shown when its hidden bit is clear; a command without a button counts as
    // not shown.
    auto shown = [pane](UINT command) {
        CQVXToolBarButtonBase* button = pane->GetToolBar()->FindButtonByCommand(command);
        return button && (button->m_nStyle & TBBS_HIDDEN) == 0;
    };
    // Makes the book look fully synchronised: no page is flagged as changed, and each page has its
    // own index as its proof number.
    book->proofUpdateFlags.assign(size_t(book->GetPageCount()), 0);
    book->proofNumbers.clear();
    for (int i = 0; i < book->GetPageCount(); ++i)
        book->proofNumbers.push_back(i);

    m_settings.m_system.office.connectServer = 0;
    // The buttons are not expected to follow the setting or the book by themselves, so the update
    // is called after each change.
    CFramePagePane::UpdateSyncButtons(m_frame);
    // With the server switched off all three buttons are hidden, and the web page command is
    // disabled as well, so it cannot be run another way.
    EXPECT_FALSE(shown(ID_QVX_PAGEPANE_SYNC) || shown(ID_QVX_PAGEPANE_SYNC_DONE) || shown(ID_QVX_PAGEPANE_WEBPAGE));
    EXPECT_FALSE(pane->IsCommandEnabled(ID_QVX_PAGEPANE_WEBPAGE));

    m_settings.m_system.office.connectServer = 1;
    CFramePagePane::UpdateSyncButtons(m_frame);
    // The two sync buttons take turns: with nothing to synchronise the done button shows, and the
    // other one shows once a page has changed.
    EXPECT_FALSE(shown(ID_QVX_PAGEPANE_SYNC));
    EXPECT_TRUE(shown(ID_QVX_PAGEPANE_SYNC_DONE));
    EXPECT_TRUE(shown(ID_QVX_PAGEPANE_WEBPAGE));
    EXPECT_TRUE(pane->IsCommandEnabled(ID_QVX_PAGEPANE_WEBPAGE));

    // Page 1 now has number 2 and page 2 has number 1. No page is flagged, so the order alone has
    // to bring the sync button back.
    std::swap(book->proofNumbers[1], book->proofNumbers[2]); // a moved page
    CFramePagePane::UpdateSyncButtons(m_frame);
    EXPECT_TRUE(shown(ID_QVX_PAGEPANE_SYNC));
    EXPECT_FALSE(shown(ID_QVX_PAGEPANE_SYNC_DONE));
}

TEST_F(MainFrameCommandsTest, SavedPalettesSurviveTheCloseAndRestoreUnlocks)
{
    Open(MenuHolding(ID_QVX_FILE_NEW));
    // Nothing has been saved yet, so there is nothing to restore.
    EXPECT_FALSE(m_frame.Action(ID_QVX_PALETTE_RESTORE)->isEnabled());

    // The lock is set before saving to show that a save leaves it alone, while the restore further
    // down switches it off.
    m_options.m_locked = true;
    m_frame.Palettes().OnSavePalettePositions();
    EXPECT_TRUE(m_options.m_locked);
    QByteArray saved;
    // The bytes are kept so that the layout can be compared after the frame has stored its own.
    ASSERT_TRUE(m_registry.GetBinary(QStringLiteral("PalettePosition"), QStringLiteral("DockingState"), saved));
    EXPECT_EQ(m_registry.GetInt(QStringLiteral("PalettePosition\\BasePane-1300"), QStringLiteral("IsVisible"), -1), 1);
    Open(MenuHolding(ID_QVX_FILE_NEW));
    EXPECT_TRUE(m_frame.Action(ID_QVX_PALETTE_RESTORE)->isEnabled());

    // The close saves under "Workspace" only.
    for (CDockablePaneWithThumb* pane : m_frame.Panes())
        if (pane->objectName() == QStringLiteral("BasePane-1300"))
            pane->hide();
    // With the pane hidden the two layouts must differ: 0 is stored under Workspace, while
    // PalettePosition keeps its 1 and its docking bytes. If both used one key, closing the frame
    // would overwrite the positions the user saved.
    m_frame.Docking().SaveDockingState(m_registry);
    QByteArray after;
    ASSERT_TRUE(m_registry.GetBinary(QStringLiteral("PalettePosition"), QStringLiteral("DockingState"), after));
    EXPECT_EQ(after, saved);
    EXPECT_EQ(m_registry.GetInt(QStringLiteral("PalettePosition\\BasePane-1300"), QStringLiteral("IsVisible"), -1), 1);
    EXPECT_EQ(m_registry.GetInt(QStringLiteral("Workspace\\BasePane-1300"), QStringLiteral("IsVisible"), -1), 0);

    // Restore: the saved pane shows again and the palettes stay unlocked.
    m_frame.Palettes().OnRestorePalettePositions();
    EXPECT_FALSE(m_options.m_locked);
    for (CDockablePaneWithThumb* pane : m_frame.Panes())
        if (pane->objectName() == QStringLiteral("BasePane-1300")) {
            EXPECT_FALSE(pane->isHidden());
        }

    // Reset keeps the lock as it was.
    m_options.m_locked = true;
    m_frame.Palettes().OnResetPalettePositions();
    EXPECT_TRUE(m_options.m_locked);
}

TEST_F(MainFrameCommandsTest, TheOptionsCommandRelabelsTheFrameAndItsPostedTogglesRunAfterTheApply)
{
    // The current display switches are copied into the result, so the dialog seems to change none
    // of them. Any difference here would post a toggle and spoil the checks at the end.
    const TQVXPageDisplaySetting display = m_frame.PageViewServices().GetPageDisplay();
    TQVXOptionResult result;
    result.showRuler = display.showRuler;
    result.showGuideLine = display.showGuideLine;
    result.absorbGuide = display.absorbGuide;
    result.showSmartGuide = display.showSmartGuide;
    result.showPointer = display.showPointer;
    result.rulerUnitIndex = 2; // pixel
    result.language.id = QStringLiteral("de");
    // The office's unit and the dialog's unit lead to different values, so the test can tell the
    // two steps apart: the ruler unit is 2 after the apply and 3 after the posted command.
    result.office.unit = 2;
    result.limitNum = 6;
    // The texts of the new language; message 101 is the one that names the box pane, which has to
    // change its title at once.
    m_settings.m_tables[QStringLiteral("de")] = {{101, QStringLiteral("Rahmen")}, {106, QStringLiteral("Bilder %s")}};
    m_optionsDialog.m_confirm = true;
    m_optionsDialog.m_result = result;
    // The fake dialog confirms with the prepared result, so the apply is over when this call
    // returns, while the posted command is still waiting.
    ASSERT_TRUE(m_frame.RunCommand(ID_QVX_OPTIONS));
    EXPECT_EQ(m_optionsDialog.m_shown, 1);
    EXPECT_EQ(m_settings.m_system.language.id, QStringLiteral("de"));
    EXPECT_EQ(m_frame.PageViewServices().GetPageDisplay().rulerUnit, 2); // the office's unit
    for (CDockablePaneWithThumb* pane : m_frame.Panes())
        if (pane->objectName() == QStringLiteral("BasePane-1300")) {
            EXPECT_EQ(pane->windowTitle(), QStringLiteral("Rahmen"));
        }
    // The posted unit command runs after the apply: pixel, nothing else toggled.
    QCoreApplication::sendPostedEvents(&m_frame);
    // Entry 2 of the dialog's unit list becomes ruler unit 3, so the two numbers must not be taken
    // for each other.
    EXPECT_EQ(m_frame.PageViewServices().GetPageDisplay().rulerUnit, 3);
    EXPECT_EQ(m_frame.PageViewServices().GetPageDisplay().showRuler, display.showRuler);
    EXPECT_EQ(m_frame.PageViewServices().GetPageDisplay().showGuideLine, display.showGuideLine);
}

TEST_F(MainFrameCommandsTest, ALowerLimitClosesTheTabbedWindowsOpenedFirst)
{
    ASSERT_TRUE(CreateBook());
    CProject* book = project.release();
    ASSERT_GE(book->GetPageCount(), 4);
    m_frame.AttachProject(book);
    // Six lets all four windows open, so the later closing comes from the new limit alone.
    m_app.m_limit = 6;
    std::vector<DWORD> pages = {0, 1, 2, 3};
    SendAppMessage(&m_frame, WM_QVX_PAGEWINDOWS, CPageWindowSet::kOpenPages, LPARAM(&pages));
    ASSERT_EQ(m_frame.ProjectCommands().GetPageWindows()->GetWindowCount(), 4);

    // Four windows under a limit of two: the two opened first close.
    TQVXOptionResult result;
    result.limitNum = 2;
    result.rulerUnitIndex = -1;
    // Not tabbed: nothing closes.
    m_frame.OnWindowTabs();
    ASSERT_FALSE(m_frame.PageWindowServices().IsTabView());
    // The settings are applied directly, without the dialog. Four free windows are over the limit
    // of two, but the limit closes windows only in the tabbed view.
    m_frame.Groups().OptionCommands()->ApplyOptionSettings(result);
    EXPECT_EQ(m_frame.ProjectCommands().GetPageWindows()->GetWindowCount(), 4);
    m_frame.OnWindowTabs();
    ASSERT_TRUE(m_frame.PageWindowServices().IsTabView());
    // Four tabbed windows less the limit of two leaves two to close. They go in the order they
    // were opened, so pages 0 and 1 close and pages 2 and 3 stay.
    m_frame.Groups().OptionCommands()->ApplyOptionSettings(result);
    EXPECT_EQ(m_frame.ProjectCommands().GetPageWindows()->GetWindowCount(), 2);
    EXPECT_EQ(m_frame.ProjectCommands().FindDocumentWnd(book->bookSpec.GetPageName(0)), nullptr);
    EXPECT_EQ(m_frame.ProjectCommands().FindDocumentWnd(book->bookSpec.GetPageName(1)), nullptr);
    EXPECT_NE(m_frame.ProjectCommands().FindDocumentWnd(book->bookSpec.GetPageName(2)), nullptr);
    EXPECT_EQ(m_settings.m_optionSetting.limitNum, 2);
}

TEST_F(MainFrameCommandsTest, SynchronousFolderTabTakesTheOtherTabOfAGroupOfTwo)
{
    // Every folder pane closed; pane 0 left in a group with the page pane.
    CFolderPane* first = m_frame.GetFolderPaneAt(0);
    ASSERT_NE(first, nullptr);
    // With each folder pane hidden, pane 0 is free to be taken for the new folder tab.
    for (int i = 0; i < 10; ++i)
        if (CFolderPane* pane = m_frame.GetFolderPaneAt(i))
            pane->hide();
    CDockablePaneWithThumb* page = nullptr;
    for (CDockablePaneWithThumb* pane : m_frame.Panes())
        if (pane->objectName() == QStringLiteral("BasePane-1200"))
            page = pane;
    ASSERT_NE(page, nullptr);
    // The other panes leave the layout so that the group has exactly two tabs, which is the case
    // under test.
    for (CDockablePaneWithThumb* pane : m_frame.Panes())
        if (pane != page && pane != first)
            m_frame.removeDockWidget(pane);
    // Taking both panes out and docking them anew frees them from any group they were in before.
    m_frame.removeDockWidget(page);
    m_frame.removeDockWidget(first);
    m_frame.addDockWidget(Qt::LeftDockWidgetArea, page);
    m_frame.tabifyDockWidget(page, first);
    // removeDockWidget also hides a pane, so the page pane has to be shown again; the folder pane
    // stays hidden as the one to be brought up.
    page->show();
    first->hide();
    // The list names the other tabs of the group, without the pane asked about, so one entry means
    // a group of two.
    ASSERT_EQ(m_frame.tabifiedDockWidgets(page), QList<QDockWidget*>{first});

    // The menu's command would take the folder pane out; the synchronous
    // one takes the group's other tab out instead.
    m_frame.Palettes().AddFolderTab();
    EXPECT_FALSE(first->isHidden());
    EXPECT_TRUE(page->isHidden());
    EXPECT_TRUE(m_frame.tabifiedDockWidgets(first).isEmpty());
    // The new tab starts in the pictures folder, and pane 0 becomes the last one in the frame's
    // list of folder tabs.
    EXPECT_EQ(first->GetFolder(), m_folders.m_pictures);
    EXPECT_EQ(m_frame.FolderTabList().Last(), 0);
}

TEST_F(MainFrameCommandsTest, BoxPaneTitleChangesOnlyOutsideATabGroup)
{
    m_options.m_messages[kMsgBoxAllowedShown] = QStringLiteral("(%d of %d)");
    CDockablePaneWithThumb* box = nullptr;
    for (CDockablePaneWithThumb* pane : m_frame.Panes())
        if (pane->objectName() == QStringLiteral("BasePane-1300"))
            box = pane;
    ASSERT_NE(box, nullptr);
    // The pane is docked anew at the bottom so that it stands alone there; the title changes only
    // in that case.
    m_frame.removeDockWidget(box);
    m_frame.addDockWidget(Qt::BottomDockWidgetArea, box);
    box->show();
    ASSERT_TRUE(m_frame.tabifiedDockWidgets(box).isEmpty());
    m_frame.UpdateBoxPaneTitle(2, 9);
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Boxes (2 of 9)"));
    // With a first number of 0 the counts are dropped and the plain title returns, so it does not
    // read "Boxes (0 of 9)".
    m_frame.UpdateBoxPaneTitle(0, 9);
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Boxes"));

    // As a tab its caption is the tab's text: left as it is.
    for (CDockablePaneWithThumb* pane : m_frame.Panes())
        if (pane->objectName() == QStringLiteral("BasePane-1200")) {
            m_frame.tabifyDockWidget(pane, box);
            break;
        }
    // Counts of 5 and 9 would give "Boxes (5 of 9)", so an unchanged title shows that the update
    // was held back.
    m_frame.UpdateBoxPaneTitle(5, 9);
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Boxes"));
}

TEST_F(MainFrameCommandsTest, TheFrameSeesItsOwnKeysButNotADialogs)
{
    ASSERT_EQ(m_frame.GetCurrentTool(), 0);
    // Keys go to the widget with the focus, or to the frame itself when nothing has it.
    QWidget* receiver = QApplication::focusWidget() ? QApplication::focusWidget() : &m_frame;
    // With the focus in another window the key would not be one of the frame's own, so the test is
    // skipped and does not fail because of the desktop it runs on.
    if (receiver->window() != &m_frame)
        GTEST_SKIP() << "another window holds the focus";
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QApplication::sendEvent(receiver, &press);
    // Tool 8 is active only while the space bar is held; the release below must bring back tool 0.
    EXPECT_EQ(m_frame.GetCurrentTool(), 8);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QApplication::sendEvent(receiver, &release);
    EXPECT_EQ(m_frame.GetCurrentTool(), 0);

    // The dialog is a child of the frame but a window of its own, so its keys must not change the
    // frame's tool. This is tried only when no widget has the focus.
    QDialog dialog(&m_frame);
    if (QApplication::focusWidget() == nullptr) {
        QApplication::sendEvent(&dialog, &press);
        EXPECT_EQ(m_frame.GetCurrentTool(), 0);
    }
}

TEST_F(MainFrameCommandsTest, PaneCommandsToggleTheirPanesAndCheckMarks)
{
    CDockablePaneWithThumb* box = nullptr;
    for (CDockablePaneWithThumb* pane : m_frame.Panes())
        if (pane->objectName() == QStringLiteral("BasePane-1300"))
            box = pane;
    ASSERT_NE(box, nullptr);
    box->show();
    // The pane is shown beforehand, so the first run hides it and the second shows it again. The
    // check mark is read after a menu has opened, as it is not expected to follow at once.
    m_frame.RunCommand(ID_QVX_PANE_BOX);
    EXPECT_TRUE(box->isHidden());
    Open(MenuHolding(ID_QVX_FILE_NEW));
    EXPECT_FALSE(m_frame.Action(ID_QVX_PANE_BOX)->isChecked());
    m_frame.RunCommand(ID_QVX_PANE_BOX);
    EXPECT_FALSE(box->isHidden());
    Open(MenuHolding(ID_QVX_FILE_NEW));
    EXPECT_TRUE(m_frame.Action(ID_QVX_PANE_BOX)->isChecked());

    // The image display windows: every folder tab hides and shows again.
    CFolderPane* folder = m_frame.GetFolderPaneAt(0);
    ASSERT_NE(folder, nullptr);
    folder->show();
    // The command works on the folder tabs the frame has listed, so the pane is announced first.
    SendAppMessage(&m_frame, WM_QVX_FOLDERPANEACTIVATED, WPARAM(folder));
    // Set to on so that the first run of the command switches the folder windows off.
    m_settings.m_optionSetting.folderPane = true;
    m_frame.RunCommand(ID_QVX_VIEW_FOLDER_TABS);
    EXPECT_FALSE(m_settings.m_optionSetting.folderPane);
    EXPECT_TRUE(folder->isHidden());
    Open(MenuHolding(ID_QVX_FILE_NEW));
    EXPECT_FALSE(m_frame.Action(ID_QVX_VIEW_FOLDER_TABS)->isChecked());
    // While the folder windows are switched off no new folder tab can be added.
    EXPECT_FALSE(m_frame.Action(ID_QVX_NEW_FOLDER_TAB)->isEnabled());
    m_frame.RunCommand(ID_QVX_VIEW_FOLDER_TABS);
    EXPECT_TRUE(m_settings.m_optionSetting.folderPane);
    EXPECT_FALSE(folder->isHidden());

    // The folder tab's item brings its pane forward.
    folder->hide();
    m_frame.Palettes().OnFolderTabCommand(ID_QVX_FOLDER_TAB_FIRST);
    EXPECT_FALSE(folder->isHidden());
}

TEST_F(MainFrameCommandsTest, TheOrganizerAndSelvaroPanesKeepTheirThumbnailSizes)
{
    COrganizerPane* organizer = nullptr;
    CSelvaroFolderPane* selvaro = nullptr;
    for (CDockablePaneWithThumb* pane : m_frame.Panes()) {
        if (auto* found = dynamic_cast<COrganizerPane*>(pane))
            organizer = found;
        if (auto* found = dynamic_cast<CSelvaroFolderPane*>(pane))
            selvaro = found;
    }
    ASSERT_NE(organizer, nullptr);
    ASSERT_NE(selvaro, nullptr);
    // For these two panes a new size reaches the options at once. The panes in the next test are
    // stored by StorePaneThumbSizes.
    organizer->OnThumbSizeChanged(70);
    selvaro->OnThumbSizeChanged(40);
    EXPECT_EQ(m_options.GetPaneThumbSize(QStringLiteral("ThumbSize_Organizer")), 70);
    EXPECT_EQ(m_options.GetPaneThumbSize(QStringLiteral("ThumbSize_SelvaroFolder")), 40);
}

TEST_F(MainFrameCommandsTest, TheFixedPanesKeepTheirSliderSizesForTheNextSession)
{
    const struct {
        int kind;
        const char* key;
    } panes[] = {{PANEKIND_STENCIL, "ThumbSize_Stencil"}, {PANEKIND_MOUNT, "ThumbSize_Mount"},
        {PANEKIND_BOX, "ThumbSize_Box"}, {PANEKIND_GUIDE_LINE, "ThumbSize_Guide_Line"},
        {PANEKIND_PAGE, "ThumbSize_Page"}, {PANEKIND_SLOPY, "ThumbSize_Slopy"},
        {PANEKIND_ILLUST, "ThumbSize_Illust"}, {PANEKIND_PAGE_TEMPLATE, "ThumbSize_PageTemplate"}};
    // The eight panes get 60, 70 and so on up to 130. With a different size for each, a size
    // stored under the wrong key would show.
    int size = 60;
    for (const auto& p : panes) {
        SCOPED_TRACE(p.key);
        CFramePane* pane = nullptr;
        for (CDockablePaneWithThumb* candidate : m_frame.Panes())
            if (auto* fixed = dynamic_cast<CFramePane*>(candidate); fixed && fixed->GetPaneKind() == p.kind)
                pane = fixed;
        ASSERT_NE(pane, nullptr);
        // As the pane's size slider reports a new size.
        SendAppMessage(pane, WM_QVX_DOCZOOMSLIDER, WPARAM(size));
        EXPECT_EQ(pane->GetThumbSize(), size);
        size += 10;
    }
    // The sizes are looked for in the options only after this call, which stores them for the
    // panes together.
    m_frame.StorePaneThumbSizes();
    // The count starts again and the list is walked in the same order, so each key is compared
    // with the size its own pane was given.
    size = 60;
    for (const auto& p : panes) {
        EXPECT_EQ(m_options.GetPaneThumbSize(QString::fromLatin1(p.key)), size) << p.key;
        size += 10;
    }
}

// A frame made on stored sizes, the largest a slider gives among them.
class MainFrameStoredSizesTest : public MainFrameCommandsTest {
protected:
    // The sizes are stored before the base SetUp, because that creates the frame and its panes.
    // Stored afterwards, they would come too late for the panes to start with.
    void SetUp() override
    {
        // The ten keys get 110 to 200 in steps of 10, and the folder panes below get 15 to 195 in
        // steps of 20.
        int size = 110;
        for (const char* key : kKeys) {
            m_options.m_thumbSizes[QString::fromLatin1(key)] = size;
            size += 10;
        }
        for (int i = 0; i < 10; ++i)
            m_folders.m_folderSizes[size_t(i)] = 15 + 20 * i;
        MainFrameCommandsTest::SetUp();
    }

    static constexpr const char* kKeys[] = {"ThumbSize_Stencil", "ThumbSize_Mount", "ThumbSize_Box",
        "ThumbSize_Guide_Line", "ThumbSize_Page", "ThumbSize_Slopy", "ThumbSize_Organizer", "ThumbSize_Illust",
        "ThumbSize_PageTemplate", "ThumbSize_SelvaroFolder"};
};

TEST_F(MainFrameStoredSizesTest, EveryPaneShowsItsStoredThumbnailSizeFromTheStart)
{
    // Each pane kind is tied to its key here, apart from the order in kKeys, so that a pane
    // reading another pane's key is caught.
    const std::map<int, const char*> keyOfKind = {{PANEKIND_STENCIL, "ThumbSize_Stencil"},
        {PANEKIND_MOUNT, "ThumbSize_Mount"}, {PANEKIND_BOX, "ThumbSize_Box"},
        {PANEKIND_GUIDE_LINE, "ThumbSize_Guide_Line"}, {PANEKIND_PAGE, "ThumbSize_Page"},
        {PANEKIND_SLOPY, "ThumbSize_Slopy"}, {PANEKIND_ORGANIZER, "ThumbSize_Organizer"},
        {PANEKIND_ILLUST, "ThumbSize_Illust"}, {PANEKIND_PAGE_TEMPLATE, "ThumbSize_PageTemplate"},
        {PANEKIND_SELVARO_FOLDER, "ThumbSize_SelvaroFolder"}};
    int fixed = 0;
    int folders = 0;
    for (CDockablePaneWithThumb* pane : m_frame.Panes()) {
        int size = 0;
        // Folder panes are sized by their place in the pool and not by a key, so they are handled
        // on their own.
        if (auto* folder = dynamic_cast<CFolderPane*>(pane)) {
            size = m_folders.m_folderSizes[size_t(folder->GetPoolIndex())];
            ++folders;
        } else if (auto* framePane = dynamic_cast<CFramePane*>(pane)) {
            ASSERT_TRUE(keyOfKind.count(framePane->GetPaneKind())) << framePane->GetPaneKind();
            size = m_options.m_thumbSizes.value(QString::fromLatin1(keyOfKind.at(framePane->GetPaneKind())));
            EXPECT_EQ(framePane->GetThumbSize(), size);
            ++fixed;
        } else {
            // A pane that is of neither class has no stored size to compare.
            continue;
        }
        SCOPED_TRACE(pane->objectName().toStdString() + " at " + std::to_string(size));
        // A size of 100 adds 1 to a base of 0.5. For 200 the scale is 2.5, the cell is 300 + 10 =
        // 310 wide and the pane has to be at least 330 wide.
        const double scale = size * 0.01 + 0.5;
        EXPECT_DOUBLE_EQ(pane->GetThumbnailScale(), scale);
        ASSERT_NE(pane->GetThumbnailWnd(), nullptr);
        // The cells the slider's size gives, and a pane at least as large as they need.
        EXPECT_EQ(pane->GetThumbnailWnd()->GetCellSize().cx, int(120 * scale) + 10);
        EXPECT_GE(pane->minimumWidth(), int(120 * scale) + 30);
    }
    // The counts make sure the loop met each expected pane: one for each key and ten folder panes.
    // Without them a missing pane would go unnoticed.
    EXPECT_EQ(fixed, int(std::size(kKeys)));
    EXPECT_EQ(folders, 10);
}

} // namespace
