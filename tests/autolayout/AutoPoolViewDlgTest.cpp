/*
 * Drives a photo pool view with messages, clicks, drops and direct handler calls, and checks the
 * list, the one-screen view, the two bars and the slider store. Photos are small JPEGs in a
 * temporary folder; loading goes on after the add call returns, so tests that need pictures wait
 * for the loader. The add progress must be closed too, because the top bar refuses sorting and
 * searching while it is open. What the view reports outward is read back from a recording owner.
 */
#include "autolayout/AutoPoolMessages.h"
#include "autolayout/AutoPoolServices.h"
#include "autolayout/CAutoThumbDlgBar.h"
#include "autolayout/CQVXAutoImageWnd.h"
#include "autolayout/CQVXAutoLargeThumbnail.h"
#include "autolayout/CQVXAutoPhotoPool.h"
#include "autolayout/CQVXAutoThumbBaseDlg.h"
#include "autolayout/CQVXAutoThumbnailData.h"
#include "autolayout/CQVXAutoWindowBase.h"
#include "autolayout/CQVXAutoWnd.h"
#include "autolayout/IAutoPoolFileChooser.h"
#include "foundation/ProgramMessages.h"

#include "foundation/ImageFileChecks.h"
#include "shared/CKD_DibBuffer.h"
#include "ui/CQVXCheckButton.h"
#include "ui/CQVXThumbnailWnd.h"
#include "ui/CTrackBarBase.h"

#include "AutoPoolGridKit.h"
#include "support/FakeAutoPoolOwner.h"
#include "support/FakeFoundationServices.h"
#include "support/TestImages.h"
#include "support/TestWait.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QSet>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// Activation code that tells the two views apart: the table below expects the one-screen view to
// show the photo for it and the list to show nothing.
constexpr int kStepCode = 32830;

// A pool view with photos p0.jpg ... pN.jpg loaded, shown on screen.
class AutoPoolViewDlg : public ::testing::Test {
protected:
    // Returns void because the gtest ASSERT macros can only be used in functions without a result.
    // The paths are kept in photos, so photos[i] is also the expected path at pool position i.
    void Load(int count, QSize size = QSize(420, 300))
    {
        for (int i = 0; i < count; ++i) {
            const QString path = QDir(temp.path()).filePath(QStringLiteral("p%1.jpg").arg(i));
            ASSERT_TRUE(WriteTestJpeg(path, 16, 12));
            photos << path;
        }
        view.resize(size);
        view.show();
        view.AddImageFiles(photos);
        ASSERT_TRUE(WaitUntil([&] { return !view.GetPool().IsLoaderRunning(); }));
        // A finished loader does not close the progress by itself, and the top bar counts as busy
        // until it is closed.
        view.CloseAddProgress();
        // Steps reported while adding are dropped, so a test compares only the steps it causes
        // itself.
        owner.steps.clear();
    }
    // Runs before the members are destroyed, so the loader has stopped by the time the view and
    // the photo files go.
    void TearDown() override { view.GetPool().StopImageLoader(); }

    // The order of these members matters: they are destroyed from last to first, so the view goes
    // before the owner it points to and before the folder with its photos is deleted.
    QTemporaryDir temp;
    QStringList photos;
    FakeAutoPoolOwner owner;
    CQVXAutoWnd view{&owner, &owner};
};

// A list of a and b prints as "a", "b". An empty list prints as one pair of quotes, the same as a
// list with one empty string.
inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << '"' << list.join(QStringLiteral("\", \"")).toStdString() << '"';
}

QStringList ChosenInGrid(const CQVXAutoThumbBaseDlg* dialog) { return dialog->GetChosenPaths(); }

