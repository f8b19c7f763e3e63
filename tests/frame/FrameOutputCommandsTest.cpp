// The book's output commands built without a frame: the PDF file and the
// JPEG files of all pages on a real book; dialogs, services and questions
// scripted, the frame's side recorded.

#include "frame/CFrameOutputCommands.h"

#include "foundation/AppFolders.h"
#include "frame/IFrameOutputBook.h"
#include "frame/IFrameOutputWindow.h"

#include "support/FakeFrameOutputPrompts.h"
#include "support/FakeFrameQuestions.h"
#include "support/ProjectFixture.h"
#include "support/TestFiles.h"
#include "support/TestImages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The frame's side as a book without page windows: the book, the shared
// folder, and no progress parent.
class CBookOnlyHost : public IFrameOutputBook, public IFrameOutputWindow {
public:
    CProject* GetProject() const override { return m_book; }
    CQVXImageWnd* GetActiveEditView() const override { return nullptr; }
    bool IsPageWindowActive() const override { return false; }
    CQVXImageWnd* FindPageView(int) const override { return nullptr; }
    QString GetLastPageDataFolder() const override { return m_lastFolder; }
    void SetLastPageDataFolder(const QString& folder) override { m_lastFolder = folder; }
    void ClearOrganizerRequest() override {}

    QWidget* GetProgressParent() const override { return nullptr; }
    void ReleaseToolButtons() override {}
    void RefreshBoxPane() override {}
    void RefreshGuideLinePanes() override {}
    QStringList GetPageTemplatePaths() const override { return {}; }
    void OnPageTemplateSaved(const QString&) override {}
    void PostPageStateReplaced(int) override {}
    bool IsWorkingSetWithinLimit() const override { return true; }

    CProject* m_book = nullptr;
    QString m_lastFolder;
};

class FrameOutputCommandsTest : public ::testing::Test, public CProjectFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CreateBook());
        m_book = project.get();
        m_host.m_book = m_book;
        QImage base(16, 16, QImage::Format_ARGB32);
        base.fill(Qt::white);
        // QImage::save does not create missing folders, so the folder has to be made before the
        // image is saved into it.
        ASSERT_TRUE(QDir().mkpath(GetAppFolderPath(APPFOLDER_SLOPPYBORDERS)));
        ASSERT_TRUE(base.save(GetAppFolderPath(APPFOLDER_SLOPPYBORDERS) + QStringLiteral("/BASE.png")));
        m_commands.SetRoles(m_prompts, m_services, m_questions);
    }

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
    CBookOnlyHost m_host;
    // One host plays both roles, the book and the window. It is declared before m_commands so that
    // it exists when passed in and outlives the commands; the prompts, services and questions
    // follow in SetUp.
    CFrameOutputCommands m_commands{m_host, m_host};
    CProject* m_book = nullptr;
    QTemporaryDir m_dir;
};

TEST_F(FrameOutputCommandsTest, AllPagesAsJpegNameFilesByPageAndReportThePagesNotWritten)
{
    // The empty second name makes page 1 fall back to its page name, while the others become
    // F0.jpg, F2.jpg and F3.jpg.
    m_book->bookSpec.ioFileNames = QStringList{"F0", "", "F2", "F3"};
    const QString out = m_dir.filePath(QStringLiteral("jpeg"));

    // Cannot be created.
    ASSERT_TRUE(WriteTestFile(m_dir.filePath(QStringLiteral("blocked")), "file"));
    m_prompts.m_thumbChoices = {{m_dir.filePath(QStringLiteral("blocked/out")), m_dir.path(), 1}};
    m_commands.OnExportAllPagesJpeg(true);
    EXPECT_EQ(Shown(), QList<int>{16016});

    // Written; page 2 cannot be (a folder stands in its file's place).
    ASSERT_TRUE(QDir().mkpath(out + QStringLiteral("/F2.jpg")));
    m_questions.m_shown.clear();
    // The mkpath above has already created the output folder, so the export asks 16017 first, and
    // this Yes lets it go on.
    m_questions.m_messageAnswers = {IDYES};
    m_prompts.m_thumbChoices = {{out, m_dir.path(), 1}};
    m_commands.OnExportAllPagesJpeg(false);
    EXPECT_EQ(m_prompts.m_thumbRequests.last().mode, 9);
    EXPECT_EQ(m_prompts.m_thumbRequests.last().names,
              (QStringList{"F0.jpg", m_book->bookSpec.GetPageName(1) + ".jpg", "F2.jpg", "F3.jpg"}));
    // An ASSERT because the next line reads the second entry, which must exist. 40060 carries the
    // name of page 2, the page that could not be written; page 3 after it is still written.
    ASSERT_EQ(Shown(), (QList<int>{16017, 40060}));
    EXPECT_EQ(m_questions.m_shown[1].second, m_book->bookSpec.GetPageName(2));
    for (const QString& name : {QStringLiteral("F0.jpg"), m_book->bookSpec.GetPageName(1) + ".jpg",
                                QStringLiteral("F3.jpg")})
        EXPECT_TRUE(QFileInfo(out + u'/' + name).isFile()) << name.toStdString();
    EXPECT_EQ(m_host.m_lastFolder, m_dir.path());

    // The folder exists and the user says No.
    m_questions.m_shown.clear();
    m_questions.m_messageAnswers = {IDNO};
    // F0.jpg is left from the run before. With it removed, its absence afterwards shows that
    // answering No did not write it again.
    QFile::remove(out + QStringLiteral("/F0.jpg"));
    m_prompts.m_thumbChoices = {{out, m_dir.path(), 1}};
    m_commands.OnExportAllPagesJpeg(false);
    EXPECT_EQ(Shown(), QList<int>{16017});
    EXPECT_FALSE(QFileInfo::exists(out + QStringLiteral("/F0.jpg")));
}

