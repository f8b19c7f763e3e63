// The output group's page-data, output, rasterize and replace commands on a
// real book with page windows, built without a frame (the frame's book and
// window faked); dialogs and questions scripted. The frame's routing of the
// template messages and its session's organizer request keep a frame.

#include "foundation/ProgramMessages.h"
#include "foundation/SaveStyle.h"
#include "frame/CFrameProjectCommands.h"
#include "frame/CFrameCommandGroups.h"
#include "frame/CMainFrame.h"

#include "frame/CFrameOutputCommands.h"

#include "editor/CDocumentWnd.h"
#include "editor/CQVXImageWnd.h"
#include "foundation/AppFolders.h"
#include "foundation/NumberedFiles.h"
#include "frame/CPageWindowSet.h"
#include "frame/CProjectSession.h"
#include "frame/OutputCommandRules.h"
#include "model/CQVXGroupObject.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/CQVX_LayerObject_Text.h"
#include "platform/AppMessageNumbers.h"

#include "support/DefinitionFixtures.h"
#include "support/FakeFrameAppServices.h"
#include "support/FakeFrameFolders.h"
#include "support/FakeFrameOptions.h"
#include "support/FakeFrameOutputBook.h"
#include "support/FakeFrameOutputPrompts.h"
#include "support/FakeFrameProjectDialogs.h"
#include "support/FakeFrameProjectSave.h"
#include "support/FakeFrameQuestions.h"
#include "support/ProjectFixture.h"
#include "support/TestImages.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The book's pages may go into any PHOTO book.
QByteArray SourceSpec()
{
    // The replacement table has one PHOTO entry with ALL for size, page and finish and a
    // cover-to-cover rule. The rest of the fixture's book spec stays as it was.
    QByteArray spec = BookSpecFixtureXml();
    const qsizetype from = spec.indexOf(" <converts");
    // The search is for the closing tag alone, but the length added counts its line break too, so
    // the whole last line goes. The replacement text ends in its own line break, which keeps the
    // following line intact.
    const qsizetype to = spec.indexOf("</converts>") + int(strlen("</converts>\n"));
    spec.replace(from, to - from,
                 R"( <converts booktype="PHOTO" size="A4">
  <conv booktype="PHOTO" size="ALL" page="ALL" finish="ALL"><conv-rule from="cover" to="cover"/></conv>
 </converts>
)");
    return spec;
}

// Pages 1 and 2 share the inner pages' white base.
constexpr int kInner = 2;

// Runs the output commands directly on fakes, without a frame. A test first fills the pages it
// needs through ChangePage, then calls Attach and OpenPage, and then runs a command. What it
// checks comes from the fakes' records (questions, requests, texts), from the book's current
// states and from the working page of the active window.
class MainFrameOutputTest : public ::testing::Test, public CProjectFixture {
protected:
    void SetUp() override
    {
        // The roles are set before any test body runs a command, so every prompt, service call and
        // question of these tests goes to a fake that records it.
        m_commands.SetRoles(m_prompts, m_services, m_questions);
        ASSERT_TRUE(CreateBook());
        // A plain pointer for short access; the fixture's project member still owns the book,
        // unlike in the routing tests below, where the frame receives it.
        m_book = project.get();
        // What reading page data and writing page templates need.
        WriteBookIndex(OneBookIndexXml("products/source/bookspec.xml"));
        // The relative path has to be the same one that the book index above names, because the
        // spec is looked up under the data root through that index.
        WriteFixtureFile(GetAppFolderPath(APPFOLDER_DATA_ROOT) + u'/', QStringLiteral("products/source/bookspec.xml"),
                         MakeChecksummedXml(SourceSpec()));
        QImage base(16, 16, QImage::Format_ARGB32);
        base.fill(Qt::white);
        ASSERT_TRUE(QDir().mkpath(GetAppFolderPath(APPFOLDER_SLOPPYBORDERS)));
        ASSERT_TRUE(base.save(GetAppFolderPath(APPFOLDER_SLOPPYBORDERS) + QStringLiteral("/BASE.png")));
        ForwardLoadingState();
        // Passes the style announced during loading on to the model fake. The lambda holds this,
        // so it is tied to the life of the fixture.
        services.onSetLoadingSaveStyle = [this](int style) { model.loadingSaveStyle = style; };
        model.activeSaveStyle = QVXSAVESTYLE_INSIDE;
        // The page-data reader's refusals carry a text.
        for (int number : {23000, 23001, 23002, 23003, 23004, 23005, 40010})
            messages.m_messages.insert(number, QStringLiteral("refused %1").arg(number));
        // This one file backs every box that Photo() makes. A test that deletes it to provoke a
        // missing picture has to write it again before its next case.
        photo = m_dir.filePath(QStringLiteral("photo.jpg"));
        ASSERT_TRUE(WriteTestJpeg(photo, 40, 30));
    }

