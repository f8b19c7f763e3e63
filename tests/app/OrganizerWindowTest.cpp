// The real organizer window opened by the main frame through the
// application's side windows on a small book: it shows its panes and the
// automatic-layout strip for the book, and closing it without keeping its
// changes hands the main frame's copies of the pages back. Photos taken into
// its photo area and dropped on a page end up in the book's image boxes.

#include "app/CAppSideWindows.h"
#include "app/CAppBoxLibrary.h"
#include "app/CQVXBoxLibrary.h"
#include "app/CQuentarisZuzav2App.h"
#include "autolayout/CQVXAutoFrame.h"
#include "foundation/CQVXOrgThumbnailData.h"
#include "foundation/ThumbDragPayload.h"
#include "frame/CFrameSideWindowCommands.h"
#include "frame/CFrameCommandGroups.h"
#include "frame/CMainFrame.h"
#include "definitions/CQVXXmlBox.h"
#include "model/CPageWhiteBase.h"
#include "model/CQVXLayoutBox.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXLayerManagerList.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/CQVX_LayerObject_Text.h"
#include "organizer/COrgPageWndDlgBar.h"
#include "organizer/CQVXOrgAutoPageScrollWnd.h"
#include "organizer/CQVXOrgPageCellWnd.h"
#include "organizer/CQVXOrgPageScrollWnd.h"
#include "organizer/CQVXOrgWindowBase.h"
#include "organizer/CQVXOrganizerFrame.h"
#include "organizer/CQVXOrganizerWnd.h"
#include "platform/AppMessageNumbers.h"
#include "project/TQVXBookSpecData.h"
#include "shared/CKD_ThumbnailDataManager.h"

#include "support/FakeFrameAppServices.h"
#include "support/FakeFrameConvertDialogs.h"
#include "support/FakeFrameFolders.h"
#include "support/FakeFrameOptions.h"
#include "support/FakeFrameProjectDialogs.h"
#include "support/FakeFrameProjectSave.h"
#include "support/FakeFrameQuestions.h"
#include "support/FakeUiServices.h"
#include "support/ProjectFixture.h"
#include "support/TestImages.h"
#include "support/TestWait.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

// Collects the texts in the order of the page's objects. A page without a current state gives an
// empty list, since the loop condition tests the pointer first.
QStringList PageTexts(const CProject& book, int page)
{
    QStringList texts;
    const CQVXLayerManager* state = book.GetCurrentState(page);
    for (int i = 0; state && i < state->GetObjectCount(); ++i)
        if (const auto* text = dynamic_cast<const CQVX_LayerObject_Text*>(state->GetObjectAt(i)))
            texts << text->text;
    return texts;
}

// Changes a page the way an edit does: copy the current state, add to the copy, push it as the new
// current state. The assertions only leave this helper, so a failure here is recorded but the
// calling test runs on.
void AddText(CProject& book, int page, const QString& text)
{
    CQVXLayerManagerList* history = book.GetPageHistory(page);
    ASSERT_NE(history, nullptr);
    // The returned object belongs to this function, so adding to it does not touch the page; the
    // new text counts only after Push.
    std::unique_ptr<CKD_LayerManager> copy = history->GetCurrent(false);
    auto* state = dynamic_cast<CQVXLayerManager*>(copy.get());
    ASSERT_NE(state, nullptr);
    auto object = std::make_unique<CQVX_LayerObject_Text>();
    object->text = text;
    object->rect = CKD_RectW(100, 100, 2000, 1000);
    state->AddObject(std::move(object));
    // Push gets the state by reference while the local copy still owns it and frees it on return.
    history->Push(*state);
}

