// The organizer window over a real book with a fake main frame: its start,
// the commands and what each sends on, the close with its stored rectangle,
// the page operations on the book and the page window's write-back.

#include "organizer/CQVXOrganizerFrame.h"
#include "ui/ProgramCommands.h"

#include "foundation/CQVXOrgThumbnailData.h"
#include "model/CQVX_LayerObject_Box.h"
#include "organizer/CQVXOrgPageCellWnd.h"
#include "organizer/CQVXOrgPageScrollWnd.h"
#include "organizer/CQVXOrgWindowBase.h"
#include "organizer/OrgFrameRules.h"
#include "platform/AppMessageNumbers.h"
#include "shared/CKD_ThumbnailDataManager.h"

#include "support/FakeUiServices.h"
#include "support/ProjectFixture.h"
#include "support/TestWait.h"
#include "support/organizer/FakeOrgMainFrame.h"
#include "support/organizer/FakeOrgServices.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPointer>

#include <gtest/gtest.h>

namespace {

using SMessage = CFakeOrgMainFrame::SMessage;

void AddBoxTo(CQVXLayerManager& state)
{
    auto box = std::make_unique<CQVX_LayerObject_Box>();
    box->owner = &state;
    box->rect = CKD_RectW(0, 0, 30000, 20000);
    state.AddObject(std::move(box));
}

} // namespace

class OrganizerFrameTest : public CProjectTest {
protected:
    void SetUp() override
    {
        CProjectTest::SetUp();
        main.m_book = project.get();
        // main serves as three interfaces of the main frame and model fills two roles, so one fake
        // sees the calls of several. Creation project and started mark are given before
        // Initialize, which sets the window up.
        frame = new CQVXOrganizerFrame(main, main, main, TOrgFrameRoles{&ui, nullptr, nullptr, &services, &model, &model});
        frame->SetCreationProject(project.get());
        frame->SetStarted(1);
        frame->Initialize(QRect(10, 10, 1000, 800));
        frame->show();
        QCoreApplication::processEvents();
        ASSERT_EQ(frame->GetCurrentProject(), project.get());
    }
    void TearDown() override
    {
        // The QPointer is null when a test let the frame delete itself. Otherwise the frame has to
        // go before the base TearDown, as it was given a plain pointer to the project.
        if (frame) {
            frame->SetAskOnClose(0);
            main.m_flags[ORGMAIN_AUTOLAYOUTOPEN] = 1;
            delete frame.data();
        }
        CProjectTest::TearDown();
    }

    CQVXOrgPageCellWnd* Cell(int page) const { return frame->GetPageWindow()->GetStrip()->GetCell(page); }

    // Appends: -1 puts the photo after those in the cell. The path alone is used, so the file need
    // not exist unless a test goes on to read it.
    void PutPhoto(int page, const QString& path)
    {
        auto photo = std::make_shared<CQVXOrgThumbnailData>();
        photo->m_path = path;
        Cell(page)->InsertPhotos({photo}, -1);
    }

    CFakeOrgServices services;
    CFakeUiServices ui;
    CFakeOrgMainFrame main;
    QPointer<CQVXOrganizerFrame> frame;
};

