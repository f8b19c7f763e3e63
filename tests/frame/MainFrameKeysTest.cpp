// The frame's accelerators on a real frame with a real page window: keys
// typed into the page run their commands at once, the menus carry the keys,
// and the windows that take a key themselves keep it.

#include "foundation/ProgramMessages.h"
#include "frame/CMainFrame.h"
#include "ui/ProgramCommands.h"
#include "frame/CFrameFolderPanes.h"
#include "frame/CFramePageViewServices.h"
#include "frame/CFramePageWindowServices.h"
#include "frame/CFramePaneServices.h"

#include "editor/CDocumentWnd.h"
#include "editor/CMenuExtention.h"
#include "editor/CQVXImageWnd.h"
#include "editor/PropertyToolbarRules.h"
#include "frame/EditCommandRules.h"
#include "frame/FrameAccelerators.h"
#include "model/CQVXLayerManager.h"
#include "model/LengthUnits.h"
#include "model/CQVX_LayerObject_Rectangle.h"
#include "ui/CQVXToolBarButtonBase.h"

#include "support/FakeFrameEditSettings.h"
#include "support/FakeFrameFolders.h"
#include "support/FakeFrameOptions.h"
#include "support/FakeUiServices.h"
#include "support/ProjectFixture.h"
#include "support/TestWait.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

// Fixture that gives each test its own book and a shown, active frame. The book is never attached
// to the frame: the fixture's project keeps owning it, and page windows are built by hand on its
// page histories. Keys therefore reach the book through the focused view and the edit settings set
// in SetUp.
class MainFrameKeysTest : public ::testing::Test, public CProjectFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CreateBook());
        // Only a bare pointer is lent here, so project must stay in place for as long as the frame
        // can run a command.
        edit.m_book = project.get();
        frame = std::make_unique<CMainFrame>(options, folders);
        ASSERT_TRUE(frame->Create());
        frame->SetEditSettings(&edit, &ui);
        frame->resize(1000, 800);
        frame->show();
        // The splash drawn while the frame was built and the floating bars
        // take the activation in turn as they show (and activateWindow()
        // takes a frame whose splash is active for active): the frame asks
        // for it until it has it.
        ASSERT_TRUE(WaitUntil([&] {
            // windowHandle() is null until the native window exists, so this wait can only come
            // after show().
            if (!frame->isActiveWindow())
                frame->windowHandle()->requestActivate();
            return frame->isActiveWindow();
        }));
    }

    // Page windows go first, while the frame whose services they were built with, the book and the
    // guides are all still alive. subWindowList() returns a list of its own, so deleting inside
    // the loop does not disturb the iteration. The null check matters because gtest runs TearDown
    // even when an ASSERT in SetUp stopped before the frame was made.
    void TearDown() override
    {
        if (frame)
            for (QMdiSubWindow* sub : frame->MdiArea()->subWindowList())
                delete sub;
        frame.reset();
    }

    // A page window on the book's page with one committed rectangle, its
    // view holding the focus.
    CQVXImageWnd* OpenPageWithARectangle(int page)
    {
        auto owned = std::make_unique<CQVXImageWnd>(frame->PageViewServices(), frame->PageViewServices());
        // Taken before the move below empties owned. The document window holds the view from then
        // on, so the returned pointer is good only until the subwindow is deleted.
        CQVXImageWnd* view = owned.get();
        auto* doc = new CDocumentWnd(frame->PageWindowServices(), std::move(owned));
        QMdiSubWindow* sub = frame->MdiArea()->addSubWindow(doc);
        doc->AttachToSubWindow(sub);
        // Every page window opened by a test shares the one guide set of the fixture, which has to
        // outlive them. Page 1 gets the title "P1".
        doc->AttachPage(project->GetPageHistory(page), &guides, page, QStringLiteral("P%1").arg(page), QString(),
                        false);
        sub->show();
        frame->MdiArea()->setActiveSubWindow(sub);
        auto rectangle = std::make_unique<CQVX_LayerObject_Rectangle>();
        rectangle->rect = CKD_RectW(10000, 10000, 40000, 40000);
        view->GetWorkingPage()->AddObject(std::move(rectangle));
        // Makes the added rectangle a step of its own in the page history, the one that a single
        // Ctrl+Z takes back to zero objects.
        view->Session().CommitChange(true);
        view->setFocus();
        // EXPECT rather than ASSERT, since gtest's fatal checks return without a value and this
        // function returns the view. A missed focus is reported and the test goes on.
        EXPECT_TRUE(WaitUntil([&] { return QApplication::focusWidget() == view; }));
        return view;
    }

    // Asks the view for its working page on every call, so no page pointer is held across an undo
    // or redo.
    static int Objects(CQVXImageWnd* view) { return view->GetWorkingPage()->GetObjectCount(); }

    // Finds an action by the command number in its data, or gives null. An action without a number
    // reads as 0, so 0 is no useful command to ask for.
    QAction* FrameAction(int command) const
    {
        for (QAction* action : frame->actions())
            if (action->data().toInt() == command)
                return action;
        return nullptr;
    }

    // The cast is unchecked: it relies on the frame's property bar being a CMenuExtention.
    CMenuExtention& Bar() { return *static_cast<CMenuExtention*>(frame->PropertyToolBar()); }

    CFakeFrameOptions options;
    CFakeFrameFolders folders;
    CFakeFrameEditSettings edit;
    CFakeUiServices ui;
    TQVXGuideLineSet guides;
    // Declared after the fakes and the guides, so that it is destroyed before the objects it was
    // given references and pointers to.
    std::unique_ptr<CMainFrame> frame;
};

