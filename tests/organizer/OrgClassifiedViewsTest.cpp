// The classified views: grouped rows and their arithmetic, tags and their
// clicks, the tag and background menus and their group commands, the
// keyword view's copies.
#include "OrgTestGrid.h"
#include "foundation/ProgramMessages.h"
#include "ui/ProgramCommands.h"

#include "organizer/CQVXOrgClassifyThumbnail.h"
#include "organizer/CQVXOrgThumbFolderDlg.h"
#include "organizer/OrgGroupedLayout.h"
#include "organizer/OrgThumbnailSorting.h"
#include "ui/CQVXThumbnailWnd.h"

#include "support/organizer/FakeOrgPhotoArea.h"
#include "support/organizer/FakeOrgServices.h"
#include "support/FakeFoundationServices.h"

#include <QMenu>
#include <QPixmap>

#include <gtest/gtest.h>

namespace {

// Expands runs into one key per item, so the index in the list is the item number: {"A", 2}, {"B",
// 3} gives A, A, B, B, B, with items 2 to 4 in B. A count of 0 adds nothing.
QStringList Keys(std::initializer_list<std::pair<const char*, int>> runs)
{
    QStringList keys;
    for (const auto& [key, count] : runs) {
        for (int i = 0; i < count; ++i)
            keys.append(QString::fromLatin1(key));
    }
    return keys;
}

TEST(OrgGroupedLayout, GroupsStartNewRowsAndRowsMapToItems)
{
    // 7 photos in 3 columns take 3 rows; the next group starts a new row.
    const TOrgGroupedRows layout = MakeOrgGroupedRows(Keys({{"A", 7}, {"b", 2}, {"B", 1}, {"C", 1}}), 3);
    // "b" and "B" are one group here because the layout compares keys without case: items 7, 8 and
    // 9 share row 3 at positions 0 to 2. Position counts within the whole group, not within the
    // row, so item 6 is at 6.
    EXPECT_EQ(layout.row, (std::vector<int>{0, 0, 0, 1, 1, 1, 2, 3, 3, 3, 4}));
    EXPECT_EQ(layout.position, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 0, 1, 2, 0}));
    EXPECT_EQ(layout.totalRows, 5);
    // Rows 5 and 99 lie past the last of the five rows and fall back to the last item, 10. An
    // empty layout has no item to fall back to and gives -1.
    const struct {
        int row;
        int item;
    } starts[] = {{0, 0}, {2, 6}, {3, 7}, {4, 10}, {5, 10}, {99, 10}};
    for (const auto& s : starts)
        EXPECT_EQ(GetOrgRowStartItem(layout, s.row), s.item) << s.row;
    EXPECT_EQ(GetOrgRowStartItem(MakeOrgGroupedRows({}, 3), 0), -1);
}

TEST(OrgGroupedLayout, ItemsMoveDownBelowEachTag)
{
    const TOrgGroupedRows layout = MakeOrgGroupedRows(Keys({{"A", 7}, {"B", 2}, {"C", 4}}), 3);
    TOrgGridGeometry g;
    g.cell = SIZE{100, 120};
    g.spacing = SIZE{4, 6};
    g.margin = POINT{3, 2};
    g.columns = 3;
    g.visibleRows = 10;
    // One row is 120 + 6 = 126 high. Item 0 is pushed down by the margin of 2, its own tag of 27
    // and a further 5, so its top is 34.
    const RECT first = GetOrgGroupedItemRect(layout, g, 0);
    EXPECT_EQ(first.top, 2 + 27 + 5);
    // Item 4 is in row 1, column 1: left is 3 + 104 and top is one row further down. Group A has a
    // single tag, so the shift stays 27 + 5 = 32.
    const RECT fifth = GetOrgGroupedItemRect(layout, g, 4);
    EXPECT_EQ(fifth.left, 3 + 104);
    EXPECT_EQ(fifth.top, 2 + 126 + 32);
    // Item 7 begins the second group: row 3, two tags above it.
    const RECT second = GetOrgGroupedItemRect(layout, g, 7);
    EXPECT_EQ(second.left, 3);
    EXPECT_EQ(second.top, 2 + 3 * 126 + 27 * 2 + 5);
    // Item 9 begins C in row 4 below three tags: 2 + 504 + 81 + 5 = 592. The 5 is added once,
    // however many tags there are.
    EXPECT_EQ(GetOrgGroupedItemRect(layout, g, 9).top, 2 + 4 * 126 + 27 * 3 + 5);
    // Scrolled to row 3: the items above lie above the client.
    g.firstVisible = 7;
    // The first visible item and the first row are set as a pair: item 7 begins row 3. A's tag is
    // scrolled away, so only B's tag still shifts item 7.
    g.firstRow = 3;
    EXPECT_EQ(GetOrgGroupedItemRect(layout, g, 7).top, 2 + 32);
    EXPECT_LT(GetOrgGroupedItemRect(layout, g, 6).bottom, 2 + 32);
    // Tags beyond the drawable part do not count.
    EXPECT_EQ(GetOrgTagShift(layout, 7, 12, 1, 0), 27 * 1 + 5);
    // Between items 7 and 12 lie the starts of B and C. The limit of 1 lets only B's tag count,
    // while 3 takes in both, giving 32 and 59.
    EXPECT_EQ(GetOrgTagShift(layout, 7, 12, 3, 0), 27 * 2 + 5);
}

