// Whole runs of the PDF output worker on the four-page test book: progress,
// object numbers, text masks, cancels and failures, checked by qpdf and
// poppler.

#include "project/PdfOutputThread.h"

#include "foundation/ProgramMessages.h"
#include "project/CProject.h"
#include "project/IProjectPrompts.h"
#include "project/IProjectSettings.h"
#include "project/pdf/CPdfWriter.h"

#include "model/CQVX_LayerObject_Text.h"

#include "support/IccProfileFixture.h"
#include "support/PdfChecks.h"
#include "support/ProjectFixture.h"
#include "support/TestFiles.h"
#include "support/TestWait.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include <sys/stat.h>

namespace {

// The dialog: records what the worker posts.
class CPdfOutputRecordingDialog : public CAppMessageObject {
public:
    // A zero wParam marks a progress step whose value is in lParam; any other wParam is itself the
    // outcome of the run. The tests see 1 for a finished file, 2 for a failure and 3 for a cancel.
    LRESULT OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != WM_QVX_OUTPUTPROGRESS)
            return 0;
        if (wParam == 0)
            progress.push_back(int(lParam));
        else
            results.push_back(int(wParam));
        return 0;
    }
    std::vector<int> progress;
    // Run waits for this list to fill, so a test that runs twice clears it in between; otherwise
    // the old outcome would end the second wait at once.
    std::vector<int> results;
};

// The project's services with two seams on the worker's thread: the code-page
// question (asked once the pages' texts are rendered, before the document is
// begun) and the message box of missing masks (after it was begun).
class CHookedServices : public IProjectServices, public IProjectSettings, public IProjectPrompts {
public:
    // Puts itself in place of the base services for as long as it lives, and the destructor puts
    // the base back. Calls without a hook go on to the base, so its settings and its record of
    // shown texts stay in use. The base must outlive this object.
    explicit CHookedServices(CFakeProjectServices& base) : m_base(base) { SetProjectServices(this); }
    ~CHookedServices() override { SetProjectServices(&m_base); }
    IProjectSettings& GetSettings() override { return *this; }
    IProjectFrame& GetFrame() override { return m_base; }
    IProjectPrompts& GetPrompts() override { return *this; }
    IProjectSaveFrame& GetSaveFrame() override { return m_base; }
    IProjectOpenFrame& GetOpenFrame() override { return m_base; }

    int GetCurrentSaveStyle() const override { return m_base.GetCurrentSaveStyle(); }
    TQVXRenderSize GetJpegExportSize(bool high) const override { return m_base.GetJpegExportSize(high); }
    TQVXRenderSize GetOutputRenderSize() const override { return m_base.GetOutputRenderSize(); }
    UINT GetPdfCodePage() const override
    {
        // An unset std::function throws when called, so a test may set just the hook it needs.
        if (onCodePage)
            onCodePage();
        return m_base.GetPdfCodePage();
    }
    int GetLimitNum() const override { return m_base.GetLimitNum(); }
    QString GetBookIndexPath() const override { return m_base.GetBookIndexPath(); }

    int ShowMessage(int number, UINT type) override { return m_base.ShowMessage(number, type); }
    int ShowMessageText(const QString& text, UINT type) override
    {
        // The hook runs before the text reaches the base, so a cancel made here is already in
        // force when the message box returns to the worker.
        if (onMessage)
            onMessage();
        return m_base.ShowMessageText(text, type);
    }

    // Set both hooks before Run: the worker's thread reads them without a lock.
    std::function<void()> onCodePage;
    std::function<void()> onMessage;

private:
    CFakeProjectServices& m_base;
};

// Deletes the rendered text masks of the runs under way.
void DeleteTextMasks()
{
    // Removes just the mask files and leaves the run folders standing, so the worker still finds
    // its folder but not the masks it rendered into it.
    const QString cache = GetAppFolderPath(APPFOLDER_CACHE_IMAGE);
    for (const QString& run : QDir(cache).entryList({QStringLiteral("PdfRun-*")}, QDir::Dirs))
        for (const QString& mask : QDir(cache + u'/' + run).entryList({QStringLiteral("*.textdata")}, QDir::Files))
            QFile::remove(cache + u'/' + run + u'/' + mask);
}