TEST_F(AutoPoolViewDlg, ItemsAreCopiesWithoutPicturesAndKeepTheChoiceByPath)
{
    Load(4);
    CQVXAutoThumbListDlg* list = view.GetListDlg();
    CKD_ThumbnailWnd* grid = list->GetGrid();
    ASSERT_TRUE(grid);
    ASSERT_EQ(list->GetItemCount(), 4);
    // The pool's photo has its picture by now, so the null picture in the grid's item below means
    // the copy leaves it out, not that loading is still under way.
    ASSERT_TRUE(view.GetPool().GetAt(0)->m_picture);
    // The lock is held for as long as raw item pointers from the data manager are in use.
    grid->LockData();
    for (int i = 0; i < 4; ++i) {
        const CKD_ThumbnailData* item = grid->GetDataManager()->GetAt(i);
        EXPECT_EQ(item->m_path, photos[i]);
        EXPECT_EQ(item->m_picture, nullptr);
        EXPECT_EQ(item->m_loadState, THUMBLOAD_PENDING);
        EXPECT_NE(item, view.GetPool().GetAt(i).get());
    }
    grid->UnlockData();

    // A search that hides the first photo: the third stays chosen at its new place.
    list->ChoosePositions({0, 2});
    view.GetPool().SetSearchTarget(0);
    view.ApplySearch(QStringLiteral("p2"));
    EXPECT_EQ(list->GetAllPaths(), QStringList{photos[2]});
    EXPECT_EQ(ChosenInGrid(list), QStringList{photos[2]});
    EXPECT_EQ(list->GetLastSelectedPath(), photos[2]);
    // All four photos return, but p0 lost its choice when the search hid it. Only p2 is chosen,
    // back at position 2 after standing at position 0 in the filtered list.
    view.ApplySearch(QString());
    EXPECT_EQ(ChosenInGrid(list), QStringList{photos[2]});
    EXPECT_EQ(list->GetChosenPositions(), std::vector<int>{2});

    // Copies of the pool's photo only when the path still names it.
    EXPECT_EQ(list->CloneItemAt(1, photos[1])->m_path, photos[1]);
    // Null comes back in two cases: the path differs from the item's, if only in case, or the
    // index lies past the end, as 9 does with four photos.
    EXPECT_EQ(list->CloneItemAt(1, photos[1].toUpper()), nullptr);
    EXPECT_EQ(list->CloneItemAt(9, photos[1]), nullptr);
}

TEST_F(AutoPoolViewDlg, MarksAndFoldersFollowExactPaths)
{
    QDir(temp.path()).mkdir(QStringLiteral("b"));
    const QString other = QDir(temp.path()).filePath(QStringLiteral("b/q.jpg"));
    ASSERT_TRUE(WriteTestJpeg(other, 8, 8));
    Load(2);
    // Added after Load, so the pool holds p0, p1 and b/q.jpg in that order. Nothing below needs
    // the picture, so there is no second wait.
    view.AddImageFiles({other});
    CQVXAutoThumbListDlg* list = view.GetListDlg();
    ASSERT_EQ(list->GetItemCount(), 3);

    // Paths are compared with case, so the upper-case spelling marks nothing, even on a platform
    // whose file system would treat both as one file.
    list->MarkUsedItemsByPath(photos[1].toUpper(), false);
    EXPECT_FALSE(list->IsMarked(1));
    list->MarkUsedItemsByPath(photos[1], false);
    EXPECT_TRUE(list->IsMarked(1));
    list->ClearMarks();
    EXPECT_FALSE(list->IsMarked(1));

    QStringList folders{QStringLiteral("/kept")};
    // New folders are appended behind the entries already there. Three photos lie in two folders,
    // so the result is 2 although the list then has three entries.
    EXPECT_EQ(list->CollectFolders(folders), 2);
    EXPECT_EQ(folders, (QStringList{QStringLiteral("/kept"), temp.path(), QDir(temp.path()).filePath("b")}));
}

