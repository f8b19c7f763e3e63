// The working copy: the book's identity, one file per page and the two
// material sets in the cache folder's page-data folder, so that an unsaved
// book can be rebuilt after the program stopped without a clean exit; and the
// page document the page copy writes.
//
// Every file is built whole in memory and handed to the working copy's
// writer (CWorkCopyWriter.h), which renames it over the old one on its own
// thread: a failed write costs nothing, a restore never meets a half-written
// page, and the window thread never waits for the disk.

#include "project/CProject.h"
#include "project/PageXmlFormat.h"

#include "foundation/AppFolders.h"
#include "foundation/Base64AndDigests.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXLayerManagerList.h"
#include "platform/CWorkCopyWriter.h"
#include "shared/Sha256Context.h"

#include <QBuffer>
#include <QDir>
#include <QFile>

namespace {

QString WorkCopyFolder()
{
    const QString folder = GetAppFolderPath(APPFOLDER_PAGEDATA);
    QDir().mkpath(folder);
    return folder;
}

QString PageFilePath(const QString& folder, int page)
{
    // Three digits is a minimum width: page 7 gives 007.tmp and page 1234 gives 1234.tmp.
    return folder + QStringLiteral("/%1.tmp").arg(page, 3, 10, QLatin1Char('0'));
}

// A page written while no window shows it needs its pictures no longer.
void ReleasePagePictures(CProject& project, int page)
{
    if (CQVXLayerManagerList* history = project.GetPageHistory(page))
        history->RemoveAllPictures();
}

// The body of one document: each piece goes to the buffer and the checksum.
class CDocumentBody {
public:
    explicit CDocumentBody(bool bookData) : m_bookData(bookData)
    {
        m_buffer.open(QIODevice::WriteOnly);
        // The checksum has to be started for the right kind of document before the first piece is
        // written.
        BeginPageXmlChecksum(m_context, bookData);
    }
    bool Write(const QString& text)
    {
        // A failure sticks and later writes do nothing, so callers can issue a run of writes and
        // ask Ok once at the end.
        if (!m_ok)
            return false;
        m_ok = WritePageXmlText(m_buffer, m_context, text);
        return m_ok;
    }
    QBuffer& Device() { return m_buffer; }
    Sha256Context& Context() { return m_context; }
    bool Fail() { return m_ok = false; }
    bool Ok() const { return m_ok; }
    // The root line stands before the body but carries the digest of it, so it can be made only
    // after the last write. Call this once, at the end, because it closes the checksum.
    QByteArray Finish()
    {
        const QString digits = Sha256FinalHex(m_context);
        const QString root = m_bookData ? BookDataRootLine(digits) : PageXmlRootLine(digits);
        return (PageXmlDeclarationLine() + root).toUtf8() + m_buffer.data();
    }

private:
    QBuffer m_buffer;
    Sha256Context m_context;
    bool m_bookData;
    bool m_ok = true;
};

} // namespace

// The output is assigned only on success. A page without history or without any state counts as a
// failure.
bool CProject::BuildPageDocument(int page, int mode, QByteArray& out)
{
    CQVXLayerManagerList* history = GetPageHistory(page);
    if (!history || history->GetStateCount() == 0)
        return false;
    std::unique_ptr<CKD_LayerManager> copy = history->GetCurrent(false);
    // The state points into the copy held by the pointer above, which therefore has to live until
    // the document is finished.
    auto* state = dynamic_cast<CQVXLayerManager*>(copy.get());
    if (!state)
        return false;
    const int options = mode == PAGEXML_PAGECOPY ? PAGEXML_SKIP_DESCRIPTIONS : 0;
    CDocumentBody body(false);
    body.Write(QStringLiteral("  ") + FormatPageElement(*this, history, page, mode, QString()));
    // The folders are empty because the working copy and the page copy do not stage files;
    // StoreBoardPicture returns before using them.
    body.Write(QStringLiteral("    <whitebase>\n") + FormatWhiteBaseContent(*state, mode, page, QString(), QString())
               + QStringLiteral("    </whitebase>\n"));
    body.Write(QStringLiteral("    <object-set>\n"));
    // The object writer gets the buffer and the checksum directly and so bypasses the sticky flag;
    // its result has to be carried over by hand with Fail.
    if (body.Ok()
        && !WriteObjectElements(body.Context(), body.Device(), *state, mode, QString(), QString(),
                                bookSpec.GetPageLabel(page), -1, options))
        body.Fail();
    // The object writer closes the body when it fails.
    if (body.Ok() && !body.Device().isOpen())
        body.Fail();
    body.Write(QStringLiteral("    </object-set>\n"));
    body.Write(QStringLiteral("    <guideline-set>\n") + FormatGuideLines(page, mode)
               + QStringLiteral("    </guideline-set>\n"));
    // Groups are written as a set of their own only in the page copy.
    if (mode == PAGEXML_PAGECOPY)
        body.Write(QStringLiteral("    <group-set>\n") + FormatGroupElements(*state, mode, options)
                   + QStringLiteral("    </group-set>\n"));
    body.Write(QStringLiteral("  </page>\n"));
    body.Write(QStringLiteral("</QuentarisZuzav>\n"));
    if (!body.Ok())
        return false;
    out = body.Finish();
    return true;
}