// The counts are read straight after each key with no wait between, so a command that was merely
// posted would fail here. The object count runs 1, 0, 1, 0, 1.
TEST_F(MainFrameKeysTest, UndoAndRedoKeysActOnTheFocusedPageWindowAtOnce)
{
    // Each key follows a change before any idle update of the commands.
    CQVXImageWnd* view = OpenPageWithARectangle(1);
    ASSERT_EQ(Objects(view), 1);
    QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Objects(view), 0);
    QTest::keyClick(view, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Objects(view), 1);
    // Puts a step back on the redo side, so that Ctrl+Shift+Z, the second redo key, has something
    // to bring back.
    QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Objects(view), 1);
    // Nothing left to redo: the key does nothing.
    QTest::keyClick(view, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Objects(view), 1);
}

TEST_F(MainFrameKeysTest, AfterUndoAndRedoThePropertyBarShowsWhatTheStepLeftSelected)
{
    messages.m_messages[kMsgFormatMillimeter] = QStringLiteral("%.2f"); // a length in millimetres
    CQVXImageWnd* view = OpenPageWithARectangle(1);
    view->SetRulerUnit(QVXUNIT_MILLIMETER, true);
    view->Session().SelectLayerObject(0, false);
    ASSERT_EQ(Bar().GetMode(), 3);
    const QString placed = Bar().GetFieldText(IDC_PROP_X);
    ASSERT_FALSE(placed.isEmpty());
    // A purely horizontal move, so the X field is the one whose text must change. The commit after
    // it makes a second history step, on top of the drawing.
    view->GetWorkingPage()->GetObjectAt(0)->rect.Offset(20000, 0);
    view->Session().CommitChange(true);
    // Without waiting for the new text, the later comparison with placed could pass simply because
    // the bar had never followed the move.
    ASSERT_TRUE(WaitUntil([&] { return Bar().GetFieldText(IDC_PROP_X) != placed; }));
    ASSERT_TRUE(view->Session().IsObjectSelected(0));

    // Undoing the move keeps the rectangle selected: its mode and its values
    // from before the move.
    QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
    // Delivers what the undo posted, once and without a waiting loop: the bar has to be right
    // after this single round.
    QCoreApplication::sendPostedEvents();
    ASSERT_TRUE(view->Session().IsObjectSelected(0));
    EXPECT_EQ(Bar().GetMode(), 3);
    EXPECT_EQ(Bar().GetFieldText(IDC_PROP_X), placed);
    EXPECT_TRUE(Bar().IsFieldEnabled(IDC_PROP_X));

    // Undoing the drawing and redoing it leave nothing selected: empty,
    // disabled fields rather than the values of the rectangle.
    for (const bool undo : {true, false}) {
        // The first pass undoes the drawing and leaves 0 objects; the second redoes it and leaves
        // 1. The redo brings back the object but not its selection, so both passes expect mode 0.
        QTest::keyClick(view, undo ? Qt::Key_Z : Qt::Key_Y, Qt::ControlModifier);
        QCoreApplication::sendPostedEvents();
        ASSERT_EQ(Objects(view), undo ? 0 : 1);
        ASSERT_FALSE(view->Session().GetSelection().Any()) << undo;
        EXPECT_EQ(Bar().GetMode(), 0) << undo;
        for (const UINT field : {IDC_PROP_X, IDC_PROP_Y, IDC_PROP_WIDTH, IDC_PROP_HEIGHT}) {
            EXPECT_EQ(Bar().GetFieldText(field), QString()) << undo << " " << field;
            EXPECT_FALSE(Bar().IsFieldEnabled(field)) << undo << " " << field;
        }
    }
}

