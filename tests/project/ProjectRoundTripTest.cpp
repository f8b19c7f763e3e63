// Books saved by the save workers and opened again by the open worker, the
// page-set pages of a style-4 book loaded from their page-data files, and a
// page opened on top of its white base's preset page.

#include "foundation/ProgramMessages.h"
#include "foundation/SaveStyle.h"
#include "project/PageDataImport.h"
#include "project/PageSetLoadThread.h"
#include "project/ProjectOpenThread.h"

#include "project/ProjectContainer.h"

#include "SaveWorkerSupport.h"

#include <QFileInfo>
#include <QImage>

#include "foundation/CQVXOrgThumbnailData.h"
#include "model/CQVXGroupObject.h"
#include "shared/CKD_ThumbnailDataManager.h"
#include "model/CQVX_LayerObject_Rectangle.h"
#include "model/CQVX_LayerObject_Text.h"
#include "shared/CQVXFilterData.h"

#include <gtest/gtest.h>

namespace {

// The page sections of a container, each without its checksum line.
std::vector<QByteArray> PageSections(const QString& path)
{
    // Empty when the file cannot be opened or its front part cannot be read, so callers must check
    // the size before they index the result.
    std::vector<QByteArray> pages;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return pages;
    TQVXContainerFront front;
    TQVXContainerSections sections;
    // The front part has to be read first: the offsets of the page sections are worked out from it
    // and the file's size.
    if (!ReadContainerFront(file, &front) || !LocateContainerSections(front, file.size(), &sections))
        return pages;
    for (size_t i = 0; i < front.pages.size(); ++i) {
        file.seek(sections.pageXmlOffsets[i]);
        QList<QByteArray> lines = file.read(qint64(front.pages[i].xmlLength)).split('\n');
        // The whole line goes, so nothing else that stands on a checksum line takes part in a
        // comparison.
        lines.removeIf([](const QByteArray& line) { return line.contains("checksum="); });
        pages.push_back(lines.join('\n'));
    }
    return pages;
}

// A test builds a book, saves it, and opens it into a new project through Open. For a page set,
// LoadPages then brings in the pages from their own files. Checks look at the new project, so they
// see only what came through the files.
class ProjectRoundTripTest : public SaveWorkerTest {
protected:
    void SetUp() override
    {
        SaveWorkerTest::SetUp();
        WriteBookIndex();
        ForwardLoadingState();
        // The open worker reports the style of the book it is reading through this service, and
        // the model has to know it while loading goes on.
        services.onSetLoadingSaveStyle = [this](int style) { model.loadingSaveStyle = style; };
        QImage white(8, 8, QImage::Format_ARGB32);
        white.fill(Qt::white);
        const QString borders = GetAppFolderPath(APPFOLDER_SLOPPYBORDERS);
        ASSERT_TRUE(QDir().mkpath(borders));
        ASSERT_TRUE(white.save(QDir(borders).filePath(QStringLiteral("BASE.png"))));
        // One box per page lets the tests tell a loaded page (one object) from an unloaded one
        // (none).
        for (int page = 0; page < project->GetPageCount(); ++page)
            AddTonedPicture(page);
        // Comes after the boxes are added, so that the page pictures show them.
        RenderPagePictures();
    }

    // A picture box as a read book has it: with its neutral tone record.
    void AddTonedPicture(int page)
    {
        ChangePage(page, [&](CQVXLayerManager& state) {
            auto box = std::make_unique<CQVX_LayerObject_Box>();
            box->rect = CKD_RectW(0, 0, 1000, 1000);
            box->hasImage = 1;
            box->path = photo;
            box->originalPath = photo;
            // Boxes of an opened book carry such a record. A box without one could be written
            // differently the first time than after reopening, and the comparison of the two saves
            // would fail.
            box->colorTone = std::make_unique<CQVXFilterData>();
            state.AddObject(std::move(box));
        });
    }

    // Opens the file into a new project; the results the dialog received.
    std::vector<int> Open(const QString& path)
    {
        // The old project is destroyed here, so pointers into its pages must not be used after
        // this call.
        project = std::make_unique<CProject>();
        // The last entry is the outcome, which is why the tests look at back().
        std::vector<int> results = RunProjectOpen(*project, path);
        model.activeSaveStyle = project->saveStyle;
        return results;
    }

