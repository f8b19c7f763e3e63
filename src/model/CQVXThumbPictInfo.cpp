/*
 * Supplies page thumbnails for drawing, either from a picture held decoded or from JPEG bytes
 * decoded on demand. KeepCompressed stores the bytes under a fresh key, and Shown looks that key
 * up in a small list of decoded pictures shared by the whole process, decoding and adding the
 * picture when it is not there. PrepareShown fills the list ahead with several threads, Draw
 * paints what Shown returns, and ShownCopy goes round the list. The mutex guards the list only,
 * not the thumbnail objects.
 */
#include "model/CQVXThumbPictInfo.h"

#include "foundation/ImageFileChecks.h"
#include "model/CPageWhiteBase.h"
#include "shared/DibImage.h"
#include "shared/GeometryUtils.h"

#include <QPainter>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace {

// About 24 × 2.6 MB: more pages than a page list shows at once.
constexpr std::size_t kDecodedKept = 24;
// The loaders' fitted mode, as the book's open decoded the thumbnails.
constexpr int kFittedMode = 2;

std::atomic<std::uint64_t> g_nextKey{1};

struct SDecoded {
    std::uint64_t key = 0;
    std::shared_ptr<const CKD_DibBuffer> picture;
};

// The most recently shown last.
std::mutex g_decodedMutex;
// Ordered by use: the front entry is the first to go when the list is full.
std::vector<SDecoded> g_decoded;

std::unique_ptr<CKD_DibBuffer> Decode(const CQVXThumbPictInfo& info)
{
    return LoadJpegBytesToDib(info.compressed, kFittedMode, info.compressedWidth, info.compressedHeight);
}

} // namespace

// Replaces whatever the object held, including the encoded form made from an earlier picture. The
// new key keeps Shown from finding a decoded picture of the former bytes; such an entry simply
// ages out of the list.
void CQVXThumbPictInfo::KeepCompressed(QByteArray jpeg, int width, int height)
{
    picture.reset();
    encoded.clear();
    encodedFrom = nullptr;
    compressed = std::move(jpeg);
    compressedWidth = width;
    compressedHeight = height;
    compressedKey = g_nextKey.fetch_add(1);
}

std::shared_ptr<const CKD_DibBuffer> CQVXThumbPictInfo::Shown() const
{
    // This pointer shares no ownership, so it is valid only while the object keeps its picture.
    // The pointers returned further down own theirs and outlive removal from the list.
    if (picture)
        return std::shared_ptr<const CKD_DibBuffer>(std::shared_ptr<void>(), picture.get());
    if (compressed.isEmpty())
        return nullptr;
    {
        std::lock_guard lock(g_decodedMutex);
        const auto found = std::find_if(g_decoded.begin(), g_decoded.end(),
                                        [&](const SDecoded& entry) { return entry.key == compressedKey; });
        if (found != g_decoded.end()) {
            // Moves the entry to the end and keeps the others in order: A, B, C with A found
            // becomes B, C, A.
            std::rotate(found, found + 1, g_decoded.end());
            return g_decoded.back().picture;
        }
    }
    // Decoded outside the lock: two panes may decode the same page at once,
    // and the later one simply replaces the entry.
    std::shared_ptr<const CKD_DibBuffer> decoded = Decode(*this);
    if (!decoded)
        return nullptr;
    std::lock_guard lock(g_decodedMutex);
    // Removing an entry with the same key first keeps keys unique and may free a place, so that no
    // other picture is dropped needlessly.
    std::erase_if(g_decoded, [&](const SDecoded& entry) { return entry.key == compressedKey; });
    if (g_decoded.size() >= kDecodedKept)
        g_decoded.erase(g_decoded.begin());
    g_decoded.push_back(SDecoded{compressedKey, decoded});
    return decoded;
}

// The objects must stay alive and unchanged until this returns, because the worker threads read
// them.
void CQVXThumbPictInfo::PrepareShown(const std::vector<const CQVXThumbPictInfo*>& pictures)
{
    std::vector<const CQVXThumbPictInfo*> pending;
    {
        std::lock_guard lock(g_decodedMutex);
        for (const CQVXThumbPictInfo* info : pictures) {
            // More than the list can hold would push out pictures decoded in this same call.
            if (pending.size() >= kDecodedKept)
                break;
            if (!info || info->picture || info->compressed.isEmpty())
                continue;
            const auto found = std::find_if(g_decoded.begin(), g_decoded.end(),
                                            [&](const SDecoded& entry) { return entry.key == info->compressedKey; });
            if (found == g_decoded.end())
                pending.push_back(info);
        }
    }
    // A single picture gains nothing from threads and is left for Shown to decode when it is
    // drawn. The lock is already released here, which the workers need because Shown takes it
    // itself.
    if (pending.size() < 2)
        return;
    // hardware_concurrency may report 0, which the clamp turns into 1. With 5 pictures and 16
    // hardware threads, min(5, 8) gives 5.
    const std::size_t threads =
        std::min<std::size_t>(pending.size(), std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    std::atomic<std::size_t> next{0};
    const auto decode = [&] {
        // The shared counter hands each index to one thread only, so a slow picture does not hold
        // up the rest. The result is dropped because the list keeps it.
        for (std::size_t i = next.fetch_add(1); i < pending.size(); i = next.fetch_add(1))
            pending[i]->Shown();
    };
    std::vector<std::thread> workers;
    // Starts at 1 because the calling thread decodes as well.
    for (std::size_t t = 1; t < threads; ++t)
        workers.emplace_back(decode);
    decode();
    // The workers use pending and next by reference, so they must end before these go out of
    // scope.
    for (std::thread& worker : workers)
        worker.join();
}

// The caller owns the result and may change it without affecting the shared list. Null when there
// is neither a picture nor JPEG data, or when decoding fails.
std::unique_ptr<CKD_DibBuffer> CQVXThumbPictInfo::ShownCopy() const
{
    if (picture)
        return CloneDibBuffer(picture.get());
    return compressed.isEmpty() ? nullptr : Decode(*this);
}

void CQVXThumbPictInfo::Draw(QPainter& painter, const RECT& target) const
{
    // Held until the end of the method, so the pixels stay alive even if another thread drops the
    // entry from the list meanwhile.
    const std::shared_ptr<const CKD_DibBuffer> shown = Shown();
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
    // Smoothing would blur the one-pixel frame, which is drawn last so that it lies over the
    // picture and the white base.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(QColor(0, 0, 0), 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(area);
    painter.restore();
}