TEST_F(AutoPoolViewDlg, ActivationCodesOfBothViews)
{
    Load(3);
    int previews = 0;
    CKD_ThumbnailWnd* previewSource = nullptr;
    // The casts give both pointers the common base type, which the braced list needs to have one
    // element type.
    for (CQVXAutoThumbBaseDlg* dialog : {static_cast<CQVXAutoThumbBaseDlg*>(view.GetListDlg()),
                                         static_cast<CQVXAutoThumbBaseDlg*>(view.GetLargeDlg())}) {
        // Stands in for the real preview, so the test only counts the calls and remembers which
        // grid asked.
        dialog->SetPreviewRunner([&](CKD_ThumbnailWnd* source) {
            ++previews;
            previewSource = source;
        });
    }
    struct Case {
        int view;
        int code;
        int index;
        bool shown;      // the path reaches the window base
        int viewAfter;
        bool preview;
        // The pool's sort key becomes 128 and the top bar's sort choice goes back to 0.
        bool sortReset;
    };
    // A double click leads to the other view from either side. Code 3 and the step code show a
    // photo only in the one-screen view, a move resets the sorting only from the list, and the
    // unlisted code 99 has no effect.
    const Case cases[] = {
        {AUTOVIEW_LIST, THUMBACTIVATE_PRESS, 1, true, AUTOVIEW_LIST, false, false},
        {AUTOVIEW_LIST, THUMBACTIVATE_DOUBLECLICK, 1, true, AUTOVIEW_LARGE, false, false},
        {AUTOVIEW_LIST, 3, 1, false, AUTOVIEW_LIST, false, false},
        {AUTOVIEW_LIST, AUTOACTIVATE_MOVED, 1, false, AUTOVIEW_LIST, false, true},
        {AUTOVIEW_LIST, THUMBACTIVATE_PREVIEW, 1, true, AUTOVIEW_LIST, true, false},
        {AUTOVIEW_LIST, THUMBACTIVATE_PREVIEW, -1, true, AUTOVIEW_LIST, true, false}, // the last chosen
        {AUTOVIEW_LIST, AUTOACTIVATE_ARROW, 1, true, AUTOVIEW_LIST, false, false},
        {AUTOVIEW_LIST, kStepCode, 1, false, AUTOVIEW_LIST, false, false},
        {AUTOVIEW_LARGE, THUMBACTIVATE_PRESS, 1, true, AUTOVIEW_LARGE, false, false},
        {AUTOVIEW_LARGE, THUMBACTIVATE_DOUBLECLICK, 1, true, AUTOVIEW_LIST, false, false},
        {AUTOVIEW_LARGE, 3, 1, true, AUTOVIEW_LARGE, false, false},
        {AUTOVIEW_LARGE, AUTOACTIVATE_MOVED, 1, false, AUTOVIEW_LARGE, false, false},
        {AUTOVIEW_LARGE, THUMBACTIVATE_PREVIEW, 1, true, AUTOVIEW_LARGE, true, false},
        {AUTOVIEW_LARGE, AUTOACTIVATE_ARROW, 1, true, AUTOVIEW_LARGE, false, false},
        {AUTOVIEW_LARGE, kStepCode, 1, true, AUTOVIEW_LARGE, false, false},
        {AUTOVIEW_LARGE, 99, 1, false, AUTOVIEW_LARGE, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "view " << c.view << " code " << c.code << " index " << c.index);
        // A double-click row leaves the other view open, so every row goes back to the list first
        // and then to the view it tests.
        view.SwitchView(AUTOVIEW_LIST);
        view.SwitchView(c.view);
        CQVXAutoThumbBaseDlg* dialog = view.GetShownDlg();
        dialog->ClearSelection();
        // Position 2 is chosen while most rows activate index 1. Showing photos[1] therefore
        // proves that the index counts, and index -1 has to fall back to photos[2].
        dialog->ChoosePositions({2});
        // Pool and bar both start from sort 1, so a reset to 128 and 0 can be seen, and so can a
        // reset that should not have happened.
        view.GetPool().SortPool(1, true);
        view.GetTopBar()->SetSortChoice(1);
        // Switching views and choosing photos may already have reported a photo; only the
        // activation below is to be counted.
        owner.shownImages.clear();
        previews = 0;
        previewSource = nullptr;

        // The results are read straight afterwards, so the message has to be handled before this
        // call returns.
        SendAppMessage(dialog, WM_QVX_THUMBACTIVATE, WPARAM(c.code), LPARAM(c.index));

        const QString expected = c.index == -1 ? photos[2] : photos[c.index];
        EXPECT_EQ(owner.shownImages, c.shown ? QStringList{expected} : QStringList());
        EXPECT_EQ(view.GetCurrentView(), c.viewAfter);
        EXPECT_EQ(previews, c.preview ? 1 : 0);
        if (c.preview) {
            EXPECT_EQ(previewSource, dialog->GetGrid());
        }
        EXPECT_EQ(view.GetPool().GetSortKey() == 128, c.sortReset);
        EXPECT_EQ(view.GetTopBar()->GetSortChoice() == 0, c.sortReset);
    }
}

