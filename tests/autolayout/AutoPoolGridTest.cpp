/*
 * Drives the pool grid with Qt mouse, key and drag events inside a fake host dialog and checks the
 * outcome in the grid's own state, in the notices that reach the host and in the host's pool list.
 * A typical test fills pool and grid together, sends its input and calls Flush() so that posted
 * notices arrive before they are read. The expected indexes rest on the fixture's layout of four
 * columns with two visible rows, so another size or zoom would shift the numbers in many tests.
 * What a cell shows and its tooltip text are checked without any widget, through the functions
 * that compute them.
 */
#include "AutoPoolGridKit.h"
#include "foundation/ProgramMessages.h"
#include "ui/ProgramCommands.h"

#include "autolayout/AutoPoolGridRules.h"
#include "autolayout/AutoPoolMessages.h"
#include "autolayout/CQVXAutoLargeThumbnail.h"

#include "ui/CQVXThumbnailWnd.h"
#include "ui/CScrollBarBase.h"

#include "foundation/AppFolders.h"
#include "foundation/ThumbDragPayload.h"
#include "platform/Geometry.h"

#include "support/FakeFoundationServices.h"
#include "support/FakeOpenWithLauncher.h"
#include "support/FakeUiServices.h"

#include <QFile>
#include <QMenu>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using TGrid = CTestPoolGrid<CQVXAutoThumbnailBase>;

// Gives each test a fresh host with an initialised, still empty grid. The grid is a child widget
// of the host, which deletes it, so tests must not delete it themselves.
class AutoPoolGrid : public ::testing::Test {
protected:
    void SetUp() override
    {
        messages.m_messages.insert(kMsgSelvaroThreeStars, QStringLiteral("***"));
        host.resize(700, 600);
        grid = new TGrid(&host);
        // Four 125-pixel columns fill exactly 532 pixels: a bar taking 13
        // of them would cost a column if it were counted.
        grid->setGeometry(0, 0, 532, 470);
        host.show();
        grid->Initialize(0);
    }

    // Photos "/p/p0.jpg" ... shown in the grid; hidden ones stay in the pool.
    void Fill(int count, const std::vector<int>& hidden = {})
    {
        std::vector<std::shared_ptr<CQVXAutoThumbnailData>> items;
        host.pool.clear();
        host.shownPoolIndexes.clear();
        for (int i = 0; i < count; ++i) {
            const QString path = QStringLiteral("/p/p%1.jpg").arg(i);
            // The path goes into the pool before the hidden check, so a hidden photo still takes
            // up a pool index.
            host.pool << path;
            if (std::find(hidden.begin(), hidden.end(), i) != hidden.end())
                continue;
            items.push_back(PoolItem(path));
            host.shownPoolIndexes.push_back(i);
        }
        SetGridItems(grid, items);
    }

    std::vector<int> Chosen() const
    {
        std::vector<int> chosen;
        grid->GetSelectedIndexes(chosen);
        return chosen;
    }

    // Delivers what earlier input has posted and then forgets it. Clearing without the flush would
    // let those notices arrive later and be counted as results of the step under test.
    void Settle()
    {
        ASSERT_TRUE(host.Flush());
        host.notices.clear();
    }

    // Members are destroyed in reverse order, so the host and its grid go first and the messages
    // are still there while they shut down.
    CFakeFoundationServices messages;
    CFakeAutoPoolGridHost host;
    TGrid* grid = nullptr; // a child of the host
};

