#include "autolayout/CQVXAutoPhotoPool.h"

#include "autolayout/CQVXAutoDirectoryWatcher.h"
#include "autolayout/IAutoPoolHost.h"
#include "definitions/CSelvaroImageFile.h"
#include "definitions/TQVXSelvaroPhotoList.h"
#include "foundation/CQVXOrgThumbnailData.h"
#include "foundation/FileKinds.h"
#include "foundation/FolderOperations.h"
#include "foundation/ImageFileChecks.h"
#include "foundation/StringFunctions.h"
#include "platform/AppMessage.h"
#include "platform/LogicalCompare.h"
#include "platform/PropertyItem.h"
#include "shared/CKD_ExifData.h"
#include "shared/DibOperations.h"
#include "shared/ImageFileLoad.h"
#include "shared/PathUtilities.h"

#include <QFileInfo>
#include <QMetaObject>
#include <QObject>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace {

constexpr UINT WM_QVX_POOLFOLDERCHANGED = WM_APP + 0x1A0;
constexpr int kMaxRetries = 3;
// The pool's previews fill the page cells and the page view of the window,
// not the screen: a pool of hundreds of photos holds one each.
constexpr int kPreviewSide = 480;
constexpr qint64 kHalfSecondMs = 500;

// Takes the watchers' messages on the pool's thread.
class CPoolReceiver : public QObject, public CAppMessageHandler {
public:
    std::function<void(int, const QString&)> onFolderChanged;

    LRESULT OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_QVX_POOLFOLDERCHANGED && lParam && onFolderChanged)
            onFolderChanged(int(wParam), *reinterpret_cast<const QString*>(lParam));
        return 0;
    }

protected:
    bool event(QEvent* event) override
    {
        if (HandleAppMessageEvent(event, this))
            return true;
        return QObject::event(event);
    }
};

double NormalizeAngle(double angle)
{
    while (angle >= 360.0)
        angle -= 360.0;
    while (angle < 0.0)
        angle += 360.0;
    return angle;
}

bool IsAlmostZeroAngle(double angle) { return std::fabs(angle) < 0.00001; }

std::unique_ptr<CKD_DibBuffer> TurnPicture(std::unique_ptr<CKD_DibBuffer> picture, double angle)
{
    if (!picture || IsAlmostZeroAngle(angle))
        return picture;
    auto turned = RotateDibBuffer(int(angle), picture.get());
    return turned ? std::move(turned) : std::move(picture);
}

// The preview, made small as it is read: a JPEG at the smallest of its
// decoder's scales that still covers kPreviewSide pixels on the longer side,
// decoded straight at that scale; another file fitted to that side. The
// file's pixel size, read on the way, is handed back.
std::unique_ptr<CKD_DibBuffer> LoadPoolPreviewImage(const QString& path, int* pixelWidth, int* pixelHeight)
{
    int width = 0;
    int height = 0;
    GetImagePixelSize(path, &width, &height, true);
    *pixelWidth = width;
    *pixelHeight = height;
    if (width > kPreviewSide || height > kPreviewSide) {
        const int longer = std::max(width, height);
        if (width >= height) {
            height = std::max(1, int(qint64(height) * kPreviewSide / longer));
            width = kPreviewSide;
        } else {
            width = std::max(1, int(qint64(width) * kPreviewSide / longer));
            height = kPreviewSide;
        }
    }
    if (GetImageFileKind(path) == IMAGEKIND_JPEG)
        return LoadImageFileToDib(path, IMAGE_LOAD_FULL_COVERING, width, height);
    return LoadImageFileToDib(path, IMAGE_LOAD_FITTED, width, height);
}

bool UpperContains(const QString& text, const QString& upperNeedle)
{
    return text.toUpper().contains(upperNeedle);
}

// 0 unchanged, 1 changed, 2 vanished.
int FileChangeState(const CQVXAutoThumbnailData& item)
{
    if (!QFileInfo::exists(item.m_path))
        return 2;
    QDateTime now;
    if (!GetFileLastWriteTime(item.m_path, now))
        return 1;
    if (item.m_lastWriteTime.isValid() && now.isValid()
        && std::llabs(item.m_lastWriteTime.msecsTo(now)) < kHalfSecondMs)
        return 0;
    return 1;
}

} // namespace