TEST(OrgGroupedLayout, ColumnsAndRowsOfTheClient)
{
    EXPECT_EQ(GetOrgGroupedColumns(440, 3, 4, 100), 4);
    // No whole cell fits in a width of 50, yet the result is 1, so later divisions by the column
    // count never meet a zero from here.
    EXPECT_EQ(GetOrgGroupedColumns(50, 3, 4, 100), 1);
    // With 0 as the last argument, (650 - 2) / 126 gives 5 whole rows. Passing 2 there lowers the
    // count to 3, and a client only 10 high still reports 1.
    EXPECT_EQ(GetOrgGroupedVisibleRows(650, 2, 6, 120, 0), 5);
    EXPECT_EQ(GetOrgGroupedVisibleRows(650, 2, 6, 120, 2), 3);
    EXPECT_EQ(GetOrgGroupedVisibleRows(10, 2, 6, 120, 0), 1);
}

TEST(OrgGroupedLayout, TagClickSelectsExactlyTheGroupOrClearsIt)
{
    // The items are A = 0 and 1, B = 2 to 4, C = 5.
    const QStringList keys = Keys({{"A", 2}, {"B", 3}, {"C", 1}});
    // Partly selected: exactly the group, focus on its last item.
    std::vector<bool> selected{true, false, true, false, false, true};
    // The vector is changed in place and the return value is the new focus item. "b" finds the
    // items keyed "B", so the match ignores case; items 0 and 5 lose their selection.
    EXPECT_EQ(ApplyOrgTagClick(selected, keys, QStringLiteral("b")), 4);
    EXPECT_EQ(selected, (std::vector<bool>{false, false, true, true, true, false}));
    // Fully selected: nothing.
    EXPECT_EQ(ApplyOrgTagClick(selected, keys, QStringLiteral("B")), -1);
    EXPECT_EQ(selected, (std::vector<bool>(6, false)));
}

TEST(OrgGroupedLayout, GroupAtPointTakesTheGroupBelowOrTheTagsGroup)
{
    const QStringList keys = Keys({{"A", 2}, {"B", 2}});
    const std::vector<RECT> cells{{0, 30, 10, 60}, {10, 30, 20, 60}, {0, 100, 10, 130}, {10, 100, 20, 130}};
    const std::vector<RECT> bands{{0, 5, 200, 24}, {0, 70, 200, 89}};
    const QStringList tags{"A", "B"};
    std::vector<int> indices;
    // The point is far to the right of A's cells but level with them, so a group owns its rows
    // across the full width, not just the cells.
    EXPECT_EQ(FindOrgGroupAtPoint(keys, cells, 4, bands, tags, POINT{100, 40}, indices), QStringLiteral("A"));
    EXPECT_EQ(indices, (std::vector<int>{0, 1}));
    // Just under group A's items, but on B's band: B.
    EXPECT_EQ(FindOrgGroupAtPoint(keys, cells, 20, bands, tags, POINT{100, 75}, indices), QStringLiteral("B"));
    EXPECT_EQ(indices, (std::vector<int>{2, 3}));
    // Below everything no group is found, and the index list still holding B's items from the call
    // before must be emptied, not left as it was.
    EXPECT_EQ(FindOrgGroupAtPoint(keys, cells, 4, bands, tags, POINT{100, 300}, indices), QString());
    EXPECT_TRUE(indices.empty());
}