TEST_F(AutoPoolGrid, CellSizeFollowsTheZoomAndTheColumnsIgnoreTheOwnBar)
{
    EXPECT_EQ(grid->GetCellZoom(), 50) << "50 when no zoom is stored";
    grid->SetCellSize(15);
    EXPECT_EQ(grid->GetCellSize().cx, 72);
    EXPECT_EQ(grid->GetCellSize().cy, 117);
    // 14 and 201 lie just outside the zoom range of 15 to 200. They are ignored, not clamped:
    // clamping 201 to 200 would have changed the cell size.
    for (int ignored : {14, 201}) {
        grid->SetCellSize(ignored);
        EXPECT_EQ(grid->GetCellSize().cx, 72) << ignored;
        EXPECT_EQ(grid->GetCellSize().cy, 117) << ignored;
    }
    grid->m_showCaptions = false;
    grid->SetCellSize(15);
    // At the same zoom the height falls from 117 to 62, so the captions account for 55 pixels. The
    // width does not depend on them.
    EXPECT_EQ(grid->GetCellSize().cy, 62);
    grid->m_showCaptions = true;

    host.options.selvaroMode = true;
    host.options.storedCellSize = 15;
    // Initialize reads the stored zoom from the host's options, so both options must be set before
    // it. In this mode the cell is 25 pixels taller than the usual 117, with the same width.
    grid->Initialize(0);
    EXPECT_EQ(grid->GetCellSize().cx, 72);
    EXPECT_EQ(grid->GetCellSize().cy, 142);
    host.options = TAutoGridOptions{};

    grid->SetCellSize(50);
    EXPECT_EQ(grid->GetCellZoom(), 50);
    Fill(3);
    EXPECT_FALSE(grid->IsOwnScrollBarShown(CKD_ThumbnailWnd::SB_VERT));
    EXPECT_EQ(grid->GetColumns(), 4);
    // Twelve photos make three rows where two fit, which brings up the vertical bar. The grid
    // narrows to 519 and the bar takes the 13 pixels from x = 519 on, beside the grid and not
    // inside it. The column count is still worked out for 532, or it would fall to three.
    Fill(12);
    ASSERT_TRUE(grid->IsOwnScrollBarShown(CKD_ThumbnailWnd::SB_VERT));
    EXPECT_EQ(grid->width(), 532 - 13);
    EXPECT_EQ(grid->GetColumns(), 4);
    EXPECT_EQ(grid->GetOwnScrollBar(CKD_ThumbnailWnd::SB_VERT)->geometry(), QRect(519, 0, 13, 470));
    // Going back to one row must also give the 13 pixels back, or the grid would shrink a little
    // with each refill.
    Fill(3);
    EXPECT_FALSE(grid->IsOwnScrollBarShown(CKD_ThumbnailWnd::SB_VERT));
    EXPECT_EQ(grid->width(), 532);
    EXPECT_EQ(grid->GetColumns(), 4);
}

// One row of the table below. The rows fill the fields by position, so a field added or moved here
// needs the same change in each row. pillColour is compared only where pill is true; the other
// rows just hold 0.
struct TCellCase {
    const char* what;
    int rate;
    int label;
    const char* name;
    int searchMatch;
    bool hasPicture;
    bool strip;
    bool showExtension;
    // expected
    bool drawn;
    bool pill;
    COLORREF pillColour;
    bool pillText;
    const char* caption;
};

// A pill appears when there is a rate, a label or both. A label of 5 counts as none and gives
// grey, and only a rate puts text in the pill. The caption loses just its last extension, so
// "a.b.jpg" becomes "a.b". A photo that fails the search is not drawn at all, while a strip cell
// is drawn without pill and captions.
TEST(AutoPoolCell, ContentFollowsTheRecord)
{
    CFakeFoundationServices messages;
    messages.m_messages.insert(kMsgSelvaroThreeStars, QStringLiteral("***"));
    const COLORREF grey = RGB(167, 167, 167);
    const COLORREF yellow = RGB(255, 243, 68);
    const TCellCase cases[] = {
        {"rated, no label", 3, 5, "a.jpg", 1, true, false, false, true, true, grey, true, "a"},
        {"label, no rate", 0, 2, "a.jpg", 1, true, false, false, true, true, yellow, false, "a"},
        {"neither", 0, 5, "a.jpg", 1, true, false, false, true, false, 0, false, "a"},
        {"two dots", 0, 5, "a.b.jpg", 1, true, false, false, true, false, 0, false, "a.b"},
        {"extensions shown", 0, 5, "a.b.jpg", 1, true, false, true, true, false, 0, false, "a.b.jpg"},
        {"fails the search", 3, 2, "a.jpg", 0, true, false, false, false, false, 0, false, ""},
        {"strip", 3, 2, "a.jpg", 1, true, true, false, true, false, 0, false, ""},
    };
    for (const TCellCase& c : cases) {
        CQVXAutoThumbnailData item;
        item.m_rate = c.rate;
        item.m_label = c.label;
        item.m_displayName = QString::fromLatin1(c.name);
        item.m_searchMatch = c.searchMatch;
        item.m_keywords = {QStringLiteral("k1"), QStringLiteral("k2")};
        TAutoCellStyle style;
        style.strip = c.strip;
        style.showExtension = c.showExtension;
        const TAutoCellContent content = DescribeAutoCell(item, c.hasPicture, style);
        EXPECT_EQ(content.drawn, c.drawn) << c.what;
        EXPECT_EQ(content.pill, c.pill) << c.what;
        if (c.pill) {
            EXPECT_EQ(content.pillColour, c.pillColour) << c.what;
        }
        EXPECT_EQ(!content.pillText.isEmpty(), c.pillText) << c.what;
        EXPECT_EQ(content.caption, QString::fromLatin1(c.caption)) << c.what;
        // Keywords follow the same condition as captions, so both a strip cell and a photo failing
        // the search must come back with an empty keyword text.
        const bool captions = c.drawn && !c.strip;
        EXPECT_EQ(content.captions, captions) << c.what;
        EXPECT_EQ(content.keywords, captions ? QStringLiteral("k1,k2") : QString()) << c.what;
    }

    CQVXAutoThumbnailData marked;
    marked.m_notPlaced = 1;
    marked.m_usedMark = 1;
    const TAutoCellContent dimmed = DescribeAutoCell(marked, false, TAutoCellStyle{});
    EXPECT_TRUE(dimmed.dimmed);
    EXPECT_TRUE(dimmed.usedFrame);
    EXPECT_FALSE(dimmed.picture) << "without a picture only the outline is drawn";
}

