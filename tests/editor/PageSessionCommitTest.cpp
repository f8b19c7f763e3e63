// The page session's commit and reload cycle, without a widget: states
// pushed, the working copy replaced and shown on the canvas, the page's
// working copy on disk stored first and the notices to the frame in order,
// held reloads coming to one.

#include "PageSessionFixture.h"

#include "model/LengthUnits.h"

#include <functional>

namespace {

using Call = CFakeViewFrame::Call;

// One expected entry of the frame's log. The log is compared entry by entry, so a row's notices
// must stand in the order they are sent.
struct Notice {
    Call call;
    // What it holds depends on the call: the page index for WorkCopy, the view-change kind for
    // Post and Send, and -1 for ImageCounts and PageReloaded.
    int kind;
};

// One row of a table: the session call to run, how many states it must push on the history, and
// the full list of notices. An extra notice fails the row just as a missing one does.
struct CommitCase {
    const char* name;
    std::function<void(CQVXPageSession&)> run;
    int statesAdded;
    std::vector<Notice> notices;
};

}  // namespace

TEST_F(PageSessionTest, CommitPathsPushStatesReplaceTheCopyAndNotifyInOrder)
{
    // Every state the history takes reaches the page's working copy first.
    const Notice stored{Call::WorkCopy, kPageIndex};
    // The rows differ in three ways: states pushed, whether kind 4 is posted or sent, and what
    // follows it. "New objects with commit" pushes two states, yet the working copy is stored
    // once. SendReload(false) stops after its Send, while SendReload(true) also gives the image
    // counts and the page-reloaded notice. The quiet paths leave just the stored copy.
    const std::vector<CommitCase> cases = {
        {"new objects", [](CQVXPageSession& s) { s.CommitNewObjects(false, true); }, 1,
         {stored, {Call::Post, 4}, {Call::ImageCounts, -1}, {Call::PageReloaded, -1}}},
        {"new objects with commit, no notice", [](CQVXPageSession& s) { s.CommitNewObjects(true, false); }, 2,
         {stored, {Call::ImageCounts, -1}, {Call::PageReloaded, -1}}},
        {"content change", [](CQVXPageSession& s) { s.CommitContentChange(); }, 1,
         {stored, {Call::Post, 4}, {Call::ImageCounts, -1}, {Call::PageReloaded, -1}, {Call::Post, 2}}},
        {"change", [](CQVXPageSession& s) { s.CommitChange(false); }, 1,
         {stored, {Call::Post, 4}, {Call::ImageCounts, -1}, {Call::PageReloaded, -1}, {Call::Post, 3}}},
        {"change, reload sent", [](CQVXPageSession& s) { s.CommitChange(true); }, 1,
         {stored, {Call::Send, 4}, {Call::ImageCounts, -1}, {Call::PageReloaded, -1}, {Call::Post, 3}}},
        {"reload and notify", [](CQVXPageSession& s) { s.ReloadAndNotify(); }, 0,
         {stored, {Call::Post, 4}, {Call::ImageCounts, -1}, {Call::PageReloaded, -1}, {Call::Post, 3}}},
        {"commit", [](CQVXPageSession& s) { s.Commit(); }, 1,
         {stored, {Call::Post, 4}, {Call::ImageCounts, -1}, {Call::PageReloaded, -1}}},
        {"quiet commit", [](CQVXPageSession& s) { s.CommitQuietly(); }, 1, {stored}},
        {"undo reload", [](CQVXPageSession& s) { s.Reload(); }, 0,
         {stored, {Call::Post, 4}, {Call::ImageCounts, -1}, {Call::PageReloaded, -1}}},
        {"reload sent, page windows told", [](CQVXPageSession& s) { s.SendReload(true); }, 0,
         {stored, {Call::Send, 4}, {Call::ImageCounts, -1}, {Call::PageReloaded, -1}}},
        {"reload sent", [](CQVXPageSession& s) { s.SendReload(false); }, 0, {stored, {Call::Send, 4}}},
        {"quiet reload", [](CQVXPageSession& s) { s.ReloadQuietly(); }, 0, {stored}},
    };
    // Each pass starts from an empty history and a new session, so state counts and selection
    // don't carry over from the row before.
    for (const CommitCase& c : cases) {
        SCOPED_TRACE(c.name);
        history.RemoveAll();
        auto page = NewPage();
        page->AddObject(Shape(Px(10, 10, 50, 50)));
        Open(*page);
        // An edit of the working copy: a new object, selected.
        const int added = Working()->AddObject(Shape(Px(100, 100, 150, 150)));
        session->SelectLayerObject(added, false);
        // Selecting sends a notice of its own, which would otherwise stand ahead of the expected
        // ones and break the size check.
        frame.log.clear();
        // Kept for comparing addresses. The run replaces the working copy, so anything read
        // afterwards has to go through Working() again.
        const CQVXLayerManager* before = Working();
        const int states = history.GetStateCount();

        c.run(*session);

        EXPECT_EQ(history.GetStateCount(), states + c.statesAdded);
        // Holds for the quiet rows and the plain reloads too: a path that adds no state still
        // swaps the copy, and the canvas must be shown the new one.
        EXPECT_NE(Working(), before);
        EXPECT_EQ(canvas.shownPage, Working());
        // An assertion that stops the test, because the loop below indexes the log by the expected
        // count and would run past the end of a shorter one.
        ASSERT_EQ(frame.log.size(), c.notices.size());
        for (std::size_t i = 0; i < c.notices.size(); ++i) {
            EXPECT_EQ(frame.log[i].call, c.notices[i].call) << i;
            EXPECT_EQ(frame.log[i].kind, c.notices[i].kind) << i;
            if (frame.log[i].info) {
                // Records after a reload name the page alone.
                EXPECT_EQ(frame.log[i].info->pageIndex, kPageIndex);
                EXPECT_TRUE(frame.log[i].info->objects.empty());
            }
        }
        // Every committed path leaves the edit in the history.
        if (c.statesAdded > 0) {
            // The page was pushed with one object and the edit added a second, so two objects in
            // the current state show that the edit got there.
            EXPECT_EQ(history.GetCurrent(false)->GetObjectCount(), 2);
        }
        // The session goes before the next pass empties the history it is attached to.
        session.reset();
    }
}

