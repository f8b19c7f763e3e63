// The photo area around its enlarged view and its neighbours: view 3 and
// the return to the view before, the loaded photo passed to the view, the
// shown part passed to the window base, the notices when nothing is chosen,
// the folder command and the program pick for the open-with list, the scroll
// to the last chosen photo, a vanished photo leaving the enlarged view and
// folder changes held off while pictures load.

#include "autolayout/AutoPoolMessages.h"
#include "organizer/COrgPreviewLoader.h"
#include "organizer/COrgThumbDlgBarBottom.h"
#include "organizer/COrgThumbDlgBarTop.h"
#include "organizer/CQVXOrgClassifyThumbnail.h"
#include "organizer/CQVXOrgImageWnd.h"
#include "organizer/CQVXOrgThumbLargeDlg.h"
#include "organizer/CQVXOrgWindowBase.h"
#include "organizer/CQVXOrganizerFrame.h"
#include "organizer/CQVXOrganizerWnd.h"

#include "foundation/CQVXOrgThumbnailData.h"
#include "shared/CKD_DibBuffer.h"
#include "shared/DibImage.h"
#include "ui/CQVXCheckButton.h"

#include "support/FakeModelServices.h"
#include "support/FakePaneHost.h"
#include "support/IccProfileFixture.h"
#include "support/TestWait.h"
#include "support/organizer/FakeOrgBarHost.h"
#include "support/organizer/FakeOrgServices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <thread>

#include <gtest/gtest.h>

namespace {

// The organizer frame, keeping the messages posted to it.
class CRecordingFrame : public CFakeOrgFrame, public CAppMessageHandler {
public:
    // Keeps just the message number, since the tests ask the frame how often a message came and
    // not what it carried. Every message is answered with 0.
    LRESULT OnAppMessage(UINT message, WPARAM, LPARAM) override
    {
        m_messages.push_back(message);
        return 0;
    }
    // The count runs from the start of the test and nothing resets it, so a second round of the
    // same message is expected as 2.
    int Count(UINT message) const { return int(std::count(m_messages.begin(), m_messages.end(), message)); }
    std::vector<UINT> m_messages;

protected:
    // Messages travel as Qt events here. HandleAppMessageEvent gets the first look and passes them
    // to OnAppMessage; an event it does not take goes on to QWidget::event, so the frame still
    // paints and resizes like an ordinary widget.
    bool event(QEvent* event) override { return HandleAppMessageEvent(event, this) || QWidget::event(event); }
};

// A photo area whose program pick answers without a dialog.
class CPickingArea : public CQVXOrganizerWnd {
public:
    using CQVXOrganizerWnd::CQVXOrganizerWnd;
    // Stays empty until a test sets it, and the empty string is how a cancelled pick is played.
    QString m_program;
    int m_picks = 0;

protected:
    QString ChooseProgram() override
    {
        // Counted before the answer, so a cancelled pick is counted as well.
        ++m_picks;
        return m_program;
    }
};

// Runs a real photo area inside a recording frame and a recording window base. What the area sends
// upwards can then be read back from those two, while its views are looked at directly.
class OrgImageAreaViewsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        // The profile is written into the temporary folder before the model is handed to the photo
        // area, so the path the model carries names an existing file.
        model.srgbProfile = temp.filePath(QStringLiteral("srgb.icc"));
        ASSERT_TRUE(WriteSrgbProfile(model.srgbProfile));
        // The frame holds the window base, which holds the photo area.
        base = new CFakeOrgPhotoArea();
        base->setParent(&frame);
        area = new CPickingArea(&frame, &services, base);
        area->SetColourProfiles(&model);
        // With automatic loading off, adding photos starts no loader, and the tests send the
        // loaded picture themselves. The last test turns it on again.
        area->SetAutoLoad(false);
        area->SetPaneHost(&paneHost);
        base->resize(400, 300);
        area->resize(400, 300);
        frame.resize(400, 300);
        // Qt reports a widget as visible only while its parents are shown too, so the visibility
        // checks below need both the frame and the window base on show.
        frame.show();
        base->show();
    }
    // TearDown runs while the fixture's members still exist. The loader is therefore stopped
    // before the frame deletes the photo area and before the services go.
    void TearDown() override { area->StopImageLoader(); }

    // Returns the full path, which is the key the tests use for a photo afterwards. The failed
    // save is reported with EXPECT because ASSERT cannot be used in a function that returns a
    // value.
    QString WritePhoto(const QString& name)
    {
        QImage image(8, 6, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        const QString path = temp.filePath(name);
        EXPECT_TRUE(image.save(path, "JPEG"));
        return path;
    }

    // Gives null when the view is missing or is of another class, so a check against null covers
    // both.
    CQVXOrgThumbLargeDlg* LargeView() const
    {
        return dynamic_cast<CQVXOrgThumbLargeDlg*>(area->GetViewDialog(ORGVIEW_LARGE));
    }
    // Asks for the slider's own hidden flag, which does not depend on whether the bar around it is
    // on show.
    bool ZoomShown() const { return !area->GetBottomBar()->GetControl(COrgThumbDlgBarBottom::IDC_SLIDER)->isHidden(); }

    CFakeModelServices model;
    CFakeOrgServices services;
    CFakePaneHost paneHost;
    QTemporaryDir temp;
    // Declared after the services, the pane host and the folder, so it is destroyed before them
    // and takes the window base and the photo area with it while those still exist.
    CRecordingFrame frame;
    CFakeOrgPhotoArea* base = nullptr; // a child of the frame; records what it is sent
    CPickingArea* area = nullptr;      // a child of the window base
};