// The size is cut down to whole kilobytes: 3 * 1024 + 1000 = 4072 bytes gives 3 KB although it is
// almost 4. The ampersand in the name must come through as it is, neither doubled nor dropped.
TEST(AutoPoolCell, TooltipHasFiveLines)
{
    CQVXAutoThumbnailData item;
    item.m_displayName = QStringLiteral("a&b.jpg");
    item.SetPixelSize(640, 480);
    item.m_fileSize = 3 * 1024 + 1000;
    item.m_keywords = {QStringLiteral("sea"), QStringLiteral("sun")};
    item.m_shotDate = QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9));
    EXPECT_EQ(AutoPoolTooltipText(item),
              QStringLiteral("a&b.jpg\n640 x 480 pixel\ndate:2024/05/06 07:08:09\n3 KB\nsea,sun"));
    // m_shotDate still holds the earlier date, so this shows that the status decides: with
    // AUTODATE_NONE each part of the date is written as -1.
    item.m_shotDateStatus = AUTODATE_NONE;
    EXPECT_EQ(AutoPoolTooltipText(item).section(QLatin1Char('\n'), 2, 2), QStringLiteral("date:-1/-1/-1 -1:-1:-1"));
}

// Each of the five cells shows one state: 0 selected with a picture, 1 used with a stale picture,
// 2 plain, 3 not placed, 4 failing the search. The cells are otherwise alike, so a wrong colour
// points to one rule of the painting.
TEST_F(AutoPoolGrid, PaintsSelectionUsedFramePictureOutlineAndDimming)
{
    Fill(5);
    auto* data = grid->GetDataManager();
    grid->LockData();
    data->GetAt(0)->m_selected = true;
    // The data manager hands out base class pointers. The cast holds because Fill puts only
    // CQVXAutoThumbnailData items into the grid.
    static_cast<CQVXAutoThumbnailData*>(data->GetAt(1))->m_usedMark = 1;
    static_cast<CQVXAutoThumbnailData*>(data->GetAt(3))->m_notPlaced = 1;
    static_cast<CQVXAutoThumbnailData*>(data->GetAt(4))->m_searchMatch = 0;
    grid->UnlockData();
    host.SetPicture(0, QStringLiteral("/p/p0.jpg"), 40, 20, Qt::red);
    host.SetPicture(1, QStringLiteral("/p/other.jpg"), 40, 20, Qt::red); // a stale path shows nothing

    const QImage shot = grid->viewport()->grab().toImage();
    // Offsets count from the cell's own corner, so the same offset can be used for cell 4, which
    // is in the second row.
    const auto at = [&](int index, int dx, int dy) {
        RECT cell;
        grid->GetItemRect(&cell, index);
        return QColor(shot.pixel(int(cell.left) + dx, int(cell.top) + dy));
    };
    // The image area is measured in cell 0 and reused for the others, which works because its
    // place within a cell is the same for each index.
    RECT image;
    grid->GetItemImageRect(&image, 0);
    RECT cell;
    grid->GetItemRect(&cell, 0);
    const int imageX = int(image.left - cell.left);
    const int imageMidY = int(image.top + image.bottom) / 2 - int(cell.top);
    const int imageMidX = int(image.left + image.right) / 2 - int(cell.left);

    EXPECT_EQ(at(0, 3, 3), QColor(221, 221, 221)) << "selected fill";
    EXPECT_EQ(at(0, 0, 0), QColor(Qt::white)) << "the selected cell's corner pixel is cut";
    EXPECT_EQ(at(0, imageMidX, imageMidY), QColor(Qt::red)) << "the pool's picture";
    EXPECT_EQ(at(1, 60, 0), QColor(0, 156, 255)) << "used frame";
    EXPECT_EQ(at(1, imageMidX, imageMidY), QColor(Qt::white)) << "no picture for a stale path";
    EXPECT_EQ(at(2, imageX, imageMidY), QColor(102, 102, 102)) << "outline without a picture";
    const QColor dim = at(3, 3, 3);
    // White at half strength is 127.5, so a tolerance of 1 accepts rounding either way.
    EXPECT_NEAR(dim.red(), 127, 1) << "half-dark";
    // The same spot has the grey outline in cell 2, so white here shows that even the outline is
    // left out.
    EXPECT_EQ(at(4, imageX, imageMidY), QColor(Qt::white)) << "a photo failing the search is not drawn";
    // Painting needs the pool data; by the time it returns, the lock must have been given back.
    EXPECT_FALSE(grid->IsPoolDataLocked());
}

