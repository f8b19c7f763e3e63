// The page pane's output and replace commands over the four-page A4 book of
// the project fixture (cover, spread, inner, inner).

#include "foundation/SaveStyle.h"
#include "panes/CPagePane.h"
#include "panes/CQVXPageThumbnailWnd.h"
#include "panes/PageOutput.h"

#include "foundation/AppFolders.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/CQVX_LayerObject_Rectangle.h"
#include "project/PageFileNames.h"
#include "ui/CQVXProgressDlg.h"

#include "support/FakePagePaneDialogs.h"
#include "support/FakePagePaneFrame.h"
#include "support/ProjectFixture.h"
#include "support/TestImages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QProgressBar>

#include <gtest/gtest.h>

namespace {

// Folders and hidden entries are listed too, so a leftover folder cannot go unnoticed and a name
// such as .._x.jpg, hidden on Unix, is still found. A folder that does not exist gives an empty
// list.
QStringList FilesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// Finds the exporter's temporary folders in the cache; the tests expect none to remain after a
// success or a failure.
QStringList ScratchFolders()
{
    return QDir(GetAppFolderPath(APPFOLDER_CACHE)).entryList({QStringLiteral("OutPutJpeg*")}, QDir::Dirs);
}

// A box with a nonzero description counts as fixed. Other object types are skipped by the cast,
// and a null state gives 0.
int FixedCount(const CQVXLayerManager* state)
{
    int count = 0;
    for (int i = 0; state && i < state->GetObjectCount(); ++i)
        if (const auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(state->GetObjectAt(i)))
            count += box->description != 0 ? 1 : 0;
    return count;
}

} // namespace

// Runs the page pane on the base fixture's project, with one fake frame in all three frame roles
// and fake dialogs that return prepared choices. A test sets the answers, selects pages, calls a
// command and then reads the recorded messages, the requests and the target folder.
class PagePaneOutputTest : public CProjectTest {
protected:
    void SetUp() override
    {
        // The base creates the project that the following lines use, so it has to run first.
        CProjectTest::SetUp();
        frame.project = project.get();
        pane = new CPagePane(1200, 5, QStringLiteral("Pages"), 100, nullptr, &main);
        main.addDockWidget(Qt::LeftDockWidgetArea, pane);
        pane->SetFrame(&frame, &frame, &frame);
        pane->SetDialogs(&dialogs);
        pane->SetPages(project.get());
        target = FixturePath(QStringLiteral("out"));
    }

    void Select(std::initializer_list<int> pages)
    {
        // Clearing first makes each call set the whole selection; otherwise the pages of an
        // earlier call would stay selected.
        pane->GetPageList()->DeselectAll(false);
        for (int page : pages)
            pane->GetPageList()->SelectItem(page, false, true);
    }

    // Adds one object that FixedCount counts, the box with description 1, and one that it does
    // not, the rectangle. A second call for the same page would add another pair.
    void AddFixedAndOwn(int page)
    {
        ChangePage(page, [](CQVXLayerManager& state) {
            auto fixed = std::make_unique<CQVX_LayerObject_Box>();
            fixed->description = 1;
            fixed->rect = CKD_RectW(0, 0, 100, 100);
            state.AddObject(std::move(fixed));
            auto own = std::make_unique<CQVX_LayerObject_Rectangle>();
            own->rect = CKD_RectW(0, 0, 1000, 1000);
            state.AddObject(std::move(own));
        });
    }

    QMainWindow main;
    CFakePagePaneFrame frame;
    CFakePagePaneDialogs dialogs;
    // The main window is the parent and deletes the pane.
    CPagePane* pane = nullptr;
    QString target;
};

TEST(PageOutputNames, RepeatedNamesGetNumbersWithoutRegardToCase)
{
    // Names are compared without case but keep their own spelling. The first P stays, p is the
    // second of that name and becomes p (2), and the last P is the third and becomes P (3).
    EXPECT_EQ(MakeNamesUnique({"P", "p", "Q", "P"}),
              (QStringList{"P", "p (2)", "Q", "P (3)"}));
    EXPECT_EQ(PageOutput::PageDataExtension(2), QStringLiteral("qvpagep"));
    EXPECT_EQ(PageOutput::PageDataExtension(3), QStringLiteral("qvpagel"));
    EXPECT_EQ(PageOutput::PageDataExtension(1), QStringLiteral("qvpage"));
}