// Fixture for tests that drive a real grid inside a fake photo area. Members are destroyed in
// reverse order, so the area goes before the fake services that the grid was given by pointer.
class OrgClassifiedGridTest : public ::testing::Test {
protected:
    // Must run before Fill, Paint, Selected, TagPoint or Action, which all go through m_grid. The
    // type parameter lets the keyword test build its own grid class with the same setup.
    template <class T = CQVXOrgClassifyThumbnail> T* MakeGrid()
    {
        m_area.resize(460, 700);
        m_host = new COrgGridHost(&m_area);
        m_host->resize(460, 700);
        auto* grid = new T(&m_services, m_host);
        grid->m_scrollDirection = CKD_ThumbnailWnd::SCROLL_VERTICAL;
        grid->setGeometry(0, 0, 440, 650);
        grid->Initialize(0);
        grid->m_renameAllowed = false;
        grid->m_dragAllowed = true;
        m_area.show();
        m_grid = grid;
        return grid;
    }
    // Folders in the order given, `count` photos each.
    void Fill(const std::vector<std::pair<QString, int>>& groups, bool keywords = false)
    {
        QStringList keys;
        m_grid->LockData();
        for (const auto& [group, count] : groups) {
            keys.append(group);
            for (int i = 0; i < count; ++i) {
                // Folder mode puts "/a" photos at /a/a-0.jpg, /a/a-1.jpg and so on, so the path
                // itself tells the group. Keyword mode puts all of them in /p, and only m_groupKey
                // tells the groups apart.
                const QString folder = keywords ? QStringLiteral("/p") : group;
                auto copy
                    = MakeOrgViewCopy(*OrgRecord(QStringLiteral("%1/%2-%3.jpg").arg(folder, group.mid(1)).arg(i)));
                copy->m_groupKey = keywords ? group : QString();
                m_grid->GetDataManager()->Add(copy);
            }
        }
        m_grid->UnlockData();
        // The key list has to be in place before the sort, because the sort takes the group order
        // from it and drops items whose group is not listed.
        m_grid->SetGroupKeys(keys);
        m_grid->SortWithinGroups(ORGSORT_NAME, true);
        m_grid->RecalcLayout();
        Paint();
    }
    // Renders into a pixmap so that painting happens at once, without waiting for the event loop.
    // Tests read the drawn tags, and TagPoint their labels, after such a paint.
    void Paint()
    {
        QPixmap canvas(m_grid->viewport()->size());
        m_grid->viewport()->render(&canvas);
    }
    std::vector<int> Selected() const
    {
        std::vector<int> on;
        for (int i = 0; i < m_grid->GetItemCount(); ++i) {
            if (m_grid->IsItemSelected(i))
                on.push_back(i);
        }
        return on;
    }
    // The number counts the tags as drawn, so it equals the group's place in the key list only
    // while the first group's tag is in view.
    QPoint TagPoint(int tag) const
    {
        const RECT label = m_grid->GetTagLabels().at(size_t(tag));
        return QPoint(int(label.left + label.right) / 2, int(label.top + label.bottom) / 2);
    }
    // Menu actions carry their command id as data. The result is null when there is no menu or it
    // lacks the command, so tests assert on it before using the action.
    QAction* Action(UINT command) const
    {
        QMenu* menu = m_grid->GetGroupMenu();
        for (QAction* action : menu ? menu->actions() : QList<QAction*>()) {
            if (!action->isSeparator() && action->data().toUInt() == command)
                return action;
        }
        return nullptr;
    }
    bool FlushArea() { return FlushPostedTo(m_area); }

    CFakeOrgServices m_services;
    CFakeFoundationServices m_messages;
    CFakeOrgPhotoArea m_area;
    COrgGridHost* m_host = nullptr;
    CQVXOrgClassifyThumbnail* m_grid = nullptr;
};

