/*
 * Builds photo items from image files, keeps them in one ordered list and hands them out as shared
 * pointers, snapshots or organizer records. Paths are filtered, turned into items by MakePoolItem
 * and appended; AfterAdding then watches their folders and starts the loader that fills in the
 * pictures. The list and the pictures are shared with the loader thread under m_lock, which is not
 * recursive: the public look-ups take it, while the Peek methods and PoolIndexOfShown expect it to
 * be held. Stopping the loader joins its thread, which itself takes the lock, so that is done
 * before locking.
 */
#include "autolayout/CQVXAutoPhotoPool.h"

#include "autolayout/AutoPhotoPoolParts.h"
#include "autolayout/CQVXAutoDirectoryWatcher.h"
#include "autolayout/IAutoPoolHost.h"
#include "definitions/CSelvaroImageFile.h"
#include "definitions/TQVXSelvaroPhotoList.h"
#include "foundation/CQVXOrgThumbnailData.h"
#include "foundation/FileKinds.h"
#include "foundation/FolderOperations.h"
#include "foundation/ImageFileChecks.h"
#include "foundation/StringFunctions.h"
#include "platform/ParallelBands.h"
#include "platform/PropertyItem.h"
#include "shared/CKD_ExifData.h"
#include "shared/PathUtilities.h"

#include <QFileInfo>
#include <QObject>
#include <QThread>

#include <algorithm>
#include <functional>

namespace {

// Takes the watchers' messages on the pool's thread.
class CPoolReceiver : public QObject, public CAppMessageHandler {
public:
    // Gets the change kind and the folder. While it is empty, messages are dropped.
    std::function<void(int, const QString&)> onFolderChanged;

    // The folder arrives as a pointer in lParam and is read during this call; a null pointer is
    // ignored.
    LRESULT OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_QVX_POOLFOLDERCHANGED && lParam && onFolderChanged)
            onFolderChanged(int(wParam), *reinterpret_cast<const QString*>(lParam));
        return 0;
    }

protected:
    // Other events must reach QObject::event, because the loader's queued calls are delivered to
    // this same object through it.
    bool event(QEvent* event) override
    {
        if (HandleAppMessageEvent(event, this))
            return true;
        return QObject::event(event);
    }
};

} // namespace

// The receiver belongs to the thread that constructs the pool, so queued reports run there. The
// callback is set before the object is stored as a plain QObject, which has no such member.
// Capturing this is sound because the pool owns the receiver.
CQVXAutoPhotoPool::CQVXAutoPhotoPool(IAutoPoolHost* host) : m_host(host)
{
    auto receiver = std::make_unique<CPoolReceiver>();
    receiver->onFolderChanged = [this](int kind, const QString& folder) { OnFolderChanged(kind, folder); };
    m_receiver = std::move(receiver);
}

CQVXAutoPhotoPool::~CQVXAutoPhotoPool()
{
    // The loader uses the items, the lock and the receiver, so its thread must have ended before
    // any member goes. The watchers go next, while the receiver they send to still exists. Calls
    // still queued for the receiver are discarded by Qt when it is destroyed.
    StopImageLoader();
    m_watchers.clear();
}

bool CQVXAutoPhotoPool::IsAcceptedPoolFile(const QString& path)
{
    if (!IsNotDotUnderscoreFile(path) || !IsSupportedImageFile(path))
        return false;
    // This is a list of refusals: a file kind that is not named here passes once the image check
    // above has accepted the file.
    switch (GetFileKind(path)) {
    case FILEKIND_NONE:
    case FILEKIND_BOOK:
    case FILEKIND_PAGE:
    case FILEKIND_PDF:
    case FILEKIND_BOOK_L:
    case FILEKIND_BOOK_P:
    case FILEKIND_PAGE_L:
    case FILEKIND_PAGE_P:
    case FILEKIND_BOOK_TEMPLATE:
        return false;
    default:
        return true;
    }
}

