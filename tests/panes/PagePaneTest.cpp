// The page pane and its list over the four-page A4 book of the project
// fixture (cover, spread, inner, inner; only the cover is sync-enabled).

#include "panes/CPagePane.h"
#include "ui/ProgramCommands.h"
#include "panes/CQVXPageDelThumbnailWnd.h"
#include "panes/CQVXPageThumbnailWnd.h"
#include "panes/OwnerPageAddress.h"

#include "foundation/ThumbDragPayload.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/CQVX_LayerObject_Rectangle.h"
#include "model/LengthUnits.h"
#include "platform/AppMessageNumbers.h"
#include "panes/CDockablePainToolBar.h"
#include "ui/CQVXMenu.h"
#include "ui/CQVXToolBarButtonBase.h"

#include "support/FakePagePaneFrame.h"
#include "support/ProjectFixture.h"
#include "support/TestWait.h"

#include <QMainWindow>

#include <gtest/gtest.h>

namespace {

// The list with a page drag of its own under way.
class CDraggingPageList : public CQVXPageThumbnailWnd {
public:
    // Turns the list's own drag flag on or off directly, so that DropOrder can be asked about a
    // drag without mouse events.
    void SetDragging(bool dragging) { m_dragging = dragging; }
    void SetFocusItem(int index) { m_focusIndex = index; }
};

// Walks the menu depth first and flattens it. A popup's own number comes just before the numbers
// of its items, so a test can look for a popup such as kJpegPopup as well as for a command inside
// it.
std::vector<UINT> Commands(const QMenu* menu)
{
    std::vector<UINT> out;
    for (const QAction* action : menu->actions()) {
        if (action->isSeparator())
            continue;
        if (QMenu* sub = action->menu()) {
            out.push_back(action->data().toUInt());
            const std::vector<UINT> inner = Commands(sub);
            out.insert(out.end(), inner.begin(), inner.end());
        } else {
            out.push_back(action->data().toUInt());
        }
    }
    return out;
}

// A popup counts as enabled only if something inside it is; the flag of the popup's own action is
// not asked. A menu with nothing but separators gives false.
bool AnyEnabled(const QMenu* menu)
{
    for (const QAction* action : menu->actions()) {
        if (action->isSeparator())
            continue;
        if (action->menu() ? AnyEnabled(action->menu()) : action->isEnabled())
            return true;
    }
    return false;
}

bool Has(const std::vector<UINT>& list, UINT value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

} // namespace

class PagePaneTest : public CProjectTest {
protected:
    // The base SetUp has to come first because it makes the project that the frame and the pane
    // point to. SetFrame precedes SetPages, so the pane knows its frame when the pages arrive. A
    // failed ASSERT here makes gtest skip the test body, so the tests can rely on a list of four
    // pages.
    void SetUp() override
    {
        CProjectTest::SetUp();
        frame.project = project.get();
        pane = new CPagePane(1200, 5, QStringLiteral("Pages"), 100, nullptr, &main);
        main.addDockWidget(Qt::LeftDockWidgetArea, pane);
        // One fake plays the three roles the pane talks to, so what the pane asks of them ends up
        // in the same object.
        pane->SetFrame(&frame, &frame, &frame);
        ASSERT_EQ(pane->SetPages(project.get()), 4);
    }

    // Drops the old selection and then adds the pages one by one; the last argument of SelectItem
    // keeps those already selected. With an empty list the result is no selection at all.
    void Select(std::initializer_list<int> pages)
    {
        CQVXPageThumbnailWnd* list = pane->GetPageList();
        list->DeselectAll(false);
        for (int page : pages)
            list->SelectItem(page, false, true);
    }

    // Puts two objects on the page: a box with description set to 1, which clearing must leave,
    // and a plain rectangle, which clearing must remove. A page prepared this way goes from two
    // objects to one when it is cleared.
    void AddObjects(int page)
    {
        ChangePage(page, [](CQVXLayerManager& state) {
            auto fixed = std::make_unique<CQVX_LayerObject_Box>();
            fixed->description = 1;
            fixed->rect = CKD_RectW(0, 0, 100, 100);
            state.AddObject(std::move(fixed));
            auto own = std::make_unique<CQVX_LayerObject_Rectangle>();
            own->rect = CKD_RectW(0, 0, 1000, 1000);
            state.AddObject(std::move(own));
        });
    }

