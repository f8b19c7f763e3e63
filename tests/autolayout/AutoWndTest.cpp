/*
 * Runs a complete auto-layout view against a fake owner and checks what passes between them:
 * layout steps, linked photos, pane reloads and the list kept for the organizer. Photos enter the
 * pool, a choice is made in the list dialog, and commands on the view then act on that choice and
 * report to the owner. Some tests pass no owner at all, which the view has to accept. Results that
 * depend on decoded pictures are read only after the loader has finished.
 */
#include "autolayout/CAutoThumbDlgBar.h"
#include "autolayout/CQVXAutoPhotoPool.h"
#include "autolayout/CQVXAutoThumbBaseDlg.h"
#include "autolayout/CQVXAutoWnd.h"
#include "foundation/ProgramMessages.h"

#include "foundation/CQVXOrgThumbnailData.h"

#include "support/FakeAutoPoolOwner.h"
#include "support/FakeFoundationServices.h"
#include "support/FakePaneHost.h"
#include "support/TestImages.h"
#include "support/TestWait.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(AutoWnd, ClosingFromTheOrganizerStoresEachPathOnceAndStartTakesThemOver)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QDir dir(temp.path());
    const QString a = dir.filePath(QStringLiteral("a.jpg"));
    const QString b = dir.filePath(QStringLiteral("b.jpg"));
    ASSERT_TRUE(WriteTestJpeg(a, 20, 10) && WriteTestJpeg(b, 20, 10));
    FakeAutoPoolOwner owner;
    owner.openingMode = AUTOOPEN_ORGANIZER;
    {
        CQVXAutoWnd view(&owner, &owner);
        view.InitialUpdate();
        // The pool itself keeps the repeated b and counts 3. Only storing drops it, keeping first
        // appearances in order: b, then a.
        view.AddImageFiles({b, a, b});
        EXPECT_EQ(view.GetPoolCount(), 3);
        EXPECT_TRUE(view.IsAddProgressOpen());
        // Stopped at once: photos still loading are stored without a picture.
        view.CloseView();
    }
    ASSERT_TRUE(owner.organizerList);
    ASSERT_EQ(owner.organizerList->GetCount(), 2);
    EXPECT_EQ(owner.organizerList->GetAt(0)->m_path, b);
    EXPECT_EQ(owner.organizerList->GetAt(1)->m_path, a);
    EXPECT_TRUE(dynamic_cast<CQVXOrgThumbnailData*>(owner.organizerList->GetAt(0)));

    // The stored list still names a.jpg, but its file is gone, so the new view takes over b.jpg
    // alone.
    ASSERT_TRUE(QFile::remove(a));
    CQVXAutoWnd view(&owner, &owner);
    view.InitialUpdate();
    EXPECT_EQ(view.GetPoolCount(), 1);
    // The stored entry may have come without a picture, so the new view has to load it again.
    ASSERT_TRUE(WaitUntil([&] { return !view.GetPool().IsLoaderRunning(); }));
    EXPECT_TRUE(view.GetPool().GetAt(0)->m_picture);
}

TEST(AutoWnd, VanishedFileClearsThePaneAndChangedOneReloadsIt)
{
    FakeAutoPoolOwner owner;
    owner.panePath = QStringLiteral("/p/a.jpg");
    CQVXAutoWnd view(&owner, &owner);
    // The first list holds changed files, the second vanished ones. Neither path needs to exist on
    // disk, because the view acts on the lists it is given.
    view.NotifyFilesChanged({QStringLiteral("/p/a.jpg")}, {});
    EXPECT_EQ(owner.reloaded, QStringList{QStringLiteral("/p/a.jpg")});
    // A vanished file that the pane does not show must leave the pane alone.
    view.NotifyFilesChanged({}, {QStringLiteral("/p/b.jpg")});
    EXPECT_EQ(owner.paneClears, 0);
    view.NotifyFilesChanged({}, {QStringLiteral("/p/a.jpg")});
    EXPECT_EQ(owner.paneClears, 1);
}

TEST(AutoWnd, PlanningAgainOnlyWhenOpenedOnItsOwn)
{
    FakeAutoPoolOwner owner;
    CQVXAutoWnd view(&owner, &owner);
    // Only the second plan step is dropped, since the view then counts as opened from a file list.
    // The fill step still passes in that mode, so the owner records one plan and one fill.
    view.RunLayoutStep(AUTOPOOLSTEP_PLAN);
    owner.openingMode = AUTOOPEN_FILELIST;
    view.RunLayoutStep(AUTOPOOLSTEP_PLAN);
    view.RunLayoutStep(AUTOPOOLSTEP_FILL);
    EXPECT_EQ(owner.steps, (std::vector<int>{AUTOPOOLSTEP_PLAN, AUTOPOOLSTEP_FILL}));
}