    // The book becomes the frame's (the fixture keeps it).
    void Attach() { m_host.book = m_book; }

    // Opens the page's window and makes it the active one.
    CQVXImageWnd* OpenPage(int page) { return m_host.OpenPage(page); }

    // Builds a picture box of 30000 by 30000 units, 10000 from the top: Photo(10000) spans 10000
    // to 40000 in both directions. Both path fields name the same existing file, so the box counts
    // as complete until a test changes a path or deletes the file. A description of 1 marks the
    // object as one that replacing all pages by JPEG keeps.
    std::unique_ptr<CQVX_LayerObject_Box> Photo(double left, int description = 0) const
    {
        auto box = std::make_unique<CQVX_LayerObject_Box>();
        box->rect = CKD_RectW(left, 10000, left + 30000, 40000);
        box->path = photo;
        box->originalPath = photo;
        box->hasImage = 1;
        box->description = description;
        return box;
    }

    // Every text gets the same rectangle, so several texts on a page lie on top of each other.
    // Tests tell them apart by content and by the description flag.
    static std::unique_ptr<CQVX_LayerObject_Text> Text(const char* content, int description = 0)
    {
        auto text = std::make_unique<CQVX_LayerObject_Text>();
        text->text = QString::fromLatin1(content);
        text->textColor = 0xFF000000;
        text->rect = CKD_RectW(20000, 50000, 90000, 70000);
        text->description = description;
        return text;
    }

    // Lists the objects of the page's current state in the book, in layer order, as short words: a
    // text gives its content, a rasterized box "png", a box without a path "box", another box its
    // bare file name, and any other object its type code. It reads the book and not the window, so
    // tests that care about the window look at GetWorkingPage as well.
    QStringList Contents(int page) const
    {
        QStringList kinds;
        const CQVXLayerManager* state = m_book->GetCurrentState(page);
        // The state is tested in the loop condition, so a page without a current state gives an
        // empty list, just like a page without objects.
        for (int i = 0; state && i < state->GetObjectCount(); ++i) {
            const CKD_LayerObjBase* object = state->GetObjectAt(i);
            // The text cast comes first and rasterization is asked before the path, so a
            // rasterized box is reported as "png" even if it also has a path.
            if (const auto* text = dynamic_cast<const CQVX_LayerObject_Text*>(object))
                kinds << text->text;
            else if (const auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(object))
                kinds << (box->rasterization ? QStringLiteral("png")
                                             : box->path.isEmpty() ? QStringLiteral("box") : QFileInfo(box->path).fileName());
            else
                kinds << QString::number(object->typeCode);
        }
        return kinds;
    }

    // Returns the message numbers in the order they were shown. The argument of a message stays in
    // the second half of the recorded pair and is compared separately where it matters.
    QList<int> Shown() const
    {
        QList<int> numbers;
        for (const auto& shown : m_questions.m_shown)
            numbers << shown.first;
        return numbers;
    }

    CFakeFrameQuestions m_questions;
    CFakeFrameOutputPrompts m_prompts;
    CFakeFrameOutputServices m_services;
    CFakeFrameOutputBook m_host;
    // The same fake stands in for both constructor arguments. It and the role fakes are declared
    // above the commands object, so they are destroyed after it; keep that order.
    CFrameOutputCommands m_commands{m_host, m_host};
    CProject* m_book = nullptr;
    QTemporaryDir m_dir;
    QString photo;
};

