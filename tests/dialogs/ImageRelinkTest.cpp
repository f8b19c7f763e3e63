// Relinking missing pictures over the pages of a ready book.

#include "dialogs/ImageRelink.h"

#include "dialogs/CDialogLinkImageList.h"
#include "dialogs/CDialogLinkImageListFileSelect.h"
#include "dialogs/CQVXFileSelectThumb.h"
#include "dialogs/CQVXLinkImageListThumb.h"
#include "dialogs/CQVXLinkImageListThumbnailData.h"
#include "dialogs/CQVXLinkImageListThumbnailWnd.h"
#include "dialogs/CQVXRetryLinkWnd.h"
#include "foundation/ProgramMessages.h"
#include "shared/CKD_ThumbnailDataManager.h"
#include "ui/CQVXThumbnailWnd.h"

#include "model/CQVXLayerManager.h"
#include "model/CQVXLayerManagerList.h"
#include "model/CQVX_LayerObject_Box.h"
#include "project/TQVXBookSpecData.h"
#include "shared/CKD_DirectoryWatcher.h"

#include "support/FakeDialogFrame.h"
#include "support/FakeUiServices.h"
#include "support/ProjectFixture.h"
#include "support/TestImages.h"
#include "support/TestWait.h"

#include <QLineEdit>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Writes a plain blue PNG and returns false when saving fails. QImage::save does not create
// folders, so the target folder has to exist first.
bool WritePng(const QString& path, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::blue);
    return image.save(path, "PNG");
}

// Gives each test a ready project, a temporary folder and fakes for the frame and the user
// interface. The helpers place boxes with missing pictures and read back what a relink did to the
// pages and their histories.
class ImageRelinkTest : public CProjectTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the project it prepares is handed to the frame
        // below.
        CProjectTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        // These texts keep their placeholders, so a test can check the filled-in result: "%d
        // relinked." with a total of 3 must appear as "3 relinked.".
        messages.m_messages.insert(kMsgFolderPictureCannotRead, QStringLiteral("Cannot read %s."));
        messages.m_messages.insert(kMsgFilesWhoseNamesBegin, QStringLiteral("Not a picture: %s"));
        messages.m_messages.insert(kMsgDefinitionUnusablePhoto, QStringLiteral("Unsupported: %s"));
        messages.m_messages.insert(kMsgRelinkBoxesRelinked, QStringLiteral("%d relinked."));
        frame.m_project = project.get();
    }

    // Puts one picture box on a page through ChangePage. Both paths start out the same, so a later
    // difference in originalPath can only come from the relink.
    void AddBox(int page, const QString& path, const CKD_RectW& rect)
    {
        ChangePage(page, [&](CQVXLayerManager& state) {
            auto box = std::make_unique<CQVX_LayerObject_Box>();
            box->rect = rect;
            box->hasImage = 1;
            box->path = path;
            box->originalPath = path;
            // The page state takes over ownership here; box is empty afterwards and must not be
            // used.
            state.AddObject(std::move(box));
        });
    }

    // The original paths of the page's image boxes, in object order.
    QStringList Paths(int page) const
    {
        QStringList paths;
        const CQVXLayerManager* state = project->GetCurrentState(page);
        // A page without a current state ends the loop at once and gives an empty list.
        for (int i = 0; state && i < state->GetObjectCount(); ++i) {
            // Objects of other types are skipped, so the list positions count boxes and not page
            // objects.
            if (auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(state->GetObjectAt(i)))
                paths << box->originalPath;
        }
        return paths;
    }

    // Takes the history position of each page. Comparing the whole vector before and after shows
    // two things at once: a changed page moved by exactly one step, and an untouched page did not
    // move.
    std::vector<int> HistoryIndices() const
    {
        std::vector<int> indices;
        for (int page = 0; page < project->GetPageCount(); ++page)
            indices.push_back(project->GetPageHistory(page)->GetCurrentIndex());
        return indices;
    }

    QString PageName(int page) const { return project->bookSpec.GetPageName(page); }
    // The "gone" folder is never created, so these paths have no file behind them. The "new"
    // folder used by Photo has to be made by the test before it writes there.
    QString Missing(const char* name) const { return dir.path() + QStringLiteral("/gone/") + QLatin1String(name); }
    QString Photo(const char* name) const { return dir.path() + QStringLiteral("/new/") + QLatin1String(name); }

    QTemporaryDir dir;
    CFakeUiServices ui;
    CFakeDialogFrame frame;
    // A request names the clicked box by page name and rectangle, so two boxes on one page need
    // different rectangles.
    const CKD_RectW boxA{1000, 1000, 5000, 5000};
    const CKD_RectW boxB{6000, 1000, 9000, 5000};
};

