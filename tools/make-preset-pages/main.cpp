// make-preset-pages DATA_FOLDER
// Writes the preset page of every white base of the demo catalogue: one
// page-data file per white base, at the path its datafile names below
// DATA_FOLDER/Data/root, exported from a new book of the first product whose
// pages use it. The pages are empty; a cover carries the template-fixed title
// text that books start with.
//
// The book lives in a throw-away per-user tree; the page-data export reads
// its settings through the page model's roles, which the stand-ins below
// answer (template editing on, so that the title text is written).

#include "project/CProject.h"
#include "project/TQVXBookSpecData.h"

#include "definitions/CQVXXmlBookIndex.h"
#include "definitions/TQVXBookSpecFiles.h"
#include "model/CPageWhiteBase.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXLayerManagerList.h"
#include "model/CQVX_LayerObject_Text.h"
#include "platform/TextMetrics.h"
#include "platform/UserRoot.h"

#include "support/FakeDefinitionServices.h"
#include "support/FakeFoundationServices.h"
#include "support/FakeModelServices.h"
#include "support/FakeProjectServices.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSet>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace {

struct SProduct {
    TQVXXMLValue bookType, size, page, finish;
    TQVXColorSpace colorSpace;
};

// Every product of the index, level by level in file order.
std::vector<SProduct> ListProducts(CQVXXmlBookIndex& index)
{
    std::vector<SProduct> products;
    for (const TQVXXMLValue& bookType : std::vector(index.GetBookTypes())) {
        if (!index.LoadSizes(bookType.value))
            continue;
        for (const TQVXXMLValue& size : std::vector(index.GetSizes())) {
            if (!index.LoadPages(bookType.value, size.value))
                continue;
            for (const TQVXXMLValue& page : std::vector(index.GetPages())) {
                if (!index.LoadFinishes(bookType.value, size.value, page.value))
                    continue;
                for (const TQVXXMLValue& finish : std::vector(index.GetFinishes())) {
                    if (!index.LoadColorSpaces(bookType.value, size.value, page.value, finish.value))
                        continue;
                    for (const TQVXColorSpace& colorSpace : std::vector(index.GetColorSpaces()))
                        products.push_back({bookType, size, page, finish, colorSpace});
                }
            }
        }
    }
    return products;
}

// The title of a new book: centred across the upper part of the front cover
// (the right half of the cover spread), fixed by the template, its text a
// reference to the definition texts so that it reads in the session's
// language.
void AddCoverTitle(CQVXLayerManager& state, const CPageWhiteBase& whiteBase)
{
    const double width = whiteBase.pageWidth;
    const double height = whiteBase.pageHeight;
    auto text = std::make_unique<CQVX_LayerObject_Text>();
    text->rect = CKD_RectW(width * 0.58, height * 0.14, width * 0.92, height * 0.26);
    text->text = QStringLiteral("#cover_text_title");
    text->fontSize = 36;
    text->alignment = 1; // centred
    SetFaceName(text->font, QStringLiteral("DejaVu Sans"));
    text->description = 1;
    state.AddObject(std::move(text));
}

int Fail(const char* what, const QString& detail)
{
    std::fprintf(stderr, "make-preset-pages: %s %s\n", what, qPrintable(detail));
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    if (arguments.size() != 1) {
        std::fprintf(stderr, "usage: make-preset-pages DATA_FOLDER\n");
        return 2;
    }
    const QString root = QDir(arguments.first()).absoluteFilePath(QStringLiteral("Data/root")) + u'/';

    QTemporaryDir userRoot;
    if (!userRoot.isValid())
        return Fail("cannot make a temporary folder", userRoot.errorString());
    qputenv(kUserRootVariable, userRoot.path().toLocal8Bit());

    CFakeFoundationServices messages;
    CFakeDefinitionServices definitions;
    CFakeModelServices model;
    CFakeProjectServices services;
    model.templateEditing = true;
    model.activeSaveStyle = 1;

    CQVXXmlBookIndex index;
    if (!index.Verify(root + QStringLiteral("bookindex.xml")) || index.Load(root + QStringLiteral("bookindex.xml")) != 0)
        return Fail("cannot read", root + QStringLiteral("bookindex.xml"));

    QSet<QString> written;
    for (const SProduct& product : ListProducts(index)) {
        if (!index.LoadSpecFiles(product.bookType.value, product.size.value, product.page.value, product.finish.value,
                                 product.colorSpace.value))
            return Fail("no files for", product.bookType.value);
        const TQVXBookSpecFiles files = index.GetSpecFiles();
        CProject book;
        if (!book.CreateProject(root, files.spec, files.orderForm, files.ui, files.xmlFormat, product.bookType,
                                product.size, product.page, product.finish, product.colorSpace))
            return Fail("cannot make a book:", book.lastErrorText);
        for (int page = 0; page < book.GetPageCount(); ++page) {
            const CPageWhiteBase* whiteBase = book.bookSpec.GetPageWhiteBase(page);
            if (!whiteBase || whiteBase->filePath.isEmpty() || written.contains(whiteBase->filePath))
                continue;
            const QString target = QDir::cleanPath(root + whiteBase->filePath);
            if (!target.startsWith(root))
                return Fail("preset outside the definition tree:", whiteBase->filePath);
            if (whiteBase->name == QLatin1String("cover")) {
                CQVXLayerManagerList* history = book.GetPageHistory(page);
                std::unique_ptr<CKD_LayerManager> copy = history->GetCurrent(false);
                auto* state = dynamic_cast<CQVXLayerManager*>(copy.get());
                if (!state)
                    return Fail("no page state for", whiteBase->filePath);
                AddCoverTitle(*state, *whiteBase);
                history->Push(*state);
            }
            int error = 0;
            if (book.SavePageDataFile(target, page, 1, &error) != 1)
                return Fail("cannot write", target + QStringLiteral(" (%1)").arg(error));
            written.insert(whiteBase->filePath);
            std::printf("%s\n", qPrintable(QDir(arguments.first()).relativeFilePath(target)));
        }
    }
    return written.isEmpty() ? Fail("no white base names a preset in", root) : 0;
}
