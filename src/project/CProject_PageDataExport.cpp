// The export of one page (or page template) as a page-data file: header,
// thumbnail, template fields and the page XML with its pictures.
//
// The file is written once, into a new hidden file beside the target that
// replaces it whole at the end: a failed export leaves the old file as it
// was. What the writers make besides (the thumbnail and the pictures they
// copy) is staged in a folder of its own inside the cache folder, so that a
// target named like one of the cache's own folders never reaches them; the
// folder goes when the export ends.

#include "foundation/SaveStyle.h"
#include "project/CProject.h"
#include "project/FileReplacementBody.h"
#include "project/PageXmlFormat.h"

#include "definitions/XmlChecksum.h"
#include "foundation/AppFolders.h"
#include "foundation/Base64AndDigests.h"
#include "foundation/FileKinds.h"
#include "foundation/FolderOperations.h"
#include "foundation/ExifSaving.h"
#include "foundation/StringFunctions.h"
#include "model/CPageWhiteBase.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXLayerManagerList.h"
#include "model/CQVXThumbPictInfo.h"
#include "model/IModelSettings.h"
#include "pagedata/PageDataHeader.h"
#include "platform/FileReplacing.h"
#include "platform/Geometry.h"
#include "shared/CKD_DibBuffer.h"
#include "shared/GeometryUtils.h"
#include "shared/NumericUtils.h"
#include "shared/PathUtilities.h"
#include "shared/Sha256Context.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <cerrno>
#include <mutex>
#include <utility>
#include <vector>

namespace {

constexpr qint64 kBlockSize = 65535;
constexpr int kTemplateThumbnailSize = 960;

// Copies the rest of `source` to `target` in blocks; false when a write
// fails or the source cannot be read.
bool AppendDevice(QIODevice& source, CFileReplacement& target)
{
    for (;;) {
        const QByteArray block = source.read(kBlockSize);
        if (block.isEmpty())
            return source.atEnd();
        if (!target.Write(block.constData(), block.size()))
            return false;
    }
}

// The SHA-256 of the file in lower-case hexadecimal; false when it cannot be read.
bool FileDigest(QFile& file, QByteArray* digest)
{
    Sha256Context context;
    for (;;) {
        const QByteArray block = file.read(kBlockSize);
        if (block.isEmpty())
            break;
        context.Update(block.constData(), int(block.size()));
    }
    if (!file.atEnd())
        return false;
    *digest = Sha256FinalHex(context).toLatin1();
    return true;
}

bool SaveImageAsJpeg(const QString& path, const BITMAPINFOHEADER* header, const void* bits)
{
    QFile::remove(path);
    return SaveImageWithExif(path, header, bits, 0, QString()) && QFileInfo(path).isFile();
}

// A page-data file of style 2 whose header checks out: its picture folder is
// the export's own.
bool IsPageDataFileOfStyle2(const QString& path)
{
    QFile file(path);
    TPageDataHeader header;
    return file.open(QIODevice::ReadOnly) && ReadPageDataHeader(file, &header) && header.checksumMatches
           && header.formatVersion < kPageDataFirstUnknownVersion && header.saveStyle == QVXSAVESTYLE_COPIED;
}

int ErrorFromSystem(int code)
{
    return code == ENOSPC || code == EFBIG || code == EDQUOT ? int(FILEERROR_DISK_FULL) : code;
}

// The body lines of the page XML, each written to the body and fed to the
// checksum; the first failure sticks.
class CPageDataBody {
public:
    CPageDataBody(QIODevice& file, Sha256Context& context) : m_file(file), m_context(context) {}
    bool Write(const QString& text)
    {
        if (m_error != FILEERROR_NONE)
            return false;
        const QByteArray bytes = text.toUtf8();
        if (!WriteFileData(&m_file, bytes.constData(), bytes.size(), &m_error))
            return false;
        m_context.Update(bytes.constData(), int(bytes.size()));
        return true;
    }
    void Fail(int error = FILEERROR_GENERIC)
    {
        if (m_error == FILEERROR_NONE)
            m_error = error;
    }
    bool Ok() const { return m_error == FILEERROR_NONE; }
    int Error() const { return m_error; }

private:
    QIODevice& m_file;
    Sha256Context& m_context;
    int m_error = FILEERROR_NONE;
};

} // namespace