class PdfOutputTest : public CProjectTest {
protected:
    void SetUp() override
    {
        CProjectTest::SetUp();
        messages.m_messages.insert(kMsgTextsNotDrawn, QStringLiteral("Some texts could not be placed."));
        const QString profile = project->GetColorSpaceProfilePath(QString());
        ASSERT_FALSE(profile.isEmpty());
        QDir().mkpath(QFileInfo(profile).absolutePath());
        ASSERT_TRUE(WriteSrgbProfile(profile));
        services.outputRenderSize = TQVXRenderSize{248, 351, 1};
        model.writeTextMasks = true;
        // One inch from the left and top, one inch wide and half an inch high.
        model.textRenderAnswer = RECT{800, 800, 1600, 1200};
        outputPath = dir.filePath(QStringLiteral("book.pdf"));
        project->outputRunning = 1;
    }

    void AddText(int page, const QString& content = QStringLiteral("Hello"))
    {
        ChangePage(page, [&](CQVXLayerManager& state) {
            auto text = std::make_unique<CQVX_LayerObject_Text>();
            text->text = content;
            text->textColor = 0xFF0000FF; // red
            text->rect = CKD_RectW(20000, 20000, 190000, 120000);
            state.AddObject(std::move(text));
        });
    }

    // Writes an order PDF for plain 0 and a plain one for 1, on a thread of its own as in the
    // program, and returns the worker's code. That code differs from the dialog's for success: 0
    // here, 1 there.
    int Run(int plain)
    {
        auto job = std::make_shared<TPdfOutputJob>();
        job->dialog = &dialog;
        job->project = project.get();
        job->plain = plain;
        job->outputPath = outputPath;
        // A value that no outcome uses, so a result left unwritten fails the caller's check.
        int result = -1;
        std::thread worker([&] { result = OutputPdfThread(job); });
        // EXPECT rather than ASSERT, so that the join below is reached after a timeout too;
        // destroying a thread that was not joined would end the whole test program.
        EXPECT_TRUE(WaitUntil([&] { return !dialog.results.empty(); }, 120000));
        // The worker writes result without a lock; only after the join may it be read.
        worker.join();
        WaitUntil([] { return true; });
        return result;
    }

    // Run folders still in the image cache. The tests expect none after a run, whether it
    // finished, failed or was cancelled.
    QStringList WorkFolders() const
    {
        return QDir(GetAppFolderPath(APPFOLDER_CACHE_IMAGE))
            .entryList({QStringLiteral("PdfRun-*")}, QDir::Dirs | QDir::NoDotAndDotDot);
    }

    QTemporaryDir dir;
    // Where Run writes the PDF.
    QString outputPath;
    CPdfOutputRecordingDialog dialog;
};

TEST_F(PdfOutputTest, OrderPdfOfFourPagesReportsItsProgressAndIsValid)
{
    EXPECT_EQ(Run(0), 0);
    EXPECT_EQ(dialog.results, std::vector<int>{1});
    EXPECT_EQ(dialog.progress, (std::vector<int>{0, 62, 125, 187, 250, 312, 375, 437, 500, 550, 600, 650, 700, 800, 900}));
    const QString output = outputPath;
    QString report;
    EXPECT_TRUE(QpdfCheckPasses(output, &report)) << report.toStdString();
    EXPECT_EQ(PdfInfoField(output, QStringLiteral("Pages")), QStringLiteral("5"));
    EXPECT_EQ(PdfInfoField(output, QStringLiteral("Producer")), QStringLiteral("QUENTARIS Zuzav2 PDF Library"));
    EXPECT_EQ(QFile::permissions(output) & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther), 0);
    const QString images = RunPdfTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), output});
    EXPECT_EQ(images.count(QLatin1String(" jpeg ")), 4) << images.toStdString();
    EXPECT_TRUE(WorkFolders().isEmpty());
    EXPECT_TRUE(project->temporaryOutputFile.isEmpty());

    // The cover's crop mark is drawn in its own form: black in the corner.
    const QImage cover = RenderPdfPage(output, 2, 72);
    ASSERT_FALSE(cover.isNull());
    EXPECT_LT(qGray(cover.pixel(3, 3)), 64);
    EXPECT_GT(qGray(cover.pixel(100, 100)), 192);

    // A second run replaces the read-only file.
    dialog.results.clear();
    EXPECT_EQ(Run(0), 0);
    EXPECT_EQ(dialog.results, std::vector<int>{1});
}