TEST_F(PageSessionTest, HeldReloadsComeToOneThatDoesWhatEitherDoes)
{
    // Quiet only if both are; everything else if either does it.
    const Notice stored{Call::WorkCopy, kPageIndex};
    // The merged row takes the states from one call and the notices from the other. A quiet commit
    // followed by Reload adds 1 state and gives Reload's four notices, with the copy stored once,
    // not twice.
    const std::vector<CommitCase> cases = {
        {"two quiet reloads", [](CQVXPageSession& s) { s.ReloadQuietly(); s.ReloadQuietly(); }, 0,
         {stored}},
        {"quiet commit, then a reload", [](CQVXPageSession& s) { s.CommitQuietly(); s.Reload(); },
         1, {stored, {Call::Post, 4}, {Call::ImageCounts, -1}, {Call::PageReloaded, -1}}},
        {"sent reload, then a quiet commit",
         [](CQVXPageSession& s) { s.SendReload(false); s.CommitQuietly(); }, 1, {stored, {Call::Send, 4}}},
        {"quiet reload, then a posted one", [](CQVXPageSession& s) { s.ReloadQuietly(); s.Reload(); },
         0, {stored, {Call::Post, 4}, {Call::ImageCounts, -1}, {Call::PageReloaded, -1}}},
    };
    for (const CommitCase& c : cases) {
        SCOPED_TRACE(c.name);
        history.RemoveAll();
        auto page = NewPage();
        page->AddObject(Shape(Px(10, 10, 50, 50)));
        Open(*page);
        Working()->AddObject(Shape(Px(100, 100, 150, 150)));
        const CQVXLayerManager* before = Working();
        const int states = history.GetStateCount();

        session->HoldReloads(true);
        c.run(*session);
        // While held, the commit's push waits along with the reload: neither the copy nor the
        // state count moves.
        EXPECT_EQ(Working(), before);
        EXPECT_EQ(history.GetStateCount(), states);
        session->HoldReloads(false);
        session->RunDeferredReload();
        // The second run must find nothing left to do. If the request survived the first one, the
        // log would be longer than the row allows.
        session->RunDeferredReload();

        EXPECT_NE(Working(), before);
        EXPECT_EQ(history.GetStateCount(), states + c.statesAdded);
        ASSERT_EQ(frame.log.size(), c.notices.size());
        for (std::size_t i = 0; i < c.notices.size(); ++i) {
            EXPECT_EQ(frame.log[i].call, c.notices[i].call) << i;
            EXPECT_EQ(frame.log[i].kind, c.notices[i].kind) << i;
        }
        session.reset();
    }
}