// Covers three results of the page-data command: a written file, a failed write (40008, no
// argument) and a picture that vanished while the dialog was open (41016 with its path). The
// picture check before the dialog has its own number, 30010.
TEST_F(MainFrameOutputTest, PageDataGoesOutInTheKindOfTheSaveStyleAndFailuresAreNamed)
{
    ChangePage(0, [&](CQVXLayerManager& state) { state.AddObject(Photo(10000)); });
    Attach();
    ASSERT_NE(OpenPage(0), nullptr);
    const QString written = m_dir.filePath(QStringLiteral("out/page.qvpage"));
    ASSERT_TRUE(QDir().mkpath(m_dir.filePath(QStringLiteral("out"))));
    // A file stands where the folder would be.
    ASSERT_TRUE(WriteTestFile(m_dir.filePath(QStringLiteral("blocked")), "file"));
    // The parent of this path is a plain file, so neither the folder nor the page file can be
    // created there and the write has to fail.
    const QString unwritable = m_dir.filePath(QStringLiteral("blocked/page.qvpage"));

    // bookStyle is set on the book and decides the extension offered in the dialog; chosenStyle is
    // what the dialog gives back. Styles 1 and 4 offer qvpage, 2 offers qvpagep and 3 offers
    // qvpagel.
    struct Case {
        const char* name;
        int bookStyle;
        QString extension;
        QString path;
        int chosenStyle;
        bool deletePhoto;
        QList<int> shown;
        QString argument;
    };
    const Case cases[] = {
        {"written", 4, "qvpage", written, 1, false, {}, {}},
        {"P book, failed write", 2, "qvpagep", unwritable, 2, false, {40008}, {}},
        {"missing picture", 1, "qvpage", written, 1, true, {41016}, photo},
        {"linked: no picture named", 3, "qvpagel", unwritable, 3, true, {40008}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before may have deleted the picture, and the check ahead of the dialog would
        // then stop this case before any request is recorded.
        ASSERT_TRUE(WriteTestJpeg(photo, 40, 30));
        m_questions.m_shown.clear();
        m_prompts.m_thumbRequests.clear();
        m_book->saveStyle = c.bookStyle;
        m_prompts.m_thumbChoices = {{c.path, QStringLiteral("/chosen/folder"), c.chosenStyle}};
        // The hook runs while the dialog is open, after the command's first picture check and
        // before the write. That is the one moment at which a missing picture leads to 41016
        // instead of 30010.
        m_prompts.m_onDialog = [&] {
            if (c.deletePhoto)
                QFile::remove(photo);
        };
        m_commands.OnOutputPageData();
        ASSERT_EQ(m_prompts.m_thumbRequests.size(), 1);
        EXPECT_EQ(m_prompts.m_thumbRequests[0].defaultExtension, c.extension);
        EXPECT_EQ(m_prompts.m_thumbRequests[0].fileName, m_book->bookSpec.GetPageLabel(0));
        ASSERT_EQ(Shown(), c.shown);
        if (!c.shown.isEmpty()) {
            EXPECT_EQ(m_questions.m_shown[0].second, c.argument);
        }
    }
    EXPECT_TRUE(QFileInfo::exists(written));

    // A missing picture of the book stops the command before the dialog.
    QFile::remove(photo);
    // The book still has style 3 from the last row, so this also shows that the check before the
    // dialog applies to the style whose write did not name a missing picture.
    m_questions.m_shown.clear();
    m_prompts.m_thumbRequests.clear();
    m_commands.OnOutputPageData();
    EXPECT_TRUE(m_prompts.m_thumbRequests.isEmpty());
    EXPECT_EQ(Shown(), QList<int>{30010});
}

// Loads a page file with one plain and one described text into the page. Outside test mode the
// described text is dropped, in test mode both stay, and a file the loader refuses leaves the page
// as it was and shows one text.
TEST_F(MainFrameOutputTest, ReplacingByPageDataRemovesDescriptionsOutsideTestModeAndShowsLoaderErrors)
{
    ChangePage(kInner, [&](CQVXLayerManager& state) {
        state.AddObject(Text("plain"));
        state.AddObject(Text("described", 1));
    });
    const QString file = m_dir.filePath(QStringLiteral("source.qvpage"));
    int error = 0;
    model.templateEditing = true; // so that the file carries the description
    ASSERT_EQ(m_book->SavePageDataFile(file, kInner, QVXSAVESTYLE_INSIDE, &error), 1);
    model.templateEditing = false;
    // The page is emptied after saving, so whatever the cases find on it must have come from the
    // file. Index 0 is removed until none is left, since the remaining objects move up.
    ChangePage(kInner, [](CQVXLayerManager& state) {
        while (state.GetObjectCount() > 0)
            state.RemoveObject(0);
    });
    Attach();
    const QString damaged = m_dir.filePath(QStringLiteral("damaged.qvpage"));
    ASSERT_TRUE(WriteTestFile(damaged, "not page data"));
    messages.m_messages.insert(kMsgPageDataUnusable, QStringLiteral("The file is damaged."));
    ASSERT_NE(OpenPage(kInner), nullptr);

    // The rows build on each other, because the page is not reset between them: the damaged file
    // is expected to leave the two texts that the test mode row has loaded. Moving or adding a row
    // changes what the next one must expect.
    struct Case {
        const char* name;
        QString path;
        bool testMode;
        QStringList contents;
        int texts;
    };
    const Case cases[] = {
        {"description removed", file, false, {"plain"}, 0},
        {"test mode keeps it", file, true, {"plain", "described"}, 0},
        {"loader error shown, page kept", damaged, false, {"plain", "described"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The program reads one switch for both.
        m_services.m_testMode = c.testMode;
        model.templateEditing = c.testMode;
        m_services.m_texts.clear();
        m_prompts.m_thumbChoices = {{c.path, m_dir.path(), 1}};
        m_commands.OnReplaceByPageData();
        EXPECT_EQ(Contents(kInner), c.contents) << Contents(kInner).join(u',').toStdString();
        EXPECT_EQ(m_services.m_texts.size(), c.texts) << m_services.m_texts.join(u'|').toStdString();
        // The book and the open window are checked separately; a load that changed the book's
        // state without refreshing the window would pass the comparison of contents but fail here.
        EXPECT_EQ(m_host.GetActiveEditView()->GetWorkingPage()->GetObjectCount(), c.contents.size());
    }
    EXPECT_EQ(m_prompts.m_thumbRequests.last().patterns,
              (QStringList{"*.qvpage", "*.qvpagel", "*.qvpagep"}));
}

// Follows one remembered folder through page-data output, JPEG export and both replace commands.
// The path of the previous run serves as start folder as long as no command of this run has set
// one.
TEST_F(MainFrameOutputTest, TheFourFileCommandsShareTheLastFolder)
{
    Attach();
    ASSERT_NE(OpenPage(0), nullptr);
    const QString jpegFolder = m_dir.filePath(QStringLiteral("jpeg"));
    ASSERT_TRUE(QDir().mkpath(jpegFolder));
    m_services.m_previousPageDataPath = QStringLiteral("/previous/run");

    m_prompts.m_plainChoices = {QString()};
    m_commands.OnReplaceByJpeg(); // the empty choice is a cancel of this script
    EXPECT_EQ(m_prompts.m_plainRequests.last().startFolder, QStringLiteral("/previous/run"));

    // The dialog gives back file and folder separately, and they differ here on purpose: the next
    // start folder is /data/pages, although the file lies in the temporary folder. So the reported
    // folder counts, not the one cut from the file path.
    m_prompts.m_thumbChoices = {{m_dir.filePath(QStringLiteral("p.qvpage")), QStringLiteral("/data/pages"), 1}};
    m_commands.OnOutputPageData();
    // The plain dialog gives back a file name alone, so here the folder is taken from the path:
    // choosing jpeg/page.jpg makes jpeg the start folder of the next command.
    m_prompts.m_plainChoices = {jpegFolder + QStringLiteral("/page.jpg")};
    m_commands.ExportActivePageAsJpeg(true);
    EXPECT_EQ(m_prompts.m_plainRequests.last().startFolder, QStringLiteral("/data/pages"));
    EXPECT_EQ(m_prompts.m_plainRequests.last().fileName, m_book->bookSpec.GetPageLabel(0) + QStringLiteral(".jpg"));
    EXPECT_TRUE(QFileInfo::exists(jpegFolder + QStringLiteral("/page.jpg")));
    m_commands.OnReplaceByPageData();
    EXPECT_EQ(m_prompts.m_thumbRequests.last().startFolder, jpegFolder);
    // No new choice is scripted for either replace command, and the folder is still the one of the
    // JPEG export after both.
    m_commands.OnReplaceByJpeg();
    EXPECT_EQ(m_prompts.m_plainRequests.last().startFolder, jpegFolder);
    EXPECT_EQ(m_host.GetLastPageDataFolder(), jpegFolder);
}

// Checks that a picture missing from the page stops the export before a file is asked for. The
// first photo is intact, so the message has to single out the second.
TEST_F(MainFrameOutputTest, AMissingPictureStopsTheJpegOfThePage)
{
    ChangePage(0, [&](CQVXLayerManager& state) {
        state.AddObject(Photo(10000));
        auto orphan = Photo(50000);
        // With an empty path, the original path is the one trace of where the picture came from,
        // and it is the name the message must carry.
        orphan->path.clear();
        orphan->originalPath = m_dir.filePath(QStringLiteral("gone.jpg"));
        state.AddObject(std::move(orphan));
    });
    Attach();
    ASSERT_NE(OpenPage(0), nullptr);
    m_commands.ExportActivePageAsJpeg(false);
    ASSERT_EQ(Shown(), QList<int>{30012});
    EXPECT_EQ(m_questions.m_shown[0].second, m_dir.filePath(QStringLiteral("gone.jpg")));
    EXPECT_TRUE(m_prompts.m_plainRequests.isEmpty());
}

// The template goes out in a save style of its own, so the book's style has to be the same after
// the command as before, whether the write succeeds or fails. The title from the dialog, in
// contrast, stays on the book.
TEST_F(MainFrameOutputTest, APageTemplateIsSavedInStyleFiveAndListedOnce)
{
    ChangePage(0, [&](CQVXLayerManager& state) { state.AddObject(Photo(10000)); });
    Attach();
    ASSERT_NE(OpenPage(0), nullptr);
    m_book->saveStyle = QVXSAVESTYLE_COPIED;
    const QString path = m_dir.filePath(QStringLiteral("mine.qvpagetpl"));
    m_prompts.m_templateOutput = {path, QStringLiteral("Mine"), 1};
    // The same answer serves both calls, so the same path is saved twice and must still appear
    // once in the list of template paths.
    m_commands.OnSavePageTemplate();
    m_commands.OnSavePageTemplate();
    EXPECT_TRUE(Shown().isEmpty());
    EXPECT_EQ(m_commands.GetPageTemplatePaths(), QStringList{path});
    ASSERT_TRUE(WriteTestFile(m_dir.filePath(QStringLiteral("blocked")), "file"));
    EXPECT_EQ(m_book->saveStyle, 2);
    EXPECT_EQ(m_book->templateTitle, QStringLiteral("Mine"));

    struct Case {
        const char* name;
        QString path;
        bool deletePhoto;
        int shown;
    };
    const Case cases[] = {
        {"write failed", m_dir.filePath(QStringLiteral("blocked/t.qvpage")), false, 40008},
        {"picture missing", path, true, 41017},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WriteTestJpeg(photo, 40, 30));
        m_questions.m_shown.clear();
        m_prompts.m_templateOutput.path = c.path;
        // As with page data, the picture disappears while the dialog is open; for a template the
        // message is 41017.
        m_prompts.m_onDialog = [&] {
            if (c.deletePhoto)
                QFile::remove(photo);
        };
        m_commands.OnSavePageTemplate();
        EXPECT_EQ(Shown(), QList<int>{c.shown});
        EXPECT_EQ(m_book->saveStyle, 2);
    }

    // Cancel clears the organizer's request.
    m_host.organizerRequest = 1;
    // An empty path is how this script expresses a cancelled dialog.
    m_prompts.m_templateOutput.path.clear();
    m_commands.OnSavePageTemplate();
    EXPECT_EQ(m_host.organizerRequest, 0);
}

// Rasterizes three prepared pages in one run. Pages 0 and 2 end as one image each, while page 1
// keeps its texts and is named in a single 30046 after the run.
TEST_F(MainFrameOutputTest, RasterizingAllPagesReportsThePagesThatKeepTheirTexts)
{
    ChangePage(0, [&](CQVXLayerManager& state) { state.AddObject(Text("window")); });
    // This page is the one that cannot be rasterized: 80 photos, each shifted by 100 units, lie
    // below 30 texts, 110 objects in total.
    ChangePage(1, [&](CQVXLayerManager& state) {
        for (int i = 0; i < 80; ++i)
            state.AddObject(Photo(i * 100.0));
        for (int i = 0; i < 30; ++i)
            state.AddObject(Text("t"));
    });
    ChangePage(2, [&](CQVXLayerManager& state) { state.AddObject(Text("history")); });
    Attach();
    CQVXImageWnd* view = OpenPage(0);
    ASSERT_NE(view, nullptr);

    m_commands.OnRasterizeAllPages();
    ASSERT_EQ(Shown(), QList<int>{30046});
    EXPECT_EQ(m_questions.m_shown[0].second, m_book->bookSpec.GetPageName(1));
    EXPECT_EQ(Contents(0), QStringList{"png"});
    EXPECT_EQ(Contents(2), QStringList{"png"});
    // The 30 texts are counted instead of comparing the whole list, which shows that the failed
    // page lost none of them.
    EXPECT_EQ(Contents(1).count(QStringLiteral("t")), 30);
    // The window shows the new state.
    EXPECT_EQ(view->GetWorkingPage()->GetObjectCount(), 1);
    EXPECT_EQ(view->GetWorkingPage()->GetObjectAt(0)->typeCode, 1);
    // The image that replaced the text is selected in the window, and nothing else is.
    EXPECT_TRUE(view->GetSelection().IsSet(0));
    EXPECT_EQ(view->GetSelection().Count(), 1);

    // This page alone: nothing to do is no failure; a page that cannot is.
    m_questions.m_shown.clear();
    // Page 0 already holds just the image from the run above, so there is no text left to
    // rasterize and no message may come.
    m_commands.OnRasterizePage();
    EXPECT_TRUE(Shown().isEmpty());
    ASSERT_NE(OpenPage(1), nullptr);
    m_commands.OnRasterizePage();
    // For a single page the failure has its own number, 30045, in place of the 30046 of the run
    // over the book.
    EXPECT_EQ(Shown(), QList<int>{30045});
}

// Two files meet four pages: pages 0 and 1 each receive one picture, pages 2 and 3 receive none.
// Loose objects go from the pages without a file too, but objects with a description stay, and so
// does a group made of them.
TEST_F(MainFrameOutputTest, ReplacingAllPagesByJpegPairsPagesWithFilesAndEmptiesTheRest)
{
    // Page 1 carries the name P3 here and yet receives P2.jpg, so a page need not have a file of
    // its own name to get a picture.
    m_book->bookSpec.ioFileNames = QStringList{"P1", "P3", "P5", "P6"};
    ChangePage(2, [&](CQVXLayerManager& state) {
        // AddObject takes over the object and gives back its index; the pointer is fetched
        // afterwards because the groups below refer to their members by address.
        CKD_LayerObjBase* fixedPhoto = state.GetObjectAt(state.AddObject(Photo(10000, 1)));
        CKD_LayerObjBase* loosePhoto = state.GetObjectAt(state.AddObject(Photo(50000)));
        CKD_LayerObjBase* looseText = state.GetObjectAt(state.AddObject(Text("loose")));
        CKD_LayerObjBase* fixedText = state.GetObjectAt(state.AddObject(Text("fixed", 1)));
        auto fixed = std::make_unique<CQVXGroupObject>();
        fixed->members = {fixedPhoto, fixedText};
        state.AddGroup(std::move(fixed));
        auto mixed = std::make_unique<CQVXGroupObject>();
        // Both members have description 0, so both are removed with the page's contents and the
        // group is left without members.
        mixed->members = {loosePhoto, looseText};
        state.AddGroup(std::move(mixed));
    });
    Attach();
    ASSERT_NE(OpenPage(1), nullptr);
    const QString folder = m_dir.filePath(QStringLiteral("pictures"));
    for (const char* name : {"P1.jpg", "P2.jpg"})
        ASSERT_TRUE(WriteTestJpeg(folder + u'/' + QString::fromLatin1(name), 30, 20));
    m_prompts.m_thumbChoices = {{folder, folder, 1}};

    m_commands.OnReplaceAllPagesJpeg();
    EXPECT_EQ(m_prompts.m_thumbRequests.last().mode, 7);
    EXPECT_EQ(Contents(0), QStringList{"P1.jpg"});
    EXPECT_EQ(Contents(1), QStringList{"P2.jpg"});
    EXPECT_EQ(Contents(2), (QStringList{"photo.jpg", "fixed"}));
    // The group of fixed objects stays; the one that lost its members goes.
    ASSERT_EQ(m_book->GetCurrentState(2)->GetGroupCount(), 1);
    std::vector<CKD_LayerObjBase*> members;
    EXPECT_EQ(m_book->GetCurrentState(2)->GetGroupAt(0)->CollectMembers(members), 2);
    EXPECT_EQ(Contents(3), QStringList{});
    // Pages without a window keep only the new state.
    EXPECT_EQ(m_book->GetPageHistory(0)->GetStateCount(), 1);
    // The window is open on page 1, so its working page must show the single new picture and not
    // the old state.
    EXPECT_EQ(m_host.GetActiveEditView()->GetWorkingPage()->GetObjectCount(), 1);
    EXPECT_EQ(m_host.GetLastPageDataFolder(), folder);
}

// A missing file is reported before any question. An empty page brings one question, 30028; a page
// with an object brings 30027 ahead of it.
TEST_F(MainFrameOutputTest, ApplyingATemplateAsksOnlyForAPageWithContent)
{
    messages.m_messages.insert(kMsgPageDataUnusable, QStringLiteral("The file is damaged."));
    ChangePage(kInner, [&](CQVXLayerManager& state) { state.AddObject(Text("from the template")); });
    const QString file = m_dir.filePath(QStringLiteral("template.qvpage"));
    int error = 0;
    // The text has no description, so unlike in the page-data test the model need not be in
    // template editing for the file to carry it.
    ASSERT_EQ(m_book->SavePageDataFile(file, kInner, QVXSAVESTYLE_PAGE_TEMPLATE, &error), 1);
    ChangePage(kInner, [](CQVXLayerManager& state) {
        while (state.GetObjectCount() > 0)
            state.RemoveObject(0);
    });
    Attach();
    ASSERT_NE(OpenPage(kInner), nullptr);

    const QStringList missing{m_dir.filePath(QStringLiteral("none.qvpage"))};
    m_commands.OnDropPageTemplate(&missing);
    ASSERT_EQ(Shown(), QList<int>{42500});
    EXPECT_EQ(m_questions.m_shown[0].second, missing[0]);

    // An empty page: only 30028; Cancel changes nothing.
    m_questions.m_shown.clear();
    m_questions.m_messageAnswers = {IDCANCEL};
    const QStringList paths{file};
    // The first argument is the kind of activation. This test uses 1 and 2 as kinds that apply the
    // template, and 0 as one that is ignored.
    m_commands.OnApplyPageTemplate(1, &paths);
    EXPECT_EQ(Shown(), QList<int>{30028});
    EXPECT_TRUE(Contents(kInner).isEmpty());

    m_questions.m_shown.clear();
    m_questions.m_messageAnswers = {IDOK};
    m_commands.OnApplyPageTemplate(2, &paths);
    EXPECT_EQ(Shown(), QList<int>{30028});
    EXPECT_EQ(Contents(kInner), QStringList{"from the template"});
    // Applying a template counts as an edit, so the new state must be marked as modified.
    EXPECT_EQ(m_book->GetCurrentState(kInner)->status.modified, 1);

    // Now the page has an object: kMsgReplaceContentsPage first; a damaged file's error is shown.
    const QString damaged = m_dir.filePath(QStringLiteral("damaged.qvpage"));
    ASSERT_TRUE(WriteTestFile(damaged, "not page data"));
    m_questions.m_shown.clear();
    // The answers are given in the order of the questions: Yes to 30027, OK to 30028. With both
    // accepted the loader does run, which is why its error text appears while the page stays
    // unchanged.
    m_questions.m_messageAnswers = {IDYES, IDOK};
    m_commands.ApplyPageTemplateFile(damaged);
    EXPECT_EQ(Shown(), (QList<int>{30027, 30028}));
    EXPECT_EQ(m_services.m_texts.size(), 1);
    EXPECT_EQ(Contents(kInner), QStringList{"from the template"});

    // Other activation kinds and an empty drop do nothing.
    m_questions.m_shown.clear();
    m_commands.OnApplyPageTemplate(0, &paths);
    // The list is not empty itself; it holds one empty path, and that must end without even the
    // message for a missing file.
    const QStringList empty{QString()};
    m_commands.OnDropPageTemplate(&empty);
    EXPECT_TRUE(Shown().isEmpty());
}


// The frame hands its template messages to the group and keeps the
// organizer's request in its book session.
class MainFrameOutputRoutingTest : public ::testing::Test, public CProjectFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_frame.Create());
        m_frame.resize(1000, 800);
        m_frame.show();
        m_frame.Groups().SetProjectRoles(m_app, m_questions, m_dialogs, m_save);
        m_frame.Groups().SetOutputRoles(m_prompts, m_services, m_questions);
        ASSERT_TRUE(CreateBook());
        // The pointer is kept before release, because the fixture's project is null once the book
        // has gone to the frame.
        CProject* book = project.get();
        m_frame.AttachProject(project.release());
        // The message carries the address of this local vector, so it must be handled before SetUp
        // returns. The lookup that follows also relies on the page window being there as soon as
        // the call is back.
        std::vector<DWORD> pages{DWORD(kInner)};
        SendAppMessage(&m_frame, WM_QVX_PAGEWINDOWS, CPageWindowSet::kOpenPages, LPARAM(&pages));
        CDocumentWnd* window = m_frame.ProjectCommands().FindDocumentWnd(book->bookSpec.GetPageName(kInner));
        ASSERT_NE(window, nullptr);
        // The document window is wrapped in an MDI subwindow, which is its parent widget. If the
        // cast gave null, no subwindow would be active and the assertion on the edit view below
        // would fail.
        m_frame.MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(window->parentWidget()));
        ASSERT_NE(m_frame.GetActiveEditView(), nullptr);
    }

    CFakeFrameOptions m_options;
    CFakeFrameFolders m_folders;
    CFakeFrameAppServices m_app;
    CFakeFrameQuestions m_questions;
    CFakeFrameProjectDialogs m_dialogs;
    CFakeFrameProjectSave m_save;
    CFakeFrameOutputPrompts m_prompts;
    CFakeFrameOutputServices m_services;
    // Declared after the options, folders and role fakes it refers to, so that it is destroyed
    // before them.
    CMainFrame m_frame{m_options, m_folders};
    QTemporaryDir m_dir;
};