namespace {

// Every page's "%03d.tmp" (the page history's pictures let go) and the
// material sets, added to `files`; false when one of them was not built.
bool AddPagesAndMaterials(CProject& book, const QString& folder, std::vector<SReplacedFile>& files)
{
    bool ok = true;
    const int count = book.bookSpec.GetPageCount();
    for (int i = 0; i < count; ++i) {
        QByteArray document;
        if (book.BuildPageDocument(i, PAGEXML_WORKCOPY, document))
            files.push_back({PageFilePath(folder, i), std::move(document)});
        else
            ok = false;
        ReleasePagePictures(book, i);
    }
    const QString borders = book.BuildSloppyBorderSetXml(PAGEXML_WORKCOPY, QString(), QString());
    const QString maskSet =
        borders.isEmpty() ? QString() : book.BuildMaskSetXml(PAGEXML_WORKCOPY, QString(), QString());
    if (!borders.isEmpty())
        files.push_back({folder + QStringLiteral("/Slopy.tmp"), borders.toUtf8()});
    if (!maskSet.isEmpty())
        files.push_back({folder + QStringLiteral("/Mask.tmp"), maskSet.toUtf8()});
    return !borders.isEmpty() && !maskSet.isEmpty() && ok;
}

} // namespace

BOOL CProject::SaveWorkCopy()
{
    // One replacement of all the files, its flushes gathered: a book of a
    // hundred pages would otherwise wait for two hundred flushes.
    const QString folder = WorkCopyFolder();
    std::vector<SReplacedFile> files;
    bool ok = true;
    CDocumentBody book(true);
    book.Write(QStringLiteral("  ") + FormatBookElement());
    book.Write(QStringLiteral("  </book>\n"));
    book.Write(QStringLiteral("</book-data>\n"));
    if (book.Ok())
        files.push_back({folder + QStringLiteral("/Project.tmp"), book.Finish()});
    else
        ok = false;
    ok = AddPagesAndMaterials(*this, folder, files) && ok;
    ok = WorkCopyWriter().Write(std::move(files)) && ok;
    return ok ? 1 : 0;
}

BOOL CProject::SavePagesWorkCopy()
{
    const QString folder = WorkCopyFolder();
    std::vector<SReplacedFile> files;
    bool ok = AddPagesAndMaterials(*this, folder, files);
    ok = WorkCopyWriter().Write(std::move(files)) && ok;
    return ok ? 1 : 0;
}

BOOL CProject::SaveBookDataWorkCopy()
{
    const QString folder = WorkCopyFolder();
    CDocumentBody body(true);
    body.Write(QStringLiteral("  ") + FormatBookElement());
    body.Write(QStringLiteral("  </book>\n"));
    body.Write(QStringLiteral("</book-data>\n"));
    if (!body.Ok())
        return 0;
    return WorkCopyWriter().Write({{folder + QStringLiteral("/Project.tmp"), body.Finish()}}) ? 1 : 0;
}

BOOL CProject::SavePageWorkCopy(int page)
{
    const QString folder = WorkCopyFolder();
    QByteArray document;
    const bool built = BuildPageDocument(page, PAGEXML_WORKCOPY, document);
    ReleasePagePictures(*this, page);
    if (!built)
        return 0;
    return WorkCopyWriter().Write({{PageFilePath(folder, page), std::move(document)}}) ? 1 : 0;
}

BOOL CProject::StorePageWorkCopy(int page)
{
    const QString folder = WorkCopyFolder();
    QByteArray document;
    if (!BuildPageDocument(page, PAGEXML_WORKCOPY, document))
        return 0;
    std::vector<SReplacedFile> files{{PageFilePath(folder, page), std::move(document)}};
    const QString borders = BuildSloppyBorderSetXml(PAGEXML_WORKCOPY, QString(), QString());
    const QString maskSet = BuildMaskSetXml(PAGEXML_WORKCOPY, QString(), QString());
    if (!borders.isEmpty())
        files.push_back({folder + QStringLiteral("/Slopy.tmp"), borders.toUtf8()});
    if (!maskSet.isEmpty())
        files.push_back({folder + QStringLiteral("/Mask.tmp"), maskSet.toUtf8()});
    const bool handed = WorkCopyWriter().Write(std::move(files));
    return handed && !borders.isEmpty() && !maskSet.isEmpty() ? 1 : 0;
}

BOOL CProject::SaveMaterialsWorkCopy()
{
    // The writer leaves a set alone whose file already holds its bytes: the
    // pages of a book read in one by one hand both sets over for every page.
    const QString folder = WorkCopyFolder();
    const QString borders = BuildSloppyBorderSetXml(PAGEXML_WORKCOPY, QString(), QString());
    if (borders.isEmpty())
        return 0;
    const QString maskSet = BuildMaskSetXml(PAGEXML_WORKCOPY, QString(), QString());
    std::vector<SReplacedFile> files{{folder + QStringLiteral("/Slopy.tmp"), borders.toUtf8()}};
    if (!maskSet.isEmpty())
        files.push_back({folder + QStringLiteral("/Mask.tmp"), maskSet.toUtf8()});
    const bool handed = WorkCopyWriter().Write(std::move(files));
    return handed && !maskSet.isEmpty() ? 1 : 0;
}