    QMainWindow main;
    CFakePagePaneFrame frame;
    CPagePane* pane = nullptr;
};

TEST_F(PagePaneTest, OpenAsksForThePageDataBeforeTheWindowsAlsoWithoutSelection)
{
    // The second round has no page selected. The pane still sends both requests then, with an
    // empty page list, so a receiver has to cope with zero pages.
    for (const std::vector<DWORD>& pages : {std::vector<DWORD>{1, 3}, std::vector<DWORD>{}}) {
        // The frame collects requests across rounds; without this the second round would count
        // four instead of two.
        frame.requests.clear();
        Select({});
        for (DWORD page : pages)
            pane->GetPageList()->SelectItem(int(page), false, true);
        pane->OnOpenPages();
        ASSERT_EQ(frame.requests.size(), 2u);
        // The position in the list is the order of sending: the page data must be asked for before
        // the windows that show it.
        EXPECT_EQ(frame.requests[0].message, WM_QVX_LOADPAGEDATA);
        EXPECT_EQ(frame.requests[0].pages, pages);
        EXPECT_EQ(frame.requests[1].message, WM_QVX_PAGEWINDOWS);
        // The window message carries its action in wParam: 0 here for opening, 1 in the close test
        // and 2 after a reorder.
        EXPECT_EQ(frame.requests[1].wParam, 0u);
        EXPECT_EQ(frame.requests[1].pages, pages);
    }
}

TEST_F(PagePaneTest, CloseAsksTheFrameToCloseEvenWhenTheWorkCopyCannotBeWritten)
{
    // Only page 2 has a window, yet the request below names both selected pages: the pane passes
    // on its selection without sorting out the pages that have no window.
    frame.windows = {2};
    frame.windowActive = true;
    Select({2, 3});
    pane->OnCommand(ID_QVX_PAGEPANE_CLOSE);
    ASSERT_EQ(frame.requests.size(), 1u);
    EXPECT_EQ(frame.requests[0].message, WM_QVX_PAGEWINDOWS);
    EXPECT_EQ(frame.requests[0].wParam, 1u);
    EXPECT_EQ(frame.requests[0].pages, (std::vector<DWORD>{2, 3}));
}

TEST_F(PagePaneTest, EnableRulesFollowTheSelectionAndTheBook)
{
    // These cases rely on the untouched book: page 3 has nothing to clear and page 2 no object for
    // the box output. They therefore run before the changes further down, and a new case that
    // alters the book belongs after the loop.
    struct SCase {
        std::vector<int> selected;
        UINT command;
        bool enabled;
    } cases[] = {
        {{1}, ID_QVX_PAGEPANE_COPY_PAGE, true},   // the spread page
        {{2}, ID_QVX_PAGEPANE_COPY_PAGE, false},  // an inner page
        {{1, 2}, ID_QVX_PAGEPANE_COPY_PAGE, false},
        {{}, ID_QVX_PAGEPANE_OPEN, false},
        {{0}, ID_QVX_PAGEPANE_OPEN, true},
        {{0}, ID_QVX_PAGEPANE_CLOSE, false},     // no page window is active
        {{0}, ID_QVX_PAGEPANE_PASTE_GUIDES, false}, // nothing copied
        {{3}, ID_QVX_PAGEPANE_CLEAR, false},     // a fresh page
        {{2}, ID_QVX_PAGEPANE_OUTPUT_BOX, false},
        {{0}, ID_QVX_PAGEPANE_SYNC_PAGES, false}, // connect-server off
    };
    for (const SCase& c : cases) {
        Select({});
        for (int page : c.selected)
            pane->GetPageList()->SelectItem(page, false, true);
        EXPECT_EQ(pane->IsCommandEnabled(c.command), c.enabled) << c.command;
    }
    // Something to clear: an object, a guide line, a moved origin, a coloured fill.
    AddObjects(2);
    // The loop leaves page 0 selected, so the page that just got its objects has to be selected
    // before the commands are asked again.
    Select({2});
    EXPECT_TRUE(pane->IsCommandEnabled(ID_QVX_PAGEPANE_CLEAR));
    EXPECT_TRUE(pane->IsCommandEnabled(ID_QVX_PAGEPANE_OUTPUT_BOX));
    // From here each kind of content is put on page 3 by itself and taken back before the next, so
    // that a true answer can come from that one kind only.
    project->guideLineSets[3]->lines.push_back({0, 500});
    EXPECT_TRUE(CPagePane::PageHasSomethingToClear(*project, 3));
    project->guideLineSets[3]->lines.clear();
    // A shift of a single unit is enough: the origin is compared exactly, with no tolerance.
    project->guideLineSets[3]->originX += 1;
    EXPECT_TRUE(CPagePane::PageHasSomethingToClear(*project, 3));
    project->guideLineSets[3]->originX -= 1;
    // Makes sure the page is back to nothing to clear; otherwise the fill checks below would prove
    // nothing.
    ASSERT_FALSE(CPagePane::PageHasSomethingToClear(*project, 3));
    // A fill list that holds only white (0xFFFFFF) counts as empty. In the next step one other
    // colour beside the white is enough to make the page clearable.
    ChangePage(3, [](CQVXLayerManager& state) { state.fillAreas.colors = {0xFFFFFF}; });
    EXPECT_FALSE(CPagePane::PageHasSomethingToClear(*project, 3)) << "a white fill";
    ChangePage(3, [](CQVXLayerManager& state) { state.fillAreas.colors = {0xFFFFFF, 0x0000FF}; });
    EXPECT_TRUE(CPagePane::PageHasSomethingToClear(*project, 3)) << "a coloured fill";
    // The colours are emptied in the same change, so that only the board path is left to make the
    // answer true.
    ChangePage(3, [](CQVXLayerManager& state) {
        state.fillAreas.colors.clear();
        state.board.path = QStringLiteral("board.png");
    });
    EXPECT_TRUE(CPagePane::PageHasSomethingToClear(*project, 3)) << "a background";

    // Pasting a page needs a copied page and a spread page among the selected.
    Select({1});
    EXPECT_FALSE(pane->IsCommandEnabled(ID_QVX_PAGEPANE_PASTE_PAGE));
    // The copy is made on the project and not through the pane, and the pane's rule still follows
    // it: the copied page is looked up in the project.
    ASSERT_TRUE(project->CopyPage(1));
    EXPECT_TRUE(pane->IsCommandEnabled(ID_QVX_PAGEPANE_PASTE_PAGE));
    Select({2, 3});
    EXPECT_FALSE(pane->IsCommandEnabled(ID_QVX_PAGEPANE_PASTE_PAGE));
    // Pasting is more lenient than copying: with pages 1 and 2 selected the copy command was off
    // in the table above, while pasting is on because one spread page is among them.
    Select({1, 2});
    EXPECT_TRUE(pane->IsCommandEnabled(ID_QVX_PAGEPANE_PASTE_PAGE));

    // Pages 1 and 2 are still selected, so it is the missing project alone that turns the open
    // command off.
    frame.project = nullptr;
    EXPECT_FALSE(pane->IsCommandEnabled(ID_QVX_PAGEPANE_OPEN));
}

TEST_F(PagePaneTest, MenusDropTheJpegItemsWhenSwitchedOffAndANotLoadedPageDisablesAll)
{
    for (int popup : {0, 1}) {
        frame.jpegExport = true;
        frame.jpegReplace = true;
        // The switches are read while the menu is built, so a change of jpegExport or jpegReplace
        // shows up in the next menu and this one has to be built again below.
        std::vector<UINT> all = Commands(pane->BuildPageMenu(popup, false));
        EXPECT_TRUE(Has(all, ID_QVX_OUTPUT_JPEG_HIGH));
        EXPECT_TRUE(Has(all, ID_QVX_PAGEPANE_REPLACE_JPEG));
        // The two popups differ here: the sync command is in popup 0 and not in popup 1.
        EXPECT_EQ(Has(all, ID_QVX_PAGEPANE_SYNC_PAGES), popup == 0);
        frame.jpegExport = false;
        frame.jpegReplace = false;
        all = Commands(pane->BuildPageMenu(popup, false));
        // The popup's own number must be gone too, not only its items, or an empty submenu would
        // stay behind.
        EXPECT_FALSE(Has(all, CPagePane::kJpegPopup));
        EXPECT_FALSE(Has(all, ID_QVX_OUTPUT_JPEG_HIGH));
        EXPECT_FALSE(Has(all, ID_QVX_PAGEPANE_REPLACE_JPEG));
        EXPECT_TRUE(Has(all, ID_QVX_PAGEPANE_OUTPUT_PAGE_DATA));
        EXPECT_TRUE(Has(all, ID_QVX_PAGEPANE_REPLACE_PAGE_DATA));
    }
    // With the cover selected the normal menu has something enabled, so the second answer can only
    // come from the flag passed as true, which switches off the items in the submenus as well.
    Select({0});
    EXPECT_TRUE(AnyEnabled(pane->BuildPageMenu(0, false)));
    EXPECT_FALSE(AnyEnabled(pane->BuildPageMenu(0, true)));
}

TEST_F(PagePaneTest, GuideLinesKeepTheirPixelPositionsOnAPageOfAnotherResolution)
{
    // The cover at 350 dpi, the inner pages at 300.
    project->bookSpec.GetPageWhiteBase(0)->dpi = 350;
    // A line at 100000 internal units on 350 dpi covers as many pixels as one at about 100000 *
    // 350 / 300 = 116667 units on 300 dpi. That is roughly where the pasted line should land.
    project->guideLineSets[0]->lines = {{0, 100000}};
    Select({0});
    pane->OnCopyGuideLines();
    ASSERT_EQ(pane->GetGuideClipboard().lines.size(), 1u);
    // The clipboard holds pixels, not internal units. Copying converts with the resolution of the
    // source page and pasting converts back with that of the target page, so neither step needs to
    // know the other page.
    const int pixels = pane->GetGuideClipboard().lines[0].position;
    Select({2});
    ASSERT_TRUE(pane->IsCommandEnabled(ID_QVX_PAGEPANE_PASTE_GUIDES));
    pane->OnPasteGuideLines();
    ASSERT_EQ(project->guideLineSets[2]->lines.size(), 1u);
    const int pasted = project->guideLineSets[2]->lines[0].position;
    EXPECT_EQ(pixels, int(ConvertFromInternalLength(3, 100000, 350)));
    // The same pixel distance on the 300-dpi page, up to the truncation.
    const int back = int(ConvertFromInternalLength(3, ConvertToInternalLength(1, pasted, 300), 300));
    // The tolerance is an integer division, one pixel per thousand. Below 1000 pixels it is zero
    // and the two values would have to match exactly.
    EXPECT_NEAR(back, pixels, pixels / 1000);
    EXPECT_GT(pasted, 100000); // the same pixels span more paper at 300 dpi
}

TEST_F(PagePaneTest, ClearingAsksFirstAndKeepsTemplateFixedObjectsWithOrWithoutAWindow)
{
    AddObjects(2);
    AddObjects(3);
    project->guideLineSets[2]->lines.push_back({1, 700});
    Select({2, 3});
    // After a cancelled question neither the objects nor the guide lines may have changed, so the
    // question has to come before the first change to the project.
    frame.answer = IDCANCEL;
    pane->OnClearPages();
    EXPECT_EQ(project->GetCurrentState(2)->GetObjectCountEx(true), 2);
    EXPECT_EQ(project->guideLineSets[2]->lines.size(), 1u);

    frame.answer = IDOK;
    // Now the two selected pages take different ways: page 2 has a window and is cleared through
    // the frame, page 3 has none and is cleared in the project.
    frame.windows = {2};
    pane->OnClearPages();
    EXPECT_EQ(frame.clearedInWindow, std::vector<int>{2});
    // The guide lines are emptied in the project even for the page whose objects are cleared
    // through its window.
    EXPECT_TRUE(project->guideLineSets[2]->lines.empty());
    // Without a window: the fixed box stays and the history holds that state only.
    EXPECT_EQ(project->GetCurrentState(3)->GetObjectCountEx(true), 1);
    // With one state left in the history there is no step back to the objects that were removed.
    EXPECT_EQ(project->GetPageHistory(3)->GetStateCount(), 1);
}

TEST_F(PagePaneTest, DropsAreTakenOnlyFromTheListsOwnDragWithValidIndices)
{
    // The pane's own list has no way to set the drag flag, so the test makes a separate list of
    // the derived class. It has no parent and is deleted at the end of the test.
    auto* list = new CDraggingPageList();
    list->InitializeList();
    list->resize(900, 300);
    list->show();
    list->SetPages(project.get());
    std::vector<std::vector<int>> tested;
    // Takes the place of the pane's reorder check: it accepts whatever order it is given, so a
    // refusal seen below comes from the list itself.
    list->m_reorder = [&](const std::vector<int>& order, bool) {
        tested.push_back(order);
        return true;
    };
    // The middle of a cell in list coordinates. The tests move five pixels left or right of it to
    // choose the half of the cell.
    auto centre = [list](int index) {
        RECT cell;
        list->GetItemRect(&cell, index);
        return POINT{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
    };
    auto payload = [](QStringList indices) { return MakeThumbDragPayload(THUMBDND_PAGE, indices); };
    list->SelectItem(3, false, false); // the drag starts at page 3
    list->SetFocusItem(3);
    QStringList pages = payload({QStringLiteral("3")});
    // The payload and the target are good, but the list has no drag of its own under way, so the
    // answer is an empty order, which means no drop.
    EXPECT_TRUE(list->DropOrder(&pages, centre(2), nullptr).empty()) << "not dragging";
    list->SetDragging(true);
    const POINT onCover = centre(0);
    // The half of the cell decides the place: left of the middle inserts before the page, right of
    // it after the page.
    POINT rightOf2 = centre(2);
    rightOf2.x += 5;
    POINT leftOf2 = centre(2);
    leftOf2.x -= 5;
    EXPECT_TRUE(list->DropOrder(&pages, centre(3), nullptr).empty()); // onto itself
    // Right of the middle of page 2 means after page 2, and that is where page 3 already stands.
    // An order that changes nothing is given back as empty.
    EXPECT_TRUE(list->DropOrder(&pages, rightOf2, nullptr).empty());  // neighbour's near half
    EXPECT_TRUE(list->DropOrder(&pages, onCover, nullptr).empty());   // cell 0
    int target = -1;
    // The order is read by position: entry i is the old index of the page that ends up at i. {0,
    // 1, 3, 2} puts old page 3 at position 2, which is also the target reported.
    EXPECT_EQ(list->DropOrder(&pages, leftOf2, &target), (std::vector<int>{0, 1, 3, 2}));
    EXPECT_EQ(target, 2);
    // Four payloads that must be refused as a whole: another kind of drag, the same page twice, an
    // index past the last page (valid ones are 0 to 3) and text that is not a number.
    for (const QStringList& bad : {MakeThumbDragPayload(THUMBDND_BOX, {QStringLiteral("3")}),
                                   payload({QStringLiteral("3"), QStringLiteral("3")}),
                                   payload({QStringLiteral("4")}), payload({QStringLiteral("x")})})
        EXPECT_TRUE(list->DropOrder(&bad, leftOf2, nullptr).empty()) << bad.join(u',').toStdString();
    // Pages dragged together keep their book order wherever they land.
    const QStringList two = payload({QStringLiteral("3"), QStringLiteral("2")});
    // The payload names 3 before 2, but the result has them as 2, 3 in front of page 1. The order
    // in the payload follows the selection and must not leak into the book.
    EXPECT_EQ(list->DropOrder(&two, centre(1), nullptr), (std::vector<int>{0, 2, 3, 1}));
    // Unlike DropOrder, which only works out the result, this call carries the drop out, so the
    // label checks below look at a list whose pages have moved.
    EXPECT_EQ(list->OnDropExFiles(list, &pages, DROPEFFECT_COPY, DROPEFFECT_COPY, leftOf2), DROPEFFECT_COPY);
    // Labels stay with the positions, the pages move.
    EXPECT_EQ(list->GetItemText(2), QStringLiteral("Page 3"));
    EXPECT_EQ(list->GetItemText(3), QStringLiteral("Page 4"));
    delete list;
}

TEST_F(PagePaneTest, ReorderRefusesOtherWhiteBasesAndASuccessfulMoveMarksTheBook)
{
    // Position 2 would get the spread page and position 1 an inner page, whose white bases differ.
    // The order is refused as a whole.
    EXPECT_FALSE(pane->ReorderPages({0, 2, 1, 3}, true)); // spread onto an inner page
    // With the second argument true the pane only says whether the order is possible: neither the
    // modified count nor the requests may change. Only the call with false moves pages.
    EXPECT_TRUE(pane->ReorderPages({0, 1, 3, 2}, true));
    EXPECT_EQ(frame.modified, 0);
    EXPECT_TRUE(frame.requests.empty());
    EXPECT_TRUE(pane->ReorderPages({0, 1, 3, 2}, false));
    EXPECT_EQ(frame.modified, 1);
    ASSERT_EQ(frame.requests.size(), 1u);
    EXPECT_EQ(frame.requests[0].wParam, 2u);
    // The request carries the complete new order, not just the pages that moved, in the same form
    // as DropOrder gives it.
    EXPECT_EQ(frame.requests[0].pages, (std::vector<DWORD>{0, 1, 3, 2}));
    // A moved page makes the book pending.
    EXPECT_TRUE(CPagePane::IsBookPending(*project));
}

TEST_F(PagePaneTest, OnlySyncEnabledPagesMakeTheBookPending)
{
    // The starting point with nothing pending: no update flag set and the proof numbers in book
    // order. Either a set flag or a changed number could make the book pending, so both are put
    // right first.
    project->proofUpdateFlags.assign(4, 0);
    project->proofNumbers = {0, 1, 2, 3};
    EXPECT_FALSE(CPagePane::IsBookPending(*project));
    project->proofUpdateFlags[2] = 1; // an inner page: not sync-enabled
    EXPECT_FALSE(CPagePane::IsBookPending(*project));
    // The question has a side effect: it clears the update flag of a page that is not
    // sync-enabled. The project can therefore differ after a call that looks like a plain query.
    EXPECT_EQ(project->proofUpdateFlags[2], 0);
    project->proofUpdateFlags[0] = 1; // the cover carries proof areas
    EXPECT_TRUE(CPagePane::IsBookPending(*project));
}

namespace {

// Keeps the check messages the delete-page list posts to its parent.
class CCheckReceiver : public QWidget, public CAppMessageHandler {
public:
    // The check state travels in wParam, 1 for marked and 0 for unmarked. Other messages are
    // ignored and not recorded.
    LRESULT OnAppMessage(UINT message, WPARAM wParam, LPARAM) override
    {
        if (message == WM_QVX_DELPAGETHUMBCLICKED)
            states.push_back(int(wParam));
        return 0;
    }
    // Application messages arrive as Qt events. They are offered to the handler first, and what it
    // does not take goes on to QWidget, so the widget keeps working normally.
    bool event(QEvent* e) override { return HandleAppMessageEvent(e, this) || QWidget::event(e); }
    std::vector<int> states;
};

} // namespace

TEST_F(PagePaneTest, DeletePageListShowsOnePageKindAndPostsEachCheck)
{
    CCheckReceiver parent;
    auto* list = new CQVXPageDelThumbnailWnd(&parent);
    list->m_kindFilter = QStringLiteral("INNER");
    // The filter must be set before this call. The return value is the page count of the book, 4,
    // while the list holds only the two inner pages.
    EXPECT_EQ(list->SetPages(project.get()), 4);
    ASSERT_EQ(list->GetItemCount(), 2);
    // Item and page index are not the same under a filter: items 0 and 1 stand for pages 2 and 3.
    // Code that acts on a page has to go through GetItemPageIndex.
    EXPECT_EQ(list->GetItemPageIndex(0), 2);
    EXPECT_EQ(list->GetItemPageIndex(1), 3);
    std::vector<bool> notices;
    // A toggle is reported in two ways. The notice is called directly and can be compared at once;
    // the message to the parent is posted and arrives only when events are processed, hence the
    // wait below.
    list->SetToggleNotice([&](bool marked) { notices.push_back(marked); });
    list->ToggleItem(1);
    list->ToggleItem(1);
    EXPECT_FALSE(list->IsItemMarked(1));
    EXPECT_EQ(list->GetClickedItem(), 1);
    EXPECT_EQ(notices, (std::vector<bool>{true, false}));
    ASSERT_TRUE(WaitUntil([&] { return parent.states.size() == 2; }));
    EXPECT_EQ(parent.states, (std::vector<int>{1, 0}));

    // A kind that no page has empties the list instead of falling back to the whole book. An empty
    // kind, as the next test passes, shows all four pages.
    list->FillPages(project.get(), QStringLiteral("nothing"));
    EXPECT_EQ(list->GetItemCount(), 0);
    // Nothing is dragged out of the list.
    DROPEFFECT effect = DROPEFFECT_NONE;
    EXPECT_FALSE(list->DragSelectedFiles(true, &effect));
}

TEST_F(PagePaneTest, MultiPageListMarksTheSelectedPagesAndNeverDrops)
{
    CQVXMultiThumbnailWnd list;
    list.FillPages(project.get(), QString());
    ASSERT_EQ(list.GetItemCount(), 4);
    // Here marking comes with selecting: no ToggleItem is needed, and a page that was not selected
    // stays unmarked.
    list.SelectItem(1, false, true);
    list.SelectItem(3, false, true);
    EXPECT_TRUE(list.IsItemMarked(1));
    EXPECT_FALSE(list.IsItemMarked(2));
    list.ClearItemMark(1);
    EXPECT_FALSE(list.IsItemMarked(1));
    QStringList pages = MakeThumbDragPayload(THUMBDND_PAGE, {QStringLiteral("3")});
    EXPECT_TRUE(list.DropOrder(&pages, POINT{10, 10}, nullptr).empty());
}

TEST_F(PagePaneTest, SelectingTheOpenedPageKeepsTheListWhereTheUserScrolledIt)
{
    // One column of pages, taller than the list: the list can scroll.
    main.resize(220, 260);
    main.show();
    // The layout depends on the real size of the list, so the window has to be on screen before
    // the list is laid out and scrolled.
    ASSERT_TRUE(WaitUntil([this] { return main.isVisible() && pane->GetPageList()->isVisible(); }));
    CQVXPageThumbnailWnd* list = pane->GetPageList();
    list->RecalcLayout();
    list->SetScrollPosition(1);
    const int first = list->GetFirstVisibleIndex();
    // If everything fitted, the first visible index would stay 0 and the checks below would pass
    // without testing anything.
    ASSERT_GT(first, 0) << "the list did not scroll";
    // Three places relative to the view: the first visible page, page 0 scrolled out above it, and
    // the last page. In none of them may SelectPage scroll, and it replaces the earlier selection.
    for (int page : {first, 0, 3}) {
        pane->SelectPage(page);
        EXPECT_EQ(list->GetFirstVisibleIndex(), first) << "page " << page;
        EXPECT_EQ(list->GetSelectedIndices(), std::vector<int>{page});
    }
}

TEST_F(PagePaneTest, SyncButtonsFollowTheConnectSwitchAndThePendingBook)
{
    // A missing button counts as hidden, so an expected false demands a button that both exists
    // and is shown.
    auto hidden = [this](UINT command) {
        CQVXToolBarButtonBase* button = pane->GetToolBar()->FindButtonByCommand(command);
        return !button || (button->m_nStyle & TBBS_HIDDEN) != 0;
    };
    frame.connectServer = false;
    pane->UpdateSyncButtons();
    EXPECT_TRUE(hidden(ID_QVX_PAGEPANE_SYNC));
    EXPECT_TRUE(hidden(ID_QVX_PAGEPANE_SYNC_DONE));
    EXPECT_TRUE(hidden(ID_QVX_PAGEPANE_WEBPAGE));

    frame.connectServer = true;
    // Nothing is pending now, so the done button is shown in place of the sync button. The two
    // swap, and the bar changes only when UpdateSyncButtons is called again.
    project->proofUpdateFlags.assign(4, 0);
    project->proofNumbers = {0, 1, 2, 3};
    pane->UpdateSyncButtons();
    EXPECT_TRUE(hidden(ID_QVX_PAGEPANE_SYNC));
    EXPECT_FALSE(hidden(ID_QVX_PAGEPANE_SYNC_DONE));
    EXPECT_FALSE(hidden(ID_QVX_PAGEPANE_WEBPAGE));

    // The numbers alone make the book pending here; the update flags are still zero.
    project->proofNumbers = {0, 1, 3, 2}; // a moved page
    pane->UpdateSyncButtons();
    EXPECT_FALSE(hidden(ID_QVX_PAGEPANE_SYNC));
    EXPECT_TRUE(hidden(ID_QVX_PAGEPANE_SYNC_DONE));

    project->proofNumbers = {0, 1, 2, 3};
    // Updating the buttons goes through the same clean-up as IsBookPending: the flag of this page
    // is reset and the done button stays.
    project->proofUpdateFlags[3] = 1; // not sync-enabled: cleared
    pane->UpdateSyncButtons();
    EXPECT_EQ(project->proofUpdateFlags[3], 0);
    EXPECT_FALSE(hidden(ID_QVX_PAGEPANE_SYNC_DONE));
    Select({0});
    // The switch is on now, so the command depends on the page: the cover can be synchronised, the
    // inner page cannot. In the table of enable rules the same command was off for the cover
    // because the switch was off.
    EXPECT_TRUE(pane->IsCommandEnabled(ID_QVX_PAGEPANE_SYNC_PAGES));
    Select({3});
    EXPECT_FALSE(pane->IsCommandEnabled(ID_QVX_PAGEPANE_SYNC_PAGES));
}

TEST(OwnerPageAddress, PlaceholdersTakeEncodedValuesWhereverTheyOccur)
{
    // The values contain a space, a slash and an ampersand on purpose. Put in unencoded, the
    // ampersand of the user id would end its parameter and start a new one; encoded it becomes
    // %26.
    TOwnerPageValues values;
    values.sessionId = QStringLiteral("s 1");
    values.bookQueueId = QStringLiteral("BQ1");
    values.bookQueueKey = QStringLiteral("k/2");
    values.userId = QStringLiteral("a&b");
    values.officeId = QStringLiteral("7");
    values.languageId = QStringLiteral("en");
    // The placeholder {userid} occurs twice and both places must be filled, so stopping at the
    // first match is not enough.
    EXPECT_EQ(FillOwnerPageAddress(QStringLiteral("https://h/o?u={userid}&s={session_id}&b={bqid}&k={bookqueue_key}"
                                                  "&o={office}&l={language}&again={userid}"),
                                   values),
              QStringLiteral("https://h/o?u=a%26b&s=s%201&b=BQ1&k=k%2F2&o=7&l=en&again=a%26b"));
    EXPECT_EQ(FillOwnerPageAddress(QStringLiteral("https://h/plain"), values), QStringLiteral("https://h/plain"));
}