int CProject::SavePageDataFile(const QString& path, int page, int style, int* errorCode)
{
    int ignored = 0;
    int& error = errorCode ? *errorCode : ignored;
    CQVXLayerManagerList* history = GetPageHistory(page);
    if (path.isEmpty() || !history)
        return 0;
    if (style != QVXSAVESTYLE_LINKED && !FindMissingImageOnPage(page).isEmpty())
        return 0;

    const QString title = GetFileTitleFromPath(path);
    const QString targetFolder = GetFolderFromPath(path);
    const QString cacheFolder = GetAppFolderPath(APPFOLDER_CACHE);
    if (title.isEmpty() || cacheFolder.isEmpty() || !CreateFolderTree(targetFolder) || !CreateFolderTree(cacheFolder))
        return 0;
    QTemporaryDir work(cacheFolder + QStringLiteral("/PageDataExport-XXXXXX"));
    if (!work.isValid())
        return 0;
    const QString workFolder = work.path();
    // The file that replaces the target; a failure reports the system's code.
    CFileReplacement temporary(path);
    const auto writeFailed = [&temporary, &error] {
        error = ErrorFromSystem(temporary.FailureCode() != 0 ? temporary.FailureCode() : EIO);
        return 0;
    };
    if (!temporary.IsOpen())
        return writeFailed();

    const QString targetPictureFolder = targetFolder + u'/' + title;
    const QString stagingPictureFolder = workFolder + u'/' + title;
    const bool linked = style == QVXSAVESTYLE_LINKED;
    const QString pictureFolder = linked ? targetPictureFolder : title;
    const QString stagingFolder = linked ? stagingPictureFolder : workFolder;

    // The writers read the save style; every exit puts the project's back,
    // and the materials lose the template mark a template export gives them.
    const int savedStyle = saveStyle;
    saveStyle = style;
    std::vector<std::pair<CQVXDecoration*, int>> markedMaterials;
    const auto restore = qScopeGuard([&] {
        saveStyle = savedStyle;
        std::lock_guard lock(MaterialMutex());
        for (const auto& [material, flag] : markedMaterials)
            material->templateFlag = flag;
    });

    std::unique_ptr<CKD_LayerManager> copyHolder = history->GetCurrent(false);
    auto* copy = dynamic_cast<CQVXLayerManager*>(copyHolder.get());
    if (!copy)
        return 0;

    // The thumbnail source: a file of its own, read only.
    QString thumbnailSource;
    const QString thumbnailFile = workFolder + QStringLiteral("/Thumbnail.tmp");
    if (style == QVXSAVESTYLE_PAGE_TEMPLATE) {
        std::unique_ptr<CKD_LayerManager> drawnHolder = history->GetCurrent(true);
        auto* drawn = dynamic_cast<CQVXLayerManager*>(drawnHolder.get());
        if (!drawn || !drawn->GetPageSpec())
            return 0;
        const RECT bound{0, 0, kTemplateThumbnailSize, kTemplateThumbnailSize};
        const RECT book{0, 0, RoundToInt(bookSpec.largestPageWidth), RoundToInt(bookSpec.largestPageHeight)};
        const RECT own{0, 0, RoundToInt(drawn->GetPageSpec()->pageWidth), RoundToInt(drawn->GetPageSpec()->pageHeight)};
        RECT frame{};
        RECT fitted{};
        FitRectKeepingAspect(&frame, &bound, &book, nullptr);
        FitRectKeepingAspect(&fitted, &frame, &own, nullptr);
        const int width = std::max(1, RectWidth(fitted));
        const int height = std::max(1, RectHeight(fitted));
        QImage image(width, height, QImage::Format_ARGB32);
        if (image.isNull() || drawn->GetPageWidth() <= 0)
            return 0;
        image.fill(Qt::white);
        const double savedZoom = drawn->GetZoom();
        drawn->SetZoom(width / drawn->GetPageWidth());
        bool written = false;
        {
            QImage scratch(width, height, QImage::Format_ARGB32);
            scratch.fill(Qt::white);
            QPainter painter(&scratch);
            written = drawn->WriteTemplateImages(page, painter);
        }
        if (written) {
            QPainter painter(&image);
            drawn->DrawPage(painter, CKD_PointW(0, 0), CKD_RectW(), QVXPAGEDRAW_PAGE);
        }
        drawn->SetZoom(savedZoom);
        if (!written)
            return 0;
        BITMAPINFOHEADER header;
        InitDibHeader(&header, width, -height, 32, DWORD(width) * DWORD(height) * 4);
        if (!SaveImageAsJpeg(thumbnailFile, &header, image.constBits()))
            return 0;
        thumbnailSource = thumbnailFile;
        copy->board.fromTemplate = 1;
        std::lock_guard lock(MaterialMutex());
        for (auto* list : {&sloppyBorders, &masks}) {
            for (auto& material : *list) {
                if (material) {
                    markedMaterials.emplace_back(material.get(), material->templateFlag);
                    material->templateFlag = 1;
                }
            }
        }
    } else {
        WaitForPagePictures(page);
        std::lock_guard lock(PagePictureMutex());
        const CQVXThumbPictInfo* picture =
            page < int(pagePictures.size()) ? pagePictures[size_t(page)].get() : nullptr;
        if (picture && !picture->compressed.isEmpty()) {
            // The bytes the book carries or the picture kept as its JPEG,
            // which the thumbnail file beside them may no longer hold.
            QFile file(thumbnailFile);
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
                || file.write(picture->compressed) != picture->compressed.size() || !file.flush())
                return 0;
            thumbnailSource = thumbnailFile;
        } else if (picture && picture->rendered == 0 && !picture->path.isEmpty() && QFileInfo(picture->path).isFile()) {
            thumbnailSource = picture->path;
        } else if (picture && picture->picture && picture->picture->bits) {
            if (!SaveImageAsJpeg(thumbnailFile, &picture->picture->header->bmi, picture->picture->bits.get()))
                return 0;
            thumbnailSource = thumbnailFile;
        }
    }

    // Header and thumbnail.
    QFile thumbnail(thumbnailSource);
    quint64 thumbnailLength = 0;
    QByteArray thumbnailDigest = GetSha256Hex(QString()).toLatin1();
    if (!thumbnailSource.isEmpty()) {
        // A source that is there but cannot be read fails the export.
        if (!thumbnail.open(QIODevice::ReadOnly) || !FileDigest(thumbnail, &thumbnailDigest) || !thumbnail.seek(0))
            return 0;
        thumbnailLength = quint64(thumbnail.size());
    }
    const QByteArray header = BuildPageDataHeader(style, thumbnailLength, thumbnailDigest);
    if (!temporary.Write(header.constData(), header.size()))
        return writeFailed();
    if (thumbnail.isOpen() && !AppendDevice(thumbnail, temporary))
        return temporary.Failed() ? writeFailed() : 0;
    thumbnail.close();

    if (style == QVXSAVESTYLE_PAGE_TEMPLATE) {
        TPageTemplateFields fields;
        fields.bookType = bookType.value;
        fields.size = size.value;
        fields.page = pageCount.value;
        fields.finish = finish.value;
        fields.colorSpace = colorSpace.value;
        const CPageWhiteBase* whiteBase = bookSpec.GetPageWhiteBase(page);
        fields.whiteBaseName = whiteBase ? whiteBase->name : QString();
        const QByteArray bytes = BuildPageTemplateFields(fields);
        if (!temporary.Write(bytes.constData(), bytes.size()))
            return writeFailed();
    }

    // The page XML behind a head of fixed length, which carries the body's
    // checksum once it is written.
    const qint64 headOffset = temporary.Size();
    const QByteArray placeholder =
        (PageXmlDeclarationLine() + PageXmlRootLine(QString::fromLatin1(kChecksumMarker))).toUtf8();
    if (!temporary.Write(placeholder.constData(), placeholder.size()))
        return writeFailed();
    CFileReplacementBody body(temporary);
    Sha256Context context;
    BeginPageXmlChecksum(context);
    CPageDataBody lines(body, context);
    const int options = ModelRoles().GetSettings().IsTemplateEditing() ? 0 : PAGEXML_SKIP_DESCRIPTIONS;
    lines.Write(QStringLiteral("  ") + FormatBookElement());
    lines.Write(QStringLiteral("    ")
                + FormatPageElement(*this, history, page, PAGEXML_PAGEDATA, GetFileTitleFromPath(projectFilePath)));
    const QString whiteBaseContent = FormatWhiteBaseContent(*copy, PAGEXML_PAGEDATA, page, pictureFolder, stagingFolder);
    if (whiteBaseContent.isEmpty())
        lines.Fail();
    lines.Write(QStringLiteral("      <whitebase>\n") + whiteBaseContent + QStringLiteral("      </whitebase>\n"));
    lines.Write(QStringLiteral("      <object-set>\n"));
    if (lines.Ok()
        && !WriteObjectElements(context, body, *copy, PAGEXML_PAGEDATA, pictureFolder, stagingFolder,
                                bookSpec.GetPageLabel(page), page, options))
        lines.Fail();
    lines.Write(QStringLiteral("      </object-set>\n"));
    lines.Write(QStringLiteral("      <guideline-set>\n") + FormatGuideLines(page, PAGEXML_PAGEDATA)
                + QStringLiteral("      </guideline-set>\n"));
    lines.Write(QStringLiteral("      <group-set>\n") + FormatGroupElements(*copy, PAGEXML_PAGEDATA, options)
                + QStringLiteral("      </group-set>\n"));
    lines.Write(QStringLiteral("    </page>\n"));
    QString borders;
    QString masksText;
    const QString materialFolder = linked ? targetPictureFolder : QString();
    if (lines.Ok()
        && (!FormatPageSloppyBorders(workFolder, materialFolder, *copy, title, borders)
            || !FormatPageMasks(workFolder, materialFolder, *copy, title, masksText)))
        lines.Fail();
    lines.Write(QStringLiteral("    <sloppy-border-set>\n") + borders + QStringLiteral("    </sloppy-border-set>\n"));
    lines.Write(QStringLiteral("    <mask-set>\n") + masksText + QStringLiteral("    </mask-set>\n"));
    lines.Write(QStringLiteral("  </book>\n"));
    lines.Write(QStringLiteral("</QuentarisZuzav>\n"));
    if (!body.Flush() || temporary.Failed())
        return writeFailed();
    if (!lines.Ok()) {
        error = lines.Error();
        return 0;
    }
    const QByteArray head = (PageXmlDeclarationLine() + PageXmlRootLine(Sha256FinalHex(context))).toUtf8();
    if (head.size() != placeholder.size() || !temporary.WriteAt(headOffset, head))
        return writeFailed();
    copyHolder.reset();

    // The target, replaced whole; the picture folder of the file it replaces
    // goes only when that file was a style-2 page-data file, whose folder it was.
    const bool ownPictureFolder = style == QVXSAVESTYLE_COPIED && IsPageDataFileOfStyle2(path);
    if (!temporary.Commit())
        return writeFailed();
    if (ownPictureFolder && QFileInfo(targetPictureFolder).isDir())
        DeleteFolderRecursive(targetPictureFolder);
    if ((style == QVXSAVESTYLE_COPIED || linked) && QFileInfo(stagingPictureFolder).isDir()) {
        if (!CreateFolderTree(targetPictureFolder) || !CopyFolderRecursive(stagingPictureFolder, targetPictureFolder)) {
            error = FILEERROR_GENERIC;
            return 0;
        }
    }
    return 1;
}