// With a single missing use there is nothing else to offer, so neither a question nor a closing
// report may appear.
TEST_F(ImageRelinkTest, OneMissingUseRelinksTheClickedBoxWithoutAsking)
{
    AddBox(1, Missing("sea.jpg"), boxA);
    ASSERT_TRUE(QDir().mkpath(dir.path() + "/new"));
    // The folder also holds a file with the missing name. The box must still take other.jpg,
    // because the user's choice counts for the clicked box and not the name match.
    ASSERT_TRUE(WriteTestJpeg(Photo("other.jpg"), 8, 6));
    ASSERT_TRUE(WriteTestJpeg(Photo("sea.jpg"), 8, 6));
    const std::vector<int> before = HistoryIndices();
    const size_t watchersBefore = project->folderWatchers.size();

    // The request carries the chosen file, the missing names, the clicked name, and the page and
    // rectangle that single out the clicked box.
    TQVXRelinkRequest request{Photo("other.jpg"), {"sea.jpg"}, "sea.jpg", PageName(1), boxA};
    const TQVXRelinkResult result = RelinkMissingImages(*project, request, frame, &ui);

    EXPECT_FALSE(result.refused);
    EXPECT_FALSE(result.relinkOthers);
    EXPECT_EQ(result.total, 1);
    EXPECT_TRUE(ui.m_shown.isEmpty());
    EXPECT_TRUE(ui.m_texts.isEmpty());
    EXPECT_EQ(Paths(1), QStringList{Photo("other.jpg")});
    std::vector<int> expected = before;
    // The relink is one history step on page 1; the other pages must keep their positions.
    expected[1] += 1;
    EXPECT_EQ(HistoryIndices(), expected);
    EXPECT_EQ(frame.m_reloaded, QStringList{PageName(1)});
    // The view change is announced for each page of the book, 0 to count - 1, although only page 1
    // is reloaded.
    std::vector<int> allPages(size_t(project->GetPageCount()));
    for (size_t i = 0; i < allPages.size(); ++i)
        allPages[i] = int(i);
    EXPECT_EQ(frame.m_viewChanged, allPages);
    // Exactly one folder watcher is added, and it watches the folder of the chosen file.
    ASSERT_EQ(project->folderWatchers.size(), watchersBefore + 1);
    EXPECT_EQ(project->folderWatchers.back()->GetFolder(), dir.path() + "/new");
}

// Page 0 and page 2 show the missing sea.jpg, page 2 also the missing
// hill.jpg; the chosen folder holds the new picture and hill.png.
class ImageRelinkSeveralTest : public ImageRelinkTest {
protected:
    void SetUp() override
    {
        // The base set-up must run first, as AddBox needs the project.
        ImageRelinkTest::SetUp();
        AddBox(0, Missing("sea.jpg"), boxA);
        AddBox(2, Missing("sea.jpg"), boxA);
        AddBox(2, Missing("hill.jpg"), boxB);
        ASSERT_TRUE(QDir().mkpath(dir.path() + "/new"));
        // beach.jpg matches neither missing name, so it can enter the pages only by being chosen.
        // hill.png differs from hill.jpg in its extension alone and has to be found by its base
        // name.
        ASSERT_TRUE(WriteTestJpeg(Photo("beach.jpg"), 8, 6));
        ASSERT_TRUE(WritePng(Photo("hill.png"), 8, 6));
        ASSERT_TRUE(WritePng(Photo("road.png"), 8, 6)); // matches nothing
        // Taken last, so that the steps made while adding the boxes do not count as relinks.
        before = HistoryIndices();
    }