TEST_F(OrgImageAreaViewsTest, TheEnlargedViewIsViewThreeAndADoubleClickReturnsToTheViewBefore)
{
    ASSERT_TRUE(area->AddFilesToPool({WritePhoto("a.jpg"), WritePhoto("b.jpg")}));
    ASSERT_NE(LargeView(), nullptr);
    // The keyword view is entered first so that the double click has a definite view to go back
    // to.
    area->SwitchView(ORGVIEW_KEYWORD);
    EXPECT_TRUE(ZoomShown());

    area->SwitchView(ORGVIEW_LARGE);
    EXPECT_EQ(area->GetCurrentView(), ORGVIEW_LARGE);
    EXPECT_TRUE(LargeView()->isVisible());
    EXPECT_FALSE(area->GetViewDialog(ORGVIEW_KEYWORD)->isVisible());
    EXPECT_EQ(area->GetBottomBar()->GetViewButton(ORGVIEW_LARGE)->GetCheck(), 1);
    EXPECT_EQ(area->GetBottomBar()->GetViewButton(ORGVIEW_KEYWORD)->GetCheck(), 0);
    EXPECT_FALSE(ZoomShown());
    // The enlarged view still counts both photos of the pool, not just the one it enlarges.
    EXPECT_EQ(area->GetViewItemCount(), 2);

    // The large photo's double click comes back through the view.
    PostAppMessage(LargeView(), WM_QVX_ORGRETURNVIEW);
    // The message was posted, not sent, so it is handled when the event loop runs; a check without
    // the wait would come too early.
    ASSERT_TRUE(WaitUntil([&] { return area->GetCurrentView() == ORGVIEW_KEYWORD; }));
    EXPECT_TRUE(ZoomShown());
    EXPECT_FALSE(LargeView()->isVisible());
}

TEST_F(OrgImageAreaViewsTest, TheLoadedPhotoGoesToTheViewAndItsShownPartToTheWindowBase)
{
    const QString path = WritePhoto("a.jpg");
    ASSERT_TRUE(area->AddFilesToPool({path}));
    QImage picture(30, 10, QImage::Format_RGB32);
    picture.fill(qRgb(200, 10, 10));
    TQVXOrgPreviewImage preview;
    preview.path = path;
    // A quarter turn swaps the sides, so the 30 x 10 picture has to arrive 10 wide and 30 high.
    preview.rotation = 90.0;
    preview.picture = QImageToDibBuffer(picture, 24, 0);
    // SendAppMessage returns after the message is handled. The record can therefore be a local
    // variable passed by address, and the result can be checked at once.
    SendAppMessage(area, WM_QVX_ORGPREVIEWREADY, reinterpret_cast<WPARAM>(&preview), 0);
    CQVXOrgImageWnd* image = LargeView()->GetImageWnd();
    EXPECT_EQ(image->GetPath(), path);
    ASSERT_TRUE(image->HasImage());
    EXPECT_EQ(GetDibWidth(&image->GetImage()), 10);

    const double shown[4] = {0.1, 0.2, 0.3, 0.4};
    // The first array gives the shown part as fractions, this one the whole photo in pixels as
    // left, top, right, bottom. 10 x 30 is the size after the turn.
    const double whole[4] = {0, 0, 10, 30};
    SendAppMessage(area, WM_QVX_ORGPREVIEWVIEWPORT, reinterpret_cast<WPARAM>(shown),
                   reinterpret_cast<LPARAM>(whole));
    ASSERT_EQ(base->Count(WM_QVX_ORGPREVIEWVIEWPORT), 1);
    // Compares addresses: the window base must get the very array that was sent, not a copy of it.
    EXPECT_EQ(base->m_messages.back().wParam, reinterpret_cast<WPARAM>(shown));
}