TEST_F(AutoPoolViewDlg, VanishedFilesAreNotShownAndClearTheEnlargedPhoto)
{
    Load(2);
    view.SwitchView(AUTOVIEW_LARGE);
    CQVXAutoThumbLargeDlg* large = view.GetLargeDlg();
    SAutoLoadedImage record;
    record.path = photos[0];
    // The loader hands out a raw pointer; the shared pointer takes it over and deletes the buffer
    // with the last record that holds it.
    record.image = std::shared_ptr<CKD_DibBuffer>(LoadImageFileToDib(photos[0], 0, 0, 0));
    ASSERT_TRUE(record.image);
    record.angle = 90.0;
    large->ShowImageInfo(&record);
    EXPECT_EQ(large->GetImageWnd()->GetPath(), photos[0]);
    EXPECT_EQ(large->GetImageWnd()->GetAngle(), 90.0);
    // A null record leaves the enlarged photo as it is; it does not clear it.
    large->ShowImageInfo(nullptr);
    EXPECT_EQ(large->GetImageWnd()->GetPath(), photos[0]);

    // The pool still lists p1, so the activation finds its path and is held back only because the
    // file is gone.
    ASSERT_TRUE(QFile::remove(photos[1]));
    SendAppMessage(large, WM_QVX_THUMBACTIVATE, THUMBACTIVATE_PRESS, 1);
    EXPECT_TRUE(owner.shownImages.isEmpty());

    ASSERT_TRUE(QFile::remove(photos[0]));
    // The record still carries a decoded image, yet the missing file decides: path and angle are
    // both cleared.
    large->ShowImageInfo(&record);
    EXPECT_TRUE(large->GetImageWnd()->GetPath().isEmpty());
    EXPECT_EQ(large->GetImageWnd()->GetAngle(), 0.0);
}

TEST_F(AutoPoolViewDlg, SteppingClampsFollowsWithTheStripAndWaitsForTheButton)
{
    // Twelve photos in a window this narrow do not fit into the strip, which the scrolling part
    // below depends on.
    Load(12, QSize(300, 300));
    view.SwitchView(AUTOVIEW_LARGE);
    CQVXAutoThumbLargeDlg* large = view.GetLargeDlg();
    CQVXAutoLargeThumbnail* strip = large->GetStrip();
    ASSERT_TRUE(strip);
    ASSERT_EQ(strip->m_scrollDirection, CKD_ThumbnailWnd::SCROLL_HORIZONTAL);
    const int last = strip->GetItemCount() - 1;
    bool held = false;
    // Replaces the query of the real mouse button, so the test decides when it counts as held.
    large->SetButtonProbe([&] { return held; });

    strip->SelectItem(0, false, false);
    // Argument 0 steps back and 1 steps forward. Stepping back from the first photo stays there
    // and does not wrap round to the last.
    large->OnStepImage(0);
    EXPECT_EQ(large->GetChosenPositions(), std::vector<int>{0});
    EXPECT_EQ(strip->GetFirstVisibleIndex(), 0);

    // Each step past the right edge moves the strip on by one cell.
    int steps = 0;
    // Walks to the last cell in view. If cells 0 to 3 are visible, the loop ends with steps at 3,
    // and the next step chooses 4 and moves the first visible cell on by one. The bound on steps
    // ends the loop should every cell fit.
    while (strip->IsItemVisible(steps + 1) && steps < last)
        large->OnStepImage(1), ++steps;
    const int firstBefore = strip->GetFirstVisibleIndex();
    large->OnStepImage(1);
    EXPECT_EQ(large->GetChosenPositions(), std::vector<int>{steps + 1});
    EXPECT_EQ(strip->GetFirstVisibleIndex(), firstBefore + 1);

    // Twenty steps are more than the twelve photos allow, so the choice has to stop at position
    // 11.
    for (int i = 0; i < 20; ++i)
        large->OnStepImage(1);
    EXPECT_EQ(large->GetChosenPositions(), std::vector<int>{last});

    // While the button is held a step is dropped: the choice stays on the last photo, although a
    // step back would be possible.
    held = true;
    large->OnStepImage(0);
    EXPECT_EQ(large->GetChosenPositions(), std::vector<int>{last});

    // The step shows its photo through the activation it posts.
    held = false;
    large->OnStepImage(0);
    // Activations posted by the earlier steps may arrive first, so only the newest path is
    // compared, here p10.jpg.
    ASSERT_TRUE(WaitUntil([&] { return !owner.shownImages.isEmpty() && owner.shownImages.last() == photos[last - 1]; }));
}