TEST_F(OrgClassifiedGridTest, GroupKeysAndSortingWithinGroups)
{
    MakeGrid();
    for (const char* k : {"/f/Trip10", "/f/trip9", "/f/TRIP10", "/f/Beach"})
        m_grid->AddGroupKey(QString::fromLatin1(k));
    // Folder paths are exact: another case is another group.
    EXPECT_EQ(m_grid->GetGroupKeys(), (QStringList{"/f/Beach", "/f/trip9", "/f/Trip10", "/f/TRIP10"}));
    m_grid->SetGroupKeys({});
    // With this flag set, keys keep the order in which they were added instead of being sorted,
    // and "ZOO" merges into the existing "zoo".
    m_services.m_selvaro = true;
    for (const char* k : {"zoo", "album", "ZOO"})
        m_grid->AddGroupKey(QString::fromLatin1(k));
    EXPECT_EQ(m_grid->GetGroupKeys(), (QStringList{"zoo", "album"}));
    m_services.m_selvaro = false;

    // Items of a group missing from the list are dropped; groups keep the
    // list's order, names sort inside each.
    m_grid->LockData();
    for (const char* path : {"/b/2.jpg", "/a/9.jpg", "/b/10.jpg", "/lost/1.jpg", "/a/1.jpg"})
        m_grid->GetDataManager()->Add(MakeOrgViewCopy(*OrgRecord(QString::fromLatin1(path))));
    m_grid->UnlockData();
    m_grid->SetGroupKeys({"/b", "/a"});
    m_grid->SortWithinGroups(ORGSORT_NAME, true);
    QStringList paths;
    for (int i = 0; i < m_grid->GetItemCount(); ++i)
        paths.append(m_grid->GetDataManager()->GetAt(i)->m_path);
    // /b stays ahead of /a as listed, 2.jpg precedes 10.jpg by number, and /lost/1.jpg is gone,
    // leaving four of the five items.
    EXPECT_EQ(paths, (QStringList{"/b/2.jpg", "/b/10.jpg", "/a/1.jpg", "/a/9.jpg"}));
}

TEST_F(OrgClassifiedGridTest, GroupedRowsScrollingAndResizes)
{
    MakeGrid();
    m_grid->setGeometry(0, 0, 3 * (m_grid->GetCellSize().cx + 12), 650);
    Fill({{"/a", 7}, {"/b", 5}, {"/c", 30}});
    ASSERT_EQ(m_grid->GetColumns(), 3);
    EXPECT_EQ(m_grid->GetItemRow(6), 2);
    EXPECT_EQ(m_grid->GetItemRow(7), 3);
    // 7, 5 and 30 photos in three columns fill 3, 2 and 10 rows. Row 5 therefore begins /c at item
    // 12, and item 41 is the last of the 42.
    EXPECT_EQ(m_grid->GetTotalRows(), 3 + 2 + 10);
    EXPECT_EQ(m_grid->GetRowStartItem(5), 12);
    EXPECT_EQ(m_grid->GetRowStartItem(500), 41);
    int groups = 0;
    int position = 0;
    m_grid->GetGroupPosition(9, groups, position);
    // The group count includes the item's own group, so item 9 in /b gives 2, and its position is
    // 9 - 7 = 2.
    EXPECT_EQ(groups, 2);
    EXPECT_EQ(position, 2);
    // Tags were drawn for the visible groups, item 7 below two of them.
    ASSERT_GE(m_grid->GetTagKeys().size(), 2);
    EXPECT_EQ(m_grid->GetTagKeys().first(), QStringLiteral("/a"));
    RECT a;
    RECT b;
    m_grid->GetItemRect(&a, 0);
    m_grid->GetItemRect(&b, 7);
    // Item 7 has one more tag above it than item 0. Taking 27 off the distance must leave three
    // equal row steps; a remainder lost in the division by 3 would fail the next check.
    const int step = m_grid->GetCellSize().cy + (b.top - a.top - 27 - 3 * m_grid->GetCellSize().cy) / 3;
    EXPECT_EQ(b.top - a.top, 3 * step + 27);

    TKD_ScrollInfo info;
    m_grid->SetScrollPosition(6);
    m_grid->FillScrollInfo(&info);
    EXPECT_EQ(info.max, m_grid->GetTotalRows() - 1);
    EXPECT_EQ(info.pos, 6);
    // Row 6 is the second row of /c, so its first item is 12 + 3 = 15.
    EXPECT_EQ(m_grid->GetFirstVisibleIndex(), 15);
    // A hugely negative position ends on the last page, not on row 0.
    m_grid->SetScrollPosition(-99999999);
    EXPECT_EQ(m_grid->GetFirstRow(), m_grid->GetTotalRows() - m_grid->GetRows());
    m_grid->SetScrollPosition(6);
    // Each round shrinks the grid to a different height and restores it. The first row must come
    // back as 6 each time, so that repeated resizes do not let the view creep.
    for (int i = 0; i < 3; ++i) {
        m_grid->resize(m_grid->width(), 600 + i);
        m_grid->resize(m_grid->width(), 650);
        Paint();
        EXPECT_EQ(m_grid->GetFirstRow(), 6);
        EXPECT_EQ(m_grid->GetFirstVisibleIndex(), 15);
    }
}

