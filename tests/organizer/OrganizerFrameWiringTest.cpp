// The organizer window with its real panes over a real book: which windows
// the window base holds, the automatic-layout strip made for the book at the
// start, the page bar's calls on the frame and the options it applies, the
// Edit commands and a focused photo reaching the photo area, and a folder
// change reaching the photo list and the information pane.

#include "organizer/CQVXOrganizerFrame.h"
#include "ui/ProgramCommands.h"

#include "foundation/CQVXOrgThumbnailData.h"
#include "organizer/COrgPreviewLoader.h"
#include "organizer/OrgFrameRules.h"

#include "model/CQVXLayerManager.h"
#include "model/CQVXLayerManagerList.h"
#include "organizer/COrgPageWndDlgBar.h"
#include "organizer/CQVXOrgAutoPageScrollWnd.h"
#include "organizer/CQVXOrgAutoPageWnd.h"
#include "organizer/CQVXOrgOptionDlg.h"
#include "organizer/CQVXOrgPageScrollWnd.h"
#include "organizer/CQVXOrgWindowBase.h"
#include "organizer/CQVXOrganizerInfoWnd.h"
#include "organizer/CQVXOrganizerWnd.h"
#include "platform/WinTypes.h"

#include "support/FakeUiServices.h"
#include "support/ProjectFixture.h"
#include "support/TestImages.h"
#include "support/TestWait.h"
#include "support/organizer/FakeOrgMainFrame.h"
#include "support/organizer/FakeOrgServices.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QPointer>

#include <gtest/gtest.h>

namespace {

// The options dialog answers at once with the values a test chose.
class COptionsAnsweredFrame : public CQVXOrganizerFrame {
public:
    using CQVXOrganizerFrame::CQVXOrganizerFrame;
    int answer = IDOK;
    int runs = 0;
    QString registryPathSeen;
    COLORREF background = 0x00336699;
    KeyLineData line{QStringLiteral("line"), 0x000000FF, 3};

protected:
    // Takes the place of the modal dialog, which would wait for a user. The values are written
    // into the dialog even when the answer is IDCANCEL, so it is up to the caller to leave them
    // unused then.
    int RunOptionsDialog(CQVXOrgOptionDlg& dialog) override
    {
        ++runs;
        dialog.backgroundColour = background;
        dialog.keyLineOn = true;
        dialog.keyLine = line;
        dialog.captionOption = TQVXCaptionOption();
        return answer;
    }
};

class OrganizerFrameWiringTest : public CProjectTest {
protected:
    // Called by each test rather than from SetUp, because the started mark and the template mode
    // differ between tests and are given to the frame before Initialize.
    void Open(int started, int templateMode)
    {
        main.m_book = project.get();
        main.m_registryPath = QStringLiteral("/settings/registry.ini");
        frame = new COptionsAnsweredFrame(main, main, main, TOrgFrameRoles{&ui, nullptr, nullptr, &services, &model, &model});
        frame->SetCreationProject(project.get());
        frame->SetStarted(started);
        frame->SetTemplateMode(templateMode);
        frame->Initialize(QRect(10, 10, 1000, 800));
        frame->show();
        QCoreApplication::processEvents();
        ASSERT_EQ(frame->GetCurrentProject(), project.get());
    }
    void TearDown() override
    {
        // Deleted by hand since a QPointer does not own; the base TearDown comes after it, because
        // the frame was given a plain pointer to the project.
        if (frame) {
            frame->SetAskOnClose(0);
            main.m_flags[ORGMAIN_AUTOLAYOUTOPEN] = 1;
            delete frame.data();
        }
        CProjectTest::TearDown();
    }
    COrgPageWndDlgBar* Bar() const { return dynamic_cast<COrgPageWndDlgBar*>(frame->GetPageBar()); }

