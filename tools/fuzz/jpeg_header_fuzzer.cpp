// The JPEG header reader of the PDF output: markers, JFIF densities and ICC
// chunks of any bytes, read as a whole file.

#include "project/pdf/TPdfImageInfo.h"

#include <QBuffer>
#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QBuffer buffer;
    buffer.setData(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (!buffer.open(QIODevice::ReadOnly))
        return 0;
    TPdfImageInfo info;
    info.ReadJpegFrom(buffer, 300);
    return 0;
}
