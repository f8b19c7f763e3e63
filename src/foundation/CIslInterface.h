#pragma once
// CIslInterface: the program's one bridge to its image kit (src/foundation/
// imagekit/): decoding of files that the regular loaders refuse, the colour
// chain of image boxes, and conversion between DIB buffers and kit images.
//
// The kit keeps no state and no disk cache, so it is always available and the
// same book always renders the same; the object only marks that the kit was
// started. All operations are static, take no lock and may run on any thread.

#include "foundation/imagekit/KitImage.h"
#include "shared/CKD_DibBuffer.h"
#include "shared/TQVXChannelMix.h"

#include <QString>

#include <memory>

class CKD_ExifData;
class CQVXFilterData;

class CIslInterface {
public:
    virtual ~CIslInterface() = default;

    // Sets the C locale's numeric category so that numbers print with a point;
    // always succeeds.
    static bool Startup();
    // The per-user kit folder; empty when the per-user root cannot be named.
    static QString GetCacheFolder();

    // A kit image of a 32-bit DIB (rows turned top-down); null for a null
    // record or another bit depth.
    static std::unique_ptr<CKitImage> DibToKitImage(const CKD_DibBuffer* dib);
    // Writes the kit image into the DIB; an empty DIB is first made a white
    // 32-bit image of the kit image's size. False (the DIB unchanged) for a null
    // image or a DIB of another size or depth.
    static bool KitImageToDib(CKD_DibBuffer* dib, const CKitImage* image);

    // Decodes the file to a 32-bit DIB; 16-bit-per-channel images are reduced
    // to 8 bits. Mode 1 is the quick form; when it fails the full form bound to
    // 160 x 160 is tried. Other modes are scaled so that the longer side fits
    // the larger limit when both limits are nonzero. `sizeOut` gets the decoded
    // size, `exif` the file's Exif items.
    static std::unique_ptr<CKD_DibBuffer> LoadImage(QString path, int mode, CKD_ExifData* exif, int sizeOut[2],
                                                    unsigned maxWidth, unsigned maxHeight);

    // The colour tone of an image box: channel mixer, then toning or the
    // adjustment stages of the kit chain. Source alpha is kept exactly when the
    // source's alpha flag is set. Null for a null source or record.
    static std::unique_ptr<CKD_DibBuffer> ApplyColorAdjustment(const CKD_DibBuffer* source,
                                                               const CQVXFilterData* filter);
    // A copy of the source, mixed when the mixer is active (24- and 32-bit
    // pixels; alpha untouched). Null for a null or empty source.
    static std::unique_ptr<CKD_DibBuffer> ApplyChannelMixer(const CKD_DibBuffer* source, const TQVXChannelMix& mix);
    // Monochrome toning as a kit image: the toned rendering blended with a grey
    // copy so that bright pixels keep a neutral grey and dark ones take the tone
    // colour. Null when toning is off or the rendering fails.
    static std::unique_ptr<CKitImage> ApplySepiaTone(const CKD_DibBuffer* image, const CQVXFilterData* filter);

    // Whether the mixer changes anything: monochrome on, or a colour row that
    // differs from its neutral row (all four values compared).
    static bool IsChannelMixerActive(const TQVXChannelMix& mix);
};
