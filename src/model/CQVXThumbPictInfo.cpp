/*
 * Keeps a thumbnail either as a decoded picture or as JPEG bytes that are decoded when it is
 * shown. Decodings are shared through one list for the whole process, guarded by a mutex and found
 * by the key of the bytes and a sufficient size. The list holds weak pointers, so a decoding lives
 * as long as a caller keeps the result of Shown or PrepareShown. Draw goes through Shown, so a
 * page prepared beforehand and still held is painted without decoding again.
 */
#include "model/CQVXThumbPictInfo.h"

#include "foundation/ExifSaving.h"
#include "foundation/ImageFileChecks.h"
#include "model/CPageWhiteBase.h"
#include "platform/Geometry.h"
#include "shared/DibImage.h"
#include "shared/GeometryUtils.h"

#include <QPainter>
#include <QSize>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace {

// The loaders' fitted mode, as the book's open decoded the thumbnails, and
// the mode that decodes a JPEG at the smallest scale covering a size.
constexpr int kFittedMode = 2;
constexpr int kCoveringMode = 5;

// KeepCompressed takes a fresh key for each set of bytes, so decodings of replaced bytes still in
// the list no longer match.
std::atomic<std::uint64_t> g_nextKey{1};

// A picture decoded from compressed bytes, at its size, while someone holds it.
struct SDecoded {
    std::uint64_t key = 0;
    int width = 0;
    int height = 0;
    std::weak_ptr<const CKD_DibBuffer> picture;
};

std::mutex g_decodedMutex;
std::vector<SDecoded> g_decoded;

// The size a request needs decoded: its own, or the whole kept size.
QSize NeededSize(const CQVXThumbPictInfo& info, int width, int height)
{
    // A request is capped at the kept size, otherwise no held decoding could cover it: 1000 x 300
    // asked of 800 x 600 needs 800 x 300.
    if (width <= 0 || height <= 0)
        return QSize(info.compressedWidth, info.compressedHeight);
    return QSize(std::min(width, info.compressedWidth), std::min(height, info.compressedHeight));
}

// The held decoding of the key covering the size; null when there is none.
// The caller holds the lock; decodings nobody holds any more are forgotten.
std::shared_ptr<const CKD_DibBuffer> FindDecoded(std::uint64_t key, const QSize& needed)
{
    std::erase_if(g_decoded, [](const SDecoded& entry) { return entry.picture.expired(); });
    for (const SDecoded& entry : g_decoded) {
        // The entry is locked again although expired ones were just removed, because a holder can
        // let go of its picture at any moment without taking the mutex.
        if (entry.key == key && entry.width >= needed.width() && entry.height >= needed.height())
            if (std::shared_ptr<const CKD_DibBuffer> picture = entry.picture.lock())
                return picture;
    }
    return nullptr;
}

std::unique_ptr<CKD_DibBuffer> Decode(const CQVXThumbPictInfo& info, const QSize& needed)
{
    if (needed == QSize(info.compressedWidth, info.compressedHeight))
        return LoadJpegBytesToDib(info.compressed, kFittedMode, info.compressedWidth, info.compressedHeight);
    return LoadJpegBytesToDib(info.compressed, kCoveringMode, needed.width(), needed.height());
}

} // namespace

void CQVXThumbPictInfo::KeepCompressed(QByteArray jpeg, int width, int height)
{
    // Shown prefers the decoded picture to the bytes, so an old one left here would hide the new
    // JPEG.
    picture.reset();
    encoded.clear();
    encodedFrom = nullptr;
    compressed = std::move(jpeg);
    compressedWidth = width;
    compressedHeight = height;
    compressedKey = g_nextKey.fetch_add(1);
}

bool CQVXThumbPictInfo::Compress()
{
    if (!picture || !picture->header || !picture->bits)
        return false;
    // Encoding finishes before anything is replaced; on failure the picture stays as it was.
    QByteArray jpeg;
    if (!EncodeImageWithExif(&picture->header->bmi, picture->bits.get(), 0, QString(), &jpeg) || jpeg.isEmpty())
        return false;
    // The size has to be read first, since KeepCompressed frees the picture.
    const int width = GetDibWidth(picture.get());
    const int height = GetDibHeight(picture.get());
    KeepCompressed(std::move(jpeg), width, height);
    return true;
}

