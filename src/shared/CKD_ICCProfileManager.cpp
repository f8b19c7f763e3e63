/*
 * Keeps a list that ties image paths to profile files on disk, plus the path of one display
 * profile. A name request goes through the path request, which searches the list and, on a miss,
 * reads the embedded bytes, writes them to the cache folder and adds an entry. Initialize has to
 * succeed first: until then image path requests give an empty string and removals do nothing.
 * Clearing moves the whole folder out of the way and leaves the slow deletion to a pool task.
 */
#include "shared/CKD_ICCProfileManager.h"

#include "platform/PropertyItem.h"
#include "shared/CKD_ExifData.h"
#include "shared/IccColorTransforms.h"
#include "shared/PathUtilities.h"
#include "shared/PsdReader.h"
#include "shared/ShellFileOperations.h"
#include "shared/FileTree.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QThreadPool>

#include <atomic>
#include <cstdio>

namespace {
// A set-aside folder's deletion queues behind all painting work on the pool.
constexpr int kDeletionPriority = -2;
} // namespace

CKD_ICCProfileManager::CKD_ICCProfileManager() = default;

CKD_ICCProfileManager::~CKD_ICCProfileManager()
{
    if (m_initialized) {
        // Extracted files go with the folder.
        FreeEntries();
        ShellDeleteFiles({m_cacheFolder}, false, false);
    }
}

bool CKD_ICCProfileManager::Initialize(const QString& cacheFolder, bool clearFolder)
{
    // Reset before any check, so a failed call also ends the state left by an earlier successful
    // one.
    m_cacheFolder.clear();
    m_initialized = false;
    const QFileInfo info(cacheFolder);
    if (info.exists() && !info.isDir())
        return false;
    // Lists the leftovers before ClearFolder runs, so the folder set aside by this call is not
    // queued for deletion twice.
    DeleteSetAsideFolders(cacheFolder);
    if (info.isDir() && clearFolder)
        ClearFolder(cacheFolder);
    if (!QFileInfo(cacheFolder).isDir())
        CreateFolderTree(cacheFolder);
    if (!QFileInfo(cacheFolder).isDir())
        return false;
    m_cacheFolder = cacheFolder;
    m_initialized = true;
    // The result is ignored: without a display profile the manager still serves image profiles.
    EnumSystemProfiles();
    return true;
}

void CKD_ICCProfileManager::FreeEntries()
{
    for (const auto& entry : m_profiles) {
        if (entry->written && !entry->profilePath.isEmpty())
            QFile::remove(entry->profilePath);
    }
    m_profiles.clear();
}

void CKD_ICCProfileManager::RemoveAll(bool deleteFolder)
{
    if (!m_initialized)
        return;
    if (!deleteFolder) {
        FreeEntries();
        return;
    }
    // The extracted files go with the folder.
    {
        std::lock_guard guard(m_lock);
        m_profiles.clear();
    }
    // The manager stays initialised, and WriteProfileFile makes the folder again at the next
    // extraction.
    ClearFolder(m_cacheFolder);
}

void CKD_ICCProfileManager::ClearFolder(const QString& folder)
{
    if (GetEntryType(folder) != EEntryType::Folder)
        return;
    // The counter separates calls within one millisecond, the process id separates running
    // programs. For folder "icc", process 812 and time 1700000000000, the first call gives
    // "icc.gone-812-1700000000000-1".
    static std::atomic<unsigned> counter{0};
    const QString aside = folder + QLatin1String(kSetAsideMark)
                          + QStringLiteral("%1-%2-%3")
                                .arg(QCoreApplication::applicationPid())
                                .arg(QDateTime::currentMSecsSinceEpoch())
                                .arg(++counter);
    // The check comes first because a POSIX rename may silently replace an existing empty folder.
    // If the name is taken or the rename fails, the folder is deleted on the calling thread
    // instead.
    if (GetEntryType(aside) != EEntryType::Missing
        || std::rename(QFile::encodeName(folder).constData(), QFile::encodeName(aside).constData()) != 0) {
        ShellDeleteFiles({folder}, false, false);
        return;
    }
    QThreadPool::globalInstance()->start([aside] { ShellDeleteFiles({aside}, false, false); }, kDeletionPriority);
}

void CKD_ICCProfileManager::DeleteSetAsideFolders(const QString& folder)
{
    const QFileInfo info(folder);
    const QString prefix = info.fileName() + QLatin1String(kSetAsideMark);
    std::vector<SFolderEntry> entries;
    // The mark has 6 characters and sizeof also counts the closing zero, hence the minus 1. A path
    // ending in a slash has an empty file name, so the prefix is the bare mark; stopping here
    // keeps set-aside folders of other caches from matching.
    if (prefix.size() <= int(sizeof kSetAsideMark) - 1 || !ListFolderEntries(info.absolutePath(), entries))
        return;
    QStringList found;
    for (const SFolderEntry& entry : entries) {
        if (entry.type == EEntryType::Folder && entry.name.startsWith(prefix))
            found << QDir(info.absolutePath()).filePath(entry.name);
    }
    if (!found.isEmpty())
        QThreadPool::globalInstance()->start([found] { ShellDeleteFiles(found, false, false); }, kDeletionPriority);
}

