// The active page's selection, history and display roles: the same cases on
// the frame's adapter over a real page window and on the fake the command
// groups' tests use.

#include "frame/CFrameActivePage.h"

#include "editor/CDocumentWnd.h"
#include "editor/CQVXImageWnd.h"
#include "model/CPageWhiteBase.h"
#include "editor/IQVXSelectionEdits.h"
#include "model/CQVXGroupObject.h"
#include "model/CQVX_LayerObject_Rectangle.h"

#include "support/FakeDocumentFrame.h"
#include "support/FakeFrameActivePage.h"
#include "support/FakeModelServices.h"
#include "support/FakePageViewSettings.h"
#include "support/FakeViewFrame.h"

#include <gtest/gtest.h>

namespace {

// The adapter over a page window of its own.
class CRealActivePage {
public:
    // The adapter asks for the window at each call, so it can be built while m_window is still
    // null and needs no update in Open() or Close().
    CRealActivePage() : m_page([this] { return m_window.get(); }) { services.screenPixelsPerInch = 96.0; }

    IFrameActivePage& Page() { return m_page; }
    // The page is pushed first because the window attaches to the history and shows its state.
    // That single state is why nothing can be undone right after opening.
    void Open(const CQVXLayerManager& page)
    {
        m_history.Push(page);
        m_window = std::make_unique<CDocumentWnd>(m_frame, m_viewFrame, m_viewSettings);
        m_window->resize(640, 480);
        m_window->show();
        m_window->AttachPage(&m_history, &m_guides, 0, "P0", "sRGB", false);
    }
    // Only the window goes. The adapter stays valid and its lambda returns null from then on.
    void Close() { m_window.reset(); }

    CFakeModelServices services;

private:
    CFakeDocumentFrame m_frame;
    CFakeViewFrame m_viewFrame;
    CFakePageViewSettings m_viewSettings;
    TQVXGuideLineSet m_guides;
    CQVXLayerManagerList m_history;
    // Declared after the fakes, the guide set and the history it is given by address, so it is
    // destroyed before them.
    std::unique_ptr<CDocumentWnd> m_window;
    CFrameActivePage m_page;
};

// Offers the same Page(), Open() and Close() as CRealActivePage. The typed tests rely on these
// names only, with no common base class.
class CFrameActivePageFakeSubject {
public:
    IFrameActivePage& Page() { return m_page; }
    void Open(const CQVXLayerManager& page) { m_page.Open(page); }
    void Close() { m_page.active = false; }

private:
    CFakeFrameActivePage m_page;
};

// Builds one page for both subjects. A subject must be default constructible, and the page stays
// closed until the test calls Open(), so a test can still change content first.
template <class Subject>
class FrameActivePageContractTest : public ::testing::Test {
protected:
    FrameActivePageContractTest()
    {
        base.dpi = 254;
        base.pageWidth = 100000;
        base.pageHeight = 80000;
        content.SetPageSpec(&base);
        content.internalSize.width = base.pageWidth;
        content.internalSize.height = base.pageHeight;
        content.SetPageSize(base.pageWidth, base.pageHeight);
        // Three squares with sides of 10000 at indices 0, 1 and 2. Only the first is locked, which
        // the selection cases depend on.
        for (double left : {10000.0, 30000.0, 50000.0}) {
            auto shape = std::make_unique<CQVX_LayerObject_Rectangle>();
            shape->rect = CKD_RectW(left, 10000, left + 10000, 20000);
            shape->locked = left == 10000.0 ? 1 : 0;
            content.AddObject(std::move(shape));
        }
    }

    // The order of the indices does not matter: Of({2, 0}) equals Of({0, 2}).
    static CKD_LayerSelection Of(std::initializer_list<int> indices)
    {
        CKD_LayerSelection selection;
        for (int i : indices)
            selection.Set(i);
        return selection;
    }

    // Declared before content, which is given its address, so it outlives content.
    CPageWhiteBase base;
    CQVXLayerManager content;
    Subject subject;
};

using FrameActivePageSubjects = ::testing::Types<CRealActivePage, CFrameActivePageFakeSubject>;
// Each typed test runs once for the adapter and once for the fake, so a fake that drifts from the
// real behaviour fails here.
TYPED_TEST_SUITE(FrameActivePageContractTest, FrameActivePageSubjects);

} // namespace