    // Runs the page-set loader; the job record after it.
    std::shared_ptr<TQVXProjectThreadParam> LoadPages(int mode, std::vector<int> chosen = {},
                                                      std::function<void()> onCancelCheck = {})
    {
        // The loader goes on only while this is not 0. A cancel test sets it to 0, so it must be
        // raised again before every run.
        project->projectWorkerRunning = 1;
        auto param = std::make_shared<TQVXProjectThreadParam>();
        param->project = project.get();
        param->mode = mode;
        param->chosenPages = std::move(chosen);
        // Called by the loader on its own thread when it checks for a cancel; a test uses it to
        // cancel at a known point and not by timing.
        param->onCancelCheck = std::move(onCancelCheck);
        // Set before the thread starts, or the first reports could be lost.
        param->SetReceiver(&pageDialog);
        std::thread worker([&] { LoadMultiProjectPagesThreadProc(param); });
        // The lambda refers to the local param, so the thread must have ended before this function
        // returns.
        worker.join();
        // The result may reach the dialog only after the worker has ended, so joining alone is not
        // enough.
        EXPECT_TRUE(WaitUntil([&] { return pageDialog.HasResult(); }));
        // Only after the result has arrived; the returned record then no longer points to the
        // dialog.
        param->DetachReceiver();
        return param;
    }

    int ObjectCount(int page) const { return project->GetCurrentState(page)->GetObjectCount(); }
    // Zero means that the page's own data has not been loaded, which is not the same as a loaded
    // page without objects.
    int Loaded(int page) const { return project->GetCurrentState(page)->status.pageLoad; }