TEST_F(AutoPoolViewDlg, ZoomDragGivesThePhotoTheWholeDialog)
{
    Load(2);
    view.SwitchView(AUTOVIEW_LARGE);
    CQVXAutoThumbLargeDlg* large = view.GetLargeDlg();
    const int h = large->height();
    ASSERT_GT(h, 100);
    // The strip takes 65 pixels at rest: a dialog 200 high leaves 135 for the photo, and the full
    // 200 during a zoom drag.
    EXPECT_EQ(large->GetImageWnd()->height(), h - 65);
    SendAppMessage(large, WM_QVX_IMAGEZOOMDRAG, 1);
    EXPECT_TRUE(large->IsZoomDragging());
    // isHidden asks about the strip's own state, whereas isVisible would also depend on its
    // parents being shown.
    EXPECT_TRUE(large->GetStrip()->isHidden());
    EXPECT_FALSE(large->GetStrip()->isEnabled());
    EXPECT_EQ(large->GetImageWnd()->height(), h);
    SendAppMessage(large, WM_QVX_IMAGEZOOMDRAG, 0);
    EXPECT_FALSE(large->GetStrip()->isHidden());
    EXPECT_TRUE(large->GetStrip()->isEnabled());
    EXPECT_EQ(large->GetImageWnd()->height(), h - 65);
}

TEST_F(AutoPoolViewDlg, RemovalAndEmptyDoubleClickAndShellDropsOnTheGrid)
{
    Load(3);
    CQVXAutoThumbListDlg* list = view.GetListDlg();
    list->ChoosePositions({1});
    SendAppMessage(list, WM_QVX_AUTOREMOVEPOOLIMAGES);
    EXPECT_EQ(view.GetPool().GetCount(), 2);
    EXPECT_EQ(list->GetAllPaths(), (QStringList{photos[0], photos[2]}));
    // Load emptied the steps, so this proves that one removal is reported exactly once.
    EXPECT_EQ(owner.steps, std::vector<int>{AUTOPOOLSTEP_REMOVED});

    // A double click on empty space asks for a folder only while nothing is chosen.
    struct : IAutoPoolFileChooser {
        int asked = 0;
        // Counts the question and answers like a cancelled dialog, so no folder is added.
        bool ChooseFolder(const QString&, QString&, bool&) override { return ++asked, false; }
        bool ChooseFiles(const QString&, QStringList&, QString&) override { return false; }
        QString GetLastFolder() const override { return {}; }
        void SetLastFolder(const QString&) override {}
    } chooser;
    view.GetTopBar()->SetFileChooser(&chooser);
    list->ChoosePositions({0});
    SendAppMessage(list, WM_QVX_THUMBEMPTYDBLCLK);
    list->ClearSelection();
    SendAppMessage(list, WM_QVX_THUMBEMPTYDBLCLK);
    // The question may come after the message has returned, hence the wait. A count of exactly 1
    // also shows that the first double click, with a photo chosen, asked nothing.
    ASSERT_TRUE(WaitUntil([&] { return chooser.asked > 0; }));
    EXPECT_EQ(chooser.asked, 1);

    // A shell drop on the grid reaches the pool through the view dialog.
    const QString extra = QDir(temp.path()).filePath(QStringLiteral("x.png"));
    QImage(4, 4, QImage::Format_RGB32).save(extra);
    QMimeData shell;
    // The second name begins with "._" and no such file is written. It must not enter the pool, so
    // the count goes from 2 to 3, not to 4.
    shell.setUrls({QUrl::fromLocalFile(extra), QUrl::fromLocalFile(QDir(temp.path()).filePath("._y.jpg"))});
    EXPECT_TRUE(DropOnto(list->GetGrid(), &shell, QPoint(5, 5)));
    ASSERT_TRUE(WaitUntil([&] { return view.GetPool().GetCount() == 3; }));
    EXPECT_EQ(list->GetAllPaths().last(), extra);
}

