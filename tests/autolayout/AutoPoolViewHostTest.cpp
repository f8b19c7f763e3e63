/*
 * Drives the auto layout pool window through the interfaces its grid and bars use, and checks what
 * reaches the pool, the list view and the outside helpers. Each test builds a CQVXAutoWnd on a
 * fake owner, which is declared first so that it outlives the window. Photos are small JPEGs that
 * load in the background, so the tests that read pictures or angles wait until the loader has
 * stopped. SFakeSliderStore and SScriptedChooser take the place of the stored slider position and
 * the file dialogs, and note what the window hands them.
 */
#include "autolayout/AutoPoolMessages.h"
#include "ui/ProgramCommands.h"
#include "autolayout/CAutoThumbDlgBar.h"
#include "autolayout/IAutoPoolFileChooser.h"
#include "autolayout/IAutoThumbSliderStore.h"
#include "autolayout/CQVXAutoPhotoPool.h"
#include "autolayout/CQVXAutoThumbBaseDlg.h"
#include "autolayout/CQVXAutoWnd.h"

#include "definitions/TQVXSelvaroPhotoList.h"

#include "support/FakeAutoPoolOwner.h"
#include "support/TestImages.h"
#include "support/TestWait.h"

#include <QDir>
#include <QMouseEvent>
#include <QCoreApplication>
#include <cstdlib>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// apple.jpg, berry.jpg, apricot.jpg, cherry.jpg: a search for "ap" shows the
// first and the third.
QStringList WriteNamedPhotos(const QTemporaryDir& temp)
{
    QStringList paths;
    for (const char* name : {"apple.jpg", "berry.jpg", "apricot.jpg", "cherry.jpg"}) {
        const QString path = QDir(temp.path()).filePath(QString::fromUtf8(name));
        if (WriteTestJpeg(path, 16, 12))
            paths << path;
    }
    return paths;
}

// The value is handed out even while stored is false, so a reader has to go by the returned flag.
// Each write is appended, which shows how often the position was stored as well as the last one.
struct SFakeSliderStore : IAutoThumbSliderStore {
    bool stored = false;
    int value = 0;
    std::vector<int> written;
    bool ReadThumbSliderPos(int& pos) const override
    {
        pos = value;
        return stored;
    }
    void WriteThumbSliderPos(int pos) override { written.push_back(pos); }
};

// Both choose functions note the folder they were started in and fill their outputs even when
// answerOk is false, so a caller that ignores the result would add photos after a cancelled
// dialog.
struct SScriptedChooser : IAutoPoolFileChooser {
    QString folder;
    QStringList files;
    bool answerOk = true;
    QString last = QStringLiteral("/start");
    QStringList starts;
    bool ChooseFolder(const QString& start, QString& chosen, bool& withSubfolders) override
    {
        starts << start;
        chosen = folder;
        withSubfolders = false;
        return answerOk;
    }
    bool ChooseFiles(const QString& start, QStringList& chosen, QString& chosenFolder) override
    {
        starts << start;
        chosen = files;
        chosenFolder = folder;
        return answerOk;
    }
    QString GetLastFolder() const override { return last; }
    void SetLastFolder(const QString& f) override { last = f; }
};

} // namespace

TEST(AutoPoolViewHost, PicturesMapShownPositionsToPoolItemsUnderASearch)
{
    QTemporaryDir temp;
    const QStringList photos = WriteNamedPhotos(temp);
    ASSERT_EQ(photos.size(), 4);
    FakeAutoPoolOwner owner;
    CQVXAutoWnd view(&owner, &owner);
    view.AddImageFiles(photos);
    ASSERT_TRUE(WaitUntil([&] { return !view.GetPool().IsLoaderRunning(); }));
    CQVXAutoPhotoPool& pool = view.GetPool();
    pool.SetSearchTarget(0);
    pool.ApplySearch(QStringLiteral("ap"));
    IAutoPoolGridHost* host = view.GetListDlg();

    EXPECT_EQ(host->GetShownPoolIndexes(), (std::vector<int>{0, 2}));
    struct Case {
        int position;
        QString path;
        const CKD_DibBuffer* expected;
    };
    // A lookup needs position and path to fit the same shown photo. Position 1 with apricot.jpg
    // gives its picture, while position 1 with berry.jpg gives null, as berry.jpg has that index
    // only in the unfiltered pool.
    const Case cases[] = {
        {0, photos[0], pool.GetAt(0)->m_picture.get()},
        {1, photos[2], pool.GetAt(2)->m_picture.get()},
        {1, photos[1], nullptr}, // the pool's second photo is hidden
        {2, photos[3], nullptr}, // past the shown photos
        {-1, photos[0], nullptr},
    };
    // Without these two checks, a pool that had loaded no pictures would compare null with null in
    // each row and pass.
    ASSERT_NE(cases[0].expected, nullptr);
    ASSERT_NE(cases[1].expected, nullptr);
    IAutoPoolPictures* pictures = view.GetListDlg();
    // The caller takes the lock, and it covers the whole loop. A std::mutex must not be locked
    // twice by one thread, so GetPoolPicture may not take it again.
    const std::lock_guard<std::mutex> lock(pictures->GetPoolLock());
    for (const Case& c : cases)
        EXPECT_EQ(pictures->GetPoolPicture(c.position, c.path), c.expected) << c.position << " " << c.path.toStdString();
}