// Keywords that differ only in case count as one, and the spelling met first wins: B2 stays and b2
// is dropped, b10 stays and B10 is dropped. Numbers compare by value, so B2 comes before b10,
// where a plain text order would put 10 first.
TEST_F(AutoPoolGrid, CollectsEachKeywordOnceInNaturalOrder)
{
    auto first = PoolItem(QStringLiteral("/p/a.jpg"));
    first->m_keywords = {QStringLiteral("b10"), QStringLiteral("B2")};
    auto second = PoolItem(QStringLiteral("/p/b.jpg"));
    second->m_keywords = {QStringLiteral("a"), QStringLiteral("b2"), QStringLiteral("B10")};
    SetGridItems(grid, {first, second});
    QStringList keywords;
    grid->CollectKeywords(keywords);
    EXPECT_EQ(keywords, (QStringList{QStringLiteral("a"), QStringLiteral("B2"), QStringLiteral("b10")}));
}

// One key press with the photo that has the focus before it. eaten and posted are separate
// results: Delete and Enter send a notice and still leave the key unaccepted, while Home and End
// are accepted without one.
struct TKeyCase {
    const char* what;
    int key;
    Qt::KeyboardModifiers modifiers;
    int focus;
    bool eaten;
    UINT posted;  // 0: nothing
    WPARAM wParam;
};