TEST_F(FrameOutputCommandsTest, AllPagesAsJpegRunUnderTheProgressWindowAndACancelLeavesNoFile)
{
    const QString out = m_dir.filePath(QStringLiteral("jpeg"));
    m_prompts.m_thumbChoices = {{out, m_dir.path(), 1}};
    m_prompts.m_cancelOutput = true;
    m_commands.OnExportAllPagesJpeg(true);
    EXPECT_EQ(m_prompts.m_jpegFolders, QStringList{out});
    EXPECT_TRUE(Shown().isEmpty());
    // Hidden files are listed too, so a temporary or partly written one would be noticed. The
    // recorded folder shows that the run got as far as the progress window before it was
    // cancelled.
    EXPECT_EQ(QDir(out).entryList(QDir::Files | QDir::Hidden), QStringList());
}

TEST_F(FrameOutputCommandsTest, AllPagesAsJpegTakeThePagePanesNames)
{
    // A name used twice gets a number; a name that is no file name is made
    // one and stays inside the folder.
    m_book->bookSpec.ioFileNames = QStringList{"P", "p", "../x", "F3"};
    // With this extra level, ../x taken literally would land in jpeg/x.jpg, still inside the
    // temporary folder, where the last check looks for it.
    const QString out = m_dir.filePath(QStringLiteral("jpeg/deep"));
    m_prompts.m_thumbChoices = {{out, m_dir.path(), 1}};
    m_commands.OnExportAllPagesJpeg(true);
    EXPECT_TRUE(Shown().isEmpty());
    // P and p count as the same name because case is ignored, so the second becomes p (2); in ../x
    // the slash turns into an underscore, giving .._x.
    EXPECT_EQ(m_prompts.m_thumbRequests.last().names, (QStringList{"P.jpg", "p (2).jpg", ".._x.jpg", "F3.jpg"}));
    // Names that begin with a dot, such as .._x.jpg, are hidden on Unix-like systems, so
    // QDir::Hidden is needed to list them. The sort after it fixes the order: a space comes before
    // a dot, so p (2).jpg precedes P.jpg.
    QStringList written = QDir(out).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    written.sort(Qt::CaseInsensitive);
    EXPECT_EQ(written, (QStringList{".._x.jpg", "F3.jpg", "p (2).jpg", "P.jpg"}));
    EXPECT_FALSE(QFileInfo::exists(m_dir.filePath(QStringLiteral("jpeg/x.jpg"))));
}

TEST_F(FrameOutputCommandsTest, PdfNamesGetTheirExtensionAndReadOnlyFilesAreRefused)
{
    m_prompts.m_plainChoices = {m_dir.filePath(QStringLiteral("book")), m_dir.filePath(QStringLiteral("other.pdf"))};
    m_prompts.m_pdfDone = true;
    m_commands.OnExportPdf();
    m_prompts.m_pdfDone = false;
    m_commands.OnExportPdf();
    EXPECT_EQ(m_prompts.m_pdfPaths,
              (QStringList{m_dir.filePath(QStringLiteral("book.pdf")), m_dir.filePath(QStringLiteral("other.pdf"))}));
    // Both exports reached the PDF step, but the second ended with m_pdfDone false, so just the
    // finished file is opened.
    EXPECT_EQ(m_services.m_opened, QStringList{m_dir.filePath(QStringLiteral("book.pdf"))});
    EXPECT_EQ(m_services.m_pdfFolder, m_dir.path());

    const QString locked = m_dir.filePath(QStringLiteral("locked.pdf"));
    ASSERT_TRUE(WriteTestFile(locked, "old"));
    ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::ReadOwner));
    // Chosen without its extension: locked becomes locked.pdf before the write check, which is how
    // the read-only file is met.
    m_prompts.m_plainChoices = {m_dir.filePath(QStringLiteral("locked"))};
    m_commands.OnExportPdf();
    EXPECT_EQ(Shown(), QList<int>{30051});
    // Still the two paths from before, so the refusal came before a third PDF output was started.
    EXPECT_EQ(m_prompts.m_pdfPaths.size(), 2);
}

} // namespace