TEST(AutoPoolViewHost, CommandsAndMovesReachThePoolView)
{
    QTemporaryDir temp;
    const QStringList photos = WriteNamedPhotos(temp);
    ASSERT_EQ(photos.size(), 4);
    FakeAutoPoolOwner owner;
    CQVXAutoWnd view(&owner, &owner);
    view.AddImageFiles(photos);
    ASSERT_TRUE(WaitUntil([&] { return !view.GetPool().IsLoaderRunning(); }));
    CQVXAutoThumbBaseDlg* list = view.GetListDlg();
    IAutoPoolGridHost* host = list;

    host->RunPoolCommand(ID_QVX_ORG_VIEW_LARGE);
    EXPECT_EQ(host->GetCurrentView(), AUTOVIEW_LARGE);
    host->RunPoolCommand(ID_QVX_ORG_VIEW_LIST);
    EXPECT_EQ(host->GetCurrentView(), AUTOVIEW_LIST);

    list->ChoosePositions({2});
    QStringList paths;
    std::vector<int> positions;
    host->GetViewSelection(paths, positions);
    EXPECT_EQ(paths, QStringList{photos[2]});
    EXPECT_EQ(positions, std::vector<int>{2});
    host->RunPoolCommand(ID_QVX_ORG_ROTATE_RIGHT);
    EXPECT_EQ(view.GetPool().GetAt(2)->m_angle, 90.0);
    EXPECT_EQ(view.GetPool().GetAt(0)->m_angle, 0.0);

    // The item at index 3 moves to index 0, so cherry.jpg becomes the first photo.
    host->MovePoolItems(0, {3});
    EXPECT_EQ(view.GetPool().GetAt(0)->m_path, photos[3]);
    // The addition's progress window stays until the page strip closes it.
    EXPECT_TRUE(host->IsPoolBusy());
    view.CloseAddProgress();
    EXPECT_FALSE(host->IsPoolBusy());
}