TEST_F(AutoPoolGrid, KeysMoveScrollAndReport)
{
    Fill(8); // two full rows of four: everything shown
    const TKeyCase cases[] = {
        {"Left at the start", Qt::Key_Left, Qt::NoModifier, 0, false, 0, 0},
        {"Up on the first row", Qt::Key_Up, Qt::NoModifier, 1, false, 0, 0},
        {"Right at the end", Qt::Key_Right, Qt::NoModifier, 7, false, 0, 0},
        {"Down on the last row", Qt::Key_Down, Qt::NoModifier, 5, false, 0, 0},
        {"Down inside", Qt::Key_Down, Qt::NoModifier, 1, true, WM_QVX_THUMBACTIVATE, AUTOACTIVATE_ARROW},
        {"Page Up at the top", Qt::Key_PageUp, Qt::NoModifier, 0, false, 0, 0},
        {"Page Down at the bottom", Qt::Key_PageDown, Qt::NoModifier, 0, false, 0, 0},
        {"Home", Qt::Key_Home, Qt::NoModifier, 0, true, 0, 0},
        {"End", Qt::Key_End, Qt::NoModifier, 0, true, 0, 0},
        {"Ctrl+A", Qt::Key_A, Qt::ControlModifier, 0, true, WM_QVX_POOLSELCHANGED, 0},
        {"Delete", Qt::Key_Delete, Qt::NoModifier, 2, false, WM_QVX_AUTOREMOVEPOOLIMAGES, 0},
        {"Enter", Qt::Key_Return, Qt::NoModifier, 2, false, WM_QVX_THUMBACTIVATE, 2},
        {"Space", Qt::Key_Space, Qt::NoModifier, 2, true, WM_QVX_THUMBACTIVATE, 7},
    };
    for (const TKeyCase& c : cases) {
        // The click makes this photo the sole choice and gives it the focus, so no case depends on
        // the one before it. Settle then drops the notices of the click itself.
        Click(grid, CellCentre(grid, c.focus));
        Settle();
        EXPECT_EQ(SendKey(grid, c.key, c.modifiers), c.eaten) << c.what;
        ASSERT_TRUE(host.Flush());
        // For a row without a notice only activation and removal are ruled out; a change of the
        // selection is not looked at.
        if (c.posted == 0) {
            EXPECT_TRUE(host.Of(WM_QVX_THUMBACTIVATE).empty()) << c.what;
            EXPECT_TRUE(host.Of(WM_QVX_AUTOREMOVEPOOLIMAGES).empty()) << c.what;
            continue;
        }
        const auto posted = host.Of(c.posted);
        ASSERT_EQ(posted.size(), 1u) << c.what;
        EXPECT_EQ(posted.front().wParam, c.wParam) << c.what;
        if (c.posted == WM_QVX_THUMBACTIVATE) {
            // lParam is compared with the focus after the key. For Down from photo 1 that is 5,
            // one row of four further on.
            EXPECT_EQ(posted.front().lParam, LPARAM(grid->GetFocusIndex())) << c.what;
        }
    }
    Click(grid, CellCentre(grid, 0));
    SendKey(grid, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(Chosen().size(), 8u) << "Ctrl+A chose every photo";

    // Scrolling keys on a grid taller than its window.
    Fill(20);
    Click(grid, CellCentre(grid, 6));
    EXPECT_TRUE(SendKey(grid, Qt::Key_Down));
    EXPECT_EQ(grid->GetFocusIndex(), 10);
    EXPECT_EQ(grid->GetFirstVisibleIndex(), 4) << "the new row became the last one shown";
    EXPECT_TRUE(SendKey(grid, Qt::Key_PageDown));
    EXPECT_EQ(grid->GetFirstVisibleIndex(), 8);
    EXPECT_TRUE(SendKey(grid, Qt::Key_End));
    EXPECT_EQ(grid->GetFirstVisibleIndex(), 12);
    EXPECT_FALSE(SendKey(grid, Qt::Key_PageDown));
    EXPECT_TRUE(SendKey(grid, Qt::Key_Home));
    EXPECT_EQ(grid->GetFirstVisibleIndex(), 0);
}

// Shift chooses the whole range from the last clicked photo, and Ctrl turns a single photo on or
// off while the others stay as they are.
TEST_F(AutoPoolGrid, ShiftCtrlAndTheRubberBandChoose)
{
    Fill(6);
    Click(grid, CellCentre(grid, 1));
    Click(grid, CellCentre(grid, 3), Qt::ShiftModifier);
    EXPECT_EQ(Chosen(), (std::vector<int>{1, 2, 3}));
    Click(grid, CellCentre(grid, 2), Qt::ControlModifier);
    EXPECT_EQ(Chosen(), (std::vector<int>{1, 3}));
    EXPECT_EQ(grid->GetFocusIndex(), 3) << "a deselected photo hands the focus to the last chosen one";
    Click(grid, CellCentre(grid, 5), Qt::ControlModifier);
    EXPECT_EQ(Chosen(), (std::vector<int>{1, 3, 5}));
    EXPECT_EQ(grid->GetFocusIndex(), 5);
    Settle();

    // From the empty place after the last photo up into the first row: every
    // cell the band meets is chosen, the others are not.
    const QPoint empty = CellCentre(grid, 7);
    SendMouse(grid, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, empty);
    EXPECT_TRUE(Chosen().empty());
    SendMouse(grid, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, CellCentre(grid, 1));
    // The band spans columns two to four in both rows and so meets 1, 2, 3 and 5, but not 0 and 4
    // in the first column. The choice is already made while the button is down, before the
    // release.
    EXPECT_EQ(Chosen(), (std::vector<int>{1, 2, 3, 5}));
    SendMouse(grid, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, CellCentre(grid, 1));
    EXPECT_EQ(grid->GetMouseState(), CKD_ThumbnailWnd::MOUSE_IDLE);
    ASSERT_TRUE(host.Flush());
    EXPECT_FALSE(host.Of(WM_QVX_POOLSELCHANGED).empty());
    // A band changes the selection but activates nothing, unlike a double click or an arrow key.
    EXPECT_TRUE(host.Of(WM_QVX_THUMBACTIVATE).empty());
}

TEST_F(AutoPoolGrid, DoubleClicksReportThePhotoOrTheEmptySpace)
{
    Fill(3);
    Settle();
    // With three photos place 5 is empty, so this double click has to send the notice for empty
    // space and must not activate a photo.
    SendMouse(grid, QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::LeftButton, CellCentre(grid, 5));
    ASSERT_TRUE(host.Flush());
    EXPECT_EQ(host.Of(WM_QVX_THUMBEMPTYDBLCLK).size(), 1u);
    EXPECT_TRUE(host.Of(WM_QVX_THUMBACTIVATE).empty());
    Settle();
    SendMouse(grid, QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::LeftButton, CellCentre(grid, 2));
    ASSERT_TRUE(host.Flush());
    EXPECT_TRUE(host.Of(WM_QVX_THUMBEMPTYDBLCLK).empty());
    const auto activations = host.Of(WM_QVX_THUMBACTIVATE);
    ASSERT_EQ(activations.size(), 1u);
    EXPECT_EQ(activations.front().wParam, WPARAM(THUMBACTIVATE_DOUBLECLICK));
    EXPECT_EQ(activations.front().lParam, 2);
}

// Lists a menu's commands from top to bottom. Separators and submenus are skipped because an
// action without data converts to 0 and would get into the list as a command.
std::vector<UINT> CommandsOf(const QMenu* menu)
{
    std::vector<UINT> commands;
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator() && !action->menu())
            commands.push_back(action->data().toUInt());
    }
    return commands;
}

// Gives null when the menu lacks the command, which callers use to tell a missing entry from a
// disabled one.
const QAction* ActionOf(const QMenu* menu, UINT command)
{
    for (const QAction* action : menu->actions()) {
        if (action->data().toUInt() == command)
            return action;
    }
    return nullptr;
}