TEST_F(OrgClassifiedGridTest, TagClicksSelectTheGroupOrNothing)
{
    MakeGrid();
    Fill({{"/a", 2}, {"/b", 3}});
    ASSERT_EQ(m_grid->GetTagKeys(), (QStringList{"/a", "/b"}));
    Click(m_grid, CellCentre(m_grid, 0));
    // Items 0 and 3 leave both groups partly selected, so the tag click has to drop one item of /a
    // as well as add two of /b.
    Click(m_grid, CellCentre(m_grid, 3), Qt::ControlModifier);
    // Notices of the two item clicks are still queued; they are delivered and thrown away so that
    // the counts below belong to the tag click alone.
    ASSERT_TRUE(m_host->Flush());
    m_host->m_notices.clear();
    Click(m_grid, TagPoint(1));
    EXPECT_EQ(Selected(), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(m_grid->GetFocusIndex(), 4);
    int members = 0;
    int selected = 0;
    m_grid->GetGroupCountsByKey(QStringLiteral("/b"), members, selected);
    EXPECT_EQ(members, 3);
    EXPECT_EQ(selected, 3);
    m_grid->GetGroupCounts(0, members, selected);
    EXPECT_EQ(members, 2);
    EXPECT_EQ(selected, 0);
    ASSERT_TRUE(m_host->Flush());
    // Selecting three items posts one activation, carrying the focus item 4, and one selection
    // change, not one per item.
    ASSERT_EQ(m_host->Of(WM_QVX_THUMBACTIVATE).size(), 1u);
    EXPECT_EQ(m_host->Of(WM_QVX_THUMBACTIVATE)[0].lParam, 4);
    EXPECT_EQ(m_host->Of(WM_QVX_ORGSELCHANGED).size(), 1u);
    Click(m_grid, TagPoint(1));
    EXPECT_TRUE(Selected().empty());
    EXPECT_EQ(m_grid->GetFocusIndex(), -1);
}

TEST_F(OrgClassifiedGridTest, MenusActOnTheirGroup)
{
    MakeGrid();
    Fill({{"/a", 2}, {"/b", 3}});
    m_area.m_view = ORGVIEW_FOLDER;
    // A right click below the last row: the last group, the current view checked.
    const QPoint below(50, m_grid->viewport()->height() - 5);
    SendMouse(m_grid, QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, below);
    SendMouse(m_grid, QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton, below);
    EXPECT_EQ(m_grid->GetMenuGroup(), QStringLiteral("/b"));
    ASSERT_NE(Action(ID_QVX_ORG_GROUP_VIEW_FOLDER), nullptr);
    EXPECT_TRUE(Action(ID_QVX_ORG_GROUP_VIEW_FOLDER)->isChecked());
    EXPECT_FALSE(Action(ID_QVX_ORG_GROUP_VIEW_LIST)->isChecked());
    Action(ID_QVX_ORG_GROUP_VIEW_KEYWORD)->trigger();
    EXPECT_EQ(m_area.m_switches, (std::vector<int>{ORGVIEW_KEYWORD}));
    m_grid->GetGroupMenu()->close();

    // The tag menu of the first group selects it, deselects it.
    SendMouse(m_grid, QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, TagPoint(0));
    SendMouse(m_grid, QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton, TagPoint(0));
    EXPECT_EQ(m_grid->GetMenuGroup(), QStringLiteral("/a"));
    ASSERT_NE(Action(ID_QVX_ORG_TAG_SELECT), nullptr);
    // Selects a photo of the other group first, so the result shows that the command replaces the
    // selection rather than adding to it, and that it follows the menu's group, not the clicked
    // item.
    Click(m_grid, CellCentre(m_grid, 3));
    m_grid->OnGroupCommand(ID_QVX_ORG_TAG_SELECT);
    EXPECT_EQ(Selected(), (std::vector<int>{0, 1}));
    m_grid->OnGroupCommand(ID_QVX_ORG_TAG_DESELECT);
    EXPECT_TRUE(Selected().empty());

    // Removing the unplaced photos of a group: nothing when all are placed.
    m_host->m_uses[QStringLiteral("/a/a-0.jpg")] = 1;
    m_host->m_uses[QStringLiteral("/a/a-1.jpg")] = 2;
    m_grid->OnGroupCommand(ID_QVX_ORG_TAG_REMOVE_UNPLACED);
    m_grid->SetMenuGroup(QStringLiteral("/b"));
    m_grid->OnGroupCommand(ID_QVX_ORG_GROUP_REMOVE_UNPLACED);
    ASSERT_TRUE(FlushArea());
    // Both remove commands ran before the flush, so a count of 1 also proves that the one for /a
    // posted nothing.
    ASSERT_EQ(m_area.Count(WM_QVX_REMOVEPOOLIMAGES), 1);
    for (const auto& m : m_area.m_messages) {
        if (m.message == WM_QVX_REMOVEPOOLIMAGES) {
            EXPECT_EQ(m.paths, (QStringList{"/b/b-0.jpg", "/b/b-1.jpg", "/b/b-2.jpg"}));
        }
    }
}

TEST_F(OrgClassifiedGridTest, KeywordViewRemovesAndRepaintsEveryCopy)
{
    // The group of photos without a keyword is named by this message.
    m_messages.m_messages[kMsgOrgNoKeywordGroup] = QStringLiteral("[26005]");
    auto* grid = MakeGrid<CQVXOrgKeywordThumbnail>();
    EXPECT_TRUE(grid->IsKeywordMode());
    // Keywords group without case.
    for (const char* k : {"Trip10", "trip9", "TRIP10"})
        grid->AddGroupKey(QString::fromLatin1(k));
    // The first spelling added, "Trip10", stands for the merged group; "TRIP10" adds no second
    // entry.
    EXPECT_EQ(grid->GetGroupKeys(), (QStringList{"trip9", "Trip10"}));
    grid->LockData();
    // Two photos under three keys make six copies. After sorting, sea holds items 0 and 1, sun 2
    // and 3, and the photos without a keyword 4 and 5.
    for (const char* key : {"sea", "sun", ""}) {
        for (const char* path : {"/p/x.jpg", "/p/y.jpg"}) {
            auto copy = MakeOrgViewCopy(*OrgRecord(QString::fromLatin1(path)));
            copy->m_groupKey = QString::fromLatin1(key);
            grid->GetDataManager()->Add(copy);
        }
    }
    grid->UnlockData();
    // The copies without a keyword carry an empty key, yet their group is listed under the message
    // text. The sort has to match the two, or those copies would be dropped as unlisted.
    grid->SetGroupKeys({"sea", "sun", QStringLiteral("[26005]")});
    grid->SortWithinGroups(ORGSORT_NAME, true);
    grid->RecalcLayout();
    Paint();
    EXPECT_EQ(grid->GetTagKeys(), (QStringList{"sea", "sun", "[26005]"}));
    grid->SetMenuGroup(QStringLiteral("[26005]"));
    grid->OnGroupCommand(ID_QVX_ORG_KW_TAG_SELECT);
    EXPECT_EQ(Selected(), (std::vector<int>{4, 5}));
    EXPECT_TRUE(grid->ContainsPath(QStringLiteral("/p/y.jpg")));
    // The path is given in another case on purpose: removal matches without case and takes the
    // copy of x.jpg out of each of the three groups, leaving 6 - 3 = 3.
    grid->RemoveFiles({QStringLiteral("/P/X.JPG")});
    ASSERT_EQ(grid->GetItemCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(grid->GetDataManager()->GetAt(i)->m_path, QStringLiteral("/p/y.jpg"));
    EXPECT_FALSE(grid->ContainsPath(QStringLiteral("/p/x.jpg")));
}

TEST_F(OrgClassifiedGridTest, FolderViewDialogMakesTheClassifiedGrid)
{
    auto* view = new CQVXOrgThumbFolderDlg(&m_services, &m_area);
    view->resize(600, 700);
    view->InitDialog();
    m_area.AddPhoto(QStringLiteral("/f/Trip10/a.jpg"));
    m_area.AddPhoto(QStringLiteral("/f/Trip9/b.jpg"));
    m_area.AddPhoto(QStringLiteral("/f/Trip9/a.jpg"));
    view->SetItems(m_area.m_master);
    auto* grid = dynamic_cast<CQVXOrgClassifyThumbnail*>(view->GetGrid());
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->GetGroupKeys(), (QStringList{"/f/Trip9", "/f/Trip10"}));
    // b.jpg was added before a.jpg, so the dialog sorts names within a folder and does not keep
    // the order of arrival.
    EXPECT_EQ(grid->GetDataManager()->GetAt(0)->m_path, QStringLiteral("/f/Trip9/a.jpg"));
    // Folders that differ in case are two groups, each under its own tag.
    m_area.AddPhoto(QStringLiteral("/f/trip9/c.jpg"));
    view->SetItems(m_area.m_master);
    EXPECT_EQ(grid->GetGroupKeys(), (QStringList{"/f/Trip9", "/f/trip9", "/f/Trip10"}));
    // Rendered directly because the fixture's Paint works on m_grid, which stays null in this
    // test.
    QPixmap canvas(grid->viewport()->size());
    grid->viewport()->render(&canvas);
    EXPECT_EQ(grid->GetTagKeys(), (QStringList{"/f/Trip9", "/f/trip9", "/f/Trip10"}));
    EXPECT_EQ(grid->GetDataManager()->GetAt(2)->m_path, QStringLiteral("/f/trip9/c.jpg"));
    // Each folder starts a row of its own.
    EXPECT_EQ(grid->GetRowStartItem(grid->GetItemRow(2)), 2);
    EXPECT_EQ(grid->GetRowStartItem(grid->GetItemRow(3)), 3);
    // Item 3, the only photo of Trip10, is the last one, so its row closes the layout.
    EXPECT_EQ(grid->GetTotalRows(), grid->GetItemRow(3) + 1);
}

} // namespace

