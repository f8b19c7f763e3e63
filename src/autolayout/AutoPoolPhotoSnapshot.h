#pragma once
// One pool photo as a fill pass uses it: copied under the pool lock before
// any fill worker starts, so the workers never touch the pool's items and the
// loader may go on meanwhile.

#include "shared/CKD_DibBuffer.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

struct SAutoPoolPhoto {
    QString imagePath;
    // The path as added; identifies the photo in the pages.
    QString sourcePath;
    // Degrees: 0, 90, 180 or 270.
    double angle = 0.0;
    // The file's pixel size (after the Exif orientation) as the pool last
    // read it; 0 while it has not, and the fill then reads the file itself.
    int pixelWidth = 0;
    int pixelHeight = 0;
    // The item's preview as it was at the snapshot; null when it had none.
    // Never changed: the pool gives an item a new preview instead, so
    // snapshots share one copy of the pixels.
    std::shared_ptr<const CKD_DibBuffer> preview;
};

// Hands `take` the item each of `paths` stands for: a path's items in pool
// order, front first, so that a path named twice takes its second item; a
// path with no item left is skipped. Linear in the pool and the paths.
template <class PathOf, class Take>
void MatchPoolPaths(size_t itemCount, PathOf pathOf, const QStringList& paths, Take take)
{
    // A pass names the whole pool in its order: then each path is its own item.
    if (size_t(paths.size()) == itemCount) {
        size_t same = 0;
        while (same < itemCount && paths[qsizetype(same)] == pathOf(same))
            ++same;
        if (same == itemCount) {
            for (size_t i = 0; i < itemCount; ++i)
                take(i);
            return;
        }
    }
    constexpr size_t kNone = ~size_t(0);
    std::vector<size_t> nextOfPath(itemCount, kNone);
    QHash<QString, size_t> firstOfPath;
    firstOfPath.reserve(qsizetype(itemCount));
    for (size_t i = itemCount; i-- > 0;) {
        const QString& path = pathOf(i);
        const auto found = firstOfPath.find(path);
        if (found == firstOfPath.end()) {
            firstOfPath.insert(path, i);
        } else {
            nextOfPath[i] = *found;
            *found = i;
        }
    }
    for (const QString& path : paths) {
        const auto found = firstOfPath.find(path);
        if (found == firstOfPath.end() || *found == kNone)
            continue;
        const size_t item = *found;
        *found = nextOfPath[item];
        take(item);
    }
}
