// The material-set sections of a container being opened.

#include "project/CProject.h"
#include "project/ProjectOpenThread.h"

#include "foundation/AppFolders.h"

#include <QDir>
#include <QFile>

namespace {

// Empty without a cache folder, which both readers treat as a failure.
QString CacheFile(const QString& name)
{
    const QString cache = GetAppFolderPath(APPFOLDER_CACHE);
    return cache.isEmpty() ? QString() : QDir(cache).filePath(name);
}

} // namespace

// The section goes through a temporary file because the loader takes a path; the file is removed
// whether or not loading worked. A length of 0 means no stencils and counts as success.
bool CProject::ReadStencilSection(QIODevice& container, quint64 length)
{
    if (length == 0)
        return true;
    const QString path = CacheFile(QStringLiteral("StencilData.xml"));
    if (path.isEmpty() || !CopyContainerSection(container, length, path))
        return false;
    const bool loaded = LoadStencilSet(path);
    QFile::remove(path);
    return loaded;
}

bool CProject::ReadSlopyBorderSection(QIODevice& container, quint64 length)
{
    if (length == 0)
        return true;
    const QString path = CacheFile(QStringLiteral("SlopyBorder.xml"));
    if (path.isEmpty() || !CopyContainerSection(container, length, path))
        return false;
    const bool loaded = LoadSlopyBorderSet(path);
    QFile::remove(path);
    if (loaded) {
        std::lock_guard lock(MaterialMutex());
        // Marks the borders as read from the book, so that GetDecorationPicture can tint a record
        // anew, in place, when its colour matches the previous one.
        for (auto& border : sloppyBorders) {
            if (border)
                border->current = 0;
        }
    }
    return loaded;
}