TEST_F(MainFrameKeysTest, EditAndViewKeysRunTheirCommands)
{
    CQVXImageWnd* view = OpenPageWithARectangle(1);
    QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(view->GetCurrentObjectIndex(), 0);
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    ASSERT_EQ(project->clipboardObjects.size(), 1u);
    QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Objects(view), 2);

    // The key toggles, so the test compares with the state found here instead of assuming that the
    // ruler starts shown or hidden.
    const bool ruler = frame->PageViewServices().GetPageDisplay().showRuler != 0;
    QTest::keyClick(view, Qt::Key_R, Qt::ControlModifier);
    EXPECT_NE(frame->PageViewServices().GetPageDisplay().showRuler != 0, ruler);

    QTest::keyClick(view, Qt::Key_T, Qt::ShiftModifier);
    EXPECT_EQ(frame->GetCurrentTool(), QVXTOOL_TEXT);
}

TEST_F(MainFrameKeysTest, MenusAndTheFrameCarryEveryAccelerator)
{
    QSet<QKeySequence> seen;
    for (const TFrameAccelerator& accelerator : FrameAccelerators()) {
        SCOPED_TRACE(accelerator.command);
        QAction* action = FrameAction(accelerator.command);
        ASSERT_NE(action, nullptr);
        // Compares the whole list, order included, because the first key is the one that
        // shortcut() returns and the menu check below reads.
        EXPECT_EQ(action->shortcuts(), accelerator.keys);
        EXPECT_EQ(action->shortcutContext(), Qt::WindowShortcut);
        // A key on two commands would run neither.
        for (const QKeySequence& key : accelerator.keys) {
            EXPECT_FALSE(seen.contains(key)) << key.toString().toStdString();
            seen.insert(key);
        }
    }
    // The menu items are the same actions, so they show the keys.
    QMap<int, QKeySequence> shown;
    // findChildren searches recursively, so submenus are covered too. The map is keyed by command:
    // an item present in several menus counts once.
    for (QMenu* menu : frame->menuBar()->findChildren<QMenu*>())
        for (QAction* action : menu->actions())
            if (!action->shortcut().isEmpty())
                shown.insert(action->data().toInt(), action->shortcut());
    const std::pair<int, const char*> menuKeys[] = {{ID_QVX_FILE_NEW, "Ctrl+N"},
                                                    {ID_QVX_FILE_OPEN, "Ctrl+O"},
                                                    {ID_QVX_FILE_SAVE, "Ctrl+S"},
                                                    {ID_QVX_FILE_SAVE_AS, "Ctrl+Shift+S"},
                                                    {ID_QVX_FILE_CLOSE, "Ctrl+Shift+W"},
                                                    {ID_QVX_FILE_PROPERTIES, "Ctrl+I"},
                                                    {ID_QVX_APP_EXIT, "Ctrl+Q"},
                                                    {ID_QVX_EDIT_UNDO, "Ctrl+Z"},
                                                    {ID_QVX_EDIT_REDO, "Ctrl+Y"},
                                                    {ID_QVX_EDIT_COPY, "Ctrl+C"},
                                                    {ID_QVX_EDIT_CUT, "Ctrl+X"},
                                                    {ID_QVX_EDIT_PASTE, "Ctrl+V"},
                                                    {ID_QVX_EDIT_PASTE_EFFECTS, "Ctrl+Shift+V"},
                                                    {ID_QVX_EDIT_DELETE, "Del"},
                                                    {ID_QVX_EDIT_SELECT_ALL, "Ctrl+A"},
                                                    {ID_QVX_VIEW_RULER, "Ctrl+R"},
                                                    {ID_QVX_VIEW_GUIDELINES, "Ctrl+;"},
                                                    {ID_QVX_VIEW_BLEED, "Shift+W"}};
    // A command missing from the menus yields an empty sequence and fails here. The size check
    // below covers the other direction, a menu key that the table does not list.
    for (const auto& [command, key] : menuKeys)
        EXPECT_EQ(shown.value(command), QKeySequence(QString::fromLatin1(key))) << command;
    EXPECT_EQ(shown.size(), qsizetype(std::size(menuKeys))) << "a menu item shows a key it does not have";
}