// A right click on an empty place opens the menu for the kind of view, one on a photo the menu for
// the selection. The latter depends on the paths the host reports: Open Folder is enabled for one
// photo, disabled for two, and missing together with Refresh for a photo in the cache folder.
TEST_F(AutoPoolGrid, MenusFollowTheChoiceAndTheCacheFolder)
{
    Fill(3);
    host.currentView = 3;
    Click(grid, CellCentre(grid, 5), Qt::NoModifier, Qt::RightButton);
    ASSERT_TRUE(grid->GetOpenMenu());
    EXPECT_EQ(CommandsOf(grid->GetOpenMenu()), (std::vector<UINT>{ID_QVX_ORG_VIEW_LIST, ID_QVX_ORG_VIEW_LARGE}));
    EXPECT_FALSE(ActionOf(grid->GetOpenMenu(), ID_QVX_ORG_VIEW_LIST)->isChecked());
    EXPECT_TRUE(ActionOf(grid->GetOpenMenu(), ID_QVX_ORG_VIEW_LARGE)->isChecked());
    grid->GetOpenMenu()->close();

    struct {
        QStringList chosen;
        std::vector<UINT> commands;
        bool folder;
    } const cases[] = {
        {{QStringLiteral("/p/p0.jpg")},
         {ID_QVX_ORG_ROTATE_RIGHT, ID_QVX_ORG_ROTATE_LEFT, ID_QVX_ORG_DELETE, ID_QVX_ORG_OPEN_FOLDER,
          ID_QVX_ORG_REFRESH},
         true},
        {{QStringLiteral("/p/p0.jpg"), QStringLiteral("/p/p1.jpg")},
         {ID_QVX_ORG_ROTATE_RIGHT, ID_QVX_ORG_ROTATE_LEFT, ID_QVX_ORG_DELETE, ID_QVX_ORG_OPEN_FOLDER,
          ID_QVX_ORG_REFRESH},
         false},
        {{GetAppFolderPath(APPFOLDER_CACHE) + QStringLiteral("/c.jpg")},
         {ID_QVX_ORG_ROTATE_RIGHT, ID_QVX_ORG_ROTATE_LEFT, ID_QVX_ORG_DELETE},
         false},
    };
    for (const auto& c : cases) {
        // The paths are set before the click because the menu is built while the click is handled.
        host.selectionPaths = c.chosen;
        Click(grid, CellCentre(grid, 0), Qt::NoModifier, Qt::RightButton);
        QMenu* menu = grid->GetOpenMenu();
        ASSERT_TRUE(menu);
        EXPECT_TRUE(grid->IsItemMenuOpen());
        EXPECT_EQ(CommandsOf(menu), c.commands) << c.chosen.join(u',').toStdString();
        // The cache case has no such entry and skips this check; there the list of commands
        // already shows that it is absent.
        if (const QAction* folder = ActionOf(menu, ID_QVX_ORG_OPEN_FOLDER)) {
            EXPECT_EQ(folder->isEnabled(), c.folder) << c.chosen.size();
        }
        // Closed before the next round, so that the next GetOpenMenu cannot be mistaken for this
        // one.
        menu->close();
    }
}

struct TDropCase {
    const char* what;
    std::vector<int> hidden; // pool photos the search hides
    int dropBefore;          // grid place of the marker
    QStringList expected;    // the pool afterwards
};

// The chosen photos are lifted out and put back together at the marker, which counts grid places
// and not pool indexes. With 1 and 3 hidden, grid places 0 and 1 are pool photos 0 and 2, and
// place 4 is photo 6, giving 1 3 4 5 0 2 6 7. Past the last shown photo they go right behind it:
// after 6, but before the hidden 7.
TEST_F(AutoPoolGrid, DropsMoveTheDraggedPhotosInThePool)
{
    const auto names = [](std::initializer_list<int> order) {
        QStringList pool;
        for (int i : order)
            pool << QStringLiteral("/p/p%1.jpg").arg(i);
        return pool;
    };
    const TDropCase cases[] = {
        {"no search", {}, 5, names({2, 3, 4, 0, 1, 5, 6, 7})},
        {"two photos hidden", {1, 3}, 4, names({1, 3, 4, 5, 0, 2, 6, 7})},
        {"after the last shown photo", {1, 7}, 6, names({1, 3, 4, 5, 6, 0, 2, 7})},
    };
    for (const TDropCase& c : cases) {
        Fill(8, c.hidden);
        host.moves.clear();
        Click(grid, CellCentre(grid, 0));
        Click(grid, CellCentre(grid, 1), Qt::ControlModifier);
        Settle();
        // The grid's own drag data of the two chosen photos.
        SendMouse(grid, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, CellCentre(grid, 1));
        // The press on a photo already chosen must keep both chosen, and moving 20 pixels with the
        // button down then starts the drag. The test grid records its strings and returns at once.
        SendMouse(grid, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, CellCentre(grid, 1) + QPoint(20, 0));
        ASSERT_EQ(grid->m_drags, 1) << c.what;
        grid->m_drags = 0;
        ASSERT_FALSE(grid->m_dragStrings.isEmpty()) << c.what;
        EXPECT_EQ(grid->m_dragStrings.front(), GetThumbDragTag(THUMBDND_AUTO)) << c.what;
        // The recorded drag deleted its own data object, so an equal one is made from the strings
        // it carried.
        std::unique_ptr<QMimeData> data(CreateThumbDragData(grid->m_dragStrings));
        EXPECT_TRUE(DropOnto(grid, data.get(), CellCentre(grid, c.dropBefore))) << c.what;
        EXPECT_EQ(host.pool, c.expected) << c.what;
        // Both photos travel in a single move; one call for each photo would shift the target
        // between them.
        EXPECT_EQ(host.moves.size(), 1u) << c.what;
        EXPECT_EQ(grid->GetInsertionMarker(), -1) << c.what;
        // Read without a Flush, so this notice must have reached the host before the drop
        // returned.
        const auto moved = host.Of(WM_QVX_THUMBACTIVATE);
        ASSERT_FALSE(moved.empty()) << c.what;
        EXPECT_EQ(moved.back().wParam, WPARAM(AUTOACTIVATE_MOVED)) << c.what;
    }
}