std::shared_ptr<const CKD_DibBuffer> CQVXThumbPictInfo::Shown(int width, int height) const
{
    // This pointer shares no ownership: it is valid while this object keeps its picture, and
    // KeepCompressed or Compress ends that.
    if (picture)
        return std::shared_ptr<const CKD_DibBuffer>(std::shared_ptr<void>(), picture.get());
    if (compressed.isEmpty())
        return nullptr;
    const QSize needed = NeededSize(*this, width, height);
    {
        std::lock_guard lock(g_decodedMutex);
        if (std::shared_ptr<const CKD_DibBuffer> held = FindDecoded(compressedKey, needed))
            return held;
    }
    // Decoded outside the lock: two panes may decode the same page at once,
    // and both keep theirs while they hold it.
    std::shared_ptr<const CKD_DibBuffer> decoded = Decode(*this, needed);
    if (!decoded)
        return nullptr;
    std::lock_guard lock(g_decodedMutex);
    // The decoded size is recorded, not the requested one, as the covering mode may return a
    // larger picture that can serve later, larger requests. A failed decode leaves no entry, so
    // the next call tries again.
    g_decoded.push_back(SDecoded{compressedKey, GetDibWidth(decoded.get()), GetDibHeight(decoded.get()), decoded});
    return decoded;
}

// Results stand in the order of the requests, with null where there is no picture or decoding
// failed. Held decodings are collected under one lock, the rest are decoded in parallel, and a
// last pass fills what is still empty.
std::vector<std::shared_ptr<const CKD_DibBuffer>> CQVXThumbPictInfo::PrepareShown(const std::vector<SShownAt>& pictures)
{
    std::vector<std::shared_ptr<const CKD_DibBuffer>> shown(pictures.size());
    std::vector<size_t> pending;
    {
        // The lock must end with this block: Shown takes the same mutex, which is not recursive.
        std::lock_guard lock(g_decodedMutex);
        for (size_t i = 0; i < pictures.size(); ++i) {
            const CQVXThumbPictInfo* info = pictures[i].picture;
            if (!info || info->picture || info->compressed.isEmpty())
                continue;
            shown[i] = FindDecoded(info->compressedKey, NeededSize(*info, pictures[i].width, pictures[i].height));
            if (!shown[i])
                pending.push_back(i);
        }
    }
    // hardware_concurrency may return 0, hence the lower limit of 1. With three pending pictures
    // and 16 cores this gives 3: two workers and the calling thread.
    const std::size_t threads =
        std::min<std::size_t>(pending.size(), std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    std::atomic<std::size_t> next{0};
    const auto decode = [&] {
        // The counter hands out each pending index once, so the threads write to different
        // elements of shown and need no lock for it.
        for (std::size_t k = next.fetch_add(1); k < pending.size(); k = next.fetch_add(1)) {
            const SShownAt& at = pictures[pending[k]];
            shown[pending[k]] = at.picture->Shown(at.width, at.height);
        }
    };
    std::vector<std::thread> workers;
    for (std::size_t t = 1; t < threads; ++t)
        workers.emplace_back(decode);
    decode();
    // The workers use locals of this function by reference, so they must end before the last pass
    // reads shown.
    for (std::thread& worker : workers)
        worker.join();
    // Serves pictures held decoded, which were left out of pending, and gives failed decodes a
    // second try.
    for (size_t i = 0; i < pictures.size(); ++i)
        if (!shown[i] && pictures[i].picture)
            shown[i] = pictures[i].picture->Shown(pictures[i].width, pictures[i].height);
    return shown;
}

std::unique_ptr<CKD_DibBuffer> CQVXThumbPictInfo::ShownCopy() const
{
    // The copy belongs to the caller; one made from the bytes has the whole kept size and bypasses
    // the shared list.
    if (picture)
        return CloneDibBuffer(picture.get());
    return compressed.isEmpty() ? nullptr : Decode(*this, NeededSize(*this, 0, 0));
}

void CQVXThumbPictInfo::Draw(QPainter& painter, const RECT& target) const
{
    // The target's size lets a small pane do with a smaller decoding; a target without width or
    // height asks for the whole kept size.
    const std::shared_ptr<const CKD_DibBuffer> shown = Shown(RectWidth(target), RectHeight(target));
    if (!shown)
        return;
    const QImage image = DibToQImage(shown.get());
    if (image.isNull())
        return;
    const RECT content{0, 0, image.width(), image.height()};
    RECT fitted{};
    FitRectKeepingAspect(&fitted, &target, &content, nullptr);
    const QRect area(fitted.left, fitted.top, fitted.right - fitted.left, fitted.bottom - fitted.top);

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(area, image);
    if (whiteBase) {
        const RECT outline{fitted.left + 1, fitted.top + 1, fitted.right + 1, fitted.bottom + 1};
        whiteBase->Draw(painter, outline, POINT{0, 0});
    }
    // The frame comes last, over picture and white base, and without antialiasing so that its
    // one-unit line stays sharp.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(QColor(0, 0, 0), 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(area);
    painter.restore();
}