CQVXAutoPhotoPool::ItemPtr CQVXAutoPhotoPool::CreateAutoThumbnailData(const QString& path)
{
    if (!IsAcceptedPoolFile(path))
        return nullptr;
    QString file = path;
    auto facts = ReadImageFileFacts(file, IMAGEFACTS_FOLLOW_LINK | IMAGEFACTS_KEYWORDS);
    if (!facts)
        return nullptr;
    // m_path is the path the facts report and m_sourcePath the path that was given; the two differ
    // for a link. The item starts without a picture and as pending, the one state in which the
    // loader reads a photo.
    auto item = std::make_shared<CQVXAutoThumbnailData>();
    item->m_path = facts->path;
    item->m_displayName = facts->name;
    item->m_folder = facts->folder;
    item->m_sourcePath = path;
    item->m_attributes = facts->attributes;
    item->m_fileKind = facts->imageKind;
    item->m_fileSize = facts->fileSize;
    item->SetPixelSize(facts->width, facts->height);
    item->m_readPixelWidth = facts->width;
    item->m_readPixelHeight = facts->height;
    item->m_keywords = facts->keywords;
    item->m_lastWriteTime = facts->lastWriteTime;
    item->m_loadState = THUMBLOAD_PENDING;

    // An impossible Exif date is kept as invalid rather than replaced by the file date.
    bool exifDate = false;
    CKD_ExifData exif;
    if (exif.ReadFromFile(facts->path)) {
        // An entry of another type or without data counts as no Exif date, so the file time is
        // used below.
        const PropertyItem* date = exif.FindItem(int(PropertyTagExifDTOrig));
        if (date && date->type == PropertyTagTypeASCII && date->value) {
            exifDate = true;
            // The length goes along with the pointer, so the value needs no terminating zero.
            item->m_shotDate = ParseExifDateTime(QByteArray(static_cast<const char*>(date->value), date->length));
            item->m_shotDateStatus = item->m_shotDate.isValid() ? AUTODATE_VALID : AUTODATE_INVALID;
        }
    }
    if (!exifDate) {
        item->m_shotDate = facts->lastWriteTime;
        item->m_shotDateStatus = facts->lastWriteTime.isValid() ? AUTODATE_VALID : AUTODATE_NONE;
    }
    return item;
}

// Adding and re-reading both make their items here. AddFilesToPool calls it from several threads
// at once, so an override must allow parallel calls.
CQVXAutoPhotoPool::ItemPtr CQVXAutoPhotoPool::MakePoolItem(const QString& path)
{
    return CreateAutoThumbnailData(path);
}

bool CQVXAutoPhotoPool::AddImageFiles(const QStringList& paths)
{
    QStringList accepted;
    for (const QString& path : paths) {
        if (IsAcceptedPoolFile(path))
            accepted.append(path);
    }
    // When no path passes the filter the pool is left alone: no folder watch, no loader run.
    return !accepted.isEmpty() && AddFilesToPool(accepted);
}

bool CQVXAutoPhotoPool::AddFolder(const QString& folder, bool withSubfolders)
{
    QStringList files;
    ListImageFiles(folder, &files, withSubfolders);
    QStringList accepted;
    for (const QString& path : files) {
        if (IsAcceptedPoolFile(path))
            accepted.append(path);
    }
    return !accepted.isEmpty() && AddFilesToPool(accepted);
}

// A refused path is skipped in all three lists together, so entry j keeps describing one photo.
// Short side lists are filled up: a missing source becomes the path itself, a missing angle 0.
// Three accepted paths with the angles {90} give 90, 0 and 0.
bool CQVXAutoPhotoPool::AddImageFilesWithSources(const QStringList& paths, const QStringList& sourcePaths,
                                                 const std::vector<unsigned>& angles)
{
    QStringList keptPaths;
    QStringList keptSources;
    std::vector<unsigned> keptAngles;
    for (int i = 0; i < paths.size(); ++i) {
        if (!IsAcceptedPoolFile(paths[i]))
            continue;
        keptPaths.append(paths[i]);
        keptSources.append(i < sourcePaths.size() ? sourcePaths[i] : paths[i]);
        keptAngles.push_back(i < int(angles.size()) ? angles[size_t(i)] : 0u);
    }
    if (keptPaths.isEmpty())
        return false;
    // Set before the adding, as it decides which layout steps OnAutoLayoutRefresh runs once the
    // loading has ended.
    m_replanAfterLoading = true;
    return AddFilesToPoolWithSources(keptPaths, keptSources, keptAngles);
}