TEST_F(OrganizerFrameTest, CommandsGoToTheMainFrame)
{
    struct Case {
        int command;
        QList<SMessage> messages;
        int flag; // -1 none
        int askOnClose;
    };
    // ORGCMD_SETTINGS goes out as ID_QVX_OPTIONS, and the new-for-organizer command as the plain
    // ID_QVX_FILE_NEW with a flag that tells the two apart. The new, open and conversion commands
    // clear the question at closing, the others leave it set; the conversion sends no message at
    // all.
    const Case cases[] = {
        {ID_QVX_FILE_NEW, {{WM_COMMAND, ID_QVX_FILE_NEW, true}}, -1, 0},
        {ID_QVX_FILE_NEW_FOR_ORGANIZER, {{WM_COMMAND, ID_QVX_FILE_NEW, true}}, ORGMAIN_ORGANIZERAFTERNEW, 0},
        {ID_QVX_FILE_OPEN, {{WM_COMMAND, ID_QVX_FILE_OPEN, true}}, -1, 0},
        {ID_QVX_FILE_SAVE, {{WM_COMMAND, ID_QVX_FILE_SAVE, true}}, ORGMAIN_SAVEFROMORGANIZER, 1},
        {ID_QVX_FILE_SAVE_AS, {{WM_COMMAND, ID_QVX_FILE_SAVE_AS, true}}, ORGMAIN_SAVEFROMORGANIZER, 1},
        {ID_QVX_FILE_SAVE_TEMPLATE, {{WM_COMMAND, ID_QVX_FILE_SAVE_TEMPLATE, true}}, ORGMAIN_SAVEFROMORGANIZER, 1},
        {ID_QVX_FILE_CLOSE, {{WM_COMMAND, ID_QVX_FILE_CLOSE, true}}, -1, 1},
        {ORGCMD_SETTINGS, {{WM_COMMAND, ID_QVX_OPTIONS, true}}, -1, 1},
        {ID_QVX_APP_EXIT, {{WM_COMMAND, ID_QVX_APP_EXIT, true}}, -1, 1},
        {ID_QVX_ONLINE_HELP, {{WM_COMMAND, ID_QVX_ONLINE_HELP, true}}, -1, 1},
        {ID_QVX_GLOBAL_SITE, {{WM_COMMAND, ID_QVX_GLOBAL_SITE, true}}, -1, 1},
        {ID_QVX_BOOK_CONVERT, {}, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        main.m_messages.clear();
        main.m_flags.clear();
        frame->SetAskOnClose(1);
        frame->OnMenuCommand(c.command);
        EXPECT_EQ(main.m_messages, c.messages);
        if (c.flag >= 0) {
            EXPECT_EQ(main.GetFlag(c.flag), 1);
        }
        EXPECT_EQ(frame->GetAskOnClose(), c.askOnClose);
    }
    frame->OnMenuCommand(ID_QVX_SIDE_RECENT_FIRST + 3);
    EXPECT_EQ(main.m_recentOpened, QList<int>{ID_QVX_HISTORY_FIRST + 3});
}

TEST_F(OrganizerFrameTest, AutomaticLayoutOnlyAfterTheOrganizerReallyClosed)
{
    // Started and unchanged: closing asks 26139; No keeps the window.
    ui.m_answers = {IDNO};
    frame->OnMenuCommand(ID_QVX_AUTO_LAYOUT);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_TRUE(main.m_messages.isEmpty());
    // A flag left over from the refused close would ask for the automatic layout at a later,
    // ordinary close.
    EXPECT_EQ(main.GetFlag(ORGMAIN_AUTOLAYOUTAFTERCLOSE), 0);
    EXPECT_EQ(main.m_rectWrites, 1) << "the rectangle is written at every close";

    ui.m_answers = {IDYES};
    frame->OnMenuCommand(ID_QVX_AUTO_LAYOUT);
    EXPECT_EQ(main.GetFlag(ORGMAIN_AUTOLAYOUTAFTERCLOSE), 1);
    EXPECT_EQ(main.m_messages, (QList<SMessage>{{WM_QVX_ORGANIZERCLOSED, 0, true}, {WM_QVX_AUTOLAYOUTCLOSED, 0, false}}));
    EXPECT_EQ(main.m_rectWrites, 2);
    // Outside a running event loop Qt does not carry out deleteLater on its own, so the deferred
    // deletes are sent by hand until the QPointer turns null.
    ASSERT_TRUE(WaitUntil([&] { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return frame.isNull(); }));
}

TEST(OrgFrameRules, MenuTextsAndEnabling)
{
    // The first argument picks the menu (0 File, 1 Edit); -1 means no text, be it that the command
    // is not in that menu's table, that it has none of its own like the recent list, or that the
    // menu number is out of range.
    EXPECT_EQ(GetOrgMenuItemText(0, ID_QVX_FILE_SAVE), 26037);
    EXPECT_EQ(GetOrgMenuItemText(1, ID_QVX_FILE_SAVE), -1) << "not in the Edit table";
    EXPECT_EQ(GetOrgMenuItemText(0, ID_QVX_FILE_RECENT), -1);
    EXPECT_EQ(GetOrgMenuItemText(5, ID_QVX_FILE_SAVE), -1);
    EXPECT_EQ(GetOrgMenuTitleText(5), -1);
    EXPECT_EQ(GetOrgMainRecentCommand(ID_QVX_SIDE_RECENT_FIRST), ID_QVX_HISTORY_FIRST);
    EXPECT_EQ(GetOrgMainRecentCommand(ID_QVX_SIDE_RECENT_LAST), ID_QVX_HISTORY_FIRST + 9);
    // Numbers outside the side menu's recent range map to 0, which is no command; within it the
    // ten entries map one to one, the last to ID_QVX_HISTORY_FIRST + 9.
    EXPECT_EQ(GetOrgMainRecentCommand(62010), 0);

    struct Case {
        const char* what;
        int command;
        TOrgCommandState state;
        bool enabled;
    };
    // The state's values run: started, template, organizer changes, book changes, book open, photo
    // view, photos shown, photos selected; those left out take their defaults. Saving needs the
    // start plus organizer changes, or book changes with a book: {1, 0, 0, 1, 0} fails for want of
    // the book. A view of -1 means there is none, so its 5 photos and 2 selected ones do not help.
    const Case cases[] = {
        {"save needs the start", ID_QVX_FILE_SAVE, {0, 0, 1, 1, 1}, false},
        {"save with organizer changes", ID_QVX_FILE_SAVE, {1, 0, 1, 0, 0}, true},
        {"save with book changes and a book", ID_QVX_FILE_SAVE, {1, 0, 0, 1, 1}, true},
        {"save with book changes, no book", ID_QVX_FILE_SAVE, {1, 0, 0, 1, 0}, false},
        {"save unchanged", ID_QVX_FILE_SAVE, {1, 0, 0, 0, 1}, false},
        {"save as when started", ID_QVX_FILE_SAVE_AS, {1}, true},
        {"save as template not started", ID_QVX_FILE_SAVE_TEMPLATE, {0}, false},
        {"conversion started", ID_QVX_BOOK_CONVERT, {1, 0}, true},
        {"conversion of a template", ID_QVX_BOOK_CONVERT, {1, 1}, false},
        {"delete without a view", ID_QVX_EDIT_DELETE, {1, 0, 0, 0, 1, -1, 5, 2}, false},
        {"delete without a selection", ID_QVX_EDIT_DELETE, {1, 0, 0, 0, 1, 0, 5, 0}, false},
        {"delete with a selection", ID_QVX_EDIT_DELETE, {1, 0, 0, 0, 1, 0, 5, 1}, true},
        {"select all of an empty view", ID_QVX_EDIT_SELECT_ALL, {1, 0, 0, 0, 1, 2, 0, 0}, false},
        {"select all", ID_QVX_EDIT_SELECT_ALL, {1, 0, 0, 0, 1, 2, 3, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(IsOrgCommandEnabled(c.command, c.state), c.enabled);
    }
    TOrgCommandState folder;
    folder.photoView = 2;
    EXPECT_TRUE(IsOrgViewChecked(ORGCMD_FOLDERVIEW, folder));
    EXPECT_FALSE(IsOrgViewChecked(ORGCMD_LISTVIEW, folder));
}

TEST_F(OrganizerFrameTest, WithoutABookTheOrganizerClosesQuietly)
{
    main.m_book = nullptr;
    // Runs the start again, this time with no book at the main frame. The frame closes by itself
    // without a question, yet still reports the closing.
    frame->OnOrganizerInit();
    ASSERT_TRUE(WaitUntil([&] { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return frame.isNull(); }));
    EXPECT_TRUE(ui.m_shown.isEmpty());
    EXPECT_EQ(main.m_messages, (QList<SMessage>{{WM_QVX_ORGANIZERCLOSED, 0, true}}));
}

TEST_F(OrganizerFrameTest, AStoredRectangleCountsOnlyWhenLargeEnough)
{
    struct Case {
        QRect stored;
        QRect expected;
    };
    // The second and third rows each fall short in one direction alone, 839 wide and 629 high, and
    // both lead to the rectangle given to Initialize; an empty rectangle does the same.
    const Case cases[] = {
        {QRect(20, 30, 900, 700), QRect(20, 30, 900, 700)},
        {QRect(20, 30, 839, 700), QRect(10, 10, 1000, 800)},
        {QRect(20, 30, 900, 629), QRect(10, 10, 1000, 800)},
        {QRect(), QRect(10, 10, 1000, 800)},
    };
    for (const Case& c : cases) {
        main.m_storedRect = c.stored;
        CQVXOrganizerFrame other(main, main, main, TOrgFrameRoles{&ui, nullptr, nullptr, &services, &model, &model});
        // This frame lives on the stack, so Qt must not delete it when it closes.
        other.setAttribute(Qt::WA_DeleteOnClose, false);
        other.Initialize(QRect(10, 10, 1000, 800));
        EXPECT_EQ(other.geometry(), c.expected);
    }
}

TEST_F(OrganizerFrameTest, PageOperationsOnTheBook)
{
    ChangePage(2, [](CQVXLayerManager& state) { AddBoxTo(state); });
    const CQVXLayerManager* before = project->GetCurrentState(2);
    // A cell without photos leaves the page as it is.
    EXPECT_TRUE(frame->FillPage(2));
    // The same address means that no new state was made, so an empty cell adds no undo step to the
    // page either.
    EXPECT_EQ(project->GetCurrentState(2), before);
    EXPECT_EQ(before->GetObjectCount(), 1);
    // One fillable box: nothing to shuffle.
    EXPECT_EQ(frame->OnShufflePage(2, 1), 1);
    // 1 says that nothing was arranged, for page 9 as well as for a page with too few boxes; 0 is
    // the answer after a shuffle, as in the fill test below.
    EXPECT_EQ(frame->OnShufflePage(9, 1), 1);

    // A move the book refuses (a cover among inner pages) moves nothing.
    const CQVXLayerManagerList* first = project->GetPageHistory(0);
    EXPECT_FALSE(frame->MovePage(0, 2));
    EXPECT_EQ(project->GetPageHistory(0), first);
    const CQVXLayerManagerList* third = project->GetPageHistory(2);
    EXPECT_TRUE(frame->MovePage(2, 3));
    // The page's history object itself changes its place, so the undo states travel with the page
    // instead of being rebuilt.
    EXPECT_EQ(project->GetPageHistory(3), third);
}

TEST_F(OrganizerFrameTest, WriteBackKeepsOrClearsThePagesAndTheSaveNeverClears)
{
    struct Case {
        const char* what;
        int check;
        LPARAM kind;
        bool clears;
    };
    const Case cases[] = {
        {"check set keeps", 1, 0, false},
        {"the save's hand-over keeps", 0, kOrgApplyForSave, false},
        {"check clear empties", 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChangePage(1, [](CQVXLayerManager& state) { AddBoxTo(state); });
        ChangePage(1, [](CQVXLayerManager&) {});
        const int objects = project->GetCurrentState(1)->GetObjectCount();
        const int states = project->GetPageHistory(1)->GetStateCount();
        // The second, empty change adds a state so that a history cut to 1 can be told from one
        // left alone. Both counts are taken anew for each row, since boxes from rows that keep the
        // page add up.
        ASSERT_GT(states, 1);
        frame->SetPageBarCheck(c.check);
        main.m_messages.clear();
        // Clearing needs both an unticked page bar and an apply that does not come from the save.
        // It takes the undo states with the objects, leaving a single empty state. The first
        // argument, 0 here, keeps the organizer open; 1 below closes it.
        frame->GetPageWindow()->OnApplyPages(0, c.kind);
        EXPECT_EQ(project->GetCurrentState(1)->GetObjectCount(), c.clears ? 0 : objects);
        EXPECT_EQ(project->GetPageHistory(1)->GetStateCount(), c.clears ? 1 : states);
        EXPECT_EQ(main.m_messages, (QList<SMessage>{{WM_QVX_REFRESHPAGETHUMBS, 0, false}}));
    }
    // With close the organizer goes after the thumbnails were refreshed.
    frame->SetAskOnClose(0);
    frame->SetStarted(0);
    frame->GetPageWindow()->OnApplyPages(1, 0);
    ASSERT_TRUE(WaitUntil([&] { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return frame.isNull(); }));
    EXPECT_EQ(main.m_messages.first().message, WM_QVX_REFRESHPAGETHUMBS);
    EXPECT_EQ(main.m_messages.last().message, WM_QVX_ORGANIZERCLOSED);
}

TEST_F(OrganizerFrameTest, StoredCellPhotosGetCopiesUnlessTheBookKeepsNone)
{
    const QString outside = QStringLiteral("/photos/a.jpg");
    const QString inWork = QStringLiteral("/work/b.jpg");
    model.workFolderCopies.insert(outside, QStringLiteral("/work/a-copy.jpg"));
    model.workFolderCopies.insert(inWork, inWork);
    PutPhoto(1, outside);
    PutPhoto(1, inWork);
    struct Case {
        int saveStyle;
        QStringList copies;
    };
    const Case cases[] = {{3, {QString(), QString()}}, {1, {QStringLiteral("/work/a-copy.jpg"), inWork}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saveStyle);
        project->saveStyle = c.saveStyle;
        frame->GetPageWindow()->StoreCellImages();
        // Fetched after each StoreCellImages. The count stays 2 in the second round, so storing
        // replaces the page's list. With saveStyle 3 the photos are stored all the same, just
        // without copies.
        const CKD_ThumbnailDataManager& list = *project->pageOrganizerLists[1];
        ASSERT_EQ(list.GetCount(), 2);
        QStringList copies;
        for (int i = 0; i < 2; ++i)
            copies << static_cast<const CQVXOrgThumbnailData*>(list.GetAt(i))->m_workingCopy;
        EXPECT_EQ(copies, c.copies);
    }
}

TEST_F(OrganizerFrameTest, HandOverToTheAutomaticLayoutThroughTheWindowBase)
{
    PutPhoto(2, QStringLiteral("/photos/x.jpg"));
    main.m_messages.clear();
    // The message goes in at the window base, which passes it to the page window; from there the
    // cells are stored and the main frame is told. The photo's file is not looked for, unlike at
    // the save.
    SendAppMessage(frame->GetWindowBase(), WM_QVX_ORGAUTOLAYOUTPAGES, 0, 0);
    ASSERT_EQ(project->pageOrganizerLists[2]->GetCount(), 1);
    EXPECT_EQ(project->pageOrganizerLists[2]->GetAt(0)->m_path, QStringLiteral("/photos/x.jpg"));
    EXPECT_TRUE(model.copyRequests.isEmpty()) << "no copies at the hand-over";
    EXPECT_EQ(main.m_messages, (QList<SMessage>{{WM_QVX_AUTOLAYOUTFROMORGANIZER, 0, false}}));
}

TEST_F(OrganizerFrameTest, TheSavesHandOverStoresPhotosOnlyWhenAllAreFound)
{
    const QString present = WriteFixtureFile(QStringLiteral("orgsave/a.jpg"), "x");
    ChangePage(1, [](CQVXLayerManager& state) { AddBoxTo(state); });
    frame->SetPageBarCheck(0);
    PutPhoto(1, present);
    PutPhoto(2, QStringLiteral("/nowhere/b.jpg"));
    frame->StoreForSave();
    ASSERT_NE(project->organizerThumbnails, nullptr) << "made when the book had none";
    EXPECT_EQ(project->pageLayoutPaths.size(), project->GetPageCount());
    // All or nothing: page 1's photo exists, but the missing one on page 2 keeps both out. The
    // layout paths and the photo list are stored regardless.
    EXPECT_EQ(project->pageOrganizerLists[1]->GetCount(), 0) << "a photo is missing";

    Cell(2)->RemoveFiles({QStringLiteral("/nowhere/b.jpg")});
    main.m_messages.clear();
    frame->StoreForSave();
    EXPECT_EQ(project->pageOrganizerLists[1]->GetCount(), 1);
    EXPECT_EQ(project->GetCurrentState(1)->GetObjectCount(), 1) << "the save never clears a page";
    EXPECT_EQ(main.m_messages, (QList<SMessage>{{WM_QVX_REFRESHPAGETHUMBS, 0, false}}));
}

TEST_F(OrganizerFrameTest, FillMarksWhatStaysOutAndShuffleZeroRestoresTheCellOrder)
{
    QStringList photos;
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg"}) {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::blue);
        const QString path = FixturePath(QStringLiteral("orgfill/") + QString::fromLatin1(name));
        QDir().mkpath(QFileInfo(path).path());
        ASSERT_TRUE(image.save(path, "JPEG"));
        photos << path;
        PutPhoto(2, path);
    }
    // Two boxes for three photos: a and b are placed, c stays out.
    ChangePage(2, [](CQVXLayerManager& state) {
        AddBoxTo(state);
        AddBoxTo(state);
    });
    // Looks up the current state at every call, because filling and shuffling may put a new state
    // in place of the old one; objects that are not boxes are skipped.
    const auto boxPaths = [&] {
        QStringList paths;
        const CQVXLayerManager* state = project->GetCurrentState(2);
        for (int i = 0; i < state->GetObjectCount(); ++i)
            if (const auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(state->GetObjectAt(i)))
                paths << box->originalPath;
        return paths;
    };
    ASSERT_TRUE(frame->FillPage(2));
    EXPECT_EQ(boxPaths(), photos.mid(0, 2));
    // (Reading the cell's photo list would clear the marks.)
    EXPECT_EQ(Cell(2)->FindPhoto(photos[0])->m_notPlaced, 0);
    EXPECT_EQ(Cell(2)->FindPhoto(photos[2])->m_notPlaced, 1);

    // Some seed swaps the two photos; arrangement 0 brings the cell's order back.
    bool swapped = false;
    for (unsigned seed = 0; seed < 32 && !swapped; ++seed) {
        // Each seed gives a fixed sequence, so a run can be repeated; the loop ends at the first
        // seed that yields b, a.
        frame->SetShuffleRandom([seed] { return std::mt19937(seed); });
        ASSERT_EQ(frame->OnShufflePage(2, 1), 0);
        swapped = boxPaths() == QStringList{photos[1], photos[0]};
    }
    EXPECT_TRUE(swapped);
    EXPECT_EQ(frame->OnShufflePage(2, 0), 0);
    EXPECT_EQ(boxPaths(), photos.mid(0, 2));
}
