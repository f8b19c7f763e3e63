// The Edit menu's command group on a faked active page and a real book's
// copy buffer.

#include "frame/CFrameEditCommands.h"

#include "frame/TFrameEditState.h"
#include "ui/ProgramCommands.h"
#include "model/CQVXGroupObject.h"
#include "model/CQVX_LayerObject_Rectangle.h"
#include "model/ObjectLock.h"
#include "project/CProject.h"

#include "support/FakeFrameActivePage.h"
#include "support/FakeFrameEditSettings.h"
#include "support/FakeUiServices.h"
#include "support/ProjectFixture.h"

#include <gtest/gtest.h>

namespace {

// Runs the Edit menu's commands through a command table and reads the outcome off the page, its
// undo history and the book's copy buffer. Copy and cut fill project->clipboardObjects and paste
// reads it back, so a test can copy on one page and paste on another through the same state. The
// state holds the addresses of settings and ui, and the group is built on page and state, so those
// members are declared, and thus constructed, before it.
class FrameEditCommandsTest : public ::testing::Test, public CProjectFixture {
protected:
    void SetUp() override
    {
        // A fatal failure here leaves SetUp and skips the test body, so project is not used when
        // there is no book.
        ASSERT_TRUE(CreateBook());
        settings.m_book = project.get();
        group.Register(table);
    }

    // Opens a page of the book's unit and size with the objects the build adds.
    template <class Build>
    void Open(CFakeFrameActivePage& on, Build build)
    {
        // The build adds its objects to this local content, which is what the page opens; the book
        // only supplies the starting state.
        CQVXLayerManager content;
        content.CopyFrom(*project->GetCurrentState(1), 1);
        build(content);
        on.Open(content);
    }

    static std::unique_ptr<CQVX_LayerObject_Rectangle> Rect(double l, double t, double r, double b)
    {
        auto shape = std::make_unique<CQVX_LayerObject_Rectangle>();
        shape->rect = CKD_RectW(l, t, r, b);
        return shape;
    }
    // Sets the indices 0 to count - 1, so All(3) holds 0, 1 and 2.
    static CKD_LayerSelection All(int count)
    {
        CKD_LayerSelection all;
        for (int i = 0; i < count; ++i)
            all.Set(i);
        return all;
    }
    // Read before and after a command, the difference is the number of undo steps it made.
    int States() const { return page.history.GetStateCount(); }