TYPED_TEST(FrameActivePageContractTest, EveryRoleIsNullWithoutAPage)
{
    // One reference serves before, during and after the open page. The role pointers are
    // different: they have to be fetched again after Open() or Close().
    IFrameActivePage& page = this->subject.Page();
    auto none = [&] {
        return !page.GetPageSelection() && !page.GetPageHistory() && !page.GetPageDisplay() &&
               !page.GetAlignOperations() && !page.GetArrangeOperations() && !page.GetFieldOperations() &&
               !page.GetSelectionEdits();
    };
    EXPECT_TRUE(none());
    this->subject.Open(this->content);
    EXPECT_TRUE(page.GetPageSelection() && page.GetPageHistory() && page.GetPageDisplay() &&
                page.GetAlignOperations() && page.GetArrangeOperations() && page.GetFieldOperations() &&
                page.GetSelectionEdits());
    this->subject.Close();
    EXPECT_TRUE(none());
}

TYPED_TEST(FrameActivePageContractTest, SelectionNamesItsObjectsAndTheCurrentOne)
{
    this->subject.Open(this->content);
    IFramePageSelection& selection = *this->subject.Page().GetPageSelection();
    EXPECT_EQ(selection.GetWorkingPage()->GetObjectCount(), 3);
    EXPECT_EQ(selection.GetCurrentObjectIndex(), -1);

    // The current object is the lowest selected index, or -1 for none. One unlocked object is
    // enough for HasUnlockedSelection(): the set {0, 2} has the locked 0 as its current object and
    // still counts as unlocked.
    struct Case {
        const char* name;
        std::function<void()> select;
        CKD_LayerSelection expected;
        int current;
        bool unlocked;
    } cases[] = {
        {"one", [&] { selection.SelectLayerObject(1, false); }, this->Of({1}), 1, true},
        {"only the locked one", [&] { selection.SelectLayerObject(0, false); }, this->Of({0}), 0, false},
        {"a set", [&] { selection.SetSelectionSet(this->Of({2, 0})); }, this->Of({0, 2}), 0, true},
        {"none", [&] { selection.SelectLayerObject(-1, false); }, CKD_LayerSelection(), -1, false},
    };
    for (const Case& c : cases) {
        c.select();
        EXPECT_EQ(selection.GetSelection(), c.expected) << c.name;
        EXPECT_EQ(selection.GetCurrentObjectIndex(), c.current) << c.name;
        EXPECT_EQ(selection.HasUnlockedSelection(), c.unlocked) << c.name;
        std::vector<TQVXLayerObjWithIndex> list;
        selection.GetSelectedObjectList(list);
        // The list has one entry per selected index, and each entry's pointer must be the working
        // page's own object at that index.
        ASSERT_EQ(int(list.size()), c.expected.Count()) << c.name;
        for (const TQVXLayerObjWithIndex& o : list)
            EXPECT_EQ(o.object, selection.GetWorkingPage()->GetObjectAt(o.index)) << c.name;
    }
}

TYPED_TEST(FrameActivePageContractTest, UndoAndRedoStepThroughCommitsKeepingTheSelectionWhileTheCountStays)
{
    this->subject.Open(this->content);
    IFrameActivePage& page = this->subject.Page();
    IFramePageHistory& history = *page.GetPageHistory();
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.CanRedo());
    // With only the opening state, undo must be harmless and leave all three objects.
    history.Undo();
    EXPECT_EQ(page.GetPageSelection()->GetWorkingPage()->GetObjectCount(), 3) << "nothing to undo";

    // Moves the left edge from 30000 to 31000. The selection is made after the commit, so the undo
    // below has to carry it over to the earlier state.
    page.GetPageSelection()->GetWorkingPage()->GetObjectAt(1)->rect.Offset(1000, 0);
    history.CommitChange(false);
    EXPECT_TRUE(history.CanUndo());
    page.GetPageSelection()->SetSelectionSet(this->Of({1, 2}));
    history.Undo();
    IFramePageSelection& selection = *page.GetPageSelection();
    EXPECT_DOUBLE_EQ(selection.GetWorkingPage()->GetObjectAt(1)->rect.left, 30000);
    EXPECT_EQ(selection.GetSelection(), this->Of({1, 2}));
    EXPECT_TRUE(history.CanRedo());
    history.Redo();
    EXPECT_DOUBLE_EQ(selection.GetWorkingPage()->GetObjectAt(1)->rect.left, 31000);

    // The fourth object gets index 3. After the undo only 0 to 2 exist, so a selection kept by
    // index would point past the end.
    selection.GetWorkingPage()->AddObject(std::make_unique<CQVX_LayerObject_Rectangle>());
    history.CommitChange(false);
    selection.SelectLayerObject(3, false);
    history.Undo();
    EXPECT_EQ(selection.GetWorkingPage()->GetObjectCount(), 3);
    EXPECT_FALSE(selection.GetSelection().Any()) << "the count changed";
}