TEST_F(PageSessionTest, NewObjectsCommitDropsSelectionBitsWithoutObjects)
{
    auto page = NewPage();
    page->AddObject(Shape(Px(10, 10, 50, 50)));
    Open(*page);
    CKD_LayerSelection selection;
    selection.Set(0);
    // The page has one object, so bit 0 names it and bit 7 names nothing.
    selection.Set(7);
    session->SetSelectionSet(selection);

    session->CommitNewObjects(false, false);

    EXPECT_TRUE(session->IsObjectSelected(0));
    EXPECT_FALSE(session->IsObjectSelected(7));
    // The selected object was added again as a copy on top.
    EXPECT_EQ(Working()->GetObjectCount(), 2);
}

TEST_F(PageSessionTest, ReloadBringsAStateInPixelsBackToTheInternalUnit)
{
    auto page = NewPage();
    auto line = Line(1000, 1000, 20000, 1000);
    // 300 units are 0.3 mm on this page, or about 1.1 pixels at 96 per inch, so the width can't
    // stay 300 once it is converted.
    line->widthLength = 300;
    page->AddObject(std::move(line));
    page->SetUnit(QVXUNIT_PIXEL, -1);
    ASSERT_EQ(page->GetUnit(), QVXUNIT_PIXEL);
    auto* stored = dynamic_cast<CQVX_LayerObject_Line*>(page->GetObjectAt(0));
    // Without this check, the final width of 300 could also come from a line that was never
    // converted.
    ASSERT_NE(stored->width, 300);

    Open(*page);

    // Binding and every reload give the internal unit.
    EXPECT_EQ(Working()->GetUnit(), QVXUNIT_INTERNAL);
    // Puts the edited copy back into pixels, so that Commit starts from a page in the wrong unit
    // and the reload has to convert it.
    Working()->SetUnit(QVXUNIT_PIXEL, -1);
    session->Commit();
    CQVXLayerManager* copy = Working();
    EXPECT_EQ(copy->GetUnit(), QVXUNIT_INTERNAL);
    EXPECT_DOUBLE_EQ(copy->GetPageWidth(), base.pageWidth);
    EXPECT_EQ(dynamic_cast<CQVX_LayerObject_Line*>(copy->GetObjectAt(0))->width, 300);
}

TEST_F(PageSessionTest, EmptyOrMissingHistoryIsRefusedAndAnEmptyHistoryKeepsTheCopy)
{
    // Shares the fixture's frame and canvas, so a notice sent by this session would show in the
    // same logs.
    CQVXPageSession unbound(TQVXPageSessionRoles{frame, settings, canvas, canvas, canvas});
    CQVXLayerManagerList empty;
    EXPECT_FALSE(unbound.AttachPage(nullptr, &guides, 1, true));
    EXPECT_FALSE(unbound.AttachPage(&empty, &guides, 1, true));
    EXPECT_EQ(unbound.Page(), nullptr);
    EXPECT_EQ(unbound.GetPageIndex(), -1);
    // Unbound: commits and selection do nothing and tell nobody.
    unbound.CommitChange(false);
    unbound.SelectLayerObject(0, false);
    EXPECT_TRUE(frame.log.empty());
    // This has to come before Open, which shows a page on the same canvas.
    EXPECT_EQ(canvas.shownPage, nullptr);

    auto page = NewPage();
    page->AddObject(Shape(Px(10, 10, 50, 50)));
    Open(*page);
    const CQVXLayerManager* copy = Working();
    // With no state to copy from, Reload must leave the working copy in place and send nothing,
    // not even the stored-copy notice.
    history.RemoveAll();
    session->Reload();
    EXPECT_EQ(Working(), copy);
    EXPECT_TRUE(frame.log.empty());
}