    CFakeOrgServices services;
    CFakeUiServices ui;
    CFakeOrgMainFrame main;
    QPointer<COptionsAnsweredFrame> frame;
};

TEST_F(OrganizerFrameWiringTest, TheWindowBaseHoldsTheRealPanesAndTheStripIsMadeForTheBook)
{
    Open(1, 0);
    CQVXOrgWindowBase* base = frame->GetWindowBase();
    ASSERT_NE(frame->GetPhotoArea(), nullptr);
    const TOrgPhotoArea parts = base->GetPhotoArea();
    // All three parts are one window seen through three interfaces. The casts matter: with several
    // base classes each interface has its own address inside the object, so the pointers have to
    // be brought to the same type before they are compared.
    EXPECT_EQ(parts.views, static_cast<IOrgPhotoViews*>(frame->GetPhotoArea()));
    EXPECT_EQ(parts.selection, static_cast<IOrgSelectionCommands*>(frame->GetPhotoArea()));
    EXPECT_EQ(parts.pool, static_cast<IOrgPhotoPool*>(frame->GetPhotoArea()));
    EXPECT_EQ(frame->GetPhotoArea()->parentWidget(), base);
    int infoPanes = 0;
    for (QObject* child : base->children())
        infoPanes += dynamic_cast<CQVXOrganizerInfoWnd*>(child) ? 1 : 0;
    EXPECT_EQ(infoPanes, 1);

    CQVXOrgAutoPageScrollWnd* strip = frame->GetAutoStripWindow();
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(base->GetAutoStrip(), static_cast<IOrgAutoStrip*>(strip));
    EXPECT_EQ(frame->GetAutoPageWindow()->GetStrip(), static_cast<IOrgAutoStripWindow*>(strip));
    // The strip has one cell for each page of the book, and its context points at the page
    // window's strip for the photos and at the frame itself for page operations.
    EXPECT_EQ(strip->GetCellCount(), project->GetPageCount());
    EXPECT_TRUE(strip->IsStarted());
    EXPECT_EQ(strip->GetContext().creationProject, project.get());
    EXPECT_EQ(strip->GetContext().pageStrip, frame->GetPageWindow()->GetStrip());
    EXPECT_EQ(strip->GetContext().operations, static_cast<IOrgPageOperations*>(frame.data()));

    COrgPageWndDlgBar* bar = Bar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->height(), CQVXOrganizerFrame::kPageBarHeight);
    EXPECT_EQ(bar->geometry().bottom(), frame->rect().bottom());
    // Started on an open book: the automatic-layout controls show.
    EXPECT_TRUE(bar->GetControl(COrgPageWndDlgBar::IDC_OPTIONS)->isVisibleTo(bar));
}

TEST_F(OrganizerFrameWiringTest, ForATemplateTheBarHidesTheAutomaticControls)
{
    Open(1, 1);
    COrgPageWndDlgBar* bar = Bar();
    ASSERT_NE(bar, nullptr);
    for (int control : {COrgPageWndDlgBar::IDC_OPTIONS, COrgPageWndDlgBar::IDC_AUTOSWITCH,
                        COrgPageWndDlgBar::IDC_CONVERT})
        EXPECT_FALSE(bar->GetControl(control)->isVisibleTo(bar)) << control;
    // Hiding depends on the template mode, since the started mark is 1 here as in the test before;
    // the IDC_NEXT control stays. isVisibleTo(bar) leaves out whether the window itself is on
    // screen.
    EXPECT_TRUE(bar->GetControl(COrgPageWndDlgBar::IDC_NEXT)->isVisibleTo(bar));
}

