/*
 * Puts the thumbnail window into a parent that records its notifications, fills it from temporary
 * files and compares cell rectangles, scroll positions, item lists and pixels with literal
 * numbers. Pictures load and folder changes arrive in their own time, so those tests poll with
 * WaitUntil and look at the items between LockData and UnlockData. Notifications are posted, so
 * events have to be processed before a test can tell that none came.
 */
#include "shared/widgets/CKD_ThumbnailWnd.h"

#include "support/TestFiles.h"
#include "support/FolderChangeProbe.h"
#include "support/TestImages.h"
#include "support/TestWait.h"
#include "shared/CKD_DibBuffer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <vector>

namespace {

constexpr UINT kNotify = WM_APP + 40;

class CParentWindow : public QWidget, public CAppMessageHandler {
public:
    LRESULT OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == kNotify)
            m_notes.push_back({wParam, int(lParam)});
        return 0;
    }
    std::vector<std::pair<WPARAM, int>> m_notes;

protected:
    // Messages arrive as Qt events. The helper turns them into OnAppMessage calls, and what it
    // does not take goes on to QWidget.
    bool event(QEvent* e) override { return HandleAppMessageEvent(e, this) || QWidget::event(e); }
};

class CTestThumbnailWnd : public CKD_ThumbnailWnd {
public:
    using CKD_ThumbnailWnd::CKD_ThumbnailWnd;
    void SetFocusIndex(int index) { m_focusIndex = index; }
    // Sets the flag on the item itself, bypassing the window's own selection methods. The index
    // has to be valid, as the item is dereferenced.
    void Select(int index, bool selected)
    {
        LockData();
        m_dataManager->GetAt(index)->m_selected = selected;
        UnlockData();
    }
};

// A shown window of the given size inside a parent that takes notifications.
struct TWindow {
    CParentWindow parent;
    // A Qt child of `parent`, which deletes it.
    CTestThumbnailWnd* window;

    TWindow(int direction, int width, int height, UINT notify = kNotify)
    {
        parent.resize(width + 20, height + 20);
        window = new CTestThumbnailWnd(&parent);
        window->setGeometry(0, 0, width, height);
        window->m_scrollDirection = direction;
        // The direction is set before this call and the window shown after it. Processing the
        // pending events then lets the tests measure a settled layout.
        window->Initialize(notify);
        parent.show();
        QCoreApplication::processEvents();
    }
};

QStringList MakeFiles(const QString& folder, int count)
{
    QStringList paths;
    for (int i = 0; i < count; ++i) {
        // Pads the number to two digits, f00.jpg, f01.jpg and so on, so that name order is index
        // order.
        paths.append(folder + QString("/f%1.jpg").arg(i, 2, 10, QChar('0')));
        WriteTestFile(paths.back());
    }
    return paths;
}

QStringList ItemNames(const CKD_ThumbnailWnd& window)
{
    QStringList names;
    for (int i = 0; i < window.GetItemCount(); ++i)
        names.append(window.GetItemText(i));
    return names;
}

bool AllLoaded(CKD_ThumbnailWnd& window)
{
    // One lock covers the whole pass, so the count and the states belong together. An empty window
    // counts as loaded, so a true result does not show that the files have been listed.
    window.LockData();
    bool all = true;
    for (int i = 0; i < window.GetItemCount(); ++i)
        all = all && window.GetDataManager()->GetAt(i)->m_loadState == THUMBLOAD_DONE;
    window.UnlockData();
    return all;
}

} // namespace

TEST(ThumbnailWnd, CellPresets)
{
    // Images keep 10 pixels from the cell's sides and names start 105, 205 or 405 down. An unknown
    // preset gives the first one: 7 comes right after the 400 pixel preset, so merely keeping the
    // old size would fail.
    struct {
        int preset;
        SIZE cell;
        RECT image;
        RECT text;
    } cases[] = {
        {0, {100, 135}, {10, 10, 90, 90}, {5, 105, 95, 125}},
        {1, {200, 235}, {10, 10, 190, 190}, {5, 205, 195, 225}},
        {2, {400, 435}, {10, 10, 390, 390}, {5, 405, 395, 425}},
        {7, {100, 135}, {10, 10, 90, 90}, {5, 105, 95, 125}},
    };
    TWindow w(CKD_ThumbnailWnd::SCROLL_VERTICAL, 470, 300);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.preset);
        w.window->SetThumbnailSize(c.preset);
        EXPECT_EQ(w.window->GetCellSize(), c.cell);
        EXPECT_EQ(w.window->GetImageRect(), c.image);
        EXPECT_EQ(w.window->GetTextRect(), c.text);
    }
}

