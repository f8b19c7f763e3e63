#pragma once
// One pool photo as a fill pass uses it: copied under the pool lock before
// any fill worker starts, so the workers never touch the pool's items and the
// loader may go on meanwhile.

#include "shared/CKD_DibBuffer.h"

#include <QString>

#include <memory>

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