TEST(AutoPoolBars, TopBarRefusesWhileBusySpringingTheSwitchesBack)
{
    QTemporaryDir temp;
    QStringList photos;
    for (const char* name : {"b.jpg", "a.jpg"}) {
        photos << QDir(temp.path()).filePath(QString::fromUtf8(name));
        ASSERT_TRUE(WriteTestJpeg(photos.last(), 8, 8));
    }
    FakeAutoPoolOwner owner;
    CQVXAutoWnd view(&owner, &owner);
    CAutoThumbDlgBarTop* top = view.GetTopBar();

    // Searching an empty pool changes nothing.
    top->OnSearchChanged(QStringLiteral("zzz"));
    EXPECT_EQ(view.GetPool().GetCount(), 0);

    view.AddImageFiles(photos);
    ASSERT_TRUE(WaitUntil([&] { return !view.GetPool().IsLoaderRunning(); }));
    // The loader is done but the progress is still open, and that alone has to keep the bar busy.
    ASSERT_TRUE(view.IsAddProgressOpen());
    const int sortKey = view.GetPool().GetSortKey();
    const auto direction = static_cast<CQVXCheckButton*>(top->GetControl(1256));
    const auto info = static_cast<CQVXCheckButton*>(top->GetControl(1257));
    ASSERT_TRUE(direction && info);
    // A click flips a check button by itself, so the bar has to set it back to 1 when it refuses.
    direction->click();
    EXPECT_TRUE(top->IsAscendingOn());
    EXPECT_EQ(direction->GetCheck(), 1);
    // Qt ignores click() on a disabled button, and the checks below would then pass without
    // testing the refusal.
    info->setEnabled(true);
    info->click();
    EXPECT_TRUE(top->IsInfoOn());
    EXPECT_EQ(info->GetCheck(), 1);
    EXPECT_TRUE(view.GetListDlg()->GetShowThumbInfo());
    top->SetSortChoice(1);
    top->OnCommand(1037);
    top->OnSearchChanged(QStringLiteral("a"));
    EXPECT_EQ(view.GetPool().GetSortKey(), sortKey);
    EXPECT_EQ(view.GetListDlg()->GetItemCount(), 2);

    view.CloseAddProgress();
    view.GetPool().SetSearchTarget(0);
    // The same search now goes through and leaves a.jpg, which is photos[1] because b.jpg was
    // added first.
    top->OnSearchChanged(QStringLiteral("a"));
    EXPECT_EQ(view.GetListDlg()->GetAllPaths(), QStringList{photos[1]});
    info->click();
    EXPECT_FALSE(view.GetListDlg()->GetShowThumbInfo());

    // The search-target menu checks the current target; its entries set it.
    for (int target : {2, 0}) {
        view.GetPool().SetSearchTarget(target);
        QMenu* menu = top->ShowSearchTargetMenu();
        ASSERT_TRUE(menu);
        std::vector<int> checked;
        for (QAction* action : menu->actions())
            checked.push_back(action->isChecked() ? 1 : 0);
        EXPECT_EQ(checked, (std::vector<int>{target == 0, target == 1, target == 2}));
        menu->actions().at(1)->trigger();
        EXPECT_EQ(view.GetPool().GetSearchTarget(), 1);
        menu->close();
    }
    view.GetPool().StopImageLoader();
}

TEST(AutoPoolBars, RemoveWithNothingChosenStillRenewsTheLayout)
{
    QTemporaryDir temp;
    const QString photo = QDir(temp.path()).filePath(QStringLiteral("a.jpg"));
    ASSERT_TRUE(WriteTestJpeg(photo, 8, 8));
    FakeAutoPoolOwner owner;
    CQVXAutoWnd view(&owner, &owner);
    view.AddImageFiles({photo});
    ASSERT_TRUE(WaitUntil([&] { return !view.GetPool().IsLoaderRunning(); }));
    view.CloseAddProgress();
    owner.steps.clear();
    // Without a choice the command removes nothing, yet the owner still hears the removal step.
    view.GetTopBar()->OnCommand(1255);
    EXPECT_EQ(owner.steps, std::vector<int>{AUTOPOOLSTEP_REMOVED});
    EXPECT_EQ(view.GetPool().GetCount(), 1);

    // The state timer's step enables removal once a photo is chosen.
    view.GetTopBar()->UpdateCommandStates();
    EXPECT_FALSE(view.GetTopBar()->GetControl(1255)->isEnabled());
    owner.steps.clear();
    view.GetListDlg()->ChoosePositions({0});
    view.GetTopBar()->UpdateCommandStates();
    EXPECT_TRUE(view.GetTopBar()->GetControl(1255)->isEnabled());
    view.GetTopBar()->OnCommand(1255);
    EXPECT_EQ(view.GetPool().GetCount(), 0);
    EXPECT_EQ(owner.steps, std::vector<int>{AUTOPOOLSTEP_REMOVED});
    // Removing the last photo also takes the view back to the state without a pool.
    EXPECT_EQ(view.GetCurrentView(), AUTOVIEW_NONE);
    view.GetPool().StopImageLoader();
}