namespace {

// Writes small JPEGs named a.jpg, b.jpg, ... and returns their paths.
QStringList WritePhotos(const QTemporaryDir& temp, int count)
{
    // Index 0 gives a.jpg, 1 gives b.jpg and so on. The first failed write returns an empty list,
    // so callers check the size before they index into it.
    QStringList paths;
    for (int i = 0; i < count; ++i) {
        const QString path = QDir(temp.path()).filePath(QString(QChar(u'a' + i)) + QStringLiteral(".jpg"));
        if (!WriteTestJpeg(path, 20, 10))
            return {};
        paths << path;
    }
    return paths;
}

// Overrides the two steps that would leave the program, opening a folder and asking for a program,
// so a test records the first and decides the answer to the second.
class CShellRecordingAutoWnd : public CQVXAutoWnd {
public:
    using CQVXAutoWnd::CQVXAutoWnd;
    QStringList opened;
    QString program;

protected:
    void OpenFolderInShell(const QString& folder) override { opened << folder; }
    QString ChooseProgram() override { return program; }
};

} // namespace

TEST(AutoWnd, ViewFollowsThePoolBetweenPromptListAndOneScreenView)
{
    QTemporaryDir temp;
    const QStringList photos = WritePhotos(temp, 3);
    ASSERT_EQ(photos.size(), 3);
    FakeAutoPoolOwner owner;
    CQVXAutoWnd view(&owner, &owner);
    view.InitialUpdate();
    CAutoThumbDlgBarBottom* bar = view.GetBottomBar();
    EXPECT_EQ(view.GetCurrentView(), AUTOVIEW_NONE);
    EXPECT_FALSE(view.GetNoSelectDlg()->isHidden());

    // A folder without photos: the view field turns to the list, the prompt stays.
    view.AddFolder(QDir(temp.path()).filePath(QStringLiteral("none")), false);
    EXPECT_EQ(view.GetCurrentView(), AUTOVIEW_LIST);
    EXPECT_FALSE(view.GetNoSelectDlg()->isHidden());
    EXPECT_TRUE(view.GetListDlg()->isHidden());

    view.AddImageFiles(photos);
    EXPECT_EQ(view.GetCurrentView(), AUTOVIEW_LIST);
    EXPECT_TRUE(view.GetNoSelectDlg()->isHidden());
    EXPECT_FALSE(view.GetListDlg()->isHidden());
    EXPECT_TRUE(bar->IsListButtonOn());
    EXPECT_TRUE(bar->AreZoomControlsShown());

    // The choice goes along to the one-screen view, which scrolls to its last photo.
    view.GetListDlg()->ChoosePositions({0, 2});
    view.SwitchView(AUTOVIEW_LARGE);
    EXPECT_EQ(view.GetPreviousView(), AUTOVIEW_LIST);
    EXPECT_EQ(view.GetLargeDlg()->GetChosenPaths(), (QStringList{photos[0], photos[2]}));
    // Position 2 is the later of the two chosen photos; scrolling to the first one would give 0.
    EXPECT_EQ(view.GetLargeDlg()->GetScrollPosition(), 2);
    EXPECT_TRUE(bar->IsLargeButtonOn());
    EXPECT_FALSE(bar->IsListButtonOn());
    EXPECT_FALSE(bar->AreZoomControlsShown());

    // Removing every shown photo: the prompt with neither button pressed, and
    // the frame hears of the removal.
    view.OnRemovePoolImages(photos, {0, 1, 2});
    EXPECT_EQ(view.GetPool().GetCount(), 0);
    EXPECT_EQ(view.GetCurrentView(), AUTOVIEW_NONE);
    EXPECT_FALSE(view.GetNoSelectDlg()->isHidden());
    EXPECT_FALSE(bar->IsListButtonOn() || bar->IsLargeButtonOn());
    EXPECT_EQ(owner.steps, std::vector<int>{AUTOPOOLSTEP_REMOVED});
    view.GetPool().StopImageLoader();
}

