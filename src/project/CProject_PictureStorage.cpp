// The picture storage rule of the page writers: image-box pictures and page
// backgrounds.

#include "foundation/SaveStyle.h"
#include "project/PictureStorage.h"

#include "project/CProject.h"
#include "project/PageXmlFormat.h"

#include "foundation/AppFolders.h"
#include "foundation/Base64AndDigests.h"
#include "foundation/CBase64FileChunks.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVX_LayerObject_Box.h"
#include "shared/FileTree.h"
#include "shared/PathUtilities.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The isFile test is needed because exists is also true for a folder. The copy and embed helpers
// use this check to treat a missing picture as nothing to do instead of as an error.
bool IsExistingFile(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    return info.exists() && info.isFile();
}

// The page index is padded to three digits and the object index is not: page 2, object 5 gives
// Templ002_5.png.
QString TemplatePicturePath(int pageIndex, int objectIndex)
{
    const QString cache = GetAppFolderPath(APPFOLDER_CACHE);
    return QDir(cache).filePath(QStringLiteral("TemplateImage/")
                                + QString::asprintf("Templ%03d_%d.png", pageIndex, objectIndex));
}

// Rows of step 4: a reference to the page's organizer list.
bool StoreOrganizerReference(int saveStyle, const CQVX_LayerObject_Box& box, int position, int number,
                             const QString& extension, const QString& pictureFolder, const QString& stagingFolder,
                             const QString& pageLabel, SStoredPicture& out)
{
    out.formatType = QStringLiteral("organizer");
    out.value = QString::number(position);
    out.originalPath = box.originalPath;
    out.name = ExtractFileName(box.originalPath);
    const QString storedName = NumberedName(pageLabel, number, extension);
    const QString organizerName = NumberedName(pageLabel, position, extension);
    const QString marker = storedName + QLatin1Char('.') + organizerName + QStringLiteral(".link");
    if (saveStyle == QVXSAVESTYLE_COPIED)
        return CreateStagingMarker(stagingFolder + QLatin1Char('/') + pictureFolder + QStringLiteral("/Picture/")
                                   + marker);
    if (saveStyle == QVXSAVESTYLE_LINKED && IsInCacheFolder(box.path)) {
        out.originalPath = pictureFolder + QStringLiteral("/Picture/Organizer/") + organizerName;
        out.storedFile = out.originalPath;
        return CreateStagingMarker(stagingFolder + QStringLiteral("/Picture/") + marker);
    }
    return true;
}

// Rows of step 3 for modes 0 and 1.
bool StoreByStyle(int saveStyle, const CQVX_LayerObject_Box& box, const SPictureCounters& counters,
                  const QString& extension, const QString& pictureFolder, const QString& stagingFolder,
                  const QString& pageLabel, SStoredPicture& out)
{
    out.originalPath = box.originalPath;
    if (saveStyle == QVXSAVESTYLE_LINKED) {
        out.formatType = QStringLiteral("filepath");
        if (!IsInCacheFolder(box.path)) {
            out.name = ExtractFileName(box.path);
            out.value = box.illustration ? MakeDataRelativePath(box.originalPath) : box.originalPath;
            out.originalPath = out.value;
            return true;
        }
        out.name = NumberedName(pageLabel, counters.pictures, extension);
        out.value = pictureFolder + QStringLiteral("/Picture/") + out.name;
        out.originalPath = out.value;
        if (box.templateImage)
            return true;
        out.storedFile = out.value;
        return CopyIntoStaging(box.path, stagingFolder + QStringLiteral("/Picture/") + out.name);
    }
    if (saveStyle == QVXSAVESTYLE_COPIED) {
        out.formatType = QStringLiteral("filepath");
        const bool illustration = box.illustration != 0;
        out.name = NumberedName(pageLabel, illustration ? counters.illustrations : counters.pictures, extension);
        const QString folder = illustration ? QStringLiteral("/Illust/") : QStringLiteral("/Picture/");
        out.value = QLatin1Char('/') + pictureFolder + folder + out.name;
        if (box.templateImage)
            return true;
        return CopyIntoStaging(box.path, stagingFolder + out.value);
    }
    out.formatType = QStringLiteral("base64");
    out.name = NumberedName(pageLabel, counters.pictures, extension);
    out.embedded = true;
    return EmbedPictureFileParts(box.path, out) >= 0;
}

} // namespace