TEST_F(OrgImageAreaViewsTest, NothingChosenClearsTheEnlargedPhotoAndTellsTheFrame)
{
    const QString a = WritePhoto("a.jpg");
    ASSERT_TRUE(area->AddFilesToPool({a, WritePhoto("b.jpg")}));
    area->SwitchView(ORGVIEW_LIST);
    QImage picture(30, 10, QImage::Format_RGB32);
    picture.fill(Qt::white);
    TQVXOrgPreviewImage preview;
    preview.path = a;
    preview.picture = QImageToDibBuffer(picture, 24, 0);
    SendAppMessage(area, WM_QVX_ORGPREVIEWREADY, reinterpret_cast<WPARAM>(&preview), 0);
    // Makes sure there is a picture to lose; otherwise the check for a cleared view at the end
    // would pass without proving anything.
    ASSERT_TRUE(LargeView()->GetImageWnd()->HasImage());

    // A photo chosen: the pages are redrawn, the photo stays.
    area->GetViewDialog(ORGVIEW_LIST)->SelectPath(a);
    SendAppMessage(area, WM_QVX_ORGSELECTIONCHANGED);
    ASSERT_TRUE(WaitUntil([&] { return frame.Count(WM_QVX_ORGREDRAWPAGES) == 1; }));
    EXPECT_EQ(frame.Count(WM_QVX_NOSELECTION), 0);
    EXPECT_TRUE(LargeView()->GetImageWnd()->HasImage());

    area->GetViewDialog(ORGVIEW_LIST)->ClearSelection();
    SendAppMessage(area, WM_QVX_ORGSELECTIONCHANGED);
    ASSERT_TRUE(WaitUntil([&] { return frame.Count(WM_QVX_ORGREDRAWPAGES) == 2; }));
    // Checked without a wait of its own, so the notice must have reached the frame by the time the
    // second redraw has.
    EXPECT_EQ(frame.Count(WM_QVX_NOSELECTION), 1);
    ASSERT_TRUE(WaitUntil([&] { return !LargeView()->GetImageWnd()->HasImage(); }));
    EXPECT_TRUE(LargeView()->GetImageWnd()->GetPath().isEmpty());
}

TEST_F(OrgImageAreaViewsTest, TheFolderCommandAndTheProgramPick)
{
    const QString folder = temp.filePath(QStringLiteral("trip"));
    ASSERT_TRUE(QDir().mkpath(folder));
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(folder + QStringLiteral("/x.jpg"), "JPEG"));
    TOrgFileSelectRequest asked;
    // Stands in for the file dialog: it notes what was asked and accepts the folder at once. It
    // refers to local variables, which is fine because BrowseFolder runs inside this test.
    area->GetTopBar()->SetFileSelect([&](QWidget*, const TOrgFileSelectRequest& request) {
        asked = request;
        TOrgFileSelectResult result;
        result.accepted = true;
        result.folder = folder;
        result.currentFolder = folder;
        return result;
    });
    frame.m_lastFolder = temp.path();
    area->BrowseFolder();
    EXPECT_TRUE(asked.folderMode);
    // The dialog opens at the folder the frame remembered. After the pick the frame remembers the
    // chosen one, as checked further down.
    EXPECT_EQ(asked.initialFolder, temp.path());
    // Photos may still be coming in when BrowseFolder returns, so the list is read after the
    // intake has ended.
    ASSERT_TRUE(WaitUntil([&] { return !area->IsTakingIn(); }));
    ASSERT_EQ(area->GetMasterList().size(), 1u);
    EXPECT_EQ(area->GetMasterList()[0]->m_path, folder + QStringLiteral("/x.jpg"));
    EXPECT_EQ(frame.m_lastFolder, folder);

    // The notice comes first; a cancelled pick adds nothing.
    area->ChooseOpenWithProgram();
    EXPECT_EQ(paneHost.m_openWithNotices, 1);
    EXPECT_TRUE(paneHost.m_programsAdded.isEmpty());
    area->m_program = QStringLiteral("/usr/bin/viewer");
    area->ChooseOpenWithProgram();
    EXPECT_EQ(area->m_picks, 2);
    EXPECT_EQ(paneHost.m_programsAdded, QStringList{QStringLiteral("/usr/bin/viewer")});
}