    // The click is on sea.jpg on page 0, while both missing names are passed. That makes three
    // uses in all: one on page 0 and two on page 2.
    TQVXRelinkResult Run()
    {
        TQVXRelinkRequest request{Photo("beach.jpg"), {"sea.jpg", "hill.jpg"}, "sea.jpg", PageName(0), boxA};
        return RelinkMissingImages(*project, request, frame, &ui);
    }

    std::vector<int> before;
};

TEST_F(ImageRelinkSeveralTest, NoRelinksOnlyTheClickedBox)
{
    // Answers question 33001, whether the other missing uses should be relinked too.
    ui.m_answers = {IDNO};
    const TQVXRelinkResult result = Run();

    ASSERT_EQ(ui.m_shown.size(), 1);
    EXPECT_EQ(ui.m_shown[0].first, 33001);
    EXPECT_FALSE(result.relinkOthers);
    EXPECT_EQ(result.total, 1);
    EXPECT_EQ(Paths(0), QStringList{Photo("beach.jpg")});
    // Even the second use of sea.jpg stays missing: No limits the relink to the clicked box, not
    // to the clicked name.
    EXPECT_EQ(Paths(2), (QStringList{Missing("sea.jpg"), Missing("hill.jpg")}));
    std::vector<int> expected = before;
    expected[0] += 1;
    EXPECT_EQ(HistoryIndices(), expected);
    EXPECT_TRUE(ui.m_texts.isEmpty());
}

TEST_F(ImageRelinkSeveralTest, YesRelinksEveryMatchAndReportsTheTotal)
{
    ui.m_answers = {IDYES};
    const TQVXRelinkResult result = Run();

    EXPECT_TRUE(result.relinkOthers);
    // The match found in the folder comes first and the chosen file last; road.png is absent
    // because no missing name fits it.
    EXPECT_EQ(result.candidates, (QStringList{Photo("hill.png"), Photo("beach.jpg")}));
    // One box on page 0 and two on page 2.
    EXPECT_EQ(result.total, 3);
    EXPECT_EQ(Paths(0), QStringList{Photo("beach.jpg")});
    EXPECT_EQ(Paths(2), (QStringList{Photo("beach.jpg"), Photo("hill.png")}));
    std::vector<int> expected = before;
    expected[0] += 1;
    // Two boxes changed on page 2, yet its history moves by one: the changes to a page form a
    // single step.
    expected[2] += 1;
    EXPECT_EQ(HistoryIndices(), expected);
    // Each changed page is reloaded once, in page order; page 1 is not among them.
    EXPECT_EQ(frame.m_reloaded, (QStringList{PageName(0), PageName(2)}));
    EXPECT_EQ(ui.m_texts, QStringList{"3 relinked."});
}

TEST_F(ImageRelinkSeveralTest, RefusedFileShowsOneMessageAndChangesNothing)
{
    // Written by the same helper as the good pictures and named after a missing one, so the "._"
    // prefix is what sets this file apart.
    ASSERT_TRUE(WriteTestJpeg(Photo("._sea.jpg"), 8, 6));
    QFile project_file(Photo("book.qv2m"));
    ASSERT_TRUE(project_file.open(QIODevice::WriteOnly));
    project_file.write("not a picture");
    // Closing writes the content to disk before the relink looks at the file.
    project_file.close();

    for (const QString& chosen : {Photo("._sea.jpg"), Photo("book.qv2m")}) {
        SCOPED_TRACE(chosen.toStdString());
        // The message logs are cleared so that each pass counts its own. The project needs no
        // reset, since a refusal leaves it as it was and "before" still holds for the second file.
        ui.m_texts.clear();
        ui.m_shown.clear();
        TQVXRelinkRequest request{chosen, {"sea.jpg", "hill.jpg"}, "sea.jpg", PageName(0), boxA};
        const TQVXRelinkResult result = RelinkMissingImages(*project, request, frame, &ui);
        EXPECT_TRUE(result.refused);
        EXPECT_EQ(ui.m_texts.size(), 1);
        EXPECT_TRUE(ui.m_shown.isEmpty());
        EXPECT_EQ(HistoryIndices(), before);
        EXPECT_TRUE(frame.m_viewChanged.empty());
    }
}

