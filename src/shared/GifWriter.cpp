/*
 * Turns a picture into a GIF stream in memory. The pixels are split into three colour planes,
 * which giflib reduces to palette indices; these are then written line by line through
 * AppendToBuffer into the caller's array. A failure at any stage leaves that array empty.
 */
#include "shared/GifWriter.h"

#include <gif_lib.h>

#include <memory>
#include <vector>

namespace {

// giflib takes a return value other than count as a write error; UserData is the array given to
// EGifOpen.
int AppendToBuffer(GifFileType* gif, const GifByteType* bytes, int count)
{
    static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(bytes), count);
    return count;
}

struct MapDeleter {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};

} // namespace

bool EncodeGif(const QImage& image, QByteArray* out)
{
    out->clear();
    // GIF stores each side in 16 bits.
    if (image.isNull() || image.width() > 65535 || image.height() > 65535)
        return false;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    const unsigned width = unsigned(rgb.width());
    const unsigned height = unsigned(rgb.height());
    const std::size_t count = std::size_t(width) * height;
    std::vector<GifByteType> red(count), green(count), blue(count), indices(count);
    for (unsigned y = 0; y < height; ++y) {
        const uchar* row = rgb.constScanLine(int(y));
        for (unsigned x = 0; x < width; ++x) {
            const std::size_t i = std::size_t(y) * width + x;
            red[i] = row[3 * x];
            green[i] = row[3 * x + 1];
            blue[i] = row[3 * x + 2];
        }
    }
    int mapSize = 256;
    std::vector<GifColorType> colors(256);
    if (GifQuantizeBuffer(width, height, &mapSize, red.data(), green.data(), blue.data(), indices.data(),
                          colors.data())
        == GIF_ERROR)
        return false;
    // The map keeps all 256 entries whatever mapSize came back as, since giflib accepts only
    // powers of two.
    std::unique_ptr<ColorMapObject, MapDeleter> map(GifMakeMapObject(256, colors.data()));
    if (!map)
        return false;

    int error = 0;
    GifFileType* gif = EGifOpen(out, AppendToBuffer, &error);
    if (!gif)
        return false;
    bool ok = EGifPutScreenDesc(gif, int(width), int(height), 8, 0, map.get()) != GIF_ERROR
              && EGifPutImageDesc(gif, 0, 0, int(width), int(height), false, nullptr) != GIF_ERROR;
    for (unsigned y = 0; ok && y < height; ++y)
        ok = EGifPutLine(gif, indices.data() + std::size_t(y) * width, int(width)) != GIF_ERROR;
    // Closing also frees the handle, so it must run after a failed write too.
    if (EGifCloseFile(gif, &error) == GIF_ERROR)
        ok = false;
    if (!ok)
        out->clear();
    return ok;
}
