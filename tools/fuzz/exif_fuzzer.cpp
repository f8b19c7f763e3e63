// Exif and TIFF directories: the Exif parser and the decoder's items of JPEG,
// PNG and TIFF data, and writing the items back out (JPEG segments, TIFF directories).

#include "shared/CKD_ExifData.h"
#include "shared/ExifEncoding.h"
#include "shared/ImageProperties.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CKD_ExifData exif;
    exif.ParseExifBlock(data, size);
    CKD_ExifData items;
    if (ReadDecoderPropertyItems(data, size, &items)) {
        std::vector<const PropertyItem*> list;
        for (UINT i = 0; i < items.GetCount(); ++i)
            list.push_back(&items.GetItems()[i]);
        BuildJpegMetadataSegments(list);
        AddItemsToTiffFile(QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size)), list);
    }
    return 0;
}