    // One dialog collects the reports of all the runs in a test, so a scenario clears it before it
    // starts.
    CFakeProjectProgress pageDialog;
};

// The book is saved, opened and saved again, and the page sections of both files are compared.
// Whatever the reader drops or the writer changes shows as a differing line. Style 4 is not in the
// table because its pages live in files of their own, which the page-set tests below cover.
TEST_F(ProjectRoundTripTest, EverySaveStyleOpensAgainAndSavesTheSamePages)
{
    const struct {
        int style;
        const char* name;
    } cases[] = {{1, "Book.qv2"}, {2, "Book.qv2p"}, {3, "Book.qv2l"}, {5, "Book.qv2template"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        // The case before left its reopened project in place, so each case starts from a new book
        // with its pictures added again.
        ASSERT_TRUE(CreateBook());
        for (int page = 0; page < project->GetPageCount(); ++page)
            AddTonedPicture(page);
        RenderPagePictures();
        // Style 5 is a form of export, not a style one works in: the book being edited stays in
        // style 1 while the template is saved.
        model.activeSaveStyle = c.style == 5 ? 1 : c.style;
        const QString first = QDir(folder).filePath(QString::fromLatin1(c.name));
        ASSERT_EQ(Save(first, c.style, c.style == 5 ? 1 : c.style).Result(), kProjectProgressDone);

        // Matters only for the template, which takes the current style when opened (2 here); the
        // other books bring their own style with them.
        services.currentSaveStyle = QVXSAVESTYLE_COPIED;
        EXPECT_EQ(Open(first).back(), kProjectProgressDone);
        ASSERT_EQ(project->GetPageCount(), 4);
        for (int page = 0; page < 4; ++page)
            EXPECT_EQ(ObjectCount(page), 1) << page;
        // A template opens as a new book without a file path, so there is no file to save again
        // and compare.
        if (c.style == 5) {
            EXPECT_EQ(project->saveStyle, 2);
            EXPECT_TRUE(project->projectFilePath.isEmpty());
            continue;
        }
        EXPECT_EQ(project->saveStyle, c.style);
        // The same name in another folder: the project folder's name is written too.
        const QString again = QDir(folder).filePath(QStringLiteral("again"));
        ASSERT_TRUE(QDir().mkpath(again));
        const QString second = QDir(again).filePath(QString::fromLatin1(c.name));
        ASSERT_EQ(Save(second, c.style, c.style, kProjectModeSaveAs).Result(), kProjectProgressDone);
        const std::vector<QByteArray> before = PageSections(first);
        const std::vector<QByteArray> after = PageSections(second);
        // PageSections gives an empty list for an unreadable file, so both sizes must be certain
        // before the loop indexes them.
        ASSERT_EQ(before.size(), 4u);
        ASSERT_EQ(after.size(), 4u);
        for (size_t page = 0; page < 4; ++page) {
            const QList<QByteArray> a = after[page].split('\n');
            const QList<QByteArray> b = before[page].split('\n');
            EXPECT_EQ(a.size(), b.size()) << page;
            // Runs to the shorter of the two lists, so a differing line count is reported above
            // without reading past the end. Comparing 300 characters per line keeps long Base64
            // text out of the failure message; what follows them is not compared.
            for (int i = 0; i < std::min(a.size(), b.size()); ++i)
                EXPECT_EQ(a[i].left(300).toStdString(), b[i].left(300).toStdString()) << "page " << page << " line " << i;
        }
    }
}

// Covers the runs that load nothing: no page chosen, all page files gone, and a cancel. In each of
// them the book must stay open with its four pages.
TEST_F(ProjectRoundTripTest, PageSetLoadingReportsAndKeepsTheBook)
{
    const QString book = QDir(folder).filePath(QStringLiteral("Set.qv2m"));
    model.activeSaveStyle = QVXSAVESTYLE_PAGE_SET;
    ASSERT_EQ(Save(book, 4, 4, kProjectModeSaveAs).Result(), kProjectProgressDone);
    const QDir beside = QFileInfo(book).absoluteDir();
    // The page files were written beside the book by the save. Deleting them leaves a book that
    // still opens but has nothing to load.
    for (const QString& name : beside.entryList({QStringLiteral("*.qvpage")}, QDir::Files))
        ASSERT_TRUE(QFile::remove(beside.filePath(name)));
    // Opening the container alone must give pages without objects. The records are emptied last,
    // so that a scenario sees only the messages of its own loading run.
    const auto reopen = [&] {
        ASSERT_EQ(Open(book).back(), kProjectProgressDone);
        for (int page = 0; page < 4; ++page)
            ASSERT_EQ(ObjectCount(page), 0) << page;
        pageDialog.results.clear();
        services.shownMessages.clear();
    };

    // Mode 4 with nothing chosen: nothing loaded, nothing asked.
    reopen();
    auto param = LoadPages(kProjectModeLoadChosenPages);
    EXPECT_EQ(pageDialog.results, std::vector<int>{kProjectProgressPagesLoaded});
    EXPECT_TRUE(param->failedPages.empty());
    EXPECT_TRUE(services.shownMessages.empty());
    for (int page = 0; page < 4; ++page)
        EXPECT_EQ(Loaded(page), 0) << page;

    // Missing files: every page in the failed list, one question at the end.
    reopen();
    // The run still ends with the pages-loaded result; the trouble shows only in the failed list,
    // which holds zero-based pages, and in one question for all four of them.
    param = LoadPages(kProjectModeLoadAllPages);
    EXPECT_EQ(pageDialog.results, std::vector<int>{kProjectProgressPagesLoaded});
    EXPECT_EQ(param->failedPages, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(services.shownMessages, std::vector<int>{kMsgPageDataUnusable});

    // A cancel keeps the book and asks nothing.
    const QString first = beside.filePath(project->bookSpec.GetPageLabel(0) + QStringLiteral(".qvpage"));
    // This file exists but is no page data, so page 0 would count as failed if the run went to its
    // end.
    ASSERT_TRUE(WriteTestFile(first, "not a page-data file"));
    reopen();
    // The flag drops at the first cancel check, and the result must be a cancel and not a list of
    // failures.
    param = LoadPages(kProjectModeLoadChosenPages, {0, 2}, [this] { project->projectWorkerRunning = 0; });
    EXPECT_EQ(pageDialog.results, std::vector<int>{kProjectProgressCancelled});
    EXPECT_EQ(project->GetPageCount(), 4);
    for (int page = 0; page < 4; ++page)
        EXPECT_EQ(Loaded(page), 0) << page;
    EXPECT_TRUE(services.shownMessages.empty());
}

TEST_F(ProjectRoundTripTest, PageSetPagesComeBackFromTheirOwnFiles)
{
    const QString book = QDir(folder).filePath(QStringLiteral("Set.qv2m"));
    model.activeSaveStyle = QVXSAVESTYLE_PAGE_SET;
    ASSERT_EQ(Save(book, 4, 4, kProjectModeSaveAs).Result(), kProjectProgressDone);
    const QDir beside = QFileInfo(book).absoluteDir();
    // The file name comes from the page label of the project that is open now, so this works after
    // each reopening as well.
    const auto pageFile = [&](int page) {
        return beside.filePath(project->bookSpec.GetPageLabel(page) + QStringLiteral(".qvpage"));
    };
    for (int page = 0; page < 4; ++page)
        ASSERT_TRUE(QFileInfo(pageFile(page)).isFile()) << page;
    // Also empties the progress positions, because the first scenario looks at the last one.
    const auto reopen = [&] {
        ASSERT_EQ(Open(book).back(), kProjectProgressDone);
        for (int page = 0; page < 4; ++page)
            ASSERT_EQ(ObjectCount(page), 0) << page;
        pageDialog.results.clear();
        pageDialog.positions.clear();
        services.shownMessages.clear();
    };

    // Mode 3 loads every page and asks nothing.
    reopen();
    auto param = LoadPages(kProjectModeLoadAllPages);
    EXPECT_EQ(pageDialog.results, std::vector<int>{kProjectProgressPagesLoaded});
    EXPECT_TRUE(param->failedPages.empty());
    EXPECT_TRUE(services.shownMessages.empty());
    for (int page = 0; page < 4; ++page) {
        EXPECT_EQ(ObjectCount(page), 1) << page;
        EXPECT_NE(Loaded(page), 0) << page;
    }
    // 1000 is the full scale of the progress bar.
    EXPECT_EQ(pageDialog.positions.back(), 1000);

    // Mode 4 loads just the chosen pages.
    reopen();
    // Unsorted and with page 3 given twice: it must still end with one object and not two.
    param = LoadPages(kProjectModeLoadChosenPages, {3, 1, 3});
    EXPECT_EQ(pageDialog.results, std::vector<int>{kProjectProgressPagesLoaded});
    EXPECT_TRUE(param->failedPages.empty());
    for (int page = 0; page < 4; ++page)
        EXPECT_EQ(ObjectCount(page), page == 1 || page == 3 ? 1 : 0) << page;

    // A cancel after the first page keeps that page and marks the others unloaded.
    reopen();
    // The flag drops at the first check, yet page 0 is complete, so a page under way is finished
    // before the run ends.
    param = LoadPages(kProjectModeLoadAllPages, {}, [this] { project->projectWorkerRunning = 0; });
    EXPECT_EQ(pageDialog.results, std::vector<int>{kProjectProgressCancelled});
    EXPECT_EQ(project->GetPageCount(), 4);
    EXPECT_EQ(ObjectCount(0), 1);
    EXPECT_NE(Loaded(0), 0);
    for (int page = 1; page < 4; ++page) {
        EXPECT_EQ(ObjectCount(page), 0) << page;
        EXPECT_EQ(Loaded(page), 0) << page;
    }
    EXPECT_TRUE(services.shownMessages.empty());

    // One missing file: the others load, then one question, and its page is the failed one.
    ASSERT_TRUE(QFile::remove(pageFile(2)));
    reopen();
    param = LoadPages(kProjectModeLoadAllPages);
    EXPECT_EQ(pageDialog.results, std::vector<int>{kProjectProgressPagesLoaded});
    EXPECT_EQ(param->failedPages, std::vector<int>{2});
    EXPECT_EQ(services.shownMessages, std::vector<int>{kMsgPageDataUnusable});
    for (int page = 0; page < 4; ++page) {
        EXPECT_EQ(ObjectCount(page), page == 2 ? 0 : 1) << page;
        // The load flag is turned into a bool first, since only zero or not zero has a meaning
        // here.
        EXPECT_EQ(Loaded(page) != 0, page != 2) << page;
    }
}

// Groups are saved by the numbers of their members. When a preset page's objects are put in front,
// those numbers no longer fit and must be moved up by the number of preset objects.
TEST_F(ProjectRoundTripTest, GroupsKeepTheirMembersOnTopOfAPresetPage)
{
    // Opaque colours, all different, so that the fill alone tells which page a rectangle came
    // from.
    const QRgb presetColour = 0xFF112233u;
    const QRgb memberColours[] = {0xFF445566u, 0xFF778899u};
    // Returns a pointer that the state owns; a group's members refer to objects of the page in the
    // same way.
    const auto addRectangle = [](CQVXLayerManager& state, QRgb colour, double left) {
        auto rectangle = std::make_unique<CQVX_LayerObject_Rectangle>();
        rectangle->rect = CKD_RectW(left, 2000, left + 1000, 3000);
        rectangle->fillColor = colour;
        CKD_LayerObjBase* added = rectangle.get();
        state.AddObject(std::move(rectangle));
        return added;
    };

    // The inner white base's preset page ("inner.xml" below the definition
    // data): page 3 with two rectangles of its own.
    ChangePage(3, [&](CQVXLayerManager& state) {
        addRectangle(state, presetColour, 100);
        addRectangle(state, presetColour, 300);
    });
    int error = 0;
    const QString exported = QDir(folder).filePath(QStringLiteral("preset.qvpage"));
    ASSERT_EQ(project->SavePageDataFile(exported, 3, QVXSAVESTYLE_INSIDE, &error), 1) << error;
    const QString preset = GetAppFolderPath(APPFOLDER_DATA_ROOT) + QStringLiteral("/inner.xml");
    // QFile::copy does not replace an existing file, so the assertion also shows that no preset
    // was there before.
    ASSERT_TRUE(QFile::copy(exported, preset));

    // Page 2: its picture, then two grouped rectangles (written 1 and 2).
    ChangePage(2, [&](CQVXLayerManager& state) {
        auto group = std::make_unique<CQVXGroupObject>();
        // The rectangles join the page before the group does, so the group refers to objects the
        // page already holds. Behind the page's picture they get the numbers 1 and 2.
        group->members.push_back(addRectangle(state, memberColours[0], 4000));
        group->members.push_back(addRectangle(state, memberColours[1], 6000));
        group->rect = CKD_RectW(4000, 2000, 7000, 3000);
        state.AddGroup(std::move(group));
    });
    RenderPagePictures();
    const QString book = QDir(folder).filePath(QStringLiteral("Preset.qv2"));
    ASSERT_EQ(Save(book, 1, 1, kProjectModeSaveAs).Result(), kProjectProgressDone);

    ASSERT_EQ(Open(book).back(), kProjectProgressDone);
    const CQVXLayerManager* page = project->GetCurrentState(2);
    ASSERT_NE(page, nullptr);
    std::vector<QRgb> fills;
    for (int i = 0; i < page->GetObjectCount(); ++i) {
        const auto* rectangle = dynamic_cast<const CQVX_LayerObject_Rectangle*>(page->GetObjectAt(i));
        // Zero stands for an object that is not a rectangle, here the pictures.
        fills.push_back(rectangle ? QRgb(rectangle->fillColor) : 0u);
    }
    // The preset's picture and rectangles (from page 3) first, then the page's own.
    EXPECT_EQ(fills, (std::vector<QRgb>{0u, presetColour, presetColour, 0u, memberColours[0], memberColours[1]}));
    // The preset brings three objects, so members 1 and 2 must become 4 and 5. Left unshifted they
    // would name the preset's own two rectangles, and the colours below would be wrong.
    ASSERT_EQ(page->GetGroupCount(), 1);
    const CQVXGroupObject* group = page->GetGroupAt(0);
    ASSERT_EQ(group->members.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const auto* member = dynamic_cast<const CQVX_LayerObject_Rectangle*>(group->members[i]);
        ASSERT_NE(member, nullptr) << i;
        EXPECT_EQ(QRgb(member->fillColor), memberColours[i]) << i;
    }
}

// An explanation the user has typed over is saved as a replacement. On opening it must push out
// the preset's text it came from, while an untouched explanation still comes from the preset.
TEST_F(ProjectRoundTripTest, ATextTypedOverAPresetsExplanationTakesItsPlaceWhenTheBookOpens)
{
    const auto addText = [](CQVXLayerManager& state, const QString& words, double top, bool explanation) {
        auto text = std::make_unique<CQVX_LayerObject_Text>();
        text->text = words;
        text->rect = CKD_RectW(1000, top, 6000, top + 1000);
        // Set for an explanatory text of the preset and clear for one of the user's own; the check
        // at the end sorts by it.
        text->description = explanation ? 1 : 0;
        CQVX_LayerObject_Text* added = text.get();
        state.AddObject(std::move(text));
        return added;
    };
    // The inner white base's preset page with two explanatory texts, exported
    // as a page template's author does, with template editing on.
    ChangePage(3, [&](CQVXLayerManager& state) {
        addText(state, QStringLiteral("Title"), 1000, true);
        addText(state, QStringLiteral("Subtitle"), 8000, true);
    });
    model.templateEditing = true;
    int error = 0;
    const QString exported = QDir(folder).filePath(QStringLiteral("preset.qvpage"));
    ASSERT_EQ(project->SavePageDataFile(exported, 3, QVXSAVESTYLE_INSIDE, &error), 1) << error;
    // Switched off again before the book is saved, so that the book is written as a user's and
    // leaves its untouched explanations out.
    model.templateEditing = false;
    ASSERT_TRUE(QFile::copy(exported, GetAppFolderPath(APPFOLDER_DATA_ROOT) + QStringLiteral("/inner.xml")));

    // Page 2: the user typed over the subtitle and moved it a little; the
    // book leaves the title (an explanation) out.
    ChangePage(2, [&](CQVXLayerManager& state) {
        addText(state, QStringLiteral("Title"), 1000, true);
        CQVX_LayerObject_Text* typed = addText(state, QStringLiteral("Subtitle"), 8000, true);
        // The new words share nothing with the old ones and are not ASCII, so the replacement
        // cannot be found by its text, and the characters are checked on their way through the
        // file too.
        typed->text = QString::fromUtf16(u"\u590F\u306E\u601D\u3044\u51FA");
        typed->TakeAsUsersText();
        // No edge equals that of the preset's subtitle (1000, 8000, 6000, 9000), though the two
        // still overlap. A search for an equal rectangle would leave both texts on the page.
        typed->rect = CKD_RectW(1500, 7000, 7500, 8200);
    });
    RenderPagePictures();
    const QString book = QDir(folder).filePath(QStringLiteral("Typed.qv2"));
    ASSERT_EQ(Save(book, 1, 1, kProjectModeSaveAs).Result(), kProjectProgressDone);
    const std::vector<QByteArray> pages = PageSections(book);
    ASSERT_EQ(pages.size(), 4u);
    // Checked in the file itself, because this mark is what tells the opening which text replaces
    // an explanation.
    EXPECT_TRUE(pages[2].contains("description=\"replaced\" type=\"text\"")) << pages[2].toStdString();

    ASSERT_EQ(Open(book).back(), kProjectProgressDone);
    const CQVXLayerManager* page = project->GetCurrentState(2);
    ASSERT_NE(page, nullptr);
    QStringList explanations, own;
    for (int i = 0; i < page->GetObjectCount(); ++i) {
        // Pictures fail the cast and are skipped. A subtitle left over from the preset would
        // appear among the explanations.
        if (const auto* text = dynamic_cast<const CQVX_LayerObject_Text*>(page->GetObjectAt(i)))
            (text->description ? explanations : own) << text->text;
    }
    EXPECT_EQ(explanations, QStringList{QStringLiteral("Title")});
    EXPECT_EQ(own, QStringList{QString::fromUtf16(u"\u590F\u306E\u601D\u3044\u51FA")});
}

// Run for a style that embeds pictures and one that copies them; in both the list must return with
// the path it was given.
TEST_F(ProjectRoundTripTest, TheOrganizersPhotoListComesBackWithTheBook)
{
    const struct {
        int style;
        const char* name;
    } cases[] = {{1, "Org.qv2"}, {2, "Org.qv2p"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        ASSERT_TRUE(CreateBook());
        for (int page = 0; page < project->GetPageCount(); ++page)
            AddTonedPicture(page);
        RenderPagePictures();
        auto list = std::make_unique<CKD_ThumbnailDataManager>();
        auto item = std::make_shared<CQVXOrgThumbnailData>();
        item->m_path = photo;
        list->Add(item);
        // The project takes over the list. Open replaces the project, so the list checked below
        // can only have come from the file.
        project->organizerThumbnails = std::move(list);
        project->savedFromOrganizer = 1;
        model.activeSaveStyle = c.style;
        const QString path = QDir(folder).filePath(QString::fromLatin1(c.name));
        ASSERT_EQ(Save(path, c.style, c.style).Result(), kProjectProgressDone);
        EXPECT_EQ(Open(path).back(), kProjectProgressDone);
        ASSERT_EQ(project->GetPageCount(), 4);
        ASSERT_TRUE(project->organizerThumbnails);
        // Must hold before GetAt(0) is used.
        ASSERT_EQ(project->organizerThumbnails->GetCount(), 1);
        EXPECT_EQ(project->organizerThumbnails->GetAt(0)->m_path, photo);
    }
}

} // namespace