// The user's umask decides the mode; the order PDF has no write bit (so it
// is not changed by mistake), and the next order still replaces it.
TEST_F(PdfOutputTest, OutputsTakeTheUsersFileModeAndTheOrderPdfIsReadOnly)
{
    // The mode is 0666 less the umask, and the order PDF then loses its write bits too: umask 027
    // gives 0640 for a plain file and 0440 for an order.
    const struct {
        mode_t umask;
        int plain;
        unsigned mode;
    } cases[] = {
        {022, 1, 0644}, {022, 0, 0444}, {027, 1, 0640}, {027, 0, 0440}, {077, 1, 0600}, {077, 0, 0400},
    };
    // Setting a umask is the standard way to learn the old one. The 022 has no effect on the
    // cases, as they set their own.
    const mode_t previous = ::umask(022);
    for (const auto& c : cases) {
        ::umask(c.umask);
        dialog.results.clear();
        EXPECT_EQ(Run(c.plain), 0);
        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(outputPath).constData(), &info), 0);
        // The mask drops the file type bits, which st_mode holds as well.
        EXPECT_EQ(info.st_mode & 07777, c.mode) << "umask " << std::oct << c.umask << " plain " << c.plain;
    }
    ::umask(previous);
}

TEST_F(PdfOutputTest, ATextMaskPaintsItsColourAtItsPlace)
{
    AddText(2);
    EXPECT_EQ(Run(1), 0);
    const QString output = outputPath;
    QString report;
    EXPECT_TRUE(QpdfCheckPasses(output, &report)) << report.toStdString();
    const QString images = RunPdfTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), output});
    // The row for page 3 must show a stencil of 800 x 400, the width and height of
    // textRenderAnswer: 1600 - 800 and 1200 - 800.
    EXPECT_TRUE(images.contains(QRegularExpression(QStringLiteral("\\n\\s+3\\s+\\d+\\s+stencil\\s+800\\s+400 "))))
        << images.toStdString();
    const QImage page = RenderPdfPage(output, 3, 72);
    ASSERT_FALSE(page.isNull());
    // The mask covers 72..144 x 72..108 points from the top left.
    const QRgb inside = page.pixel(108, 90);
    // White paper is high in red as well, so it is the low green and blue that prove the mask was
    // painted.
    EXPECT_GT(qRed(inside), 160);
    EXPECT_LT(qGreen(inside), 96);
    EXPECT_LT(qBlue(inside), 96);
    // 22 points below the mask's lower edge at 108, where the page must still be light.
    const QRgb outside = page.pixel(108, 130);
    EXPECT_GT(qGreen(outside), 160);
    EXPECT_EQ(QFile::permissions(output) & QFile::WriteOwner, QFile::WriteOwner);
}

TEST_F(PdfOutputTest, TheMasksOfPagesDrawnSideBySideStayWithTheirPages)
{
    // Texts on the spread and the last page; the pages between have none.
    AddText(1);
    AddText(3);
    EXPECT_EQ(Run(1), 0);
    const QString images = RunPdfTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), outputPath});
    // The page number is the first column of a pdfimages row; anchoring it to the line start keeps
    // the object numbers and sizes further along from matching.
    const auto stencilsOn = [&](int page) {
        return images.count(QRegularExpression(QStringLiteral("\\n\\s+%1\\s+\\d+\\s+stencil ").arg(page)));
    };
    // The pages without text are checked for zero, so a mask that strayed to a neighbour fails
    // here even if the total is right.
    for (const auto& [page, stencils] : {std::pair{1, 0}, {2, 1}, {3, 0}, {4, 1}})
        EXPECT_EQ(stencilsOn(page), stencils) << "page " << page << "\n" << images.toStdString();
    // Each mask paints its red where its text is.
    for (const int page : {2, 4}) {
        const QImage rendered = RenderPdfPage(outputPath, page, 72);
        ASSERT_FALSE(rendered.isNull());
        EXPECT_GT(qRed(rendered.pixel(108, 90)), 160) << page;
        EXPECT_LT(qGreen(rendered.pixel(108, 90)), 96) << page;
    }
}

// A reader's check of the order PDF's stamp: the MD5 of the file with the
// placeholder put back.
bool ChecksumHolds(const QString& path)
{
    QByteArray bytes = ReadTestFile(path);
    const QByteArray stamp = bytes.mid(CPdfWriter::kChecksumOffset, 32);
    bytes.replace(CPdfWriter::kChecksumOffset, 32, CPdfWriter::kChecksumPlaceholder);
    return QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex() == stamp;
}