TYPED_TEST(FrameActivePageContractTest, ZoomIsSetAndFittingIsNegative)
{
    this->subject.Open(this->content);
    IFramePageDisplay& display = *this->subject.Page().GetPageDisplay();
    display.SetZoom(0.5);
    EXPECT_DOUBLE_EQ(display.GetZoom(), 0.5);
    EXPECT_FALSE(display.IsFitToWindow());
    // A negative zoom is not a scale but the request to fit the page to the window.
    display.SetZoom(-1.0);
    EXPECT_TRUE(display.IsFitToWindow());
}

TYPED_TEST(FrameActivePageContractTest, APastedObjectLandsAtItsPointAndItsIndexIsTakenOnce)
{
    this->subject.Open(this->content);
    IFrameActivePage& page = this->subject.Page();
    IQVXSelectionEdits& edits = *page.GetSelectionEdits();
    auto shape = std::make_unique<CQVX_LayerObject_Rectangle>();
    shape->rect = CKD_RectW(0, 0, 5000, 4000);
    ASSERT_TRUE(edits.MovePastedObjectTo(std::move(shape), CKD_PointW(20000, 30000)));
    // Three objects were there already, so the pasted one is at index 3.
    const CKD_LayerObjBase* pasted = page.GetPageSelection()->GetWorkingPage()->GetObjectAt(3);
    ASSERT_NE(pasted, nullptr);
    // The given point becomes the top left corner and the size is kept: 20000 + 5000 = 25000 and
    // 30000 + 4000 = 34000.
    EXPECT_EQ(pasted->rect, CKD_RectW(20000, 30000, 25000, 34000));
    EXPECT_EQ(edits.TakePastedIndices(), std::vector<int>{3});
    // The first call empties the list, so a second caller cannot handle the same paste again.
    EXPECT_TRUE(edits.TakePastedIndices().empty());
}

TYPED_TEST(FrameActivePageContractTest, AGroupBeyondThePageLimitIsRefusedWhole)
{
    // Fills the page from 3 objects to 250. Six more would make 256, and the refusal must leave
    // exactly 250, with no member added on its own.
    for (int i = this->content.GetObjectCount(); i < 250; ++i)
        this->content.AddObject(std::make_unique<CQVX_LayerObject_Rectangle>());
    this->subject.Open(this->content);
    IFrameActivePage& page = this->subject.Page();
    auto group = std::make_unique<CQVXGroupObject>();
    for (int i = 0; i < 6; ++i) {
        auto member = std::make_unique<CQVX_LayerObject_Rectangle>();
        member->rect = CKD_RectW(1000 * i, 0, 1000 * i + 500, 500);
        // The members list holds raw pointers, so release() hands each member over to the group.
        group->members.push_back(member.release());
    }
    // Encloses all members: the last starts at 5000 and is 500 wide, which gives 5500.
    group->rect = CKD_RectW(0, 0, 5500, 500);
    EXPECT_FALSE(page.GetSelectionEdits()->AddPastedGroup(std::move(group), CKD_PointW(0, 0)));
    EXPECT_EQ(page.GetPageSelection()->GetWorkingPage()->GetObjectCount(), 250);
    // A refused paste must not leave indices behind that name objects the page never got.
    EXPECT_TRUE(page.GetSelectionEdits()->TakePastedIndices().empty());
}
