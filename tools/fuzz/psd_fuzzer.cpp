// Photoshop documents: the full decode, the preview and the resource pass.

#include "shared/CKD_ExifData.h"
#include "shared/PsdReader.h"

#include <cstddef>
#include <cstdint>

// Gives the same bytes to three separate readers, so that no reader state carries over between
// passes. Results are ignored, so a failed decode does not stop the later passes; the profile is
// asked of the reader that parsed the resources.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    BITMAPINFOHEADER header;
    std::unique_ptr<BYTE[]> pixels;
    PsdReader full;
    full.DecodeMemory(data, size, &header, &pixels);
    PsdReader preview;
    preview.DecodeThumbnailMemory(data, size, &header, &pixels);
    PsdReader info;
    CKD_ExifData exif;
    info.ParseInfoMemory(data, size, &exif);
    std::unique_ptr<BYTE[]> profile;
    UINT profileSize = 0;
    info.GetIccProfile(&profile, &profileSize);
    return 0;
}