// The page images follow their pages into the document, or, when a page's
// image is not what was foreseen (its texts drawn into it at the export
// size), the document is written after the pages: either way each page keeps
// its image and masks, and the stamp holds.
TEST_F(PdfOutputTest, TheOrderPdfHoldsItsPagesAndItsStampWhetherItsImagesFollowedThePagesOrNot)
{
    AddText(1);
    AddText(3);
    const struct {
        const char* name;
        int lostTextPage; // -1: every text rendered
        std::vector<int> stencils; // per book page
    } cases[] = {{"every text rendered", -1, {0, 1, 0, 1}}, {"a text drawn into its page", 2, {0, 1, 0, 1}}};
    for (const auto& c : cases) {
        if (c.lostTextPage >= 0) {
            model.textRenderAnswers.insert(QStringLiteral("Lost"), RECT{0, 0, 0, 0});
            AddText(c.lostTextPage, QStringLiteral("Lost"));
            // Drawn with its texts at half the page's 2480 pixels.
            services.jpegHighQualitySize = TQVXRenderSize{1240, 1754, 1};
        }
        dialog.results.clear();
        EXPECT_EQ(Run(0), 0) << c.name;
        QString report;
        EXPECT_TRUE(QpdfCheckPasses(outputPath, &report)) << c.name << report.toStdString();
        EXPECT_TRUE(ChecksumHolds(outputPath)) << c.name;
        const QString images = RunPdfTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), outputPath});
        for (int page = 0; page < int(c.stencils.size()); ++page) {
            // The information page comes first.
            const QString onPage = QStringLiteral("\\n\\s+%1\\s+\\d+\\s+").arg(page + 2);
            EXPECT_EQ(images.count(QRegularExpression(onPage + QStringLiteral("image "))), 1)
                << c.name << " page " << page << "\n" << images.toStdString();
            EXPECT_EQ(images.count(QRegularExpression(onPage + QStringLiteral("stencil "))), c.stencils[size_t(page)])
                << c.name << " page " << page << "\n" << images.toStdString();
        }
        if (c.lostTextPage >= 0) {
            const QString full = QStringLiteral("\\n\\s+%1\\s+\\d+\\s+image\\s+2480\\s").arg(c.lostTextPage + 2);
            EXPECT_EQ(images.count(QRegularExpression(full)), 0) << images.toStdString();
        }
        // The texts' red where they are on the pages with masks.
        for (const int page : {1, 3}) {
            const QImage rendered = RenderPdfPage(outputPath, page + 2, 72);
            ASSERT_FALSE(rendered.isNull());
            EXPECT_GT(qRed(rendered.pixel(108, 90)), 160) << c.name << " page " << page;
            EXPECT_LT(qGreen(rendered.pixel(108, 90)), 96) << c.name << " page " << page;
        }
    }
}

TEST_F(PdfOutputTest, AJapaneseOrderSheetIsTextInAFontTheFileEmbeds)
{
    // The form's one standard font, its title and a Latin line; the session
    // writes the sheet in the Japanese code page.
    TQVXOrderFormFont font;
    // The stream orders below select the font by this id, as /F0.
    font.id = QStringLiteral("F0");
    font.name = QStringLiteral("Helvetica");
    font.subtype = QStringLiteral("Type1");
    font.encoding = QStringLiteral("WinAnsiEncoding");
    project->orderForm.fonts = {font};
    project->orderForm.streamOrders = {
        {QStringLiteral("BT /F0 18 Tf 56 780 Td (%s) Tj ET\n"), {{0, QStringLiteral("注文書（表紙）")}}},
        {QStringLiteral("BT /F0 12 Tf 56 740 Td (%s) Tj ET\n"), {{0, QStringLiteral("A4 (SC)")}}}};
    // The sheet is only written as Japanese under code page 932, so the rest means nothing if the
    // session has another.
    ASSERT_EQ(services.GetPdfCodePage(), 932u);
    EXPECT_EQ(Run(0), 0);
    const QString output = outputPath;
    QString report;
    EXPECT_TRUE(QpdfCheckPasses(output, &report)) << report.toStdString();
    const QString fonts = RunPdfTool(QStringLiteral("pdffonts"), {output});
    // The form names Helvetica with WinAnsiEncoding, which has no Japanese characters; the file
    // must carry an embedded Type 3 font with its own encoding instead.
    EXPECT_TRUE(fonts.contains(QRegularExpression(QStringLiteral("Type 3\\s+Custom\\s+yes"))))
        << fonts.toStdString();
    // Reads back page 1 alone. Getting the same characters out shows that the sheet is real text
    // that can be searched and copied, not just shapes that look right.
    const QString sheet = RunPdfTool(QStringLiteral("pdftotext"),
                                     {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                      QStringLiteral("1"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), output,
                                      QStringLiteral("-")});
    EXPECT_EQ(sheet.split(u'\n', Qt::SkipEmptyParts).mid(0, 2),
              (QStringList{QStringLiteral("注文書（表紙）"), QStringLiteral("A4 (SC)")}))
        << sheet.toStdString();
}