void CKD_ICCProfileManager::RemoveCachedProfile(const QString& imagePath)
{
    if (!m_initialized)
        return;
    std::lock_guard guard(m_lock);
    for (auto it = m_profiles.begin(); it != m_profiles.end(); ++it) {
        if ((*it)->imagePath != imagePath)
            continue;
        if ((*it)->written && !(*it)->profilePath.isEmpty())
            QFile::remove((*it)->profilePath);
        // Erasing invalidates the iterator, so the loop must not go on after this.
        m_profiles.erase(it);
        return;
    }
}

QString CKD_ICCProfileManager::GetImageProfilePath(const QString& imagePath)
{
    if (!m_initialized)
        return {};
    {
        std::lock_guard guard(m_lock);
        for (const auto& entry : m_profiles) {
            if (entry->imagePath == imagePath)
                return entry->profilePath;
        }
    }
    QByteArray profile;
    QString profilePath;
    // A failed read or write leaves the path empty, and the entry is still added below, so the
    // failure is remembered and not retried while that entry exists.
    if (ReadEmbeddedProfile(imagePath, &profile) && !profile.isEmpty())
        profilePath = WriteProfileFile(profile);

    auto entry = std::make_unique<CKD_ICCProfileInfo>();
    entry->imagePath = imagePath;
    entry->profilePath = profilePath;
    entry->written = !profilePath.isEmpty();
    std::lock_guard guard(m_lock);
    m_profiles.push_back(std::move(entry));
    return profilePath;
}

QString CKD_ICCProfileManager::WriteProfileFile(const QByteArray& profile)
{
    if (!QFileInfo(m_cacheFolder).isDir() && !CreateFolderTree(m_cacheFolder))
        return {};
    // Qt replaces the XXXXXX with a unique part. Automatic removal is switched off because the
    // file must outlive this local object.
    QTemporaryFile file(QDir(m_cacheFolder).filePath(QStringLiteral("$$$XXXXXX.icc")));
    file.setAutoRemove(false);
    if (!file.open())
        return {};
    const QString path = file.fileName();
    // The flush brings out errors of buffered writes before the path is handed out; a partly
    // written file is removed.
    if (file.write(profile) != profile.size() || !file.flush()) {
        file.close();
        QFile::remove(path);
        return {};
    }
    file.close();
    return path;
}

QString CKD_ICCProfileManager::GetSystemProfilePath() const
{
    return m_systemProfilePath;
}

QString CKD_ICCProfileManager::GetImageProfileName(const QString& imagePath)
{
    const QString profilePath = GetImageProfilePath(imagePath);
    if (profilePath.isEmpty())
        return {};
    return GetIccProfileDescription(profilePath);
}

bool CKD_ICCProfileManager::ReadEmbeddedProfile(const QString& imagePath, QByteArray* profile)
{
    profile->clear();
    if (GetImageFileKind(imagePath) == IMAGEKIND_PSD) {
        PsdReader reader;
        if (reader.ReadFile(imagePath, nullptr) != PSD_OK)
            return false;
        *profile = reader.iccProfile;
        return !profile->isEmpty();
    }
    CKD_ExifData exif;
    exif.ReadFromFileGdiplus(imagePath);
    const PropertyItem* item = exif.FindItem(int(PropertyTagICCProfile));
    // An empty value counts as no profile. The bytes are copied because the item points into the
    // block owned by the local exif object.
    if (!item || !item->value || item->length == 0)
        return false;
    *profile = QByteArray(static_cast<const char*>(item->value), qsizetype(item->length));
    return true;
}

QStringList CKD_ICCProfileManager::InstalledSrgbProfileCandidates()
{
    return {QStringLiteral("/usr/share/color/icc/colord/sRGB.icc"), QStringLiteral("/usr/share/color/icc/sRGB.icc"),
            QStringLiteral("/usr/share/color/icc/ghostscript/srgb.icc"),
            QStringLiteral("/usr/share/color/icc/ghostscript/default_rgb.icc")};
}

bool CKD_ICCProfileManager::EnumSystemProfiles()
{
    QStringList candidates;
    if (!m_displayProfileSetting.isEmpty())
        candidates << m_displayProfileSetting;
    candidates << InstalledSrgbProfileCandidates();
    // The setting comes first and wins when it names an existing file; otherwise the first
    // installed candidate is taken.
    for (const QString& candidate : candidates) {
        if (QFileInfo(candidate).isFile()) {
            m_systemProfilePath = candidate;
            return true;
        }
    }
    return false;
}