// Returns 1 when the pieces were made, 0 when there is no such file and -1 when encoding failed.
// The list is emptied in the last two cases, so a partial result never reaches the caller.
int EmbedPictureFile(const QString& path, QStringList& parts)
{
    parts.clear();
    if (!IsExistingFile(path))
        return 0;
    if (!EncodeFileToBase64Lines(path, parts, GetBase64PieceLength())) {
        parts.clear();
        return -1;
    }
    return 1;
}

// Uses the same result codes as EmbedPictureFile, but the pieces are reached through the shared
// chunk object and the string list stays empty. StoredPartCount hides the difference.
int EmbedPictureFileParts(const QString& path, SStoredPicture& out)
{
    out.parts.clear();
    out.fileParts.reset();
    if (!IsExistingFile(path))
        return 0;
    auto parts = std::make_shared<CBase64FileChunks>(path, GetBase64PieceLength());
    if (!parts->IsOpen())
        return -1;
    // The chunk object is handed over only once its file is open, so after a failure the picture
    // holds neither kind of parts.
    out.fileParts = std::move(parts);
    return 1;
}

int StoredPartCount(const SStoredPicture& picture)
{
    return picture.fileParts ? picture.fileParts->GetCount() : int(picture.parts.size());
}

// A missing source reports success and creates nothing, so a lost picture does not stop a save.
// False means that the folder could not be made or the copy failed.
bool CopyIntoStaging(const QString& source, const QString& target)
{
    if (!IsExistingFile(source))
        return true;
    if (!CreateFolderTree(GetFolderFromPath(target)))
        return false;
    return CopyFileReplacing(source, target);
}