TEST_F(OrganizerFrameWiringTest, ThePageBarSetsTheFramesFlags)
{
    Open(1, 0);
    // The calls go through the two interfaces the bar works with, and the results are read at the
    // frame, so a flag kept in the wrong place would show.
    IOrgPageBarHost& host = *frame;
    EXPECT_EQ(&host.GetMainFrame(), static_cast<IOrgMainFrame*>(&main));
    EXPECT_EQ(host.GetOrgWindowBase(), frame->GetWindowBase());
    EXPECT_TRUE(host.IsAutoMode());
    EXPECT_FALSE(host.IsOpenedWithProject());

    IOrgPageBarRequests& requests = *frame;
    requests.SetBookConverting();
    EXPECT_EQ(frame->GetConverting(), 1);
    requests.SetConfirmOnClose(0);
    EXPECT_EQ(frame->GetAskOnClose(), 0);
    requests.SetAutoLayoutSwitch(0);
    EXPECT_FALSE(frame->IsPageBarChecked());
    requests.SetAutoLayoutSwitch(1);
    EXPECT_TRUE(frame->IsPageBarChecked());

    frame->captionOption.captionType = 3;
    EXPECT_EQ(host.GetCaptionOption().captionType, 3);

    // The photo area's mark is the one its close reads.
    EXPECT_EQ(frame->GetPagesHandedOver(), 0);
    requests.SetPagesApplied();
    EXPECT_EQ(frame->GetPagesHandedOver(), 1);
}

TEST_F(OrganizerFrameWiringTest, TheOptionsButtonAppliesTheChosenValuesOnlyOnOk)
{
    Open(1, 0);
    COrgPageWndDlgBar* bar = Bar();
    ASSERT_NE(bar, nullptr);

    // The dialog runs and is filled in, but nothing may reach the frame: keyLineOn stays 0.
    frame->answer = IDCANCEL;
    bar->OnCommand(COrgPageWndDlgBar::IDC_OPTIONS);
    EXPECT_EQ(frame->runs, 1);
    EXPECT_EQ(frame->keyLineOn, 0);

    frame->answer = IDOK;
    bar->OnCommand(COrgPageWndDlgBar::IDC_OPTIONS);
    EXPECT_EQ(frame->runs, 2);
    EXPECT_EQ(frame->keyLineOn, 1);
    EXPECT_EQ(frame->keyLine, frame->line);
    // The chosen background goes to every page of the book, read at the state each history
    // currently stands on, and to every fill colour in it.
    for (int page = 0; page < project->GetPageCount(); ++page) {
        const CQVXLayerManagerList* history = project->GetPageHistory(page);
        ASSERT_NE(history, nullptr);
        const auto* state = dynamic_cast<const CQVXLayerManager*>(history->GetState(history->GetCurrentIndex()));
        ASSERT_NE(state, nullptr);
        for (COLORREF colour : state->fillAreas.colors)
            EXPECT_EQ(colour, frame->background) << "page " << page;
    }
}

TEST_F(OrganizerFrameWiringTest, TheCaptionSizeIsMeasuredOnTheBook)
{
    Open(1, 0);
    const int size = frame->CalcAutoCaptionSize(QStringLiteral("Sans"), QStringLiteral("IMG_0001"), 5);
    // A range instead of a number, because the measured size depends on the fonts of the machine.
    // The 5 passed in is the size to expect if nothing could be measured, so a different result
    // shows that the pages were used.
    EXPECT_GE(size, 4);
    EXPECT_LE(size, 400);
    EXPECT_NE(size, 5) << "the book has pages to measure on";
}

TEST_F(OrganizerFrameWiringTest, EditCommandsAndTheFocusedPhotoReachThePhotoArea)
{
    Open(1, 0);
    CQVXOrganizerWnd* area = frame->GetPhotoArea();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QStringList photos;
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg"}) {
        photos << folder.filePath(QString::fromLatin1(name));
        ASSERT_TRUE(WriteTestJpeg(photos.back(), 30, 20));
    }
    area->AddImageFiles(photos);
    ASSERT_EQ(area->GetCurrentView(), ORGVIEW_LIST);
    ASSERT_TRUE(area->GetViewSelection().isEmpty());

    // A photo to focus is shown once: the preview loads it, a second focus
    // finds it there.
    CQVXOrgWindowBase* base = frame->GetWindowBase();
    ASSERT_TRUE(base->GetPreviewLoader()->WouldLoad(photos[1]));
    // The message carries the address of this string in its last argument, so the string has to
    // live until the call returns; OnAppMessage is called directly, which makes that hold.
    const QString focused = photos[1];
    frame->OnAppMessage(WM_QVX_FOCUSPOOLIMAGE, 0, reinterpret_cast<LPARAM>(&focused));
    EXPECT_FALSE(base->GetPreviewLoader()->WouldLoad(photos[1]));

    // Edit > Select all, then Edit > Delete: the list empties.
    frame->OnAppMessage(WM_COMMAND, ID_QVX_EDIT_SELECT_ALL, 0);
    QStringList chosen = area->GetViewSelection();
    // The test does not depend on the order of the selection; sorted, it can be compared with
    // photos, which was built in name order.
    chosen.sort();
    EXPECT_EQ(chosen, photos);
    frame->OnAppMessage(WM_COMMAND, ID_QVX_EDIT_DELETE, 0);
    // The wait runs the event loop, so the deletion may finish after the command has returned.
    ASSERT_TRUE(WaitUntil([&] {
        QCoreApplication::processEvents();
        return area->GetMasterList().empty();
    }));
    // With the last photo gone no view is left: -1, the same value that disables Delete in the
    // menu rules.
    EXPECT_EQ(area->GetCurrentView(), -1);
    EXPECT_EQ(frame->GetOrganizerModified(), 1);
}