TEST_F(MainFrameOutputRoutingTest, TemplateMessagesReachTheGroupAndACancelClearsTheOrganizersRequest)
{
    const QStringList missing{m_dir.filePath(QStringLiteral("none.qvpage"))};
    // A path that does not exist is enough to prove the routing: both messages must end in 42500
    // with that path, and no template has to be loaded. The 1 in the second message is the
    // activation kind that applies a template.
    SendAppMessage(&m_frame, WM_QVX_DROPPAGETEMPLATE, 0, LPARAM(&missing));
    SendAppMessage(&m_frame, WM_QVX_APPLYPAGETEMPLATE, 1, LPARAM(&missing));
    ASSERT_EQ(m_questions.m_shown.size(), 2);
    for (const auto& shown : m_questions.m_shown)
        EXPECT_EQ(shown, (std::pair<int, QString>{42500, missing[0]}));

    // The request now lives in the frame's project session instead of the fake host, so this
    // checks that the cancel reaches the session.
    m_frame.ProjectCommands().GetProjectSession()->organizerRequest = 1;
    m_prompts.m_templateOutput.path.clear();
    m_frame.Groups().OutputCommands().OnSavePageTemplate();
    EXPECT_EQ(m_frame.ProjectCommands().GetProjectSession()->organizerRequest, 0);
}

} // namespace