namespace {

// Compares the bulk refill with inserting the same photos one at a time, so both ways of filling a
// view must agree on the order of groups and of the items in them.
TEST(OrgRefillPlacement, OnePassPlacesAsOneByOneInsertion)
{
    TOrgPhotoList master;
    const char* folders[] = {"/p/Trip10", "/p/trip2", "/p/b", "/p/TRIP10", "/p/a", "/p/Trip2", "/p/trip10", "/p/c"};
    // Folders take turns, giving each of the eight three photos that are never adjacent in the
    // master list; img4 falls in /p/a because 4 % 8 = 4.
    for (int i = 0; i < 24; ++i)
        master.push_back(OrgRecord(QStringLiteral("%1/img%2.jpg").arg(QString::fromLatin1(folders[i % 8])).arg(i)));
    QStringList groups;
    const TOrgItemList items = MakeOrgFolderCopies(master, {QStringLiteral("/p/a/img4.jpg")}, false, {}, groups);

    TOrgItemList expected;
    const auto keyOf = [](const CQVXOrgThumbnailData& r) { return r.m_folder; };
    for (const auto& record : master) {
        auto copy = MakeOrgViewCopy(*record);
        // The index is looked up in the list as built so far, so each insertion depends on the
        // ones before it. Comparing with case keeps Trip10, TRIP10 and trip10 as three groups.
        expected.insert(
            expected.begin() + FindOrgGroupInsertIndex(expected, record->m_folder, keyOf, Qt::CaseSensitive), copy);
    }
    ASSERT_EQ(items.size(), expected.size());
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i]->m_path, expected[i]->m_path) << i;
        // Checked on every item: the one path passed in as selected is marked, and all other
        // copies must come out unselected.
        EXPECT_EQ(items[i]->m_selected, items[i]->m_path == QStringLiteral("/p/a/img4.jpg"));
    }
}

} // namespace
