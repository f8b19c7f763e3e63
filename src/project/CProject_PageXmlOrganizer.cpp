// The organizer pictures of a page in the page XML, the lookup the image
// boxes' organizer references use, and the organizer-thumbnail set.

#include "foundation/SaveStyle.h"
#include "project/CProject.h"
#include "project/PageXmlFormat.h"
#include "project/PictureStorage.h"

#include "definitions/XmlChecksum.h"
#include "foundation/AppFolders.h"
#include "foundation/Base64AndDigests.h"
#include "foundation/CQVXOrgThumbnailData.h"
#include "foundation/XmlText.h"
#include "shared/CKD_ThumbnailDataManager.h"
#include "shared/PathUtilities.h"

#include <QFileInfo>

namespace {

// An organizer entry: the photo the user placed, its copy (may be empty) and
// the rotation the user gave it.
struct SOrganizerEntry {
    QString originalPath;
    QString picturePath;
    double rotation = 0.0;
};

// The base item supplies only the path. The working copy and rotation come from the photo type
// when the cast succeeds; otherwise they stay empty and 0.0, and the writers below fall back to
// the original path.
SOrganizerEntry ReadEntry(const CKD_ThumbnailData& item)
{
    SOrganizerEntry entry;
    entry.originalPath = item.m_path;
    if (const auto* photo = dynamic_cast<const CQVXOrgThumbnailData*>(&item)) {
        entry.picturePath = photo->m_workingCopy;
        entry.rotation = photo->m_rotation;
    }
    return entry;
}

} // namespace

// Returns the position counted from 1, or -1 when there is no match, so StoreBoxPicture can test
// for a result above 0. The comparison is exact, and the first of several equal paths wins.
int CProject::FindOrganizerEntry(const QString& path, int pageIndex) const
{
    // The negative test must come before the cast to size_t, which would turn -1 into a huge
    // index. A page may also have a null list, which counts as having no entries.
    if (path.isEmpty() || pageIndex < 0 || size_t(pageIndex) >= pageOrganizerLists.size()
        || !pageOrganizerLists[size_t(pageIndex)])
        return -1;
    const CKD_ThumbnailDataManager& list = *pageOrganizerLists[size_t(pageIndex)];
    for (int i = 0; i < list.GetCount(); ++i) {
        const CKD_ThumbnailData* item = list.GetAt(i);
        if (item && item->m_path == path)
            return i + 1;
    }
    return -1;
}

bool CProject::WriteOrganizerEntries(Sha256Context& context, QIODevice& body, const QString& pictureFolder,
                                     const QString& stagingFolder, const QString& pageLabel, int pageIndex)
{
    if (saveStyle == QVXSAVESTYLE_PAGE_TEMPLATE || pageIndex < 0 || size_t(pageIndex) >= pageOrganizerLists.size()
        || !pageOrganizerLists[size_t(pageIndex)])
        return true;
    const CKD_ThumbnailDataManager& list = *pageOrganizerLists[size_t(pageIndex)];
    int position = 0;
    for (int i = 0; i < list.GetCount(); ++i) {
        const CKD_ThumbnailData* item = list.GetAt(i);
        if (!item)
            continue;
        ++position;
        const SOrganizerEntry entry = ReadEntry(*item);
        QString formatType = QStringLiteral("filepath");
        QString originalPath = entry.originalPath;
        QStringList parts;
        if (saveStyle == QVXSAVESTYLE_LINKED) {
            if (IsInCacheFolder(entry.picturePath)) {
                const QString name = NumberedName(pageLabel, position, GetFileExtension(entry.picturePath));
                originalPath = pictureFolder + QStringLiteral("/Picture/Organizer/") + name;
                if (!CopyIntoStaging(entry.picturePath, stagingFolder + QStringLiteral("/Picture/Organizer/") + name))
                    return false;
            }
            parts.append(originalPath);
        } else if (saveStyle == QVXSAVESTYLE_COPIED) {
            const QString name = NumberedName(pageLabel, position, GetFileExtension(entry.originalPath));
            const QString part = QLatin1Char('/') + pictureFolder + QStringLiteral("/Picture/Organizer/") + name;
            const QString source = entry.picturePath.isEmpty() ? entry.originalPath : entry.picturePath;
            if (!CopyIntoStaging(source, stagingFolder + part))
                return false;
            parts.append(part);
        } else {
            formatType = QStringLiteral("base64");
            const QString source = QFileInfo::exists(entry.picturePath) ? entry.picturePath : entry.originalPath;
            if (EmbedPictureFile(source, parts) < 0)
                return false;
        }
        const int index = FindOrganizerEntry(entry.originalPath, pageIndex);
        const QString start = QStringLiteral("  <organizer index=\"") + QString::number(index)
                              + QStringLiteral("\" original-path=\"") + XmlPath(originalPath)
                              + QStringLiteral("\" format-type=\"") + formatType + QStringLiteral("\" rotate=\"")
                              + QString::number(int(entry.rotation)) + QStringLiteral("\" split-count=\"")
                              + QString::number(parts.size()) + QStringLiteral("\">");
        if (!WritePageXmlText(body, context, start))
            return false;
        for (int p = 0; p < parts.size(); ++p) {
            const QString number = QString::number(p + 1);
            const QString text = formatType == QLatin1String("base64") ? parts[p] : EscapeXmlText(parts[p]);
            if (!WritePageXmlText(body, context, QStringLiteral("          <value_") + number + QLatin1Char('>'))
                || !WritePageXmlText(body, context, text)
                || !WritePageXmlText(body, context, QStringLiteral("</value_") + number + QStringLiteral(">\n")))
                return false;
        }
        if (!WritePageXmlText(body, context, QStringLiteral("  </organizer>\n")))
            return false;
    }
    return true;
}

QString CProject::BuildOrganizerThumbnailSetXml(int style) const
{
    QString text = PageXmlDeclarationLine()
                   + QStringLiteral("<organizer-thumbnail-set checksum=\"")
                   + QString::fromLatin1(kChecksumMarker) + QStringLiteral("\">\n");
    if (style != QVXSAVESTYLE_PAGE_TEMPLATE && organizerThumbnails) {
        for (int i = 0; i < organizerThumbnails->GetCount(); ++i) {
            const CKD_ThumbnailData* item = organizerThumbnails->GetAt(i);
            if (!item || item->m_path.isEmpty() || !QFileInfo::exists(item->m_path))
                continue;
            const SOrganizerEntry entry = ReadEntry(*item);
            text += QStringLiteral("  <organizer-thumbnail>\n");
            text += QStringLiteral("    <data name=\"") + XmlPath(entry.originalPath)
                    + QString::asprintf("\" rotate=\"%.1f\"/>\n", entry.rotation);
            text += QStringLiteral("  </organizer-thumbnail>\n");
        }
    }
    text += QStringLiteral("</organizer-thumbnail-set>\n");
    return StampMaterialSetChecksum(text);
}