// Paths already in the pool are left out by exact comparison. They are copied under the lock
// first, so that the comparing and the slow file reading run without it and do not hold up a
// loader still at work.
bool CQVXAutoPhotoPool::AddFilesToPool(const QStringList& paths)
{
    QStringList present;
    {
        std::lock_guard lock(m_lock);
        for (const ItemPtr& item : m_items)
            present.append(item->m_path);
    }
    QStringList toAdd;
    for (const QString& path : paths) {
        if (present.isEmpty() || !present.contains(path))
            toAdd.append(path);
    }
    const TQVXSelvaroPhotoList* selvaro = m_host ? m_host->GetSelvaroList() : nullptr;
    // Reading each file's facts (a folder of hundreds of photos) is spread
    // over the shared pool; the items join the pool in the files' order.
    std::vector<ItemPtr> made(size_t(toAdd.size()));
    // The vector has its full size beforehand and each band writes just its own slots, so the
    // bands need no lock between them.
    RunInBands(int(toAdd.size()), kPoolItemsABand, [&](int begin, int end) {
        for (int l = begin; l < end; ++l)
            made[size_t(l)] = MakePoolItem(toAdd[l]);
    });
    // One retry budget serves the whole call, not each file. However many files fail, the waiting
    // stays near kPoolMaxRetries times 10 ms; once it is used up, a failed file is passed over at
    // once.
    int retries = 0;
    int appended = 0;
    QStringList folders;
    for (int l = 0; l < toAdd.size(); ++l) {
        ItemPtr item = std::move(made[size_t(l)]);
        while (!item && retries < kPoolMaxRetries) {
            ++retries;
            QThread::msleep(10); // a file being written may be readable a moment later
            item = MakePoolItem(toAdd[l]);
        }
        if (!item)
            continue;
        if (selvaro) {
            if (const CSelvaroImageFile* image = selvaro->GetImageAt(l)) {
                item->m_rate = image->rate;
                item->m_label = image->label;
                item->m_angle = NormalizePoolAngle(image->angle);
            }
        }
        {
            // The lock is held for the append alone. A loader still running works on its own copy
            // of the list and does not see the new item; AfterAdding starts a new run for it.
            std::lock_guard lock(m_lock);
            m_items.push_back(item);
        }
        if (!folders.contains(item->m_folder))
            folders.append(item->m_folder);
        ++appended;
        // Asked for at the first photo that really joins, so a call that adds nothing shows no
        // progress.
        if (appended == 1 && m_host)
            m_host->ShowAddProgress();
    }
    AfterAdding(appended, folders);
    return appended > 0;
}

// Needs three lists of equal length, as AddImageFilesWithSources builds them; the indexing is
// unchecked. Unlike AddFilesToPool it reads the files one after another, without retries and
// without leaving out paths already present.
bool CQVXAutoPhotoPool::AddFilesToPoolWithSources(const QStringList& paths, const QStringList& sourcePaths,
                                                  const std::vector<unsigned>& angles)
{
    const TQVXSelvaroPhotoList* selvaro = m_host ? m_host->GetSelvaroList() : nullptr;
    int appended = 0;
    QStringList folders;
    for (int j = 0; j < paths.size(); ++j) {
        ItemPtr item = MakePoolItem(paths[j]);
        if (!item)
            continue;
        // The name comes from the source, so it stays the source file's name when the image path
        // is another file.
        item->m_displayName = ExtractFileName(sourcePaths[j]);
        item->m_sourcePath = sourcePaths[j];
        item->m_angle = NormalizePoolAngle(item->m_angle + double(angles[size_t(j)]));
        if (selvaro) {
            // Looked up by source path, and its angle is added to the given one, whereas
            // AddFilesToPool sets the angle from the list.
            if (const CSelvaroImageFile* image = selvaro->FindImage(sourcePaths[j])) {
                item->m_rate = image->rate;
                item->m_label = image->label;
                item->m_angle = NormalizePoolAngle(item->m_angle + image->angle);
            }
        }
        {
            std::lock_guard lock(m_lock);
            m_items.push_back(item);
        }
        if (!folders.contains(item->m_folder))
            folders.append(item->m_folder);
        ++appended;
        if (appended == 1 && m_host)
            m_host->ShowAddProgress();
    }
    AfterAdding(appended, folders);
    return appended > 0;
}

// Loading gets the first 800 units of the progress, shared out in whole steps: 3 photos give steps
// of 266 and end at 798. The layout steps after it go on from 850. The test for zero also guards
// the division.
void CQVXAutoPhotoPool::AfterAdding(int appended, const QStringList& folders)
{
    if (appended > 0) {
        m_progressStep = 800 / appended;
        m_progressPosition = 0;
    }
    if (!folders.isEmpty())
        WatchFolders(folders);
    if (appended > 0)
        StartImageLoader();
}

// The path is compared as well because the caller's position may be out of date after a move or
// removal; a mismatch gives null instead of another photo's picture. The pointer is borrowed and
// may dangle once the lock is released, since the picture can then be replaced.
const CKD_DibBuffer* CQVXAutoPhotoPool::PeekShownPicture(int position, const QString& path) const
{
    if (position < 0)
        return nullptr;
    int shown = 0;
    for (const ItemPtr& item : m_items) {
        if (!item->m_searchMatch)
            continue;
        if (shown++ == position)
            return item->m_path == path ? item->m_picture.get() : nullptr;
    }
    return nullptr;
}