TEST_F(OrgImageAreaViewsTest, SwitchingScrollsToTheLastChosenPhotoAndAVanishedPhotoLeavesTheEnlargedView)
{
    QStringList photos;
    // Forty photos are more than the small window can show, so the views have to scroll. The
    // numbers are padded, p00 to p39, so that p39 is last by name as well as by number.
    for (int i = 0; i < 40; ++i)
        photos << WritePhoto(QStringLiteral("p%1.jpg").arg(i, 2, 10, QLatin1Char('0')));
    ASSERT_TRUE(area->AddFilesToPool(photos));
    area->SwitchView(ORGVIEW_LIST);
    const auto* folderGrid =
        dynamic_cast<const CQVXOrgClassifyThumbnail*>(area->GetViewDialog(ORGVIEW_FOLDER)->GetGrid());
    ASSERT_NE(folderGrid, nullptr);

    // The first photo chosen: the folder view starts at its top.
    area->GetViewDialog(ORGVIEW_LIST)->SelectPath(photos.first());
    area->SwitchView(ORGVIEW_FOLDER);
    EXPECT_EQ(folderGrid->GetFirstRow(), 0);

    // The last one: each view brings it into sight.
    area->GetViewDialog(ORGVIEW_FOLDER)->ClearSelection();
    // SelectPath adds to the choice, which is why the earlier choice was cleared first.
    area->GetViewDialog(ORGVIEW_FOLDER)->SelectPath(photos.last());
    // Scrolling happens on entering a view, so the folder view is left and entered again.
    area->SwitchView(ORGVIEW_LIST);
    area->SwitchView(ORGVIEW_FOLDER);
    EXPECT_GT(folderGrid->GetFirstRow(), 0);
    area->SwitchView(ORGVIEW_KEYWORD);
    const auto* keywordGrid =
        dynamic_cast<const CQVXOrgClassifyThumbnail*>(area->GetViewDialog(ORGVIEW_KEYWORD)->GetGrid());
    ASSERT_NE(keywordGrid, nullptr);
    EXPECT_GT(keywordGrid->GetFirstRow(), 0);
    area->SwitchView(ORGVIEW_LARGE);
    EXPECT_GT(area->GetViewDialog(ORGVIEW_LARGE)->GetGrid()->GetFirstVisibleIndex(), 0);

    // The enlarged photo's file vanishes: the folder's sync takes it out of
    // the list and the enlarged view.
    QImage picture(30, 10, QImage::Format_RGB32);
    picture.fill(Qt::white);
    TQVXOrgPreviewImage preview;
    preview.path = photos.last();
    preview.picture = QImageToDibBuffer(picture, 24, 0);
    SendAppMessage(area, WM_QVX_ORGPREVIEWREADY, reinterpret_cast<WPARAM>(&preview), 0);
    // Confirms that the view holds the last photo before its file is deleted, so that the empty
    // path below is the work of the sync.
    ASSERT_EQ(LargeView()->GetImageWnd()->GetPath(), photos.last());
    ASSERT_TRUE(QFile::remove(photos.last()));
    area->SyncFolder(QFileInfo(photos.last()).path());
    EXPECT_EQ(area->GetMasterList().size(), 39u);
    EXPECT_TRUE(LargeView()->GetImageWnd()->GetPath().isEmpty());
    EXPECT_FALSE(LargeView()->GetImageWnd()->HasImage());
}

TEST_F(OrgImageAreaViewsTest, AFolderChangeWhilePicturesLoadIsNotActedOn)
{
    // Shared by the test and the loader's thread, hence atomic.
    std::atomic<bool> release{false};
    // Holds the loader in its first picture until the test lets go, which keeps it running for as
    // long as the test needs. The null answer means that no picture was loaded.
    area->SetLoadFunction([&](const QString&) -> std::unique_ptr<CKD_DibBuffer> {
        while (!release)
            std::this_thread::yield();
        return nullptr;
    });
    area->SetAutoLoad(true);
    const QString kept = WritePhoto("kept.jpg");
    const QString gone = WritePhoto("gone.jpg");
    ASSERT_TRUE(area->AddFilesToPool({kept, gone}));
    ASSERT_TRUE(area->IsLoaderRunning());
    ASSERT_TRUE(QFile::remove(gone));
    const QString folder = QFileInfo(gone).path();
    // The folder's name goes by address and is read while the message is being sent.
    SendAppMessage(area, CQVXOrganizerWnd::kFolderChangedMessage, 0, reinterpret_cast<LPARAM>(&folder));
    // The deleted photo is still listed, because the loader is busy.
    EXPECT_EQ(area->GetMasterList().size(), 2u);

    release = true;
    ASSERT_TRUE(WaitUntil([&] { return !area->IsLoaderRunning(); }));
    // The same notice again, now with the loader at rest. The difference in outcome comes from the
    // loader's state alone.
    SendAppMessage(area, CQVXOrganizerWnd::kFolderChangedMessage, 0, reinterpret_cast<LPARAM>(&folder));
    ASSERT_EQ(area->GetMasterList().size(), 1u);
    EXPECT_EQ(area->GetMasterList().front()->m_path, kept);
}

} // namespace