    CFakeFrameActivePage page;
    CFakeFrameEditSettings settings;
    CFakeUiServices ui;
    TFrameEditState state{&settings, &ui};
    CFrameEditCommands group{page, state, [] { return nullptr; }};
    CFrameCommandTable table;
};

// The rectangle is 60000 wide and high, so a sixth is 10000: the three pastes land at 70000, 80000
// and 90000. Each one is offset from the copied place by its number, which is why a fresh copy has
// to bring the next paste back to 70000.
TEST_F(FrameEditCommandsTest, PastesStepASixthFurtherAndRestartAfterACopy)
{
    Open(page, [](CQVXLayerManager& p) { p.AddObject(Rect(60000, 60000, 120000, 120000)); });
    page.SelectLayerObject(0, false);
    ASSERT_TRUE(table.Run(ID_QVX_EDIT_COPY));
    ASSERT_EQ(project->clipboardObjects.size(), 1u);

    for (int n = 1; n <= 3; ++n) {
        // Taken anew in each round, so the check below counts the step of this paste alone.
        const int states = States();
        table.Run(ID_QVX_EDIT_PASTE);
        ASSERT_EQ(page.working->GetObjectCount(), 1 + n);
        // The paste is expected to leave its new object as the current one, which is how the test
        // finds it.
        const CKD_LayerObjBase* pasted = page.working->GetObjectAt(page.GetCurrentObjectIndex());
        ASSERT_NE(pasted, nullptr);
        EXPECT_NEAR(pasted->rect.left, 60000 + 10000.0 * n, 1.0) << n;
        EXPECT_NEAR(pasted->rect.top, 60000 + 10000.0 * n, 1.0) << n;
        EXPECT_EQ(States(), states + 1) << "one undo step per paste";
    }
    // The current object is now the third paste, so the original is selected again; copying the
    // paste at 90000 would shift the expected place.
    page.SelectLayerObject(0, false);
    table.Run(ID_QVX_EDIT_COPY);
    table.Run(ID_QVX_EDIT_PASTE);
    const CKD_LayerObjBase* again = page.working->GetObjectAt(page.GetCurrentObjectIndex());
    EXPECT_NEAR(again->rect.left, 70000, 1.0);
}

// A paste may fill a page to 255 objects but not beyond. The copied group counts as its ten
// members: 246 + 10 = 256 is refused whole, while 245 + 10 = 255 goes through.
TEST_F(FrameEditCommandsTest, PasteStopsAtThePageLimitsAndAtARefusedObject)
{
    // A group of ten copied from one page counts ten on the page it goes to.
    Open(page, [](CQVXLayerManager& p) {
        // The group refers to objects the page already holds, so each rectangle is added first and
        // then looked up at the last index.
        auto tens = std::make_unique<CQVXGroupObject>();
        for (int i = 0; i < 10; ++i) {
            p.AddObject(Rect(1000 * i, 0, 1000 * i + 500, 500));
            tens->members.push_back(p.GetObjectAt(p.GetObjectCount() - 1));
        }
        // The tenth member starts at 9000 and ends at 9500, so this rectangle encloses all ten.
        tens->rect = CKD_RectW(0, 0, 9500, 500);
        p.AddGroup(std::move(tens));
    });
    page.SelectLayerObject(0, false);
    table.Run(ID_QVX_EDIT_COPY);
    // The buffer holds the group as a single entry, so its size alone does not tell how many
    // objects a paste will add.
    ASSERT_EQ(project->clipboardObjects.size(), 1u);

    CFakeFrameActivePage full;
    Open(full, [](CQVXLayerManager& p) {
        for (int i = 0; i < 246; ++i)
            p.AddObject(Rect(0, 0, 100, 100));
    });
    // This second command group shares the state, and with it the book and its copy buffer; only
    // the page differs.
    CFrameEditCommands onFull(full, state, [] { return nullptr; });
    const int states = full.history.GetStateCount();
    onFull.OnPaste();
    // The refusal shows message 30007 once, adds no part of the group and leaves no undo step.
    EXPECT_EQ(ui.ShownNumbers(), std::vector<int>{30007});
    EXPECT_EQ(full.working->GetObjectCount(), 246);
    EXPECT_EQ(full.history.GetStateCount(), states);

    // With room for exactly ten the group comes whole, in one step.
    CFakeFrameActivePage roomy;
    Open(roomy, [](CQVXLayerManager& p) {
        for (int i = 0; i < 245; ++i)
            p.AddObject(Rect(0, 0, 100, 100));
    });
    CFrameEditCommands onRoomy(roomy, state, [] { return nullptr; });
    const int before = roomy.history.GetStateCount();
    onRoomy.OnPaste();
    EXPECT_EQ(roomy.working->GetObjectCount(), 255);
    EXPECT_EQ(roomy.working->GetGroupCount(), 1);
    EXPECT_EQ(roomy.history.GetStateCount(), before + 1);
}

// The page accepts one paste and refuses the next, so of three buffered objects one arrives and
// the count goes from 3 to 4. That one is kept and committed as a single undo step.
TEST_F(FrameEditCommandsTest, ARefusedObjectStopsThePasteAndTheEarlierOnesCommit)
{
    Open(page, [](CQVXLayerManager& p) {
        p.AddObject(Rect(10000, 10000, 20000, 20000));
        p.AddObject(Rect(30000, 10000, 40000, 20000));
        p.AddObject(Rect(50000, 10000, 60000, 20000));
    });
    page.SetSelectionSet(All(3));
    table.Run(ID_QVX_EDIT_COPY);
    ASSERT_EQ(project->clipboardObjects.size(), 3u);
    page.refusePastesAfter = 1;
    const int states = States();
    table.Run(ID_QVX_EDIT_PASTE);
    EXPECT_EQ(page.working->GetObjectCount(), 4);
    EXPECT_EQ(States(), states + 1);
}

// Both objects are selected, but only the unlocked one may reach the buffer. The deletion itself
// is asked of the page, in one call for the whole selection.
TEST_F(FrameEditCommandsTest, CutNeverBuffersALockedObject)
{
    Open(page, [](CQVXLayerManager& p) {
        auto locked = Rect(10000, 10000, 20000, 20000);
        locked->locked = 1;
        p.AddObject(std::move(locked));
        p.AddObject(Rect(30000, 10000, 40000, 20000));
    });
    page.SetSelectionSet(All(2));
    table.Run(ID_QVX_EDIT_CUT);
    EXPECT_EQ(page.Count("DeleteSelectedObjects"), 1);
    ASSERT_EQ(project->clipboardObjects.size(), 1u);
    EXPECT_FALSE(IsObjectLocked(*project->clipboardObjects.front()));
}

// The page records each operation by name, so comparing the whole list also proves that a command
// calls nothing besides its own operation.
TEST_F(FrameEditCommandsTest, TheSelectionCommandsReachTheirOperationsOnlyWithAPage)
{
    struct Case {
        int command;
        const char* operation;
    } cases[] = {{ID_QVX_EDIT_DELETE, "DeleteSelectedObjects"},
                 {ID_QVX_TOOL_DELETE, "DeleteSelectedObjects"},
                 {ID_QVX_ROTATE_RIGHT, "RotateSelection"},
                 {ID_QVX_ROTATE_LEFT, "RotateSelection"},
                 {ID_QVX_EDIT_PASTE_EFFECTS, "PasteEffects"}};
    Open(page, [](CQVXLayerManager& p) { p.AddObject(Rect(10000, 10000, 20000, 20000)); });
    page.SelectLayerObject(0, false);
    // Puts an object into the copy buffer before the paste effects command runs.
    table.Run(ID_QVX_EDIT_COPY);
    for (const Case& c : cases) {
        // Drops what the copy or the previous case recorded, so that the list holds this command's
        // calls only.
        page.calls.clear();
        table.Run(c.command);
        EXPECT_EQ(page.calls, std::vector<std::string>{c.operation}) << c.command;
    }
    // Both rotate commands reach the same operation and differ only in the angle handed over; left
    // is -90.
    table.Run(ID_QVX_ROTATE_LEFT);
    EXPECT_EQ(page.lastValue, -90);

    // The selection and the buffer stay as they were, so the inactive page alone keeps the
    // commands from their operations.
    page.active = false;
    page.calls.clear();
    for (const Case& c : cases)
        table.Run(c.command);
    EXPECT_TRUE(page.calls.empty());
}

// The selection must equal the indices 0 to 2, and the settings must have received one stored
// entry for each of the three objects.
TEST_F(FrameEditCommandsTest, SelectAllSelectsEveryObjectAndKeepsTheirAttributes)
{
    Open(page, [](CQVXLayerManager& p) {
        for (int i = 0; i < 3; ++i)
            p.AddObject(Rect(10000 * i, 0, 10000 * i + 5000, 5000));
    });
    table.Run(ID_QVX_EDIT_SELECT_ALL);
    EXPECT_EQ(page.GetSelection(), All(3));
    EXPECT_EQ(settings.m_stored.size(), 3u);
}

} // namespace
