/*
 * Collects the ids and versions of the definition files, and hands out the reduced base picture of
 * sloppy borders from a cache of one entry. A border request first settles on a file and its
 * reduced size, then compares both with the cached entry under the lock, and loads only on a
 * mismatch.
 */
#include "app/CQVXApplicationServices.h"

#include "definitions/DefinitionFileUtilities.h"
#include "foundation/AppFolders.h"
#include "foundation/FolderOperations.h"
#include "foundation/ImageFileChecks.h"
#include "foundation/StringFunctions.h"
#include "platform/PaintModes.h"
#include "shared/CKD_DibBuffer.h"
#include "shared/DibOperations.h"
#include "shared/ImageFileLoad.h"
#include "shared/PathUtilities.h"

#include <QFileInfo>

void CQVXApplicationServices::LoadDefinitionFileVersions()
{
    LoadDefinitionFileVersions(GetAppFolderPath(APPFOLDER_DATA_ROOT));
}

void CQVXApplicationServices::LoadDefinitionFileVersions(const QString& folder)
{
    QStringList files;
    FindFilesContaining(folder, files, QStringLiteral("xml"));
    for (const QString& file : files) {
        STXMLUpdate record;
        QString version;
        if (ReadXmlFileIdAndVersion(file, &record.id, &version)) {
            std::vector<UINT> numbers;
            SplitVersionNumbers(version, numbers);
            // A version text is split into its numbers, which are copied into the element type of
            // the record.
            record.version.assign(numbers.begin(), numbers.end());
        } else {
            // A failed read may have left something in the id; the empty id marks the record as
            // unreadable, and it is still added.
            record.id.clear();
        }
        m_versions.push_back(std::move(record));
    }
}

std::shared_ptr<CKD_DibBuffer> CQVXApplicationServices::GetBorderBaseImage(unsigned factor, const QString& path)
{
    QString file = path;
    if (file.isEmpty() || !QFileInfo(file).isFile()) {
        file = GetAppFolderPath(APPFOLDER_SLOPPYBORDERS);
        if (!HasTrailingBackslash(file))
            file += kPathSeparator;
        file += QStringLiteral("BASE.png");
    }
    // A factor of 0 would divide by zero and counts as 1, which means no reduction.
    const unsigned divisor = factor == 0 ? 1 : factor;
    int width = 0;
    int height = 0;
    if (!GetImagePixelSize(file, &width, &height, true))
        return nullptr;
    // The division rounds down: 1000 by 750 with factor 4 gives 250 by 187. These reduced sizes
    // are part of the cache key.
    width = int(unsigned(width) / divisor);
    height = int(unsigned(height) / divisor);

    // Held through loading and reducing, so a second worker asking for the same picture waits and
    // then finds it in the cache.
    std::lock_guard guard(m_borderLock);
    if (m_border && m_borderPath == file && m_borderWidth == width && m_borderHeight == height)
        return m_border;
    // Only the cache's share is dropped; holders keep theirs. If loading fails, m_border stays
    // null and the old path and sizes cannot match, because the test above checks m_border first.
    m_border.reset();
    std::unique_ptr<CKD_DibBuffer> picture = LoadImageFileToDib(file, 0, 0, 0);
    if (!picture)
        return nullptr;
    if (divisor != 1) {
        if (std::unique_ptr<CKD_DibBuffer> reduced =
                ResizeDibBuffer(picture.get(), width, height, InterpolationModeNearestNeighbor))
            picture = std::move(reduced);
    }
    m_border = std::move(picture);
    m_borderPath = file;
    m_borderWidth = width;
    m_borderHeight = height;
    return m_border;
}