std::vector<int> CQVXAutoPhotoPool::PeekShownIndexes() const
{
    std::vector<int> indexes;
    for (int i = 0; i < int(m_items.size()); ++i) {
        if (m_items[size_t(i)]->m_searchMatch)
            indexes.push_back(i);
    }
    return indexes;
}

// Counts the search matches up to the position. With matches yes, no, yes, position 1 gives index
// 2. A position beyond the matches comes back unchanged, so the caller must check range and path
// before using the result. The caller holds the lock.
int CQVXAutoPhotoPool::PoolIndexOfShown(int position) const
{
    int shown = 0;
    for (int i = 0; i < int(m_items.size()); ++i) {
        if (m_items[size_t(i)]->m_searchMatch) {
            if (shown == position)
                return i;
            ++shown;
        }
    }
    return position;
}

// The indices are worked out before anything is erased, since each erasure would shift the shown
// positions still to come. An entry whose path does not match the photo found there is skipped.
void CQVXAutoPhotoPool::RemoveFromPool(const QStringList& paths, const std::vector<int>& positions)
{
    std::lock_guard lock(m_lock);
    std::vector<int> doomed;
    for (int j = 0; j < paths.size() && j < int(positions.size()); ++j) {
        const int index = PoolIndexOfShown(positions[size_t(j)]);
        if (index >= 0 && index < int(m_items.size()) && m_items[size_t(index)]->m_path == paths[j])
            doomed.push_back(index);
    }
    // Erasing from the highest index down keeps the lower ones valid, and without the duplicates
    // removed a second erasure would hit a neighbour. Indices 4, 1, 4 become 1, 4; then 4 goes,
    // then 1.
    std::sort(doomed.begin(), doomed.end());
    doomed.erase(std::unique(doomed.begin(), doomed.end()), doomed.end());
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it)
        m_items.erase(m_items.begin() + *it);
}

std::vector<CQVXAutoPhotoPool::ItemPtr> CQVXAutoPhotoPool::FindPoolItems(const QStringList& paths) const
{
    std::lock_guard lock(m_lock);
    std::vector<ItemPtr> out;
    // Marks items already handed out, so a path listed twice yields two different items. In a pool
    // A, B, A the request A, A, C gives items 0 and 2; C has no match and is left out, so the
    // result can be shorter than the request.
    std::vector<bool> given(m_items.size(), false);
    for (const QString& path : paths) {
        for (size_t i = 0; i < m_items.size(); ++i) {
            if (!given[i] && m_items[i]->m_path == path) {
                given[i] = true;
                out.push_back(m_items[i]);
                break;
            }
        }
    }
    return out;
}

namespace {

// The caller holds the pool lock, because the loader writes the picture and the read pixel size.
// The size is taken from the read fields, which the loader keeps up to date.
SAutoPoolPhoto SnapshotOf(CQVXAutoThumbnailData& item)
{
    SAutoPoolPhoto photo;
    photo.imagePath = item.m_path;
    photo.sourcePath = item.m_sourcePath;
    photo.angle = item.m_angle;
    photo.pixelWidth = item.m_readPixelWidth;
    photo.pixelHeight = item.m_readPixelHeight;
    photo.preview = item.SharePicture();
    return photo;
}

} // namespace

std::vector<SAutoPoolPhoto> CQVXAutoPhotoPool::SnapshotPoolPhotos(const QStringList& paths) const
{
    std::lock_guard lock(m_lock);
    // Linear in the pool, so a pass over the whole pool holds the loader up briefly.
    std::vector<SAutoPoolPhoto> out;
    out.reserve(size_t(paths.size()));
    // The stated reference return type matters: without it the lambda would copy a string at each
    // call.
    MatchPoolPaths(
        m_items.size(), [this](size_t i) -> const QString& { return m_items[i]->m_path; }, paths,
        [&](size_t i) { out.push_back(SnapshotOf(*m_items[i])); });
    return out;
}

std::vector<SAutoPoolPhoto> CQVXAutoPhotoPool::SnapshotAllPoolPhotos() const
{
    std::lock_guard lock(m_lock);
    std::vector<SAutoPoolPhoto> out;
    out.reserve(m_items.size());
    for (const ItemPtr& item : m_items) {
        if (item)
            out.push_back(SnapshotOf(*item));
    }
    return out;
}