TEST_F(MainFrameKeysTest, AFocusedPropertyComboKeepsSpaceAndTheToolLetters)
{
    CQVXImageWnd* view = OpenPageWithARectangle(1);
    view->Session().SelectLayerObject(0, false);
    // Sets the mode by hand, as the selected rectangle would not by itself bring up the font size
    // field that this test needs to focus.
    Bar().SetMode(2);
    QWidget* combo = Bar().GetButton(PropertyPositionOf(IDC_PROP_FONTSIZE))->GetHwnd();
    ASSERT_NE(combo, nullptr);
    // A widget with a focus proxy hands its focus on, so the proxy is taken where there is one.
    QWidget* field = combo->focusProxy() ? combo->focusProxy() : combo;
    field->setFocus();
    ASSERT_TRUE(WaitUntil([&] { return frame->IsPropertyComboFocused(); }));
    const int tool = frame->GetCurrentTool();
    const double zoom = view->GetZoom();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_T, Qt::ShiftModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_W, Qt::ShiftModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(frame->GetCurrentTool(), tool);
    EXPECT_DOUBLE_EQ(view->GetZoom(), zoom);
    EXPECT_EQ(Objects(view), 1);

    // The same key in the page zooms.
    view->setFocus();
    ASSERT_TRUE(WaitUntil([&] { return QApplication::focusWidget() == view; }));
    QTest::keyClick(view, Qt::Key_Space, Qt::ControlModifier);
    // Proves that Ctrl+Space does zoom in this setup, so the unchanged zoom above comes from the
    // focused combo and not from a dead key.
    EXPECT_GT(view->GetZoom(), zoom);
}

TEST_F(MainFrameKeysTest, APopupOverTheFrameKeepsTheFrameKeys)
{
    // As the text editor over a page: what is typed into it is its own.
    CQVXImageWnd* view = OpenPageWithARectangle(1);
    // Lives on the stack although the frame is its parent: it is destroyed when the test body
    // ends, before TearDown deletes the frame, and takes its line edit with it.
    QWidget popup(frame.get(), Qt::Popup);
    auto* line = new QLineEdit(&popup);
    popup.show();
    line->setFocus();
    ASSERT_TRUE(WaitUntil([&] { return QApplication::focusWidget() == line; }));
    const bool ruler = frame->PageViewServices().GetPageDisplay().showRuler != 0;
    QTest::keyClick(line, Qt::Key_R, Qt::ControlModifier);
    // Del is also the frame's delete command, so a key that got past the line edit could act on
    // the page; the count below must stay 1.
    QTest::keyClick(line, Qt::Key_Delete);
    EXPECT_EQ(frame->PageViewServices().GetPageDisplay().showRuler != 0, ruler);
    EXPECT_EQ(Objects(view), 1);
}

} // namespace