TEST(AutoWnd, SelectionChangeCountsLinksAndTurnsOnlyTheChosenPhotos)
{
    CFakeFoundationServices messages;
    // The first number is the pool's total and the second the number chosen.
    messages.m_messages.insert(kMsgAutoLayoutCounts, QStringLiteral("Photos: %d  Chosen: %d"));
    QTemporaryDir temp;
    const QStringList photos = WritePhotos(temp, 3);
    ASSERT_EQ(photos.size(), 3);
    FakeAutoPoolOwner owner;
    CQVXAutoWnd view(&owner, &owner);
    view.AddImageFiles(photos);
    ASSERT_TRUE(WaitUntil([&] { return !view.GetPool().IsLoaderRunning(); }));
    EXPECT_EQ(view.GetCountText(), QStringLiteral("Photos: 3  Chosen: 0"));

    view.GetListDlg()->ChoosePositions({1});
    // The count text, the owner's links and the remembered selection are checked only after this
    // call, which stands for the notice of a changed choice.
    view.OnPoolSelChanged();
    EXPECT_EQ(view.GetCountText(), QStringLiteral("Photos: 3  Chosen: 1"));
    EXPECT_EQ(owner.linked, QStringList{photos[1]});
    EXPECT_EQ(view.GetLastSelection(), QStringList{photos[1]});

    owner.steps.clear();
    // Two turns of -90 make -180, which the pool keeps as 180.0. The photo at position 0 is not
    // chosen and stays at 0.0.
    view.RotateSelection(-90);
    view.RotateSelection(-90);
    EXPECT_EQ(view.GetPool().GetAt(1)->m_angle, 180.0);
    EXPECT_EQ(view.GetPool().GetAt(0)->m_angle, 0.0);
    EXPECT_EQ(owner.shownReloads, 2);
    // Opened on its own: plan, cells and fill after each turn.
    EXPECT_EQ(owner.steps, (std::vector<int>{AUTOPOOLSTEP_PLAN, AUTOPOOLSTEP_CELLS, AUTOPOOLSTEP_FILL,
                                             AUTOPOOLSTEP_PLAN, AUTOPOOLSTEP_CELLS, AUTOPOOLSTEP_FILL}));

    view.GetListDlg()->ClearSelection();
    // With nothing chosen the owner gets an empty list, so the earlier link does not linger.
    view.OnPoolSelChanged();
    EXPECT_TRUE(owner.linked.isEmpty());
    EXPECT_EQ(view.GetCountText(), QStringLiteral("Photos: 3  Chosen: 0"));
}

TEST(AutoWnd, UsedMarksAndMovesReachBothViewDialogs)
{
    QTemporaryDir temp;
    const QStringList photos = WritePhotos(temp, 3);
    ASSERT_EQ(photos.size(), 3);
    CQVXAutoWnd view(nullptr, nullptr);
    view.AddImageFiles(photos);
    // The order of the paths does not matter, and a path that is not in the pool is passed over.
    view.MarkUsedImages({photos[2], photos[0], QStringLiteral("/gone.jpg")});
    for (const CQVXAutoThumbBaseDlg* dialog : {static_cast<CQVXAutoThumbBaseDlg*>(view.GetListDlg()),
                                               static_cast<CQVXAutoThumbBaseDlg*>(view.GetLargeDlg())}) {
        EXPECT_TRUE(dialog->IsMarked(0));
        EXPECT_FALSE(dialog->IsMarked(1));
        EXPECT_TRUE(dialog->IsMarked(2));
    }
    // Marking by index replaces the earlier marks: position 0 loses its mark when only 1 is given.
    view.MarkUsedImagesByIndex({1});
    EXPECT_FALSE(view.GetLargeDlg()->IsMarked(0));
    EXPECT_TRUE(view.GetLargeDlg()->IsMarked(1));

    // A target that is not in the pool refuses the move and returns false.
    EXPECT_FALSE(view.MovePoolFiles(QStringLiteral("/none.jpg"), {photos[0]}, false));
    // The last argument places the photo behind the target: a, b, c becomes b, c, a, so a.jpg ends
    // at position 2.
    EXPECT_TRUE(view.MovePoolFiles(photos[2], {photos[0]}, true));
    EXPECT_EQ(view.GetPool().GetAt(2)->m_path, photos[0]);
    view.GetPool().StopImageLoader();
}

TEST(AutoWnd, ShellCommandsActOnExactlyOneChosenPhotoAndOnlyRecordTheProgram)
{
    QTemporaryDir temp;
    const QStringList photos = WritePhotos(temp, 2);
    ASSERT_EQ(photos.size(), 2);
    CFakePaneHost host;
    CShellRecordingAutoWnd view(nullptr, nullptr);
    view.SetOpenWithRoles(nullptr, &host);
    view.AddImageFiles(photos);
    // Two chosen photos are ambiguous, so no folder is opened.
    view.GetListDlg()->ChoosePositions({0, 1});
    view.OpenSelectionLocation();
    EXPECT_TRUE(view.opened.isEmpty());
    view.GetListDlg()->ClearSelection();
    view.GetListDlg()->ChoosePositions({1});
    view.OpenSelectionLocation();
    // The shell gets the folder of the photo, not the path of the photo itself.
    EXPECT_EQ(view.opened, QStringList{QFileInfo(photos[1]).path()});

    // No program has been picked yet, so the host gets its notice but no program is added.
    view.ChooseOpenWithProgram();
    EXPECT_EQ(host.m_openWithNotices, 1);
    EXPECT_TRUE(host.m_programsAdded.isEmpty());
    view.program = QStringLiteral("/usr/bin/viewer");
    view.ChooseOpenWithProgram();
    EXPECT_EQ(host.m_programsAdded, QStringList{view.program});
    view.GetPool().StopImageLoader();
}