// Results follow the order of the names asked for, so Sea.png comes before hill.jpeg. Case and
// extension are ignored: sea.jpg finds Sea.png, and hill.tif finds hill.jpeg. The file sea.jpg has
// the exact name but no picture content and is left out, as is ._hill.jpg, although it is asked
// for by name.
TEST(ImageRelinkCandidates, NameOrderAndRefusedFilesLeftOut)
{
    QTemporaryDir dir;
    ASSERT_TRUE(WritePng(dir.path() + "/Sea.png", 4, 4));
    ASSERT_TRUE(WriteTestJpeg(dir.path() + "/hill.jpeg", 4, 4));
    ASSERT_TRUE(WriteTestJpeg(dir.path() + "/._hill.jpg", 4, 4));
    QFile broken(dir.path() + "/sea.jpg");
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("x");
    broken.close();
    EXPECT_EQ(FindRelinkCandidates(dir.path(), {"sea.jpg", "hill.tif", "._hill.jpg"}),
              (QStringList{dir.path() + "/Sea.png", dir.path() + "/hill.jpeg"}));
}

// The list dialog with the file pick replaced by a fixed answer.
class CScriptedLinkImageList : public CDialogLinkImageList {
public:
    using CDialogLinkImageList::CDialogLinkImageList;
    QString m_answer;
    int m_picks = 0;

protected:
    // Counts the calls, so a test can wait for the pick and see that it happened once.
    QString ChooseReplacement() override
    {
        ++m_picks;
        return m_answer;
    }
};

TEST_F(ImageRelinkSeveralTest, DoubleClickOnAMissingRowRelinksThroughTheDialog)
{
    // The order matters: the first reply is used while the dialog opens, the second by the relink.
    ui.m_answers = {IDOK, IDNO}; // the count of missing uses, then 33001
    CScriptedLinkImageList dialog(&frame, &ui);
    dialog.m_answer = Photo("beach.jpg");
    dialog.show();
    CQVXLinkImageListThumb* view = dialog.GetListView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(ui.m_texts.size(), 1); // the count of missing uses
    // sea.jpg is missing on page 0 and on page 2, so the row is found by page name and file name
    // together. Rows holding another data type fail the cast and are passed over.
    int row = -1;
    const CKD_ThumbnailDataManager* rows = view->GetList()->GetDataManager();
    for (int i = 0; i < rows->GetCount(); ++i) {
        const auto* data = dynamic_cast<const CQVXLinkImageListThumbnailData*>(rows->GetAt(i));
        if (data && data->m_missing && data->m_pageName == PageName(2) && data->m_displayName == "sea.jpg")
            row = i;
    }
    // Without this stop, a search that found nothing would activate row -1.
    ASSERT_GE(row, 0);
    view->OnThumbActivate(THUMBACTIVATE_DOUBLECLICK, row);
    // The pick may come later than the activation call returns, so the test waits for the counter
    // instead of checking it at once.
    ASSERT_TRUE(WaitUntil([&] { return dialog.m_picks == 1; }));
    EXPECT_EQ(dialog.m_strClickedPage, PageName(2));
    // The second answer was No, so the same missing file on page 0 stays as it was.
    EXPECT_EQ(Paths(0), QStringList{Missing("sea.jpg")});
    EXPECT_EQ(Paths(2), (QStringList{Photo("beach.jpg"), Missing("hill.jpg")}));
    // The names are emptied after the relink, although hill.jpg is still missing.
    EXPECT_TRUE(dialog.m_arrMissingNames.isEmpty());
    dialog.reject();
    EXPECT_FALSE(dialog.isVisible());
}

class LinkFilePickTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(WriteTestJpeg(dir.path() + "/beach.jpg", 8, 6));
        // The dialog gets no start folder as an argument; it opens on the last image folder that
        // the frame remembers.
        frame.m_lastImageFolder = dir.path();
    }

    CFakeFoundationServices messages;
    CFakeUiServices ui;
    CFakeDialogFrame frame;
    QTemporaryDir dir;
};

TEST_F(LinkFilePickTest, OkNeedsAPickedOrTypedPictureAndKeepsItsFolder)
{
    CDialogLinkImageListFileSelect pick({"*.jpg"}, "Pick", &frame, &ui);
    pick.show();
    CQVXThumbnailWnd* list = pick.GetSelectWnd()->GetThumbnailView()->GetList();
    // One row shows that the remembered folder was read, and makes row 0 certain to be beach.jpg
    // further down.
    ASSERT_EQ(list->GetItemCount(), 1);
    // Emptied after the dialog has opened, so a folder found here later can only have been stored
    // by OK.
    frame.m_lastImageFolder.clear();
    // A typed name without a file behind it keeps the dialog open and must not store the folder.
    pick.GetNameEdit()->setText("gone.jpg");
    pick.OnOK();
    EXPECT_TRUE(pick.isVisible());
    EXPECT_TRUE(frame.m_lastImageFolder.isEmpty());
    // The failed name is removed so that the selected thumbnail decides.
    pick.GetNameEdit()->clear();

    list->SelectItem(0, false, false);
    pick.OnOK();
    EXPECT_FALSE(pick.isVisible());
    EXPECT_EQ(pick.result(), QDialog::Accepted);
    EXPECT_EQ(pick.m_arrResult, QStringList{dir.path() + "/beach.jpg"});
    EXPECT_EQ(frame.m_lastImageFolder, dir.path());
}

TEST_F(LinkFilePickTest, EnterTakesAFolderOrAPictureAndCancelEmptiesTheResults)
{
    ASSERT_TRUE(QDir().mkpath(dir.path() + "/more"));
    CDialogLinkImageListFileSelect pick({"*.jpg"}, "Pick", &frame, &ui);
    pick.show();
    // Enter on a folder moves the dialog there without a message.
    pick.GetNameEdit()->setText(dir.path() + "/more");
    pick.OnNameEnter();
    EXPECT_EQ(pick.m_strFolder, dir.path() + "/more");
    EXPECT_TRUE(ui.m_shown.isEmpty());

    // The path is neither a folder nor a picture, so 21028 appears and the edit returns to the
    // current folder, which is now "more".
    pick.GetNameEdit()->setText(dir.path() + "/nothing.jpg");
    pick.OnNameEnter();
    EXPECT_EQ(ui.ShownNumbers(), std::vector<int>{21028});
    EXPECT_EQ(pick.GetNameEdit()->text(), dir.path() + "/more");

    pick.GetNameEdit()->clear();
    // An empty edit has its own message, 21010. The fake keeps earlier numbers, so 21028 is still
    // in front of it.
    pick.OnNameEnter();
    EXPECT_EQ(ui.ShownNumbers(), (std::vector<int>{21028, 21010}));

    pick.reject();
    EXPECT_EQ(pick.result(), QDialog::Rejected);
    EXPECT_TRUE(pick.m_strFileName.isEmpty());
    EXPECT_TRUE(pick.m_strFolder.isEmpty());

    // Enter on a typed picture's whole path takes it, as OK does.
    CDialogLinkImageListFileSelect typed({"*.jpg"}, "Pick", &frame, &ui);
    typed.show();
    typed.GetNameEdit()->setText(dir.path() + "/beach.jpg");
    typed.OnNameEnter();
    EXPECT_EQ(typed.result(), QDialog::Accepted);
    EXPECT_EQ(typed.m_arrResult, QStringList{dir.path() + "/beach.jpg"});
}

} // namespace
