// The installed preset pages: every page of every demo product takes the
// page-data file its white base names, as a new book does, after a first run
// has copied the installed tree into the per-user folders.

#include "app/CQVXInstalledFonts.h"
#include "app/CQVXUserDataFolders.h"
#include "definitions/CQVXXmlBookIndex.h"
#include "definitions/TQVXBookSpecFiles.h"
#include "foundation/AppFolders.h"
#include "foundation/SaveStyle.h"
#include "model/CPageWhiteBase.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVX_LayerObject_Text.h"
#include "project/CProject.h"
#include "project/PdfOutputThread.h"
#include "project/TQVXBookSpecData.h"

#include "support/FakeDefinitionServices.h"
#include "support/FakeFoundationServices.h"
#include "support/FakeModelServices.h"
#include "support/FakeProjectServices.h"
#include "support/PdfChecks.h"
#include "support/TestWait.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <thread>

namespace {

// One complete choice from the book index with the files that belong to it. The values are copies,
// so they stay valid while the index goes on to load other choices. ListProducts fills the fields
// by position, so their order matters.
struct SPresetProduct {
    TQVXXMLValue bookType, size, page, finish;
    TQVXColorSpace colorSpace;
    TQVXBookSpecFiles files;
};

// Walks the index from book type down to color space. Each Load call needs the values chosen on
// the levels above and provides the list for the next loop, so the calls cannot be reordered.
std::vector<SPresetProduct> ListProducts(CQVXXmlBookIndex& index)
{
    std::vector<SPresetProduct> products;
    // The loops run over copies of the lists, so the nested Load calls on the same index cannot
    // change a list while it is being walked.
    for (const TQVXXMLValue& bookType : std::vector(index.GetBookTypes())) {
        EXPECT_TRUE(index.LoadSizes(bookType.value));
        for (const TQVXXMLValue& size : std::vector(index.GetSizes())) {
            EXPECT_TRUE(index.LoadPages(bookType.value, size.value));
            for (const TQVXXMLValue& page : std::vector(index.GetPages())) {
                EXPECT_TRUE(index.LoadFinishes(bookType.value, size.value, page.value));
                for (const TQVXXMLValue& finish : std::vector(index.GetFinishes())) {
                    EXPECT_TRUE(index.LoadColorSpaces(bookType.value, size.value, page.value, finish.value));
                    for (const TQVXColorSpace& colorSpace : std::vector(index.GetColorSpaces())) {
                        EXPECT_TRUE(index.LoadSpecFiles(bookType.value, size.value, page.value, finish.value,
                                                        colorSpace.value));
                        // The spec files are fetched directly after their load, before the next
                        // round loads those of another choice.
                        products.push_back({bookType, size, page, finish, colorSpace, index.GetSpecFiles()});
                    }
                }
            }
        }
    }
    return products;
}

// The pages of each preset, as a new book hands them to the import.
std::map<QString, std::vector<int>> PagesOfPresets(const CProject& book)
{
    // Pages are visited in rising order, so each list is sorted: if pages 0 and 3 name one file
    // and 1 and 2 another, the lists are {0, 3} and {1, 2}.
    std::map<QString, std::vector<int>> pagesOfPreset;
    for (int page = 0; page < book.GetPageCount(); ++page) {
        const CPageWhiteBase* whiteBase = book.bookSpec.GetPageWhiteBase(page);
        EXPECT_NE(whiteBase, nullptr) << page;
        // The expectation above only records the failure and goes on, so a missing white base must
        // be skipped before it is read.
        if (!whiteBase)
            continue;
        EXPECT_FALSE(whiteBase->filePath.isEmpty()) << whiteBase->name.toStdString();
        pagesOfPreset[whiteBase->filePath].push_back(page);
    }
    return pagesOfPreset;
}

// What the PDF worker posts to its dialog: the results.
class CPdfResults : public CAppMessageObject {
public:
    LRESULT OnAppMessage(UINT message, WPARAM wParam, LPARAM) override
    {
        // Messages with a wParam of 0 are ignored, so the list stays empty until a result arrives,
        // which is what the PDF test waits for.
        if (message == WM_QVX_OUTPUTPROGRESS && wParam != 0)
            results.push_back(int(wParam));
        return 0;
    }
    std::vector<int> results;
};

// The template-fixed texts of the page's current state.
int FixedTexts(const CProject& book, int page)
{
    // The state may be null; the loop condition tests it first, and such a page counts 0 texts.
    const CQVXLayerManager* state = book.GetCurrentState(page);
    int count = 0;
    for (int i = 0; state && i < state->GetObjectCount(); ++i) {
        const auto* text = dynamic_cast<const CQVX_LayerObject_Text*>(state->GetObjectAt(i));
        // The whole chain before the question mark is the condition: the object must be a text,
        // have a nonzero description and not be empty. For other kinds of object the cast gives
        // null.
        count += text && text->description != 0 && !text->text.isEmpty() ? 1 : 0;
    }
    return count;
}

// Gives every test new fakes and a fresh run of the folder setup. The fakes are members, so they
// exist before SetUp runs and outlive the projects created in the test bodies.
class InstalledPresetPages : public ::testing::Test {
protected:
    void SetUp() override
    {
        CQVXUserDataFolders folders;
        // The installed folder must be set before the user folders are created, since that step
        // copies from it; only then can the index be expected under m_root.
        folders.SetInstalledFolder(QStringLiteral(QVX_SOURCE_DIR "/data"));
        folders.CreateUserDataFolders();
        // The slash belongs to the root because the tests append file names to it directly.
        m_root = GetAppFolderPath(APPFOLDER_DATA_ROOT) + u'/';
        // A fatal failure here keeps the test body from running, so the tests do not go on without
        // their data.
        ASSERT_TRUE(QFileInfo(m_root + QStringLiteral("bookindex.xml")).isFile());
        m_services.bookIndexPath = QStringLiteral("bookindex.xml");
        m_model.activeSaveStyle = QVXSAVESTYLE_INSIDE;
        // The fonts of this machine, as the program lists them.
        m_definitions.m_fonts = QFontDatabase::families();
    }