TEST_F(PagePaneOutputTest, AMissingPictureStopsTheExportBeforeAnyDialog)
{
    ChangePage(2, [](CQVXLayerManager& state) {
        auto box = std::make_unique<CQVX_LayerObject_Box>();
        box->path = QStringLiteral("/nowhere/photo.jpg");
        box->rect = CKD_RectW(0, 0, 100, 100);
        state.AddObject(std::move(box));
    });
    // Page 1 has nothing missing, yet the one lost picture on page 2 stops the export of both.
    Select({1, 2});
    pane->ExportPagesAsJpeg(true);
    ASSERT_EQ(frame.messages.size(), 1u);
    EXPECT_EQ(frame.messages[0].first, 30012);
    EXPECT_EQ(frame.messages[0].second, QStringLiteral("/nowhere/photo.jpg"));
    // No request was recorded, so the check ran before the file dialog could open.
    EXPECT_TRUE(dialogs.thumbRequests.empty());
    pane->OnOutputPageData();
    // Page-data output makes the same check but reports it under a number of its own.
    EXPECT_EQ(frame.messages.back().first, 30010);
}

TEST_F(PagePaneOutputTest, SeveralPagesReachTheFolderOnlyWhenAllWereWritten)
{
    // Two pages share the name P, so one has to become P (2). In the third name the slash turns
    // into an underscore, which keeps the file inside the chosen folder.
    project->bookSpec.ioFileNames[2] = QStringLiteral("P");
    project->bookSpec.ioFileNames[3] = QStringLiteral("P");
    project->bookSpec.ioFileNames[1] = QStringLiteral("../x");
    dialogs.choice.path = target;
    Select({1, 2, 3});
    pane->ExportPagesAsJpeg(false);
    // The folder is listed in name order, where the space of P (2) sorts before the dot of P.jpg.
    // The dialog gets the names in page order instead.
    EXPECT_EQ(FilesIn(target), (QStringList{".._x.jpg", "P (2).jpg", "P.jpg"}));
    EXPECT_EQ(dialogs.thumbRequests.back().names, (QStringList{".._x", "P", "P (2)"}));
    EXPECT_EQ(frame.messages.back().first, 22322);
    EXPECT_TRUE(ScratchFolders().isEmpty());

    // The second page cannot be drawn: nothing reaches a fresh folder.
    const QString other = FixturePath(QStringLiteral("other"));
    // Taking the page's state list out leaves a null entry, so page 2 fails after page 1 has had
    // its turn. The list is put back right after the call, because the project needs it again.
    std::unique_ptr<CQVXLayerManagerList> kept = std::move(project->pages[2]);
    EXPECT_FALSE(PageOutput::ExportJpegs(*project, {1, 2, 3}, other, true, GetAppFolderPath(APPFOLDER_CACHE), nullptr));
    project->pages[2] = std::move(kept);
    EXPECT_TRUE(FilesIn(other).isEmpty());
    EXPECT_TRUE(ScratchFolders().isEmpty());
}

TEST_F(PagePaneOutputTest, ExistingFilesAreReplacedOnlyAfterOneYes)
{
    project->bookSpec.ioFileNames[2] = QStringLiteral("P");
    project->bookSpec.ioFileNames[3] = QStringLiteral("Q");
    ASSERT_TRUE(QDir().mkpath(target));
    // Just one of the two targets exists. A refusal must still hold back Q, which would replace
    // nothing.
    ASSERT_TRUE(WriteTestJpeg(target + QStringLiteral("/P.jpg"), 10, 10, Qt::blue));
    // The 10 x 10 picture would hardly keep its size in bytes if a page were written over it, so
    // the size shows whether the file was touched.
    const qint64 before = QFileInfo(target + QStringLiteral("/P.jpg")).size();
    dialogs.choice.path = target;
    Select({2, 3});
    frame.answer = IDNO;
    pane->ExportPagesAsJpeg(true);
    EXPECT_EQ(frame.messages.back().first, 30002);
    EXPECT_EQ(FilesIn(target), QStringList{"P.jpg"});
    EXPECT_EQ(QFileInfo(target + QStringLiteral("/P.jpg")).size(), before);
    frame.answer = IDYES;
    pane->ExportPagesAsJpeg(true);
    EXPECT_EQ(FilesIn(target), (QStringList{"P.jpg", "Q.jpg"}));
}

