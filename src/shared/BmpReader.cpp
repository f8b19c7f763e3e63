/*
 * Converts a BMP held in memory to 32-bit pixels, with a header rewritten to match. Header, size
 * and format checks come first, so the three conversions for 8, 24 and 32 bits can read the rows
 * without further bounds tests. Rows keep their file order and the height keeps its sign, so the
 * caller must still heed it.
 */
#include "shared/BmpReader.h"

#include "shared/CKD_DibBuffer.h"

#include <cstdlib>
#include <cstring>

std::unique_ptr<BYTE[]> ReadBmpBits(const BYTE* data, std::size_t size, BITMAPINFOHEADER* headerOut, int* alpha)
{
    // Cleared before any check, so it is defined on failure too; only 32-bit input sets it to 1.
    if (alpha)
        *alpha = 0;
    if (!data || size < 14 + 40 || data[0] != 'B' || data[1] != 'M')
        return nullptr;
    const DWORD pixelOffset = ReadLE<DWORD>(data + 10);
    BITMAPINFOHEADER h = ReadBitmapInfoHeaderLE(data + 14);
    const std::int64_t width = h.biWidth;
    const std::int64_t height = std::abs(std::int64_t(h.biHeight));
    if (h.biSize < 40 || h.biSize > size - 14 || width <= 0 || height <= 0 || width > 65535 || height > 65535)
        return nullptr;
    const WORD bits = h.biBitCount;
    const bool plain = h.biCompression == BI_RGB || (bits == 32 && h.biCompression == BI_BITFIELDS);
    if ((bits != 8 && bits != 24 && bits != 32) || !plain)
        return nullptr;
    const std::size_t stride = std::size_t(DibStride(int(width), bits));
    // The offset is tested first so that the subtraction cannot wrap below zero.
    if (pixelOffset > size || stride * std::size_t(height) > size - pixelOffset)
        return nullptr;
    const BYTE* rows = data + pixelOffset;
    const std::size_t outSize = std::size_t(width) * std::size_t(height) * 4;

    std::unique_ptr<BYTE[]> out;
    if (bits == 8) {
        // The palette follows the info header, whatever its size.
        const std::size_t paletteAt = 14 + std::size_t(h.biSize);
        std::size_t entries = h.biClrUsed ? std::min<DWORD>(h.biClrUsed, 256) : 256;
        if (paletteAt > pixelOffset)
            return nullptr;
        // The palette must end before the pixels: a table at 54 with pixels at 254 has room for 50
        // entries, whatever the header claims.
        entries = std::min<std::size_t>(entries, (pixelOffset - paletteAt) / 4);
        out = std::make_unique<BYTE[]>(outSize);
        // Pixels whose index has no palette entry stay white, and the fourth byte stays 255
        // because only three bytes are copied per pixel.
        std::memset(out.get(), 255, outSize);
        for (std::int64_t y = 0; y < height; ++y) {
            const BYTE* in = rows + std::size_t(y) * stride;
            BYTE* px = out.get() + std::size_t(y) * std::size_t(width) * 4;
            for (std::int64_t x = 0; x < width; ++x, px += 4) {
                const std::size_t index = in[x];
                if (index < entries)
                    std::memcpy(px, data + paletteAt + index * 4, 3);
            }
        }
    } else if (bits == 24) {
        // Works on a copy, so the header returned to the caller is built from the original fields.
        BITMAPINFOHEADER h24 = h;
        h24.biSizeImage = DWORD(stride * std::size_t(height));
        out = WidenDibBits24To32(&h24, rows, h24.biSizeImage);
        if (!out)
            return nullptr;
    } else {
        out = std::make_unique<BYTE[]>(outSize);
        // One copy is enough because 32-bit rows need no padding, making the file's rows exactly
        // the output size.
        std::memcpy(out.get(), rows, outSize);
        if (alpha)
            *alpha = 1;
    }
    h.biSize = 40;
    h.biBitCount = 32;
    h.biCompression = BI_RGB;
    h.biSizeImage = DWORD(outSize);
    h.biClrUsed = 0;
    h.biClrImportant = 0;
    if (headerOut)
        *headerOut = h;
    return out;
}
