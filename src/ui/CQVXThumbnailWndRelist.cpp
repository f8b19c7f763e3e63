// The folder of a filtered listing listed again: only what changed is looked
// at, added or removed.

#include "ui/CQVXThumbnailWnd.h"

#include "foundation/FileKinds.h"
#include "project/ThumbnailFileCheck.h"
#include "shared/PathUtilities.h"
#include "shared/ShellFileOperations.h"

#include <QFile>

#include <sys/stat.h>

#include <utility>

namespace {

// The size and last-write time (nanoseconds) of the file a path names, as
// stat tells them: without the local-time conversion QFileInfo makes.
std::pair<qint64, qint64> FileFactsOf(const QString& path)
{
    struct stat facts {};
    if (::stat(QFile::encodeName(path).constData(), &facts) != 0)
        return {-1, 0};
    return {qint64(facts.st_size), qint64(facts.st_mtim.tv_sec) * 1000000000 + facts.st_mtim.tv_nsec};
}

// The path the item of a listed file has: a link's target.
QString ItemPathOf(const QString& listedPath)
{
    return GetListedFileKind(listedPath) == FILEKIND_LINK ? ResolveShortcutPath(listedPath) : listedPath;
}

} // namespace

bool CQVXThumbnailWnd::IsListedItem(const CKD_ThumbnailData& item, const TListedItem& listed)
{
    return item.m_path == listed.path && item.m_displayName == listed.name;
}

void CQVXThumbnailWnd::KeepListing(const QStringList& files)
{
    QHash<QString, TListedFile> listed;
    listed.reserve(files.size());
    for (const QString& path : files) {
        const auto [size, written] = FileFactsOf(path);
        auto known = m_listed.constFind(path);
        const bool same = known != m_listed.cend() && known->size == size && known->written == written;
        listed.insert(path, same ? *known : TListedFile{ItemPathOf(path), size, written});
    }
    m_listed = std::move(listed);
}

CQVXThumbnailWnd::TRelisting CQVXThumbnailWnd::RelistFiltered()
{
    TRelisting relisting;
    if (!m_filtered)
        return relisting;
    QStringList files;
    ListFilesInFolder(m_folder, files, m_filterPatterns, true, m_filterRecurse);
    const QHash<QString, TListedFile> before = m_listed;
    KeepListing(files);
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        auto now = m_listed.constFind(it.key());
        const bool same = now != m_listed.cend() && now->size == it->size && now->written == it->written &&
                          now->itemPath == it->itemPath;
        if (!same)
            relisting.gone.push_back({it->itemPath, ExtractFileName(it.key())});
    }
    // In listing order, so that equal sort keys keep it.
    for (const QString& path : files) {
        auto old = before.constFind(path);
        const TListedFile& now = m_listed[path];
        if (old == before.cend() || old->size != now.size || old->written != now.written ||
            old->itemPath != now.itemPath)
            relisting.added.append(path);
    }
    FilterThumbnailFileList(relisting.added);
    return relisting;
}

void CQVXThumbnailWnd::ApplyRelisting(const TRelisting& relisting)
{
    if (!m_dataManager || (relisting.gone.empty() && relisting.added.isEmpty()))
        return;
    QString focused;
    {
        std::lock_guard lock(m_dataLock);
        if (const CKD_ThumbnailData* item = m_focusIndex >= 0 ? m_dataManager->GetAt(m_focusIndex) : nullptr)
            focused = item->m_path;
        for (const TListedItem& listed : relisting.gone) {
            for (int i = 0; i < m_dataManager->GetCount(); ++i) {
                const CKD_ThumbnailData* item = m_dataManager->GetAt(i);
                if (item && IsListedItem(*item, listed)) {
                    // A running loader keeps the item in its copy and is not
                    // held up.
                    m_dataManager->RemoveAt(i);
                    break;
                }
            }
        }
    }
    if (!relisting.added.isEmpty())
        AddFiles(relisting.added, true);
    RecalcLayout();
    m_focusIndex = focused.isEmpty() ? -1 : FindItem(focused);
    viewport()->update();
}
