// BMP files: the reader and the in-memory decode that wraps it.

#include "shared/BmpReader.h"
#include "shared/CKD_DibBuffer.h"
#include "shared/ImageFileLoad.h"
#include "shared/PathUtilities.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    BITMAPINFOHEADER header;
    int alpha = 0;
    ReadBmpBits(data, size, &header, &alpha);
    DecodeImageBuffer(data, size, IMAGEKIND_BMP, IMAGE_LOAD_FULL, nullptr, nullptr, 0, 0, true, 0xFFFFFF);
    return 0;
}