TEST_F(PagePaneOutputTest, PageDataOutputNamesFilesByTheChosenStyle)
{
    project->bookSpec.ioFileNames[2] = QStringLiteral("P");
    project->bookSpec.ioFileNames[3] = QStringLiteral("P");
    // The project's own style sets the extension that the dialog suggests, here qvpagep. The style
    // chosen in the dialog decides the files, so they end in qvpage.
    project->saveStyle = QVXSAVESTYLE_COPIED;
    dialogs.choice.path = target;
    dialogs.choice.saveStyle = QVXSAVESTYLE_INSIDE;
    Select({2, 3});
    pane->OnOutputPageData();
    ASSERT_FALSE(dialogs.thumbRequests.empty());
    EXPECT_EQ(dialogs.thumbRequests.back().defaultExtension, QStringLiteral("qvpagep"));
    EXPECT_EQ(FilesIn(target), (QStringList{"P (2).qvpage", "P.qvpage"}));
}

TEST_F(PagePaneOutputTest, AFailedPageDataFileIsNamedAndTheOtherPagesAreWritten)
{
    const QString photo = FixturePath(QStringLiteral("photo.jpg"));
    ASSERT_TRUE(WriteTestJpeg(photo, 40, 30));
    ChangePage(2, [&](CQVXLayerManager& state) {
        auto box = std::make_unique<CQVX_LayerObject_Box>();
        box->rect = CKD_RectW(0, 0, 1000, 1000);
        box->path = photo;
        box->originalPath = photo;
        box->hasImage = 1;
        state.AddObject(std::move(box));
    });
    project->bookSpec.ioFileNames[1] = QStringLiteral("A");
    project->bookSpec.ioFileNames[2] = QStringLiteral("B");
    project->bookSpec.ioFileNames[3] = QStringLiteral("C");
    // Each case makes page B fail at another moment. The folder named B.qvpage counts as an
    // existing target, so the replace question comes before the failed write. The lost picture is
    // still there for the check ahead of the dialog and is missed only when B is written.
    struct SCase {
        const char* name;
        bool blockB;       // a folder stands where B's file would go
        bool photoGoes;    // B's picture goes while the dialog is open
        std::vector<int> messages; // the replace question comes first
        QString argument;
    } cases[] = {
        {"unwritable", true, false, {30002, 40008}, QString()},
        {"picture gone", false, true, {41016}, photo},
    };
    frame.answer = IDYES;
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder for each case keeps the files of the first from raising the replace question in
        // the second.
        const QString folder = FixturePath(QString::fromLatin1(c.name));
        if (c.blockB) {
            ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/B.qvpage")));
        }
        // Runs while the file dialog is open, which is after the check for missing pictures and
        // before the first file is written.
        dialogs.onThumbFile = [&] {
            if (c.photoGoes)
                QFile::remove(photo);
        };
        dialogs.choice.path = folder;
        dialogs.choice.saveStyle = QVXSAVESTYLE_INSIDE;
        frame.messages.clear();
        Select({1, 2, 3});
        pane->OnOutputPageData();
        std::vector<int> shown;
        for (const auto& message : frame.messages)
            shown.push_back(message.first);
        ASSERT_EQ(shown, c.messages);
        EXPECT_EQ(frame.messages.back().second, c.argument);
        // A comes before the failing page and C after it, so the output neither undoes earlier
        // files nor stops at the failure.
        EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/A.qvpage")).isFile());
        EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/C.qvpage")).isFile());
    }
}