TEST_F(PdfOutputTest, AMissingMaskIsReportedOnceAndTheFileStillWritten)
{
    AddText(1);
    CHookedServices hooked(services);
    // The code page is asked for between rendering and writing, so the mask exists when the page
    // is drawn and is gone when it is to be placed.
    hooked.onCodePage = DeleteTextMasks;
    EXPECT_EQ(Run(0), 0);
    EXPECT_EQ(dialog.results, std::vector<int>{1});
    // Comparing the whole list also proves that nothing else was shown.
    EXPECT_EQ(services.shownTexts, QStringList{QStringLiteral("Some texts could not be placed.[1:1]")});
    QString report;
    EXPECT_TRUE(QpdfCheckPasses(outputPath, &report)) << report.toStdString();
}

TEST_F(PdfOutputTest, CancelsAndFailuresLeaveAnEarlierOutput)
{
    const QString output = outputPath;
    // Known bytes at the output path: the three runs below must end without touching them.
    ASSERT_TRUE(WriteTestFile(output, "earlier"));

    // Cancelled before the document is begun.
    project->outputRunning = 0;
    EXPECT_EQ(Run(0), 3);
    EXPECT_EQ(dialog.results, std::vector<int>{3});
    EXPECT_EQ(ReadTestFile(output), QByteArray("earlier"));
    EXPECT_TRUE(WorkFolders().isEmpty());

    // Cancelled after it was begun (while the missing mask is reported).
    dialog.results.clear();
    project->outputRunning = 1;
    // Without a text there would be no missing mask, hence no message during which to cancel.
    AddText(1);
    {
        // The inner block ends the hooks before the last case, which needs the plain services
        // again.
        CHookedServices hooked(services);
        hooked.onCodePage = DeleteTextMasks;
        hooked.onMessage = [this] { project->outputRunning = 0; };
        EXPECT_EQ(Run(0), 3);
    }
    EXPECT_EQ(dialog.results, std::vector<int>{3});
    EXPECT_EQ(ReadTestFile(output), QByteArray("earlier"));
    EXPECT_TRUE(WorkFolders().isEmpty());
    // Hidden files count too, so a temporary file left beside the output would be found.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size() == 1);

    // A write that fails: the profile cannot be read.
    dialog.results.clear();
    project->outputRunning = 1;
    ASSERT_TRUE(QFile::remove(project->GetColorSpaceProfilePath(QString())));
    // The running flag is set again, so this run ends with 2 for a failure and not 3 for a cancel.
    EXPECT_EQ(Run(0), 2);
    EXPECT_EQ(dialog.results, std::vector<int>{2});
    EXPECT_EQ(ReadTestFile(output), QByteArray("earlier"));
    EXPECT_TRUE(WorkFolders().isEmpty());
}

TEST_F(PdfOutputTest, AnOutputFolderThatIsMissingFailsTheRun)
{
    // The folder is never made, so there is nowhere to put the file.
    outputPath = dir.filePath(QStringLiteral("missing/book.pdf"));
    EXPECT_EQ(Run(1), 2);
    EXPECT_EQ(dialog.results, std::vector<int>{2});
    EXPECT_TRUE(WorkFolders().isEmpty());
}

TEST(PdfOutputWithoutPages, ABookWithoutPagesFails)
{
    CProjectFixture fixture;
    CProject empty;
    CPdfOutputRecordingDialog dialog;
    auto job = std::make_shared<TPdfOutputJob>();
    job->dialog = &dialog;
    job->project = &empty;
    // Set so that the outcome comes from the lack of pages and not from a cancel.
    empty.outputRunning = 1;
    // Called directly on the test's thread; the wait below lets the posted result reach the
    // dialog.
    EXPECT_EQ(OutputPdfThread(job), 2);
    EXPECT_TRUE(WaitUntil([&] { return !dialog.results.empty(); }));
    EXPECT_EQ(dialog.results, std::vector<int>{2});
}

} // namespace