// The pictures of the page's image boxes, as the user chose them.
QStringList PagePhotos(const CProject& book, int page)
{
    // An image box gives its original path when it has one and its working path otherwise, so the
    // result can be compared with the files the test wrote even if the program placed copies.
    QStringList paths;
    const CQVXLayerManager* state = book.GetCurrentState(page);
    for (int i = 0; state && i < state->GetObjectCount(); ++i) {
        const auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(state->GetObjectAt(i));
        if (box && box->hasImage)
            paths << (box->originalPath.isEmpty() ? box->path : box->originalPath);
    }
    // Sorted, so a comparison does not depend on which photo went into which box. The expected
    // list has to be in sorted order too.
    paths.sort();
    return paths;
}

// Looks through the top-level widgets and gives the first organizer or null. Visibility is not
// asked, so an organizer that is closed but not yet deleted is still found.
CQVXOrganizerFrame* FindOrganizer()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* organizer = dynamic_cast<CQVXOrganizerFrame*>(widget))
            return organizer;
    return nullptr;
}

// Joins a real application, main frame and side windows with fakes for the questions, dialogs and
// saving, around one small book. The tests open the organizer by sending the frame its message, as
// the program does.
class OrganizerWindowTest : public ::testing::Test, public CProjectFixture {
protected:
    // The frame has to exist and hold its roles before the book is attached. The side windows are
    // built from the application and the frame, and are handed to the frame as one of those roles.
    void SetUp() override
    {
        ASSERT_TRUE(m_temp.isValid());
        m_app = std::make_unique<CQuentarisZuzav2App>(m_temp.filePath(QStringLiteral("registry.ini")));
        m_sideWindows = std::make_unique<CAppSideWindows>(*m_app, m_frame);
        ASSERT_TRUE(m_frame.Create());
        m_frame.Groups().SetProjectRoles(m_appServices, m_questions, m_dialogs, m_save);
        m_frame.Groups().SetSideWindowRoles(m_convert, *m_sideWindows, m_questions);
        ASSERT_TRUE(CreateBook());
        // The frame owns the book from here on, and m_book only looks at it. The fixture's own
        // pointer is empty again, so a test can call CreateBook for a second book.
        m_book = project.release();
        m_frame.AttachProject(m_book);
    }
    // Removes an organizer a test left open. This has to happen here, while the frame, the book
    // and the side windows still exist; the question on closing is switched off first so that none
    // waits for an answer.
    void TearDown() override
    {
        if (CQVXOrganizerFrame* organizer = FindOrganizer()) {
            organizer->SetAskOnClose(0);
            delete organizer;
        }
    }

    // The order of these members matters, since they are destroyed from the last to the first. The
    // side windows refer to the application and the frame and so go before both; the frame refers
    // to the options and folders declared above it.
    QTemporaryDir m_temp;
    CFakeUiServices m_ui;
    CFakeFrameOptions m_options;
    CFakeFrameFolders m_folders;
    CFakeFrameAppServices m_appServices;
    CFakeFrameQuestions m_questions;
    CFakeFrameProjectDialogs m_dialogs;
    CFakeFrameProjectSave m_save;
    CFakeFrameConvertDialogs m_convert;
    std::unique_ptr<CQuentarisZuzav2App> m_app;
    CMainFrame m_frame{m_options, m_folders};
    std::unique_ptr<CAppSideWindows> m_sideWindows;
    CProject* m_book = nullptr; // the frame's
};