TEST_F(PagePaneOutputTest, ReplaceByJpegGivesEveryPageThePictureAndMarksItForSync)
{
    const QString photo = FixturePath(QStringLiteral("photo.jpg"));
    ASSERT_TRUE(WriteTestJpeg(photo, 80, 60));
    dialogs.jpegPath = photo;
    // All four flags start at 0, so a 1 found later was set by the command.
    project->proofUpdateFlags.assign(4, 0);
    Select({2, 3});
    pane->OnReplaceByJpeg();
    for (int page : {2, 3}) {
        bool shown = false;
        const CQVXLayerManager* state = project->GetCurrentState(page);
        // The picture may sit in any box of the page, so all objects are searched for its path.
        for (int i = 0; state && i < state->GetObjectCount(); ++i)
            if (const auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(state->GetObjectAt(i)))
                shown = shown || box->path == photo;
        EXPECT_TRUE(shown) << page;
        EXPECT_EQ(project->proofUpdateFlags[size_t(page)], 1) << page;
    }
    EXPECT_EQ(frame.modified, 1);
}

TEST_F(PagePaneOutputTest, ReplacingRunsUnderAProgressWindowThatEndsWithTheCommand)
{
    const QString photo = FixturePath(QStringLiteral("photo.jpg"));
    ASSERT_TRUE(WriteTestJpeg(photo, 80, 60));
    const QString file = FixturePath(QStringLiteral("inner.qvpage"));
    int error = 0;
    // The source file is saved before the loop, since the JPEG round replaces the content of page
    // 2.
    ASSERT_EQ(project->SavePageDataFile(file, 2, QVXSAVESTYLE_INSIDE, &error), 1);
    dialogs.jpegPath = photo;
    dialogs.choice.path = file;
    std::vector<int> seen; // the bar's position of each visible progress window when the pages changed
    // The frame calls this from within the command, the one moment when the progress window can be
    // seen. It is looked up as a child of the pane, and its bar position is noted.
    frame.onPagesChanged = [&] {
        for (CQVXProgressDlg* window : pane->findChildren<CQVXProgressDlg*>())
            if (window->isVisible())
                seen.push_back(window->m_progress->value());
    };
    for (bool byJpeg : {true, false}) {
        seen.clear();
        Select({1, 2, 3});
        if (byJpeg)
            pane->OnReplaceByJpeg();
        else
            pane->OnReplaceByPageData();
        // Three equal steps by JPEG; the page-data reader moves the bar itself.
        ASSERT_EQ(seen.size(), 1u) << byJpeg;
        if (byJpeg) {
            // Three whole steps of 333 make 999, so the bar stops just short of 1000.
            EXPECT_EQ(seen[0], 999);
        } else {
            EXPECT_GT(seen[0], 0);
        }
        // The window must be destroyed when the command returns; a hidden one would still be found
        // as a child.
        EXPECT_TRUE(pane->findChildren<CQVXProgressDlg*>().isEmpty()) << byJpeg;
    }
}

TEST_F(PagePaneOutputTest, ReplaceByPageDataStripsFixedObjectsOfTheReplacedPagesOnly)
{
    // The source page holds a fixed and an own object; so do the others.
    AddFixedAndOwn(2);
    const QString file = FixturePath(QStringLiteral("inner.qvpage"));
    int error = 0;
    // Saved after page 2 got its two objects, so the file brings a fixed object along and there is
    // something to strip.
    ASSERT_EQ(project->SavePageDataFile(file, 2, QVXSAVESTYLE_INSIDE, &error), 1);
    AddFixedAndOwn(3);
    dialogs.choice.path = file;
    // Test mode comes first and keeps the fixed objects. The second round replaces page 3 again
    // from the same file and must leave none.
    for (bool testMode : {true, false}) {
        frame.testMode = testMode;
        Select({3});
        pane->OnReplaceByPageData();
        EXPECT_TRUE(dialogs.texts.empty());
        // One comparison covers both rounds: fixed objects are present exactly when test mode is
        // on.
        EXPECT_EQ(FixedCount(project->GetCurrentState(3)) > 0, testMode) << testMode;
        // Page 2 was the source but is not selected, so it keeps its single fixed object in both
        // rounds.
        EXPECT_EQ(FixedCount(project->GetCurrentState(2)), 1) << "not replaced";
        EXPECT_EQ(project->proofUpdateFlags[3], 1);
    }
}