// Widths and heights are chosen so that a scroll bar, whatever its width,
// does not change the number of cells that fit.
TEST(ThumbnailWnd, VerticalGridLayoutAndScrolling)
{
    QTemporaryDir dir;
    TWindow w(CKD_ThumbnailWnd::SCROLL_VERTICAL, 470, 300);
    CKD_ThumbnailWnd& window = *w.window;
    // Cells are 100 × 135 with gaps of 10, starting at 2. A fourth column ends at 432 and a fifth
    // would end at 542, beyond 470. A second row ends at 282 and a third would end at 427, beyond
    // 300. Ten items therefore need three rows, of which two show.
    ASSERT_EQ(window.AddFiles(MakeFiles(dir.path(), 10), true), 10);
    EXPECT_EQ(window.GetColumns(), 4);
    EXPECT_EQ(window.GetRows(), 2);
    EXPECT_EQ(window.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    TKD_ScrollInfo info;
    window.FillScrollInfo(&info);
    // Positions count rows: max is the index of the last row, not the last position. That one is
    // max - page + 1 = 1.
    EXPECT_EQ(info.max, 2);
    EXPECT_EQ(info.page, 2);
    EXPECT_EQ(info.pos, 0);

    // The last position shows rows 1 and 2.
    window.SetScrollPosition(-99999999);
    // The value passed above goes to the end, whereas the -3 further down is clamped to the start.
    // Position 1 means one row of four is hidden, so item 4 comes first.
    EXPECT_EQ(window.GetFirstVisibleIndex(), 4);
    EXPECT_EQ(window.verticalScrollBar()->value(), 1);
    // A cell lies at (2 + 110 * column, 2 + 145 * (row - position)). Item 9 is in row 2, column 1,
    // which gives (112, 147). Items scrolled out still have a rectangle, with a negative top for
    // those above.
    struct {
        int index;
        RECT cell;
        bool visible;
    } cells[] = {
        {4, {2, 2, 102, 137}, true},
        {5, {112, 2, 212, 137}, true},
        {9, {112, 147, 212, 282}, true},
        {0, {2, -143, 102, -8}, false},
        {3, {332, -143, 432, -8}, false},
    };
    for (const auto& c : cells) {
        SCOPED_TRACE(c.index);
        RECT cell;
        window.GetItemRect(&cell, c.index);
        EXPECT_EQ(cell, c.cell);
        EXPECT_EQ(window.IsItemVisible(c.index), c.visible);
    }
    RECT image;
    window.GetItemImageRect(&image, 5);
    EXPECT_EQ(image, (RECT{122, 12, 202, 92}));
    EXPECT_EQ(window.HitTest(POINT{50, 50}), 4);
    EXPECT_EQ(window.HitTest(POINT{105, 50}), -1); // the gap between two cells
    // Layout points ignore scrolling, so the one hidden row adds its 145 pixels.
    EXPECT_EQ(window.ClientToLayoutPoint(POINT{0, 0}), (POINT{0, 145}));

    // Scroll positions beyond either end are clamped; an item scrolls into view.
    window.SetScrollPosition(7);
    EXPECT_EQ(window.GetFirstVisibleIndex(), 4);
    window.SetScrollPosition(-3);
    EXPECT_EQ(window.GetFirstVisibleIndex(), 0);
    window.ScrollToItem(7);
    // Item 7 was in view already, in the second row shown. Its row is moved to the top all the
    // same.
    EXPECT_EQ(window.GetFirstVisibleIndex(), 4);

    // When everything fits, the grid starts at item 0 without a scroll bar.
    window.setGeometry(0, 0, 470, 1000);
    QCoreApplication::processEvents();
    // Rows count the space and not the items: (1000 - 2) / 145 gives 6 although three rows hold
    // everything.
    EXPECT_EQ(window.GetRows(), 6);
    EXPECT_EQ(window.GetFirstVisibleIndex(), 0);
    EXPECT_EQ(window.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

TEST(ThumbnailWnd, HorizontalStripLayoutAndScrolling)
{
    QTemporaryDir dir;
    TWindow w(CKD_ThumbnailWnd::SCROLL_HORIZONTAL, 470, 300);
    CKD_ThumbnailWnd& window = *w.window;
    window.AddFiles(MakeFiles(dir.path(), 10), true);
    EXPECT_EQ(window.GetColumns(), 4);
    EXPECT_EQ(window.GetRows(), 1);
    TKD_ScrollInfo info;
    window.FillScrollInfo(&info);
    // A strip has one row and its positions count items, so the last one is 9 - 4 + 1 = 6. The
    // request for 100 ends there, and item 7 becomes the second cell shown.
    EXPECT_EQ(info.max, 9);
    EXPECT_EQ(info.page, 4);
    window.SetScrollPosition(100);
    EXPECT_EQ(window.GetFirstVisibleIndex(), 6);
    RECT cell;
    window.GetItemRect(&cell, 7);
    EXPECT_EQ(cell, (RECT{112, 2, 212, 137}));
    EXPECT_FALSE(window.IsItemVisible(5));
    window.ScrollToItem(3);
    EXPECT_EQ(window.GetFirstVisibleIndex(), 3);
}

TEST(ThumbnailWnd, AddsFindsRemovesAndCopiesItems)
{
    QTemporaryDir dir;
    const QString f = dir.path();
    // a.jpg and A.jpg are two files only where the file system distinguishes letter case, which
    // the counts below rely on.
    for (const char* name : {"b.png", "c.gif", "d.psd", "a.jpg", "A.jpg", "t.TIF", "m.bmp", "x.x3f"})
        WriteTestFile(f + "/" + name);
    QDir(f).mkdir("folder.jpg");
    TWindow w(CKD_ThumbnailWnd::SCROLL_VERTICAL, 470, 300);
    CTestThumbnailWnd& window = *w.window;
    const WPARAM self = window.GetNotifyToken();

    // None of these can be added: three unsupported extensions, a missing file, and a folder that
    // has an accepted extension.
    EXPECT_EQ(window.AddFiles({f + "/b.png", f + "/c.gif", f + "/d.psd", f + "/missing.jpg", f + "/folder.jpg"}, true),
              0);
    EXPECT_EQ(window.AddFiles({}, true), 0);
    QCoreApplication::processEvents();
    EXPECT_TRUE(w.parent.m_notes.empty());

    EXPECT_EQ(window.AddFiles({f + "/x.x3f", f + "/m.bmp", f + "/t.TIF", f + "/A.jpg", f + "/a.jpg"}, true), 5);
    ASSERT_TRUE(WaitUntil([&] { return !w.parent.m_notes.empty(); }));
    EXPECT_EQ(w.parent.m_notes.front(), (std::pair<WPARAM, int>{self, CKD_ThumbnailWnd::THUMBN_ITEMSADDED}));
    EXPECT_EQ(ItemNames(window), QStringList({"A.jpg", "a.jpg", "m.bmp", "t.TIF", "x.x3f"}));
    EXPECT_EQ(window.GetFocusIndex(), 0);

    // Paths are identities: another letter case is another file.
    EXPECT_EQ(window.FindItem(f + "/a.jpg"), 1);
    EXPECT_EQ(window.FindItem(f + "/A.jpg"), 0);
    EXPECT_EQ(window.FindItem(f + "/T.tif"), -1);
    window.RemoveFiles({f + "/T.tif", f + "/a.jpg"});
    EXPECT_EQ(ItemNames(window), QStringList({"A.jpg", "m.bmp", "t.TIF", "x.x3f"}));
    // Index 3 is x.x3f, the last item. Index 17 is out of range and is ignored.
    window.RemoveItemAt(3);
    window.RemoveItemAt(17);
    EXPECT_EQ(ItemNames(window), QStringList({"A.jpg", "m.bmp", "t.TIF"}));
    EXPECT_EQ(window.GetItemText(3), QString());

    window.Select(0, true);
    window.Select(2, true);
    QStringList selected;
    window.GetSelectedFiles(selected);
    EXPECT_EQ(selected, QStringList({f + "/A.jpg", f + "/t.TIF"}));
    EXPECT_EQ(window.GetSelectedCount(), 2);
    CKD_ThumbnailDataManager copies;
    window.CopySelectedItemsTo(&copies);
    ASSERT_EQ(copies.GetCount(), 2);
    EXPECT_EQ(copies.GetAt(1)->m_path, f + "/t.TIF");
    window.CopyItemsTo(&copies);
    // Copying replaces what the target held: appending would give 2 + 3 = 5. The copies are items
    // of their own, not shared pointers.
    EXPECT_EQ(copies.GetCount(), 3);
    EXPECT_NE(copies.GetAt(0), window.GetDataManager()->GetAt(0));

    // An empty window copies nothing over the other list.
    TWindow empty(CKD_ThumbnailWnd::SCROLL_VERTICAL, 470, 300, 0);
    empty.window->CopyItemsTo(&copies);
    EXPECT_EQ(copies.GetCount(), 3);
    // Without a notification message nothing is posted.
    empty.window->AddFiles({f + "/m.bmp"}, true);
    QCoreApplication::processEvents();
    EXPECT_TRUE(empty.parent.m_notes.empty());
}

TEST(ThumbnailWnd, LoadsAFolderAndFollowsItsChanges)
{
    QTemporaryDir dir;
    const QString f = dir.path();
    for (int i = 0; i < 8; ++i)
        ASSERT_TRUE(WriteTestJpeg(f + QString("/p%1.jpg").arg(i), 64, 48, QColor(30 * i, 0, 0)));
    WriteTestFile(f + "/notes.txt");
    TWindow w(CKD_ThumbnailWnd::SCROLL_VERTICAL, 470, 300);
    CTestThumbnailWnd& window = *w.window;
    window.EnableFolderWatch(true);
    EXPECT_EQ(window.SetFolder(f), 8);
    ASSERT_TRUE(WaitUntil([&] { return AllLoaded(window); }));
    window.LockData();
    for (int i = 0; i < 8; ++i) {
        const CKD_ThumbnailData* item = window.GetDataManager()->GetAt(i);
        ASSERT_TRUE(item->m_picture);
        EXPECT_GT(GetDibWidth(item->m_picture.get()), GetDibHeight(item->m_picture.get()));
    }
    window.UnlockData();

    // One file added, one deleted, one renamed (the count stays the same).
    window.SetFocusIndex(window.FindItem(f + "/p5.jpg"));
    // The picture is written under an extension that is not listed and renamed when complete, so
    // the window does not meet a half-written file.
    ASSERT_TRUE(WriteTestJpeg(f + "/incoming.part", 32, 32));
    QFile::rename(f + "/incoming.part", f + "/new.jpg");
    QFile::remove(f + "/p0.jpg");
    QFile::rename(f + "/p1.jpg", f + "/renamed.jpg");
    const QStringList expected = {"new.jpg", "p2.jpg", "p3.jpg", "p4.jpg", "p5.jpg", "p6.jpg", "p7.jpg", "renamed.jpg"};
    ASSERT_TRUE(WaitUntil([&] { return ItemNames(window) == expected && AllLoaded(window); }))
        << ItemNames(window).join(' ').toStdString();
    // The focus stays with the file and not with the index: p5.jpg was item 5 and is item 4 after
    // two files before it went and new.jpg came.
    EXPECT_EQ(window.GetFocusIndex(), 4);
    window.LockData();
    EXPECT_TRUE(window.GetDataManager()->GetAt(0)->m_picture);
    window.UnlockData();

    // Without the watch, changes are not followed (what the watch saw before
    // it stopped is handled first).
    window.EnableFolderWatch(false);
    // The probe is set up before the removal and reports when the folder change has been
    // signalled. Without that wait, the unchanged count could just mean that the news had not
    // arrived yet.
    CFolderChangeProbe probe(f);
    QFile::remove(f + "/p2.jpg");
    ASSERT_TRUE(probe.WaitForChange());
    // The folder now has seven pictures, but the list still has eight.
    EXPECT_EQ(window.GetItemCount(), 8);
}

TEST(ThumbnailWnd, DrawsCellsPicturesAndSelection)
{
    QTemporaryDir dir;
    ASSERT_TRUE(WriteTestJpeg(dir.path() + "/a.jpg", 80, 40, Qt::red));
    ASSERT_TRUE(WriteTestJpeg(dir.path() + "/b.jpg", 80, 40, Qt::green));
    TWindow w(CKD_ThumbnailWnd::SCROLL_VERTICAL, 470, 300);
    CTestThumbnailWnd& window = *w.window;
    window.SetFolder(dir.path());
    ASSERT_TRUE(WaitUntil([&] { return AllLoaded(window); }));
    window.Select(1, true);

    const QImage shot = window.viewport()->grab().toImage();
    // Cell 0 at (2, 2), cell 1 at (112, 2); their pictures are fitted into
    // (10, 10)-(90, 90): 80 x 40 centred, so rows 30 to 69.
    EXPECT_EQ(shot.pixelColor(5, 5), QColor(0xE1, 0xE1, 0xE1));
    EXPECT_EQ(shot.pixelColor(115, 5), QColor(0xC0, 0xC0, 0xFF));
    EXPECT_EQ(shot.pixelColor(106, 5), QColor(Qt::white));
    // The middle of the fitted picture. JPEG does not keep colours exactly, so these checks use
    // ranges while the cell colours are compared exactly.
    const QColor red = shot.pixelColor(2 + 50, 2 + 50);
    EXPECT_GT(red.red(), 200);
    EXPECT_LT(red.green(), 60);
    const QColor green = shot.pixelColor(112 + 50, 2 + 50);
    EXPECT_GT(green.green(), 100);
    EXPECT_LT(green.red(), 60);
    EXPECT_EQ(shot.pixelColor(2 + 50, 2 + 20), QColor(0xE1, 0xE1, 0xE1)); // above the fitted picture
}