TEST(AutoPoolViewHost, BottomBarSliderStartsStepsAndIsStoredWhenTheBarGoes)
{
    struct Case {
        const char* name;
        bool stored;
        int value;
        int start;
        int presses; // +n larger, -n smaller
        int end;
    };
    // The slider runs from 15 to 200. A stored value outside that range does not go to the nearer
    // end: 250 starts at 15 just as 5 does, and with nothing stored the start is 50. Two presses
    // take 100 down to 80, while the ends hold: 195 stops at 200 and 20 stops at 15.
    const Case cases[] = {
        {"stored 5", true, 5, 15, 0, 15},       {"stored 250", true, 250, 15, 0, 15},
        {"stored -3", true, -3, 15, 0, 15},     {"none", false, 0, 50, 0, 50},
        {"195 larger", true, 195, 195, 1, 200}, {"200 larger", true, 200, 200, 1, 200},
        {"20 smaller", true, 20, 20, -1, 15},   {"100 two smaller", true, 100, 100, -2, 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The store is declared outside the inner block because it is written to when the view and
        // its bar are destroyed at the end of that block.
        SFakeSliderStore store;
        store.stored = c.stored;
        store.value = c.value;
        {
            FakeAutoPoolOwner owner;
            CQVXAutoWnd view(&owner, &owner);
            CAutoThumbDlgBarBottom* bar = view.GetBottomBar();
            bar->InitSlider(&store);
            EXPECT_EQ(bar->GetSliderPos(), c.start);
            // Zero is no slider position, so a cell size equal to c.end must come from the button
            // press. At 200 the slider cannot move, yet the list still has to receive 200.
            view.GetListDlg()->SetCellSize(0);
            for (int i = 0; i < std::abs(c.presses); ++i)
                c.presses > 0 ? bar->OnLarger() : bar->OnSmaller();
            EXPECT_EQ(bar->GetSliderPos(), c.end);
            // The list view gets the position even when the slider stayed.
            if (c.presses != 0) {
                EXPECT_EQ(view.GetListDlg()->GetCellSize(), c.end);
            }
            EXPECT_TRUE(store.written.empty());
        }
        // Exactly one write is expected, however many presses came before it.
        EXPECT_EQ(store.written, std::vector<int>{c.end});
    }
}

TEST(AutoPoolViewHost, TopBarCommandsFollowModeChoiceAndShownPhotos)
{
    QTemporaryDir temp;
    const QStringList photos = WriteNamedPhotos(temp);
    ASSERT_EQ(photos.size(), 4);
    const TQVXSelvaroPhotoList selvaro;
    struct Case {
        const char* name;
        bool selvaro;
        bool photos;
        bool chosen;
        bool adding; // 1083, 1252
        bool acting; // 1253-1255
        bool info;   // 1257
    };
    // Adding depends on the mode alone, acting needs a chosen photo, and info needs photos in the
    // pool. The selvaro row turns adding off and leaves the other two on.
    const Case cases[] = {
        {"empty pool", false, false, false, true, false, false},
        {"photos, none chosen", false, true, false, true, false, true},
        {"photos, one chosen", false, true, true, true, true, true},
        {"selvaro mode", true, true, true, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeAutoPoolOwner owner;
        owner.selvaro = c.selvaro ? &selvaro : nullptr;
        CQVXAutoWnd view(&owner, &owner);
        if (c.photos)
            view.AddImageFiles(photos);
        if (c.chosen)
            view.GetListDlg()->ChoosePositions({1});
        const CAutoThumbDlgBarTop* bar = view.GetTopBar();
        for (int id : {1083, 1252})
            EXPECT_EQ(bar->IsCommandEnabled(id), c.adding) << id;
        for (int id : {1253, 1254, 1255})
            EXPECT_EQ(bar->IsCommandEnabled(id), c.acting) << id;
        EXPECT_EQ(bar->IsCommandEnabled(1257), c.info);
        for (int id : {1155, 1037, 1256})
            EXPECT_TRUE(bar->IsCommandEnabled(id)) << id;
        view.CloseView();
    }
}

TEST(AutoPoolViewHost, TopBarAddsThroughTheChooserAndRefusesWhileBusy)
{
    QTemporaryDir temp;
    const QStringList photos = WriteNamedPhotos(temp);
    ASSERT_EQ(photos.size(), 4);
    FakeAutoPoolOwner owner;
    CQVXAutoWnd view(&owner, &owner);
    SScriptedChooser chooser;
    chooser.folder = temp.path();
    chooser.files = {photos[0], photos[1]};
    CAutoThumbDlgBarTop* bar = view.GetTopBar();
    bar->SetFileChooser(&chooser);

    // The cancelled dialog comes first: it has to leave the pool and the remembered folder alone,
    // which is why starts holds /start twice further down.
    chooser.answerOk = false;
    bar->OnCommand(1083);
    EXPECT_EQ(view.GetPool().GetCount(), 0);
    EXPECT_EQ(chooser.last, QStringLiteral("/start"));

    // A double click on the prompt reaches the top bar's folder command.
    chooser.answerOk = true;
    QMouseEvent click(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(view.GetNoSelectDlg(), &click);
    ASSERT_TRUE(WaitUntil([&] { return view.GetPool().GetCount() == 4; }));
    EXPECT_EQ(chooser.last, temp.path());
    EXPECT_EQ(chooser.starts, (QStringList{QStringLiteral("/start"), QStringLiteral("/start")}));

    // The addition's progress window is open: adding files is refused.
    ASSERT_TRUE(view.IsAddProgressOpen());
    // The chooser still offers two photos, so a command that got through would raise the count
    // above 4.
    bar->OnCommand(1252);
    EXPECT_EQ(view.GetPool().GetCount(), 4);
    view.CloseAddProgress();
    QTemporaryDir other;
    const QString extra = QDir(other.path()).filePath(QStringLiteral("extra.jpg"));
    ASSERT_TRUE(WriteTestJpeg(extra, 16, 12));
    chooser.files = {extra};
    // This is not the folder of extra.jpg, which shows that the remembered folder is the one the
    // chooser hands back and is not worked out from the file paths.
    chooser.folder = QStringLiteral("/elsewhere");
    bar->OnCommand(1252);
    EXPECT_EQ(view.GetPool().GetCount(), 5);
    EXPECT_EQ(chooser.last, QStringLiteral("/elsewhere"));
    view.CloseView();
}