TEST_F(OrganizerFrameWiringTest, AFolderChangeReReadsChangedPhotosAndForgetsVanishedOnes)
{
    Open(1, 0);
    CQVXOrganizerWnd* area = frame->GetPhotoArea();
    CQVXOrganizerInfoWnd* pane = nullptr;
    for (QObject* child : frame->GetWindowBase()->children())
        pane = pane ? pane : dynamic_cast<CQVXOrganizerInfoWnd*>(child);
    ASSERT_NE(pane, nullptr);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString kept = folder.filePath(QStringLiteral("kept.jpg"));
    const QString changed = folder.filePath(QStringLiteral("changed.jpg"));
    const QString gone = folder.filePath(QStringLiteral("gone.jpg"));
    for (const QString& path : {kept, changed, gone})
        ASSERT_TRUE(WriteTestJpeg(path, 30, 20));
    area->AddImageFiles({kept, changed, gone});
    // The comparison below is by address, so the loader has to be done before the records are
    // noted.
    ASSERT_TRUE(WaitUntil([&] {
        QCoreApplication::processEvents();
        return !area->IsLoaderRunning();
    }));
    // A copy of the list, not a reference: holding the shared pointers keeps the old records
    // alive, so a new record cannot get the address of an old one and pass for it.
    const std::vector<std::shared_ptr<CQVXOrgThumbnailData>> before = area->GetMasterList();
    before[1]->m_rotation = 90.0;
    // Adding the photos may have set the mark; cleared here, the 1 at the end has to come from
    // what follows.
    frame->SetOrganizerModified(0);

    // The information pane shows the photo that will vanish.
    frame->GetWindowBase()->ShowPreviewForFile(gone);
    ASSERT_TRUE(WaitUntil([&] {
        QCoreApplication::processEvents();
        return pane->GetCurrentPath() == gone;
    }));

    ASSERT_TRUE(WriteTestJpeg(changed, 40, 20, Qt::blue));
    QFile file(changed);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // File systems may store times coarsely, so two writes in quick succession could carry the
    // same time. Moving it 60 seconds ahead makes the change certain to show; Qt sets the time
    // through an open file.
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
    file.close();
    ASSERT_TRUE(QFile::remove(gone));
    // Called directly, so the result is there without a wait: of three records two remain, the
    // vanished one is also taken out of the information pane, and the modified mark is set.
    area->SyncFolder(QFileInfo(kept).path());

    const std::vector<std::shared_ptr<CQVXOrgThumbnailData>>& after = area->GetMasterList();
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[0], before[0]);   // unchanged: the same record
    EXPECT_NE(after[1], before[1]);   // read again in its place, keeping its turn
    EXPECT_EQ(after[1]->m_path, changed);
    EXPECT_EQ(after[1]->m_rotation, 90.0);
    EXPECT_EQ(frame->GetOrganizerModified(), 1);
    EXPECT_TRUE(pane->GetCurrentPath().isEmpty());
}

} // namespace