TEST(AutoPoolBars, BottomBarButtonsAndCountsFollowTheView)
{
    CFakeFoundationServices messages;
    messages.m_messages.insert(kMsgAutoLayoutCounts, QStringLiteral("%d / %d"));
    CQVXAutoWnd view(nullptr, nullptr);
    CAutoThumbDlgBarBottom* bar = view.GetBottomBar();
    const auto list = static_cast<CQVXCheckButton*>(bar->GetControl(1320));
    const auto large = static_cast<CQVXCheckButton*>(bar->GetControl(1321));
    ASSERT_TRUE(list && large);
    struct Case {
        int view;
        bool on;
        int list;
        int large;
    };
    // A button switched off presses the other one, and the unknown view 7 counts as the one-screen
    // view. All rows run on the same bar, so each must also undo the state left by the row before.
    const Case cases[] = {{AUTOVIEW_LIST, true, 1, 0}, {AUTOVIEW_LARGE, true, 0, 1}, {AUTOVIEW_LIST, false, 0, 1},
                          {7, true, 0, 1},             {AUTOVIEW_NONE, true, 0, 0}};
    for (const Case& c : cases) {
        bar->SetViewButtons(c.view, c.on);
        EXPECT_EQ(list->GetCheck(), c.list) << c.view << c.on;
        EXPECT_EQ(large->GetCheck(), c.large) << c.view << c.on;
    }
    const auto* counts = bar->GetControl(1265);
    ASSERT_TRUE(counts);
    bar->SetCounts(3, 1);
    EXPECT_EQ(bar->GetCountsText(), QStringLiteral("3 / 1"));
    // The new text shows whether the bar formats again: equal counts keep the old string, and only
    // the change from 1 to 2 chosen picks up the new one.
    messages.m_messages.insert(kMsgAutoLayoutCounts, QStringLiteral("changed %d %d"));
    bar->SetCounts(3, 1);
    EXPECT_EQ(bar->GetCountsText(), QStringLiteral("3 / 1"));
    bar->SetCounts(3, 2);
    EXPECT_EQ(bar->GetCountsText(), QStringLiteral("changed 3 2"));
}

TEST(AutoPoolBars, SizeSliderDrawsItsChannelAndThumb)
{
    CQVXAutoWnd view(nullptr, nullptr);
    auto* slider = static_cast<CTrackBarBase*>(view.GetBottomBar()->GetControl(1264));
    ASSERT_NE(slider, nullptr);
    // What the slider shows: its channel and thumb over the background.
    const QImage shown = slider->grab().toImage();
    QSet<QRgb> colours;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            colours.insert(shown.pixel(x, y));
    // A plain background would give a single colour, so more than three means that something was
    // painted over it.
    EXPECT_GT(colours.size(), 3) << "the slider shows " << colours.size() << " colours";
}

TEST(AutoPoolBars, SliderPositionIsStoredInTheRegistry)
{
    QTemporaryDir temp;
    CAutoThumbSliderRegistryStore store(QDir(temp.path()).filePath(QStringLiteral("registry.ini")));
    int pos = 7;
    // Nothing is stored yet: the read reports false and leaves the caller's value at 7, so a
    // default set beforehand survives.
    EXPECT_FALSE(store.ReadThumbSliderPos(pos));
    EXPECT_EQ(pos, 7);
    store.WriteThumbSliderPos(120);
    EXPECT_TRUE(store.ReadThumbSliderPos(pos));
    EXPECT_EQ(pos, 120);
    EXPECT_FALSE(CAutoThumbSliderRegistryStore(QString()).ReadThumbSliderPos(pos));
}

} // namespace