bool CreateStagingMarker(const QString& path)
{
    if (!CreateFolderTree(GetFolderFromPath(path)))
        return false;
    QFile marker(path);
    // Opening with Truncate creates the file or empties an old one; nothing is written, as only
    // the name matters.
    if (!marker.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    marker.close();
    return true;
}

QString NumberedName(const QString& label, int number, const QString& extension)
{
    return QStringLiteral("%1-%2.%3").arg(label).arg(number).arg(extension);
}

bool StoreBoxPicture(const CProject& project, const CQVX_LayerObject_Box& box, int objectIndex, int mode,
                     const QString& pictureFolder, const QString& stagingFolder, const QString& pageLabel,
                     int pageIndex, SPictureCounters& counters, SStoredPicture& out)
{
    out = SStoredPicture();
    out.sourcePath = box.path;
    out.templateFlag = box.templateImage != 0;
    const int saveStyle = project.saveStyle;
    const bool countsAsIllustration = saveStyle == QVXSAVESTYLE_COPIED && box.illustration;
    if (countsAsIllustration)
        ++counters.illustrations;
    else
        ++counters.pictures;

    bool templatePicture = false;
    if (saveStyle == QVXSAVESTYLE_PAGE_TEMPLATE) {
        const bool unlocked = box.lockValue == 0 || (box.lockValue == 1 && project.templateLock == 1);
        // The working copy and the page copy keep the box's own picture:
        // template images exist only for pages of the book being exported.
        const bool exported = mode == PAGEXML_CONTAINER || mode == PAGEXML_PAGEDATA;
        if (exported && unlocked && !box.illustration && !box.description) {
            templatePicture = true;
            out.sourcePath = TemplatePicturePath(pageIndex, objectIndex);
        }
        out.templateFlag = true;
    }
    const QString& source = out.sourcePath;
    const QString extension = GetFileExtension(source);

    if (mode == PAGEXML_WORKCOPY || mode == PAGEXML_PAGECOPY) {
        out.value = source;
        out.originalPath = box.originalPath;
        return true;
    }

    int position = -1;
    if (mode == PAGEXML_CONTAINER && box.organizerImage)
        position = project.FindOrganizerEntry(box.originalPath, pageIndex);

    if (saveStyle == QVXSAVESTYLE_PAGE_TEMPLATE) {
        // A page template carries every picture itself.
        out.formatType = QStringLiteral("base64");
        out.originalPath = box.originalPath;
        out.name = templatePicture && IsExistingFile(source) ? ExtractFileName(source)
                                                                : ExtractFileName(box.originalPath);
        const int embedded = EmbedPictureFileParts(source, out);
        if (embedded < 0)
            return false;
        out.embedded = embedded > 0;
        return true;
    }

    bool stored = position > 0
                      ? StoreOrganizerReference(saveStyle, box, position, counters.pictures, extension, pictureFolder,
                                                stagingFolder, pageLabel, out)
                      : StoreByStyle(saveStyle, box, counters, extension, pictureFolder, stagingFolder, pageLabel,
                                     out);
    if (!stored)
        return false;

    if (out.templateFlag) {
        // Pictures that came with the page template always travel embedded
        // under their own count, which does not use up a picture number.
        out.name = QStringLiteral("Template%1-%2.%3").arg(pageLabel).arg(counters.templates).arg(extension);
        out.formatType = QStringLiteral("base64");
        out.originalPath = box.originalPath;
        out.value.clear();
        out.storedFile.clear();
        if (!out.embedded) {
            if (EmbedPictureFileParts(source, out) < 0)
                return false;
            out.embedded = true;
        }
        ++counters.templates;
        if (countsAsIllustration)
            --counters.illustrations;
        else
            --counters.pictures;
    }
    return true;
}

namespace {

// A page's file name comes from the book-spec file, which is outside
// input: only a name without separators may become part of a copy's path
// (the extension that follows it keeps "." and ".." from naming a folder).
bool IsPlainPageFileName(const QString& name)
{
    // Both kinds of slash are refused on every platform, as are control characters.
    for (QChar c : name) {
        if (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

} // namespace

bool StoreBoardPicture(const CProject& project, const CQVXLayerManager& page, int mode, int pageIndex,
                       const QString& pictureFolder, const QString& stagingFolder, SStoredPicture& out)
{
    out = SStoredPicture();
    const int saveStyle = project.saveStyle;
    const bool fromTemplate = page.board.fromTemplate != 0;
    const bool copyMode = mode == PAGEXML_WORKCOPY || mode == PAGEXML_PAGECOPY;
    const QString extension = GetFileExtension(page.board.path);
    out.originalPath = page.board.originalPath;

    // A board read from the book keeps the name the book gave it; a new one
    // is named after its page.
    const QString storedName = page.board.StoredName();
    const auto embed = [&]() {
        out.formatType = QStringLiteral("base64");
        out.name = !storedName.isEmpty() ? storedName
                                         : project.bookSpec.GetPageName(pageIndex) + QLatin1Char('.') + extension;
        out.embedded = true;
        return EmbedPictureFile(page.board.path, out.parts) >= 0;
    };

    if (saveStyle == QVXSAVESTYLE_LINKED) {
        if (fromTemplate)
            return embed();
        if (copyMode) {
            out.value = page.board.path;
            out.name = storedName;
            return true;
        }
        out.formatType = QStringLiteral("filepath");
        if (!IsInCacheFolder(page.board.path)) {
            out.name = ExtractFileName(page.board.path);
            out.value = MakeDataRelativePath(page.board.path);
            out.originalPath = MakeDataRelativePath(page.board.originalPath);
            return true;
        }
        if (!IsPlainPageFileName(project.bookSpec.GetIoFileName(pageIndex)))
            return false;
        out.name = project.bookSpec.GetIoFileName(pageIndex) + QLatin1Char('.') + extension;
        out.value = pictureFolder + QStringLiteral("/Board/") + out.name;
        return CopyIntoStaging(page.board.path, stagingFolder + QStringLiteral("/Board/") + out.name);
    }
    if (fromTemplate)
        return embed();
    if (copyMode) {
        out.value = page.board.path;
        out.name = storedName;
        return true;
    }
    if (saveStyle == QVXSAVESTYLE_COPIED) {
        out.formatType = QStringLiteral("filepath");
        if (!IsPlainPageFileName(project.bookSpec.GetIoFileName(pageIndex)))
            return false;
        out.name = project.bookSpec.GetIoFileName(pageIndex) + QLatin1Char('.') + extension;
        out.value = QLatin1Char('/') + pictureFolder + QStringLiteral("/BackGround/") + out.name;
        return CopyIntoStaging(page.board.path, stagingFolder + out.value);
    }
    return embed();
}