// A payload is a list of pairs, each a grid index as text followed by the path shown there. The
// drop is taken only if the kind, the process mark and each pair fit the grid as it is now, and a
// single bad one leaves the pool's order untouched.
TEST_F(AutoPoolGrid, RefusedDropsLeaveThePoolAlone)
{
    Fill(6);
    Click(grid, CellCentre(grid, 0));
    const QStringList before = host.pool;
    const QString p0 = QStringLiteral("/p/p0.jpg");
    const QString p1 = QStringLiteral("/p/p1.jpg");
    const auto own = [](const QStringList& strings) {
        return std::unique_ptr<QMimeData>(CreateThumbDragData(MakeThumbDragPayload(THUMBDND_AUTO, strings)));
    };
    std::unique_ptr<QMimeData> shell(new QMimeData);
    shell->setUrls({QUrl::fromLocalFile(p0)});
    std::unique_ptr<QMimeData> otherKind(CreateThumbDragData(MakeThumbDragPayload(THUMBDND_ORG, {p0})));
    // The same bytes from another instance carry no mark of this process.
    std::unique_ptr<QMimeData> otherInstance(new QMimeData);
    otherInstance->setData(QString::fromLatin1(kThumbDragMimeType),
                           EncodeThumbDragPayload(MakeThumbDragPayload(THUMBDND_AUTO, {QStringLiteral("0"), p0})));
    // Index 0 shows p0, so p1 does not match. The next payload names index 9 where only 0 to 5
    // exist, and the one after it breaks off before its path.
    const auto mismatched = own({QStringLiteral("0"), p1});
    const auto outside = own({QStringLiteral("9"), p0});
    const auto odd = own({QStringLiteral("0")});
    const auto valid = own({QStringLiteral("0"), p0});

    const struct {
        const char* what;
        const QMimeData* data;
        bool busy;
    } cases[] = {
        {"another kind", otherKind.get(), false},
        {"another instance", otherInstance.get(), false},
        {"a path that is not the shown photo's", mismatched.get(), false},
        {"an index beyond the grid", outside.get(), false},
        {"an index without a path", odd.get(), false},
        {"a busy pool", valid.get(), true},
    };
    for (const auto& c : cases) {
        host.busy = c.busy;
        EXPECT_FALSE(DropOnto(grid, c.data, CellCentre(grid, 4))) << c.what;
        EXPECT_EQ(host.pool, before) << c.what;
        EXPECT_TRUE(host.moves.empty()) << c.what;
    }
    host.busy = false;
    // Shell files move nothing: they go on to the view dialog, after the drop.
    host.notices.clear();
    EXPECT_TRUE(DropOnto(grid, shell.get(), CellCentre(grid, 4)));
    EXPECT_EQ(host.pool, before);
    EXPECT_TRUE(host.moves.empty());
    ASSERT_TRUE(host.Flush());
    EXPECT_EQ(host.Of(WM_QVX_AUTOSHELLDROP).size(), 1u);
    EXPECT_EQ(host.shellDrops, (std::vector<QStringList>{{p0}}));

    EXPECT_TRUE(DropOnto(grid, valid.get(), CellCentre(grid, 4)));
    EXPECT_EQ(host.moves.size(), 1u);
}