    CFakeFoundationServices m_messages;
    CFakeDefinitionServices m_definitions;
    CFakeModelServices m_model;
    CFakeProjectServices m_services;
    QString m_root;
};

TEST_F(InstalledPresetPages, EveryPageOfEveryProductTakesItsPresetWithoutError)
{
    CQVXXmlBookIndex index;
    ASSERT_EQ(index.Load(m_root + QStringLiteral("bookindex.xml")), 0u) << index.GetErrorText().toStdString();
    const std::vector<SPresetProduct> products = ListProducts(index);
    // A minimum, so that an index listing few or no products cannot let the loop below pass with
    // little checked.
    ASSERT_GE(products.size(), 4u);
    // A set, because products share presets: four products with two presets each insert eight
    // paths, of which only the different ones count at the end.
    std::set<QString> presets;
    for (const SPresetProduct& product : products) {
        SCOPED_TRACE((QStringList{product.bookType.value, product.size.value, product.page.value, product.finish.value}
                          .join(u'/'))
                         .toStdString());
        // A new project for each product, so no page content carries over from the one before.
        CProject book;
        ASSERT_TRUE(book.CreateProject(m_root, product.files.spec, product.files.orderForm, product.files.ui,
                                       product.files.xmlFormat, product.bookType, product.size, product.page,
                                       product.finish, product.colorSpace))
            << book.lastErrorText.toStdString();

        const std::map<QString, std::vector<int>> pagesOfPreset = PagesOfPresets(book);
        EXPECT_EQ(pagesOfPreset.size(), 2u);
        for (const auto& [preset, pages] : pagesOfPreset) {
            SCOPED_TRACE(preset.toStdString());
            presets.insert(preset);
            // The call returns its error text, so an empty string means success.
            EXPECT_EQ(book.LoadPageDataFile(m_root + preset, pages, nullptr, 0, 1000, false, false), QString());
            // Their texts name a face the program's fonts provide: a new book
            // tells of no replaced font.
            EXPECT_EQ(std::count(m_services.shownMessages.begin(), m_services.shownMessages.end(), 30005), 0);
            // Covers start with their title; inner pages start empty.
            const bool cover = book.bookSpec.GetPageWhiteBase(pages.front())->name == QLatin1String("cover");
            // The pages of one preset share its file, so the white base of the first one decides
            // for all of them whether this is a cover.
            for (const int page : pages) {
                EXPECT_EQ(FixedTexts(book, page), cover ? 1 : 0) << page;
                if (!cover) {
                    // No fixed text is not enough for an inner page: a picture or an empty text
                    // would still give a count of 0, so the objects themselves are counted.
                    EXPECT_EQ(book.GetCurrentState(page)->GetObjectCount(), 0) << page;
                }
            }
        }
    }
    // One preset per white base of each book type.
    EXPECT_EQ(presets.size(), 6u);
}

// Builds the first product's book the way a new book is made, runs the PDF worker on its own
// thread and hands the finished file to qpdf. Project, dialog, job and folder are locals that the
// worker uses, so it has to be joined before the test leaves this scope.
TEST_F(InstalledPresetPages, ADemoBookWithItsPresetsGivesAnOrderPdfThatQpdfAccepts)
{
    CQVXXmlBookIndex index;
    ASSERT_EQ(index.Load(m_root + QStringLiteral("bookindex.xml")), 0u) << index.GetErrorText().toStdString();
    const std::vector<SPresetProduct> products = ListProducts(index);
    ASSERT_FALSE(products.empty());
    const SPresetProduct& product = products.front();
    // The order form names its fonts through the character set.
    ASSERT_EQ(m_definitions.m_charset.Load(m_root + QStringLiteral("charset_EN.xml")), 0u);
    CProject book;
    ASSERT_TRUE(book.CreateProject(m_root, product.files.spec, product.files.orderForm, product.files.ui,
                                   product.files.xmlFormat, product.bookType, product.size, product.page,
                                   product.finish, product.colorSpace))
        << book.lastErrorText.toStdString();
    // Fatal, unlike in the test above: a PDF of a book with pages that failed to load would prove
    // nothing.
    for (const auto& [preset, pages] : PagesOfPresets(book))
        ASSERT_EQ(book.LoadPageDataFile(m_root + preset, pages, nullptr, 0, 1000, false, false), QString());

    // Small pages keep the run short; the cover's title comes as a text mask.
    m_services.outputRenderSize = TQVXRenderSize{248, 351, 1};
    m_model.writeTextMasks = true;
    m_model.textRenderAnswer = RECT{800, 800, 1600, 1200};
    // The folder is deleted with this object, so it must live until qpdf has read the file.
    QTemporaryDir output;
    ASSERT_TRUE(output.isValid());
    const QString pdf = output.filePath(QStringLiteral("order.pdf"));
    // Set before the thread starts, so the worker finds the flag in place from its first step.
    book.outputRunning = 1;
    CPdfResults dialog;
    auto job = std::make_shared<TPdfOutputJob>();
    // The job holds plain pointers to the dialog and the book and does not keep them alive.
    job->dialog = &dialog;
    job->project = &book;
    job->outputPath = pdf;
    // The worker writes this variable, and it is read only after the join. A value of -1 would
    // mean that the function never returned a result.
    int result = -1;
    std::thread worker([&] { result = OutputPdfThread(job); });
    // Only an expectation, so that a timeout still reaches the join. Returning early would destroy
    // a thread that can still be joined, which ends the whole program.
    EXPECT_TRUE(WaitUntil([&] { return !dialog.results.empty(); }, 120000));
    worker.join();
    EXPECT_EQ(result, 0);
    // Exactly one nonzero result, with the value 1; a second one or another value fails.
    EXPECT_EQ(dialog.results, std::vector<int>{1});
    QString report;
    EXPECT_TRUE(QpdfCheckPasses(pdf, &report)) << report.toStdString();
}

TEST_F(InstalledPresetPages, EveryFontThePresetsNameIsInstalled)
{
    // A missing one would tell the user on every new book that fonts were replaced.
    const CQVXInstalledFonts fonts;
    // Captures what stands between the quotes of the name attribute, up to the first closing
    // quote.
    const QRegularExpression fontName(QStringLiteral("<font name=\"([^\"]*)\""));
    int named = 0;
    // entryList gives bare file names, so the folder is put in front again when a file is opened.
    for (const QString& name : QDir(m_root + QStringLiteral("Preset")).entryList({QStringLiteral("*.xml")})) {
        QFile file(m_root + QStringLiteral("Preset/") + name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        const QString text = QString::fromUtf8(file.readAll());
        // The counter goes up once for each name found, whether or not the font is installed.
        for (auto match = fontName.globalMatch(text); match.hasNext(); ++named) {
            const QString face = match.next().captured(1);
            EXPECT_TRUE(fonts.FindFont(face, nullptr)) << name.toStdString() << ": " << face.toStdString();
        }
    }
    // Without this, a missing folder or a changed spelling of the font element would find no names
    // and the test would pass unchecked.
    EXPECT_GT(named, 0);
}

} // namespace