struct CQVXAutoPhotoPool::SLoadRun {
    std::vector<ItemPtr> items;
    std::atomic<bool> stop{false};
    std::uint64_t generation = 0;
};

CQVXAutoPhotoPool::CQVXAutoPhotoPool(IAutoPoolHost* host) : m_host(host)
{
    auto receiver = std::make_unique<CPoolReceiver>();
    receiver->onFolderChanged = [this](int kind, const QString& folder) { OnFolderChanged(kind, folder); };
    m_receiver = std::move(receiver);
}

CQVXAutoPhotoPool::~CQVXAutoPhotoPool()
{
    StopImageLoader();
    m_watchers.clear();
}

bool CQVXAutoPhotoPool::IsAcceptedPoolFile(const QString& path)
{
    if (!IsNotDotUnderscoreFile(path) || !IsSupportedImageFile(path))
        return false;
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
        const PropertyItem* date = exif.FindItem(int(PropertyTagExifDTOrig));
        if (date && date->type == PropertyTagTypeASCII && date->value) {
            exifDate = true;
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
    m_replanAfterLoading = true;
    return AddFilesToPoolWithSources(keptPaths, keptSources, keptAngles);
}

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
    int retries = 0;
    int appended = 0;
    QStringList folders;
    for (int l = 0; l < toAdd.size(); ++l) {
        ItemPtr item = MakePoolItem(toAdd[l]);
        while (!item && retries < kMaxRetries) {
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
                item->m_angle = NormalizeAngle(image->angle);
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
        item->m_displayName = ExtractFileName(sourcePaths[j]);
        item->m_sourcePath = sourcePaths[j];
        item->m_angle = NormalizeAngle(item->m_angle + double(angles[size_t(j)]));
        if (selvaro) {
            if (const CSelvaroImageFile* image = selvaro->FindImage(sourcePaths[j])) {
                item->m_rate = image->rate;
                item->m_label = image->label;
                item->m_angle = NormalizeAngle(item->m_angle + image->angle);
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

void CQVXAutoPhotoPool::RemoveFromPool(const QStringList& paths, const std::vector<int>& positions)
{
    std::lock_guard lock(m_lock);
    std::vector<int> doomed;
    for (int j = 0; j < paths.size() && j < int(positions.size()); ++j) {
        const int index = PoolIndexOfShown(positions[size_t(j)]);
        if (index >= 0 && index < int(m_items.size()) && m_items[size_t(index)]->m_path == paths[j])
            doomed.push_back(index);
    }
    std::sort(doomed.begin(), doomed.end());
    doomed.erase(std::unique(doomed.begin(), doomed.end()), doomed.end());
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it)
        m_items.erase(m_items.begin() + *it);
}

std::vector<CQVXAutoPhotoPool::ItemPtr> CQVXAutoPhotoPool::FindPoolItems(const QStringList& paths) const
{
    std::lock_guard lock(m_lock);
    std::vector<ItemPtr> out;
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

std::vector<SAutoPoolPhoto> CQVXAutoPhotoPool::SnapshotPoolPhotos(const QStringList& paths) const
{
    std::lock_guard lock(m_lock);
    // Linear in the pool, so a pass over the whole pool holds the loader up briefly.
    std::vector<SAutoPoolPhoto> out;
    out.reserve(size_t(paths.size()));
    MatchPoolPaths(
        m_items.size(), [this](size_t i) -> const QString& { return m_items[i]->m_path; }, paths,
        [&](size_t i) {
            CQVXAutoThumbnailData& item = *m_items[i];
            SAutoPoolPhoto photo;
            photo.imagePath = item.m_path;
            photo.sourcePath = item.m_sourcePath;
            photo.angle = item.m_angle;
            photo.pixelWidth = item.m_readPixelWidth;
            photo.pixelHeight = item.m_readPixelHeight;
            photo.preview = item.SharePicture();
            out.push_back(std::move(photo));
        });
    return out;
}

void CQVXAutoPhotoPool::MovePoolItems(int insertAt, const std::vector<int>& indices)
{
    std::lock_guard lock(m_lock);
    std::vector<int> sorted = indices;
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    std::vector<ItemPtr> block;
    for (auto it = sorted.rbegin(); it != sorted.rend(); ++it) {
        if (*it < 0 || *it >= int(m_items.size()))
            continue;
        block.insert(block.begin(), m_items[size_t(*it)]);
        m_items.erase(m_items.begin() + *it);
    }
    insertAt = std::clamp(insertAt, 0, int(m_items.size()));
    m_items.insert(m_items.begin() + insertAt, block.begin(), block.end());
}

bool CQVXAutoPhotoPool::MovePoolFiles(const QString& targetPath, const QStringList& paths, bool after)
{
    int target = -1;
    std::vector<int> collected;
    {
        std::lock_guard lock(m_lock);
        for (size_t i = 0; i < m_items.size(); ++i) {
            if (m_items[i]->m_path == targetPath) {
                target = int(i);
                break;
            }
        }
        if (target < 0)
            return false;
        for (const QString& path : paths) {
            for (size_t i = 0; i < m_items.size(); ++i) {
                if (m_items[i]->m_path == path) {
                    collected.push_back(int(i));
                    break;
                }
            }
        }
    }
    const int n = int(paths.size());
    const int position = after ? std::max(0, target - n + 1) : target;
    if (collected.empty())
        return false;
    MovePoolItems(position, collected);
    return true;
}

bool CQVXAutoPhotoPool::ReorderPoolSources(int start, const QString& firstSource, const QStringList& sources)
{
    std::lock_guard lock(m_lock);
    start = std::max(0, start);
    int first = -1;
    for (int i = start; i < int(m_items.size()); ++i) {
        if (m_items[size_t(i)]->m_sourcePath == firstSource) {
            first = i;
            break;
        }
    }
    if (first < 0)
        return false;
    std::vector<ItemPtr> block;
    for (const QString& source : sources) {
        for (int i = start; i < int(m_items.size()); ++i) {
            if (m_items[size_t(i)]->m_sourcePath == source) {
                block.push_back(m_items[size_t(i)]);
                m_items.erase(m_items.begin() + i);
                break;
            }
        }
    }
    if (block.empty())
        return false;
    first = std::min(first, int(m_items.size()));
    m_items.insert(m_items.begin() + first, block.begin(), block.end());
    return true;
}

void CQVXAutoPhotoPool::RotateShownItems(const std::vector<int>& shownPositions, double angle)
{
    for (int position : shownPositions) {
        std::lock_guard lock(m_lock);
        const int j = PoolIndexOfShown(position);
        if (j < 0 || j >= int(m_items.size()))
            continue;
        CQVXAutoThumbnailData& item = *m_items[size_t(j)];
        if (!item.m_picture)
            continue;
        auto turned = RotateDibBuffer(int(angle), item.m_picture.get());
        if (!turned)
            continue;
        item.ReplacePicture(std::move(turned));
        item.m_angle = NormalizeAngle(item.m_angle + angle);
    }
}

void CQVXAutoPhotoPool::ApplySearch(const QString& text)
{
    std::lock_guard lock(m_lock);
    if (text.isEmpty()) {
        for (const ItemPtr& item : m_items)
            item->m_searchMatch = 1;
        return;
    }
    const QString upper = text.toUpper();
    // A rating or label text in square brackets, while the Selvaro list is in use.
    QString bracketed;
    if (m_searchTarget != 0 && m_host && m_host->GetSelvaroList() && upper.startsWith(QLatin1Char('['))
        && upper.endsWith(QLatin1Char(']'))) {
        int from = 0;
        int to = upper.size();
        while (from < to && upper[from] == QLatin1Char('['))
            ++from;
        while (to > from && upper[to - 1] == QLatin1Char(']'))
            --to;
        bracketed = upper.mid(from, to - from);
    }
    for (const ItemPtr& item : m_items) {
        int match = 0;
        if (m_searchTarget == 0 || m_searchTarget == 2)
            match = UpperContains(item->m_displayName, upper) ? 1 : 0;
        if (!match && (m_searchTarget == 1 || m_searchTarget == 2)) {
            for (const QString& keyword : item->m_keywords) {
                if (UpperContains(keyword, upper)) {
                    match = 1;
                    break;
                }
            }
        }
        if (!match && !bracketed.isEmpty()) {
            const QString rate = GetRateText(item->m_rate);
            const QString label = GetLabelText(item->m_label);
            if ((!rate.isEmpty() && rate.compare(bracketed, Qt::CaseInsensitive) == 0)
                || (!label.isEmpty() && label.compare(bracketed, Qt::CaseInsensitive) == 0))
                match = 1;
        }
        item->m_searchMatch = match;
    }
}

void CQVXAutoPhotoPool::SortPool(int sortChoice, bool ascending)
{
    m_sortAscending = ascending;
    if (sortChoice == 0) {
        m_sortKey = 128;
        return;
    }
    switch (sortChoice) {
    case 2: m_sortKey = 2; break;
    case 3: m_sortKey = 4; break;
    case 4: m_sortKey = 5; break;
    default: m_sortKey = 0; break;
    }
    std::lock_guard lock(m_lock);
    // Shot dates less than half a second apart form one group (ordered by
    // name inside), so the order stays a strict weak one however the dates chain.
    std::map<const CQVXAutoThumbnailData*, int> group;
    if (m_sortKey == 4) {
        std::vector<const CQVXAutoThumbnailData*> dated;
        for (const ItemPtr& item : m_items) {
            if (item->m_shotDateStatus == AUTODATE_VALID && item->m_shotDate.isValid())
                dated.push_back(item.get());
        }
        std::stable_sort(dated.begin(), dated.end(), [](const auto* a, const auto* b) {
            return a->m_shotDate < b->m_shotDate;
        });
        int current = -1;
        const CQVXAutoThumbnailData* previous = nullptr;
        for (const auto* item : dated) {
            if (!previous || previous->m_shotDate.msecsTo(item->m_shotDate) >= kHalfSecondMs)
                ++current;
            group[item] = current;
            previous = item;
        }
    }
    const int key = m_sortKey;
    auto compare = [&](const ItemPtr& a, const ItemPtr& b) -> int {
        const int byName = StrCmpLogicalW(a->m_displayName, b->m_displayName);
        switch (key) {
        case 2:
            if (a->m_fileSize != b->m_fileSize)
                return a->m_fileSize < b->m_fileSize ? -1 : 1;
            return byName;
        case 4: {
            const auto ga = group.find(a.get());
            const auto gb = group.find(b.get());
            const bool va = ga != group.end();
            const bool vb = gb != group.end();
            if (va && vb) {
                if (ga->second != gb->second)
                    return ga->second < gb->second ? -1 : 1;
                return byName;
            }
            if (va != vb)
                return va ? -1 : 1;
            return byName;
        }
        case 5: {
            const int byKeywords = StrCmpLogicalW(a->m_keywords.join(QLatin1Char(',')),
                                                  b->m_keywords.join(QLatin1Char(',')));
            return byKeywords ? byKeywords : byName;
        }
        default:
            return byName;
        }
    };
    std::stable_sort(m_items.begin(), m_items.end(), [&](const ItemPtr& a, const ItemPtr& b) {
        const int result = compare(a, b);
        return ascending ? result < 0 : result > 0;
    });
}

void CQVXAutoPhotoPool::StartImageLoader()
{
    StopImageLoader();
    auto run = std::make_shared<SLoadRun>();
    {
        std::lock_guard lock(m_lock);
        run->items = m_items;
    }
    run->generation = ++m_generation;
    m_run = run;
    m_loaderRunning = true;
    m_loader = std::thread(&CQVXAutoPhotoPool::LoaderProc, this, run);
}

void CQVXAutoPhotoPool::StopImageLoader()
{
    if (m_run)
        m_run->stop = true;
    if (m_loader.joinable())
        m_loader.join();
    if (m_loaderRunning)
        ++m_generation; // the stopped run's reports still queued are dropped
    m_run.reset();
    m_loaderRunning = false;
}

void CQVXAutoPhotoPool::LoaderProc(CQVXAutoPhotoPool* pool, std::shared_ptr<SLoadRun> run)
{
    QObject* receiver = pool->m_receiver.get();
    const std::uint64_t generation = run->generation;
    for (int c = 0; c < int(run->items.size()); ++c) {
        if (run->stop)
            break;
        const ItemPtr& item = run->items[size_t(c)];
        QString path;
        double angle = 0.0;
        {
            std::lock_guard lock(pool->m_lock);
            if (std::find(pool->m_items.begin(), pool->m_items.end(), item) == pool->m_items.end())
                continue;
            if (!QFileInfo(item->m_path).isFile()) {
                item->ReplacePicture(nullptr);
                item->m_readPixelWidth = item->m_readPixelHeight = 0;
                item->m_loadState = THUMBLOAD_FAILED;
                continue;
            }
            if (item->m_loadState != THUMBLOAD_PENDING)
                continue;
            item->ReplacePicture(nullptr);
            path = item->m_path;
            angle = item->m_angle;
        }
        int width = 0;
        int height = 0;
        auto picture = TurnPicture(LoadPoolPreviewImage(path, &width, &height), angle);
        std::lock_guard lock(pool->m_lock);
        // The latest read stands, also for a photo whose picture failed.
        item->m_readPixelWidth = width;
        item->m_readPixelHeight = height;
        if (!picture) {
            item->m_loadState = THUMBLOAD_FAILED;
            continue;
        }
        // A picture for an item that left the pool meanwhile is discarded.
        if (std::find(pool->m_items.begin(), pool->m_items.end(), item) == pool->m_items.end())
            continue;
        item->ReplacePicture(std::move(picture));
        item->m_loadState = THUMBLOAD_DONE;
        const ThumbnailItemId id = item->GetId();
        QMetaObject::invokeMethod(
            receiver, [pool, generation, id, c] { pool->OnImageLoaded(generation, id, c); }, Qt::QueuedConnection);
    }
    QMetaObject::invokeMethod(
        receiver, [pool, generation] { pool->OnLoaderEnded(generation); }, Qt::QueuedConnection);
}

void CQVXAutoPhotoPool::OnImageLoaded(std::uint64_t generation, ThumbnailItemId id, int index)
{
    if (generation != m_generation)
        return;
    QString path;
    int poolIndex = -1;
    {
        std::lock_guard lock(m_lock);
        for (size_t i = 0; i < m_items.size(); ++i) {
            if (m_items[i]->GetId() == id) {
                path = m_items[i]->m_path;
                poolIndex = int(i);
                break;
            }
        }
    }
    if (poolIndex < 0)
        return;
    Q_UNUSED(index);
    if (m_host) {
        m_host->PoolItemLoaded(poolIndex, path);
        if (m_host->IsAddProgressOpen()) {
            m_progressPosition += m_progressStep;
            m_host->SetAddProgress(m_progressPosition);
        }
    }
}

void CQVXAutoPhotoPool::OnLoaderEnded(std::uint64_t generation)
{
    if (generation != m_generation)
        return;
    if (m_loader.joinable())
        m_loader.join();
    m_run.reset();
    m_loaderRunning = false;
    PostRefresh();
    if (m_host && m_host->IsAddProgressOpen())
        m_host->SetAddProgress(m_progressPosition);
}

void CQVXAutoPhotoPool::PostRefresh()
{
    QMetaObject::invokeMethod(m_receiver.get(), [this] { OnAutoLayoutRefresh(); }, Qt::QueuedConnection);
}

void CQVXAutoPhotoPool::OnAutoLayoutRefresh()
{
    if (!m_host)
        return;
    if (m_replanAfterLoading) {
        m_host->RunLayoutStep(AUTOPOOLSTEP_REPLAN);
    } else {
        auto progress = [this](int position) {
            if (m_host->IsAddProgressOpen()) {
                m_progressPosition = position;
                m_host->SetAddProgress(position);
            }
        };
        progress(850);
        m_host->RunLayoutStep(AUTOPOOLSTEP_PLAN);
        progress(900);
        m_host->RunLayoutStep(AUTOPOOLSTEP_CELLS);
        progress(950);
        m_host->RunLayoutStep(AUTOPOOLSTEP_FILL);
    }
    m_replanAfterLoading = false;
}

void CQVXAutoPhotoPool::WatchFolders(const QStringList& folders)
{
    for (const QString& folder : folders) {
        if (folder.isEmpty())
            continue;
        const bool watched = std::any_of(m_watchers.begin(), m_watchers.end(),
                                         [&](const auto& watcher) { return watcher->GetFolder() == folder; });
        if (watched)
            continue;
        auto watcher = std::make_unique<CQVXAutoDirectoryWatcher>();
        watcher->StartWatch(folder, false, m_receiver.get(), WM_QVX_POOLFOLDERCHANGED);
        m_watchers.push_back(std::move(watcher));
    }
}

QStringList CQVXAutoPhotoPool::GetWatchedFolders() const
{
    QStringList out;
    for (const auto& watcher : m_watchers)
        out.append(watcher->GetFolder());
    return out;
}

void CQVXAutoPhotoPool::OnFolderChanged(int kind, const QString& folder)
{
    // Changes while a loader runs are not acted on, so a re-read never overlaps a run.
    if (kind >= 1 && kind <= 4 && !m_loaderRunning)
        SyncFolder(folder);
}

void CQVXAutoPhotoPool::ReRead(const std::vector<int>& indices, bool keepNames, int retries, QStringList& changed,
                               QStringList& removed)
{
    std::vector<ItemPtr> snapshot;
    {
        std::lock_guard lock(m_lock);
        snapshot = m_items;
    }
    std::vector<ItemPtr> doomed;
    for (int index : indices) {
        const ItemPtr old = snapshot[size_t(index)];
        const int state = FileChangeState(*old);
        if (state == 0)
            continue;
        if (state == 2) {
            removed.append(old->m_path);
            doomed.push_back(old);
            continue;
        }
        changed.append(old->m_path);
        ItemPtr fresh = MakePoolItem(old->m_path);
        while (!fresh && retries > 0) {
            --retries;
            QThread::msleep(10);
            fresh = MakePoolItem(old->m_path);
        }
        if (!fresh)
            continue;
        fresh->m_angle = old->m_angle;
        if (keepNames) {
            fresh->m_displayName = ExtractFileName(old->m_sourcePath);
            fresh->m_sourcePath = old->m_sourcePath;
        }
        fresh->ReplacePicture(TurnPicture(LoadImageFileToDib(fresh->m_path, 1, 0, 0), fresh->m_angle));
        fresh->m_loadState = fresh->m_picture ? THUMBLOAD_DONE : THUMBLOAD_FAILED;
        std::lock_guard lock(m_lock);
        auto it = std::find(m_items.begin(), m_items.end(), old);
        if (it != m_items.end())
            *it = fresh;
    }
    std::lock_guard lock(m_lock);
    for (const ItemPtr& item : doomed)
        m_items.erase(std::remove(m_items.begin(), m_items.end(), item), m_items.end());
}

void CQVXAutoPhotoPool::SyncFolder(const QString& folder)
{
    std::vector<int> indices;
    {
        std::lock_guard lock(m_lock);
        for (int i = 0; i < int(m_items.size()); ++i) {
            if (m_items[size_t(i)]->m_folder == folder)
                indices.push_back(i);
        }
    }
    QStringList changed;
    QStringList removed;
    ReRead(indices, true, kMaxRetries, changed, removed);
    if (changed.isEmpty() && removed.isEmpty())
        return;
    if (m_host)
        m_host->PoolFilesChanged(changed, removed);
    PostRefresh();
}

void CQVXAutoPhotoPool::RefreshPaths(const QStringList& paths)
{
    std::vector<int> indices;
    {
        std::lock_guard lock(m_lock);
        for (int i = 0; i < int(m_items.size()); ++i) {
            if (paths.contains(m_items[size_t(i)]->m_path))
                indices.push_back(i);
        }
    }
    if (indices.empty())
        return;
    QStringList changed;
    QStringList removed;
    ReRead(indices, false, 0, changed, removed);
    if (changed.isEmpty() && removed.isEmpty())
        return;
    if (m_host)
        m_host->PoolFilesChanged(changed, removed);
    PostRefresh();
}

std::vector<CQVXAutoPhotoPool::ItemPtr> CQVXAutoPhotoPool::PrepareClose()
{
    StopImageLoader();
    std::vector<ItemPtr> stored;
    std::lock_guard lock(m_lock);
    m_items.erase(std::remove_if(m_items.begin(), m_items.end(),
                                 [](const ItemPtr& item) { return !QFileInfo::exists(item->m_path); }),
                  m_items.end());
    QStringList seen;
    for (const ItemPtr& item : m_items) {
        if (seen.contains(item->m_path))
            continue;
        seen.append(item->m_path);
        stored.push_back(item);
    }
    return stored;
}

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
    record->CQVXThumbnailData::CopyFrom(&item);
    const QString source = item.m_sourcePath.isEmpty() ? item.m_path : item.m_sourcePath;
    record->m_path = source;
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