// The paths contain spaces on purpose: each has to reach the program as one argument and must not
// be split. The photo in the cache folder is left out although it is chosen with the others.
TEST_F(AutoPoolGrid, OpenWithHandsEachPhotoOutsideTheCacheAsOneArgument)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QString program = temp.filePath(QStringLiteral("viewer"));
    {
        QFile file(program);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n");
    }
    // Set after the inner block has closed the file, so the script is completely written before it
    // is made executable.
    QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    CFakeUiServices ui;
    ui.m_programs = {program};
    CFakeOpenWithLauncher launcher;
    // The grid is given the addresses of these locals and uses them in OnCommand, so both must
    // live until the last command is sent.
    grid->SetOpenWithLauncher(&launcher);
    grid->SetOpenWithRoles(&ui, nullptr);

    const QString a = QStringLiteral("/photos/my trip/a b.jpg");
    const QString b = QStringLiteral("/photos/c d.jpg");
    const QString cached = GetAppFolderPath(APPFOLDER_CACHE) + QStringLiteral("/copy.jpg");
    SetGridItems(grid, {PoolItem(a), PoolItem(cached), PoolItem(b)});
    grid->SelectAll(false);
    grid->OnCommand(ID_QVX_ORG_OPENWITH_FIRST);
    ASSERT_EQ(launcher.starts.size(), 1u);
    EXPECT_EQ(launcher.starts.front().first, program);
    EXPECT_EQ(launcher.starts.front().second, (QStringList{a, b}));

    // Only the program's own copies chosen: nothing starts.
    grid->ClearSelection();
    grid->SelectItem(1, false, false);
    grid->OnCommand(ID_QVX_ORG_OPENWITH_FIRST);
    // The count is still the one start from before; a start with an empty list of arguments would
    // have made it two.
    EXPECT_EQ(launcher.starts.size(), 1u);
}

// Ten cells of 50 pixels need at least 500, more than the width of 300, so the single row scrolls
// sideways and only the horizontal bar appears.
TEST_F(AutoPoolGrid, StripLaysOutOneRowOfSmallCellsWithoutCaptions)
{
    auto* strip = new CTestPoolGrid<CQVXAutoLargeThumbnail>(&host);
    strip->setGeometry(0, 0, 300, 66);
    strip->show();
    strip->Initialize(0);
    EXPECT_EQ(strip->GetCellSize().cx, 50);
    EXPECT_EQ(strip->GetCellSize().cy, 50);
    EXPECT_FALSE(strip->m_showCaptions);
    std::vector<std::shared_ptr<CQVXAutoThumbnailData>> items;
    for (int i = 0; i < 10; ++i)
        items.push_back(PoolItem(QStringLiteral("/p/s%1.jpg").arg(i)));
    SetGridItems(strip, items);
    EXPECT_EQ(strip->m_scrollDirection, CKD_ThumbnailWnd::SCROLL_HORIZONTAL);
    EXPECT_EQ(strip->GetRows(), 1);
    EXPECT_TRUE(strip->IsOwnScrollBarShown(CKD_ThumbnailWnd::SB_HORZ));
    EXPECT_FALSE(strip->IsOwnScrollBarShown(CKD_ThumbnailWnd::SB_VERT));
    // Another case names another file.
    EXPECT_TRUE(strip->RedrawItemByPath(QStringLiteral("/p/s3.jpg")));
    EXPECT_FALSE(strip->RedrawItemByPath(QStringLiteral("/P/S3.JPG")));
    EXPECT_FALSE(strip->RedrawItemByPath(QStringLiteral("/p/none.jpg")));
    Click(strip, CellCentre(strip, 2));
    // In a strip Right moves to the next photo of the row, from 2 to 3, just as it does within a
    // row of the grid.
    EXPECT_TRUE(SendKey(strip, Qt::Key_Right));
    EXPECT_EQ(strip->GetFocusIndex(), 3);
}

} // namespace

namespace {

// The first move near the edge scrolls one row at once, from 0 to 4, and starts the timer; after
// that only its ticks scroll, so the speed does not depend on how many move events arrive. The
// handler is called directly, which spares the test a wait. Leaving the grid must stop the timer
// and remove the marker, or it would go on scrolling with no drag over it.
TEST_F(AutoPoolGrid, DraggingAtTheEdgeScrollsOneRowPerTimerTick)
{
    Fill(20); // five rows, two shown
    std::unique_ptr<QMimeData> data(
        CreateThumbDragData(MakeThumbDragPayload(THUMBDND_AUTO, {QStringLiteral("0"), QStringLiteral("/p/p0.jpg")})));
    const QPoint bottom(100, grid->viewport()->height() - 3);
    QDragEnterEvent enter(bottom, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(grid->viewport(), &enter);
    QDragMoveEvent move(bottom, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(grid->viewport(), &move);
    EXPECT_EQ(grid->GetFirstVisibleIndex(), 4);
    EXPECT_TRUE(grid->IsEdgeScrollTimerActive());
    EXPECT_NE(grid->GetInsertionMarker(), -1);
    // A second move while the pause runs scrolls nothing more.
    QCoreApplication::sendEvent(grid->viewport(), &move);
    EXPECT_EQ(grid->GetFirstVisibleIndex(), 4);
    grid->OnEdgeScrollTimer();
    EXPECT_EQ(grid->GetFirstVisibleIndex(), 8);
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(grid->viewport(), &leave);
    EXPECT_FALSE(grid->IsEdgeScrollTimerActive());
    EXPECT_EQ(grid->GetInsertionMarker(), -1);
}

} // namespace