// Puts one text on the page before the organizer opens and another while it is open, then closes
// with the answer No. Only the first may remain.
TEST_F(OrganizerWindowTest, OpensOnTheBookAndClosingWithoutKeepingHandsThePagesBack)
{
    AddText(*m_book, 0, QStringLiteral("before"));
    m_frame.OnAppMessage(WM_QVX_OPENORGANIZER, 1, 0);
    ASSERT_NE(m_frame.SideWindowCommands().GetOrganizerWindow(), nullptr);
    // A QPointer turns null when its widget is deleted, so the wait below can watch for the
    // deletion without touching freed memory.
    QPointer<CQVXOrganizerFrame> organizer = FindOrganizer();
    ASSERT_FALSE(organizer.isNull());
    QCoreApplication::processEvents();
    EXPECT_TRUE(organizer->isVisible());
    // The main frame can't be used while the organizer is open; the end of the test checks that it
    // is enabled again.
    EXPECT_FALSE(m_frame.isEnabled());
    EXPECT_EQ(organizer->GetCurrentProject(), m_book);
    ASSERT_NE(organizer->GetPhotoArea(), nullptr);
    ASSERT_NE(organizer->GetAutoStripWindow(), nullptr);
    // The strip has one cell for each page of the book.
    EXPECT_EQ(organizer->GetAutoStripWindow()->GetCellCount(), m_book->GetPageCount());

    // Every page holds a photo that exists, so the close may ask.
    const QString photo = m_temp.filePath(QStringLiteral("photo.jpg"));
    ASSERT_TRUE(WriteTestJpeg(photo, 40, 30));
    CQVXOrgPageScrollWnd* strip = organizer->GetPageWindow()->GetStrip();
    ASSERT_EQ(strip->GetCellCount(), m_book->GetPageCount());
    for (int page = 0; page < strip->GetCellCount(); ++page) {
        auto record = std::make_shared<CQVXOrgThumbnailData>();
        record->m_path = photo;
        strip->GetCell(page)->InsertPhotos({record}, -1);
    }
    // This text goes straight into the book's page history and stands for a change made during the
    // organizer's work. It is what the answer No has to undo.
    AddText(*m_book, 0, QStringLiteral("organizer"));
    // AddText went past the organizer, so the organizer has to be told that something changed.
    organizer->SetOrganizerModified(1);

    // 26118: No keeps nothing of the organizer's.
    m_ui.m_answers = {IDNO};
    m_frame.SideWindowCommands().GetOrganizerWindow()->Close();
    // The window goes away through posted events, and no event loop runs in the test. Deferred
    // deletions are therefore sent by hand, along with whatever is posted to the main frame; the
    // wait ends once the organizer is really deleted.
    ASSERT_TRUE(WaitUntil([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::sendPostedEvents(&m_frame);
        return organizer.isNull();
    }));
    // The page is back at the state from before the opening, and the frame no longer holds its own
    // copies of the pages.
    EXPECT_EQ(PageTexts(*m_book, 0), QStringList{"before"});
    EXPECT_EQ(m_frame.SideWindowCommands().GetKeptPageStateCount(), 0);
    EXPECT_EQ(m_frame.SideWindowCommands().GetOrganizerWindow(), nullptr);
    EXPECT_TRUE(m_frame.isEnabled());
}

// The window system keeps each window of work above the window that waits
// for it: the organizer above the frame, and the automatic layout it opens
// above the organizer.
TEST_F(OrganizerWindowTest, TheOrganizerAndTheLayoutItOpensStandAboveTheWindowsTheyWereOpenedFrom)
{
    m_frame.OnAppMessage(WM_QVX_OPENORGANIZER, 1, 0);
    QPointer<CQVXOrganizerFrame> organizer = FindOrganizer();
    ASSERT_FALSE(organizer.isNull());
    QCoreApplication::processEvents();
    // The window handle is the native side of the widget and exists only once that has been
    // created, hence the check before its parent is read.
    ASSERT_NE(organizer->windowHandle(), nullptr);
    EXPECT_EQ(organizer->windowHandle()->transientParent(), m_frame.windowHandle());
    EXPECT_EQ(organizer->windowModality(), Qt::WindowModal);
    EXPECT_EQ(organizer->windowType(), Qt::Dialog);
    EXPECT_FALSE(m_frame.isEnabled());
    EXPECT_TRUE(organizer->isEnabled());

    // The answer has to wait in the list before the message is sent. It belongs to the frame's
    // questions, not to the ones m_ui answers.
    m_questions.m_answers = {IDYES};
    m_frame.OnAppMessage(WM_QVX_AUTOLAYOUTFROMORGANIZER, 0, 0);
    // Only a visible layout window counts; if there were several, the last one found would be
    // taken.
    CQVXAutoFrame* layout = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* found = dynamic_cast<CQVXAutoFrame*>(widget); found && found->isVisible())
            layout = found;
    ASSERT_NE(layout, nullptr);
    const QPointer<CQVXAutoFrame> guard(layout);
    ASSERT_NE(layout->windowHandle(), nullptr);
    EXPECT_EQ(layout->windowHandle()->transientParent(), organizer->windowHandle());
    EXPECT_EQ(layout->windowModality(), Qt::WindowModal);
    // The layout window is deleted directly, then the frame gets the messages posted to it. The
    // organizer is still open at this point and is left to TearDown.
    delete layout;
    QCoreApplication::sendPostedEvents(&m_frame);
    EXPECT_TRUE(guard.isNull());
}