std::vector<CQVXAutoPhotoPool::ItemPtr> CQVXAutoPhotoPool::PrepareClose()
{
    // Comes before the lock: the loader needs the lock to finish, so joining it with the lock held
    // would never return.
    StopImageLoader();
    std::vector<ItemPtr> stored;
    std::lock_guard lock(m_lock);
    m_items.erase(std::remove_if(m_items.begin(), m_items.end(),
                                 [](const ItemPtr& item) { return !QFileInfo::exists(item->m_path); }),
                  m_items.end());
    // Repeated photos are left out of the returned list alone; the pool itself keeps them.
    QStringList seen;
    for (const ItemPtr& item : m_items) {
        if (seen.contains(item->m_path))
            continue;
        seen.append(item->m_path);
        stored.push_back(item);
    }
    return stored;
}

// Replaces the whole content of the pool. Null entries are skipped. An item that brings its
// picture keeps its load state, while one without is set to pending, since the loader passes over
// other states. The lock ends with the block because StartImageLoader takes it again.
void CQVXAutoPhotoPool::TakeOver(std::vector<ItemPtr> items)
{
    StopImageLoader();
    QStringList folders;
    bool needsLoading = false;
    {
        std::lock_guard lock(m_lock);
        m_items.clear();
        for (ItemPtr& item : items) {
            if (!item || !QFileInfo::exists(item->m_path))
                continue;
            if (!item->m_picture) {
                item->m_loadState = THUMBLOAD_PENDING;
                needsLoading = true;
            }
            if (!folders.contains(item->m_folder))
                folders.append(item->m_folder);
            m_items.push_back(std::move(item));
        }
    }
    WatchFolders(folders);
    if (needsLoading)
        StartImageLoader();
}

int CQVXAutoPhotoPool::GetCount() const
{
    std::lock_guard lock(m_lock);
    return int(m_items.size());
}

// The returned pointer keeps the item alive after a removal. Its picture can still be replaced by
// the loader, so reading that needs the pool lock.
CQVXAutoPhotoPool::ItemPtr CQVXAutoPhotoPool::GetAt(int index) const
{
    std::lock_guard lock(m_lock);
    return index >= 0 && index < int(m_items.size()) ? m_items[size_t(index)] : nullptr;
}

std::vector<CQVXAutoPhotoPool::ItemPtr> CQVXAutoPhotoPool::GetShownItems() const
{
    std::lock_guard lock(m_lock);
    std::vector<ItemPtr> out;
    for (const ItemPtr& item : m_items) {
        if (item->m_searchMatch)
            out.push_back(item);
    }
    return out;
}

std::unique_ptr<CQVXOrgThumbnailData> CQVXAutoPhotoPool::ToOrganizerRecord(const CQVXAutoThumbnailData& item)
{
    auto record = std::make_unique<CQVXOrgThumbnailData>();
    // The base part is copied first so that the fields set below stand.
    record->CQVXThumbnailData::CopyFrom(&item);
    const QString source = item.m_sourcePath.isEmpty() ? item.m_path : item.m_sourcePath;
    record->m_path = source;
    // Filled just when the image path differs from the source: source a.jpg with image w/a.jpg
    // stores w/a.jpg, equal paths store an empty string.
    record->m_workingCopy = item.m_path != source ? item.m_path : QString();
    record->m_shootingDate = item.m_shotDate;
    record->m_rotation = item.m_angle;
    record->m_folder = item.m_folder;
    record->m_keywords = item.m_keywords;
    record->m_notPlaced = item.m_notPlaced;
    record->m_rate = item.m_rate;
    record->m_label = item.m_label;
    return record;
}

// The reverse of ToOrganizerRecord. Without a working copy the image path stays as the base copy
// left it. The record holds no date status, so it is derived from the date, and an invalid Exif
// date comes back as AUTODATE_NONE.
CQVXAutoPhotoPool::ItemPtr CQVXAutoPhotoPool::FromOrganizerRecord(const CQVXOrgThumbnailData& record)
{
    auto item = std::make_shared<CQVXAutoThumbnailData>();
    item->CQVXThumbnailData::CopyFrom(&record);
    item->m_sourcePath = record.m_path;
    if (!record.m_workingCopy.isEmpty())
        item->m_path = record.m_workingCopy;
    item->m_shotDate = record.m_shootingDate;
    item->m_shotDateStatus = record.m_shootingDate.isValid() ? AUTODATE_VALID : AUTODATE_NONE;
    item->m_angle = record.m_rotation;
    item->m_folder = record.m_folder;
    item->m_keywords = record.m_keywords;
    item->m_notPlaced = record.m_notPlaced;
    item->m_rate = record.m_rate;
    item->m_label = record.m_label;
    return item;
}
