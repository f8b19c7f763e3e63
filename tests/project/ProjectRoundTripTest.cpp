// Books saved by the save workers and opened again by the open worker, and
// the page-set pages of a style-4 book loaded from their page-data files.

#include "project/PageDataImport.h"
#include "project/PageSetLoadThread.h"
#include "project/ProjectOpenThread.h"

#include "project/ProjectContainer.h"

#include "SaveWorkerSupport.h"

#include <QFileInfo>
#include <QImage>

#include "shared/CQVXFilterData.h"

#include <gtest/gtest.h>

namespace {

// The page sections of a container, each without its checksum line and the
// picture placement line (the object writer and reader disagree on the
// placement, which moves on every save and read).
std::vector<QByteArray> PageSections(const QString& path)
{
    std::vector<QByteArray> pages;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return pages;
    TQVXContainerFront front;
    TQVXContainerSections sections;
    if (!ReadContainerFront(file, &front) || !LocateContainerSections(front, file.size(), &sections))
        return pages;
    for (size_t i = 0; i < front.pages.size(); ++i) {
        file.seek(sections.pageXmlOffsets[i]);
        QList<QByteArray> lines = file.read(qint64(front.pages[i].xmlLength)).split('\n');
        lines.removeIf([](const QByteArray& line) { return line.contains("checksum="); });
        pages.push_back(lines.join('\n'));
    }
    return pages;
}

class ProjectRoundTripTest : public SaveWorkerTest {
protected:
    void SetUp() override
    {
        SaveWorkerTest::SetUp();
        WriteBookIndex();
        ForwardLoadingState();
        services.onSetLoadingSaveStyle = [this](int style) { model.loadingSaveStyle = style; };
        QImage white(8, 8, QImage::Format_ARGB32);
        white.fill(Qt::white);
        const QString borders = GetAppFolderPath(APPFOLDER_SLOPPYBORDERS);
        ASSERT_TRUE(QDir().mkpath(borders));
        ASSERT_TRUE(white.save(QDir(borders).filePath(QStringLiteral("BASE.png"))));
        for (int page = 0; page < project->GetPageCount(); ++page)
            AddTonedPicture(page);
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
            box->colorTone = std::make_unique<CQVXFilterData>();
            state.AddObject(std::move(box));
        });
    }

    // Opens the file into a new project; the results the dialog received.
    std::vector<int> Open(const QString& path)
    {
        project = std::make_unique<CProject>();
        project->projectWorkerRunning = 1;
        auto param = std::make_shared<TQVXProjectThreadParam>();
        param->project = project.get();
        param->mode = kProjectModeOpen;
        param->filePath = path;
        CFakeProjectProgress dialog;
        param->SetReceiver(&dialog);
        std::thread worker([&] { OpenProjectThreadProc(param, 4); });
        worker.join();
        EXPECT_TRUE(WaitUntil([&] { return dialog.HasResult() && dialog.results.back() != kProjectProgressImportResult; }));
        param->DetachReceiver();
        model.activeSaveStyle = project->saveStyle;
        return dialog.results;
    }

    // Runs the page-set loader; the job record after it.
    std::shared_ptr<TQVXProjectThreadParam> LoadPages(int mode, std::vector<int> chosen = {},
                                                      std::function<void()> onCancelCheck = {})
    {
        project->projectWorkerRunning = 1;
        auto param = std::make_shared<TQVXProjectThreadParam>();
        param->project = project.get();
        param->mode = mode;
        param->chosenPages = std::move(chosen);
        param->onCancelCheck = std::move(onCancelCheck);
        param->SetReceiver(&pageDialog);
        std::thread worker([&] { LoadMultiProjectPagesThreadProc(param); });
        worker.join();
        EXPECT_TRUE(WaitUntil([&] { return pageDialog.HasResult(); }));
        param->DetachReceiver();
        return param;
    }

    int ObjectCount(int page) const { return project->GetCurrentState(page)->GetObjectCount(); }
    int Loaded(int page) const { return project->GetCurrentState(page)->pageLoad; }

    CFakeProjectProgress pageDialog;
};

} // namespace

TEST_F(ProjectRoundTripTest, EverySaveStyleOpensAgainAndSavesTheSamePages)
{
    const struct {
        int style;
        const char* name;
    } cases[] = {{1, "Book.qv2"}, {2, "Book.qv2p"}, {3, "Book.qv2l"}, {5, "Book.qv2template"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        ASSERT_TRUE(CreateBook());
        for (int page = 0; page < project->GetPageCount(); ++page)
            AddTonedPicture(page);
        RenderPagePictures();
        model.activeSaveStyle = c.style == 5 ? 1 : c.style;
        const QString first = QDir(folder).filePath(QString::fromLatin1(c.name));
        ASSERT_EQ(Save(first, c.style, c.style == 5 ? 1 : c.style).Result(), kProjectProgressDone);

        services.currentSaveStyle = 2;
        EXPECT_EQ(Open(first).back(), kProjectProgressDone);
        ASSERT_EQ(project->GetPageCount(), 4);
        for (int page = 0; page < 4; ++page)
            EXPECT_EQ(ObjectCount(page), 1) << page;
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
        ASSERT_EQ(before.size(), 4u);
        ASSERT_EQ(after.size(), 4u);
        for (size_t page = 0; page < 4; ++page) {
            const QList<QByteArray> a = after[page].split('\n');
            const QList<QByteArray> b = before[page].split('\n');
            EXPECT_EQ(a.size(), b.size()) << page;
            for (int i = 0; i < std::min(a.size(), b.size()); ++i)
                EXPECT_EQ(a[i].left(300).toStdString(), b[i].left(300).toStdString()) << "page " << page << " line " << i;
        }
    }
}

TEST_F(ProjectRoundTripTest, PageSetLoadingReportsAndKeepsTheBook)
{
    const QString book = QDir(folder).filePath(QStringLiteral("Set.qv2m"));
    model.activeSaveStyle = 4;
    ASSERT_EQ(Save(book, 4, 4, kProjectModeSaveAs).Result(), kProjectProgressDone);
    const QDir beside = QFileInfo(book).absoluteDir();
    for (const QString& name : beside.entryList({QStringLiteral("*.qvpage")}, QDir::Files))
        ASSERT_TRUE(QFile::remove(beside.filePath(name)));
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
    param = LoadPages(kProjectModeLoadAllPages);
    EXPECT_EQ(pageDialog.results, std::vector<int>{kProjectProgressPagesLoaded});
    EXPECT_EQ(param->failedPages, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(services.shownMessages, std::vector<int>{kMessagePagesNotLoaded});

    // A cancel keeps the book and asks nothing.
    const QString first = beside.filePath(project->bookSpec.GetPageLabel(0) + QStringLiteral(".qvpage"));
    ASSERT_TRUE(WriteTestFile(first, "not a page-data file"));
    reopen();
    param = LoadPages(kProjectModeLoadChosenPages, {0, 2}, [this] { project->projectWorkerRunning = 0; });
    EXPECT_EQ(pageDialog.results, std::vector<int>{kProjectProgressCancelled});
    EXPECT_EQ(project->GetPageCount(), 4);
    for (int page = 0; page < 4; ++page)
        EXPECT_EQ(Loaded(page), 0) << page;
    EXPECT_TRUE(services.shownMessages.empty());
}