// Swaps the book under an open organizer. The automatic-layout strip keeps a book pointer of its
// own in its context, so it is checked apart from the organizer's: an update of only one would
// leave the strip on the earlier book.
TEST_F(OrganizerWindowTest, ANewBookReachesThePanesThatKeepIt)
{
    m_frame.OnAppMessage(WM_QVX_OPENORGANIZER, 1, 0);
    ASSERT_NE(m_frame.SideWindowCommands().GetOrganizerWindow(), nullptr);
    CQVXOrganizerFrame* organizer = FindOrganizer();
    ASSERT_NE(organizer, nullptr);
    QCoreApplication::processEvents();
    ASSERT_TRUE(CreateBook()); // the converted book
    // Only a plain pointer is passed and the fixture keeps the new book. TearDown deletes the
    // organizer before the fixture lets go of that book.
    m_frame.SideWindowCommands().GetOrganizerWindow()->SetBook(project.get());
    EXPECT_EQ(organizer->GetCurrentProject(), project.get());
    EXPECT_EQ(organizer->GetAutoStripWindow()->GetContext().creationProject, project.get());
}

// Follows two photos the whole way: from files into the photo area, by a drop onto a page cell,
// into the image boxes of the book's page, and through Next until the organizer is gone.
TEST_F(OrganizerWindowTest, PhotosDroppedOnAPageReachTheBookThroughNext)
{
    // The application's box library holds one layout of two landscape boxes
    // for the first page that takes layouts, whose layout area the test
    // gives; the organizer takes its copy of the library at opening.
    int page = 0;
    // Stops at the first page with a layout box id. Pages without one are passed over, and the
    // assertion below catches a book that has no such page.
    while (page < m_book->GetPageCount() && m_book->bookSpec.GetPageWhiteBase(page)->layoutBoxId.isEmpty())
        ++page;
    ASSERT_LT(page, m_book->GetPageCount());
    CPageWhiteBase* whiteBase = m_book->bookSpec.GetPageWhiteBase(page);
    auto layoutArea = std::make_unique<CQVXXmlBox>(whiteBase->layoutBoxId, QStringLiteral("Layout"));
    const RECT inner = whiteBase->layoutBoxLimits;
    // The key "a" is the name that the lines offset=a in the layout file refer to, so both boxes
    // are placed within this area.
    layoutArea->offsets.insert(QStringLiteral("a"), CQVXXmlBox::TQVXBoxRect{inner, inner});
    whiteBase->boxAreas.push_back(std::move(layoutArea));
    const QString layout = m_temp.filePath(QStringLiteral("two.txt"));
    QFile file(layout);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The box id must be that of the page, or the layout would not belong to it. The first box
    // runs from x 5 to 45 and the second from 55 to 95, both from y 10 to 60, so they lie side by
    // side with a gap of 10.
    file.write("[information]\r\nboxid=" + whiteBase->layoutBoxId.toUtf8()
               + "\r\n[num1]\r\noffset=a\r\nx1=5\r\ny1=10\r\nx2=45\r\ny2=60\r\nrotate=0\r\n"
                 "[num2]\r\noffset=a\r\nx1=55\r\ny1=10\r\nx2=95\r\ny2=60\r\nrotate=0\r\n");
    // Closing writes out the buffered text; the library reads the file by its path in the next
    // step.
    file.close();
    m_app->BoxLibrary().AddBoxToLibrary(layout);
    CAppBoxLibrary libraryService(*m_app);
    SetBoxLibrary(&libraryService);
    // The library service is a local object, and the global pointer to it must be cleared before
    // it dies. The guard is declared after the service and so runs first, also when an assertion
    // leaves the test early.
    const auto uninstall = qScopeGuard([] { SetBoxLibrary(nullptr); });

    m_frame.OnAppMessage(WM_QVX_OPENORGANIZER, 1, 0);
    QPointer<CQVXOrganizerFrame> organizer = FindOrganizer();
    ASSERT_FALSE(organizer.isNull());
    QCoreApplication::processEvents();
    CQVXOrganizerWnd* area = organizer->GetPhotoArea();
    ASSERT_NE(area, nullptr);

    QStringList photos;
    // The names are in alphabetical order because the list is later compared with the sorted
    // result of PagePhotos. At 60 by 40 the pictures are landscape, like the boxes.
    for (const char* name : {"a.jpg", "b.jpg"}) {
        photos << m_temp.filePath(QString::fromLatin1(name));
        ASSERT_TRUE(WriteTestJpeg(photos.back(), 60, 40));
    }
    area->AddImageFiles(photos);
    ASSERT_EQ(area->GetMasterList().size(), 2u);
    EXPECT_EQ(area->GetCurrentView(), ORGVIEW_LIST);

    // What a drag from the photo area onto that page delivers.
    CQVXOrgPageCellWnd* cell = organizer->GetPageWindow()->GetStrip()->GetCell(page);
    ASSERT_NE(cell, nullptr);
    QStringList payload = MakeThumbDragPayload(THUMBDND_ORG, photos);
    // The cell answers with the effect it carried out; anything but a copy would mean that it
    // refused the drop.
    ASSERT_EQ(cell->OnDropExFiles(nullptr, &payload, DROPEFFECT_COPY, DROPEFFECT_COPY, POINT{1, 1}), DROPEFFECT_COPY);
    EXPECT_EQ(cell->GetItemCount(), 2);
    // The cell holds both items at once, but the photos may reach the book's boxes only after
    // further events, so the test keeps processing them until the page shows both.
    ASSERT_TRUE(WaitUntil([&] {
        QCoreApplication::processEvents();
        return PagePhotos(*m_book, page) == photos;
    })) << PagePhotos(*m_book, page).join(", ").toStdString();

    // Next, confirming the automatic layout (26140): the pages go into the
    // book and the organizer closes.
    m_ui.m_answers = {IDOK};
    auto* bar = dynamic_cast<COrgPageWndDlgBar*>(organizer->GetPageBar());
    ASSERT_NE(bar, nullptr);
    // Runs the command of the Next button directly. The confirmation it brings up takes the IDOK
    // placed in the list just before.
    bar->OnCommand(COrgPageWndDlgBar::IDC_NEXT);
    ASSERT_TRUE(WaitUntil([&] {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return organizer.isNull();
    }));
    EXPECT_EQ(m_frame.SideWindowCommands().GetOrganizerWindow(), nullptr);
    // The book belongs to the frame, not to the organizer, so it can still be read after the
    // window is deleted.
    EXPECT_EQ(PagePhotos(*m_book, page), photos);
    // The photo area's list went with the book.
    ASSERT_NE(m_book->organizerThumbnails, nullptr);
    EXPECT_EQ(m_book->organizerThumbnails->GetCount(), 2);
}

} // namespace
