/*
 * Creates, copies, shares and reads DIB image records, and widens 24-bit pixels to 32-bit. The
 * functions that refill a record empty it through FreeDibBuffer first, then put in new header and
 * pixel blocks. Reads go from the size getters, which give 0 for a null or empty record, through
 * DibRowOffset to a row and from there to a pixel. Constness matters throughout: bytes reached
 * through a const record keep their stamp and stay shared, while the writable way clears the stamp
 * and first copies shared bytes.
 */
#include "shared/CKD_DibBuffer.h"

#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <utility>

namespace {

// The header and the first mask word: what a copy of a header carries.
constexpr std::size_t kCopiedHeaderBytes = sizeof(BITMAPINFOHEADER) + sizeof(DWORD);

// The new block starts zeroed, so the other two masks and the palette stay zero in the copy. A
// copy of an image from CreateDibBuffer has the masks 0x00FF0000, 0, 0.
std::unique_ptr<CKD_DibHeader> CopyHeader(const CKD_DibHeader& source)
{
    auto header = std::make_unique<CKD_DibHeader>();
    header->bmi = source.bmi;
    header->masks[0] = source.masks[0];
    static_assert(offsetof(CKD_DibHeader, masks) + sizeof(DWORD) == kCopiedHeaderBytes);
    return header;
}

// The block is left uninitialised because the copy overwrites all of it. A size of 0 still gives a
// non-null block, so the record that takes it does not count as empty.
std::unique_ptr<BYTE[]> CopyBytes(const void* bytes, DWORD size)
{
    auto copy = std::make_unique_for_overwrite<BYTE[]>(size);
    if (size > 0)
        std::memcpy(copy.get(), bytes, size);
    return copy;
}

int BytesPerPixel(const CKD_DibBuffer* dib) { return GetDibBitCount(dib) / 8; }

} // namespace

// The record must already be constructed, since whatever it holds is released first. Null is
// passed through.
CKD_DibBuffer* InitDibBuffer(CKD_DibBuffer* dib)
{
    FreeDibBuffer(dib);
    return dib;
}

void FreeDibBuffer(CKD_DibBuffer* dib)
{
    if (!dib)
        return;
    dib->header.reset();
    // This also clears the bytes' stamp. An opaqueStamp left in the record can then match no later
    // block, because stamps are not handed out twice.
    dib->bits.reset();
    dib->byteSize = 0;
    dib->alpha = 0;
    dib->partOfWhole = {};
}

bool CreateDibBuffer(CKD_DibBuffer* dib, int width, int height, int bitCount, COLORREF color, int alpha)
{
    if (!dib)
        return false;
    // Emptied before the arguments are checked, so each refusal below leaves an empty record and
    // not the previous picture.
    FreeDibBuffer(dib);
    if (bitCount != 24 && bitCount != 32)
        return false;
    if (width <= 0 || height <= 0 || width > std::numeric_limits<int>::max() / 4)
        return false;
    // Rows are padded here: 5 pixels of 24 bits give (120 + 31) / 32 = 4 words, a stride of 16 for
    // 15 pixel bytes. The total is worked out in 64 bits because it must fit the DWORD fields
    // byteSize and biSizeImage.
    const std::uint64_t stride = std::uint64_t(DibStride(width, bitCount));
    const std::uint64_t size = stride * std::uint64_t(height);
    if (size > std::numeric_limits<DWORD>::max())
        return false;

    // Without nothrow a failed allocation would throw here instead of returning false.
    std::unique_ptr<BYTE[]> bits(new (std::nothrow) BYTE[size]);
    if (!bits)
        return false;
    const BYTE b = GetBValue(color), g = GetGValue(color), r = GetRValue(color);
    const BYTE a = alpha ? GetAValue(color) : BYTE(255);
    const int bytesPerPixel = bitCount / 8;
    // Fill the first row, then copy it: the padding bytes of 24-bit rows stay zero.
    BYTE* first = bits.get();
    std::memset(first, 0, stride);
    for (int x = 0; x < width; ++x) {
        BYTE* p = first + std::size_t(x) * bytesPerPixel;
        p[0] = b;
        p[1] = g;
        p[2] = r;
        if (bytesPerPixel == 4)
            p[3] = a;
    }
    for (int y = 1; y < height; ++y)
        std::memcpy(first + stride * y, first, stride);

    auto header = std::make_unique<CKD_DibHeader>();
    // The positive height marks the rows as bottom-up. The fill is the same in every row, so it
    // needs no flipping.
    InitDibHeader(&header->bmi, width, height, bitCount, DWORD(size));
    header->masks[0] = 0x00FF0000;
    header->masks[1] = 0x0000FF00;
    header->masks[2] = 0x000000FF;

    dib->header = std::move(header);
    dib->bits = std::move(bits);
    dib->byteSize = DWORD(size);
    dib->alpha = alpha;
    return true;
}

std::unique_ptr<CKD_DibBuffer> CloneDibBuffer(const CKD_DibBuffer* source)
{
    auto clone = std::make_unique<CKD_DibBuffer>();
    CopyDibBuffer(clone.get(), source);
    return clone;
}

std::unique_ptr<CKD_DibBuffer> ShareDibBuffer(std::shared_ptr<const CKD_DibBuffer> source)
{
    auto shared = std::make_unique<CKD_DibBuffer>();
    // A null or empty source gives an empty record, not a null pointer.
    if (!source || !source->bits)
        return shared;
    if (source->header)
        shared->header = CopyHeader(*source->header);
    shared->byteSize = source->byteSize;
    shared->alpha = source->alpha;
    // Taken before the move below empties `source`. The source is const, so this neither clears
    // its stamp nor makes it copy bytes that it shares itself.
    const BYTE* bytes = source->bits.get();
    // The new pointer addresses the pixels but owns the whole source record. The size comes from
    // `shared`, as `source` may already be moved from when the arguments are evaluated.
    shared->bits = CKD_DibBits(std::shared_ptr<const BYTE>(std::move(source), bytes), shared->byteSize);
    return shared;
}

// The old contents go first, so `header` and `bits` must not point into `dib` itself, and `dib`
// must not be null.
void AssignDibBuffer(CKD_DibBuffer* dib, const CKD_DibHeader* header, const void* bits, DWORD byteSize, int alpha)
{
    FreeDibBuffer(dib);
    if (header)
        dib->header = CopyHeader(*header);
    if (bits)
        dib->bits = CopyBytes(bits, byteSize);
    dib->byteSize = byteSize;
    dib->alpha = alpha;
}

void AssignDibBufferFromHeader(CKD_DibBuffer* dib, const BITMAPINFOHEADER* header, const void* bits,
                               DWORD byteSize, int alpha)
{
    FreeDibBuffer(dib);
    if (header) {
        dib->header = std::make_unique<CKD_DibHeader>();
        dib->header->bmi = *header;
    }
    if (bits)
        dib->bits = CopyBytes(bits, byteSize);
    dib->byteSize = byteSize;
    dib->alpha = alpha;
}

void CopyDibBuffer(CKD_DibBuffer* dib, const CKD_DibBuffer* source)
{
    // Copying a record onto itself has to stop here, or the next step would free the pixels about
    // to be copied.
    if (!source || source == dib)
        return;
    FreeDibBuffer(dib);
    if (source->header)
        dib->header = CopyHeader(*source->header);
    if (source->bits)
        dib->bits = CopyBytes(source->bits.get(), source->byteSize);
    dib->byteSize = source->byteSize;
    dib->alpha = source->alpha;
}

int GetDibWidth(const CKD_DibBuffer* dib)
{
    return dib && dib->bits && dib->header ? dib->header->bmi.biWidth : 0;
}

int GetDibHeight(const CKD_DibBuffer* dib)
{
    return dib && dib->bits && dib->header ? std::abs(dib->header->bmi.biHeight) : 0;
}

int GetDibWholeWidth(const CKD_DibBuffer* dib)
{
    return dib && dib->bits && dib->partOfWhole.wholeWidth > 0 ? dib->partOfWhole.wholeWidth : GetDibWidth(dib);
}

int GetDibWholeHeight(const CKD_DibBuffer* dib)
{
    // Tests the whole width, not the height, so that both getters switch to the whole picture
    // together.
    return dib && dib->bits && dib->partOfWhole.wholeWidth > 0 ? dib->partOfWhole.wholeHeight : GetDibHeight(dib);
}

int GetDibBitCount(const CKD_DibBuffer* dib)
{
    return dib && dib->bits && dib->header ? dib->header->bmi.biBitCount : 0;
}

int GetDibStride(const CKD_DibBuffer* dib) { return DibStride(GetDibWidth(dib), GetDibBitCount(dib)); }

bool IsDibTopDown(const CKD_DibBuffer* dib) { return dib && dib->header && dib->header->bmi.biHeight < 0; }

namespace {

// Where row `y` starts in the bytes, or -1 when it lies outside them. An
// offset, not a pointer: shared bytes may move into a block of the record's
// own between two reads of where they are.
std::ptrdiff_t DibRowOffset(const CKD_DibBuffer* dib, int y)
{
    const int height = GetDibHeight(dib);
    if (y < 0 || y >= height)
        return -1;
    const std::size_t stride = std::size_t(GetDibStride(dib));
    // Bottom-up rows are flipped: with a height of 4, the top row y = 0 is row 3 in the bytes.
    const std::size_t row = IsDibTopDown(dib) ? std::size_t(y) : std::size_t(height - 1 - y);
    const std::size_t rowBytes = std::size_t(GetDibWidth(dib)) * std::size_t(BytesPerPixel(dib));
    // The header may describe more than the bytes hold, so each row is checked. The last row may
    // lack its padding: at stride 16 with 15 pixel bytes, row 3 needs 48 + 15 = 63 bytes, not 64.
    if (row * stride + rowBytes > dib->byteSize)
        return -1;
    return std::ptrdiff_t(row * stride);
}

} // namespace

const BYTE* GetDibRow(const CKD_DibBuffer* dib, int y)
{
    const std::ptrdiff_t offset = DibRowOffset(dib, y);
    const BYTE* bytes = offset < 0 ? nullptr : dib->bits.get();
    return bytes ? bytes + offset : nullptr;
}

BYTE* GetDibRow(CKD_DibBuffer* dib, int y)
{
    // Through the writable bytes, so that their stamp knows of the write.
    const std::ptrdiff_t offset = DibRowOffset(dib, y);
    // Clears the stamp and copies shared bytes even if the caller just reads, so use a const
    // record for reading. A row out of range does neither.
    BYTE* bytes = offset < 0 ? nullptr : dib->bits.get();
    return bytes ? bytes + offset : nullptr;
}

COLORREF GetDibPixel(const CKD_DibBuffer* dib, int x, int y, BYTE* alphaOut)
{
    // Set before the checks, so a failed read also reports 255.
    if (alphaOut)
        *alphaOut = 255;
    const int bytesPerPixel = BytesPerPixel(dib);
    if ((bytesPerPixel != 3 && bytesPerPixel != 4) || x < 0 || x >= GetDibWidth(dib))
        return 0xFFFFFFFF;
    const BYTE* row = GetDibRow(dib, y);
    if (!row)
        return 0xFFFFFFFF;
    const BYTE* p = row + std::size_t(x) * bytesPerPixel;
    if (bytesPerPixel == 4 && alphaOut)
        *alphaOut = p[3];
    // RGB leaves the top byte 0, so white is 0x00FFFFFF and cannot be confused with the failure
    // value 0xFFFFFFFF.
    return RGB(p[2], p[1], p[0]);
}

void InitDibHeader(BITMAPINFOHEADER* header, int width, int height, int bitCount, DWORD imageSize)
{
    *header = BITMAPINFOHEADER{};
    header->biSize = sizeof(BITMAPINFOHEADER);
    header->biWidth = width;
    header->biHeight = height;
    header->biPlanes = 1;
    header->biBitCount = WORD(bitCount);
    header->biCompression = BI_RGB;
    // The default counts packed rows: 5 x 3 pixels of 24 bits give 45, while padded rows take 48.
    // A caller with padded rows passes the size, as CreateDibBuffer does.
    header->biSizeImage = imageSize ? imageSize : DWORD(width) * DWORD(bitCount / 8) * DWORD(height);
}

void InitDibHeader(CKD_DibHeader* header, int width, int height, int bitCount, DWORD imageSize)
{
    InitDibHeader(&header->bmi, width, height, bitCount, imageSize);
    header->masks[0] = 0;
}

std::unique_ptr<BYTE[]> WidenDibBits24To32(const BITMAPINFOHEADER* header, const BYTE* bits, DWORD byteSize,
                                           BITMAPINFOHEADER* headerOut)
{
    if (!header || !bits || header->biBitCount != 24 || header->biWidth <= 0 || header->biHeight == 0)
        return nullptr;
    const std::size_t width = std::size_t(header->biWidth);
    const std::size_t height = std::size_t(std::abs(header->biHeight));
    // The image size decides whether rows are padded: for 5 x 3 pixels, 48 gives a stride of 16,
    // 45 gives 15, and 0 falls back to the padded 16.
    const std::size_t sourceStride =
        header->biSizeImage ? header->biSizeImage / height : std::size_t(DibStride(int(width), 24));
    // Refuses a stride too short for the pixels, and rows that run past the given bytes.
    if (sourceStride < width * 3 || sourceStride * height > byteSize)
        return nullptr;

    const std::size_t targetSize = width * height * 4;
    auto wide = std::make_unique_for_overwrite<BYTE[]>(targetSize);
    for (std::size_t y = 0; y < height; ++y) {
        const BYTE* s = bits + y * sourceStride;
        BYTE* d = wide.get() + y * width * 4;
        for (std::size_t x = 0; x < width; ++x, s += 3, d += 4) {
            d[0] = s[0];
            d[1] = s[1];
            d[2] = s[2];
            d[3] = 255;
        }
    }
    if (headerOut) {
        *headerOut = *header;
        // The height keeps its sign from the source header, which matches the unchanged row order.
        headerOut->biBitCount = 32;
        headerOut->biSizeImage = DWORD(targetSize);
    }
    return wide;
}

std::unique_ptr<CKD_DibBuffer> WidenDibBuffer24To32(const CKD_DibBuffer* dib)
{
    // A null or empty record has bit count 0 and leaves here too, so the header can be used below.
    if (GetDibBitCount(dib) != 24)
        return nullptr;
    BITMAPINFOHEADER header;
    auto bits = WidenDibBits24To32(&dib->header->bmi, dib->bits.get(), dib->byteSize, &header);
    if (!bits)
        return nullptr;
    auto wide = std::make_unique<CKD_DibBuffer>();
    // Brings over the first mask; the bitmap header copied with it still says 24 bits and is
    // replaced next.
    wide->header = CopyHeader(*dib->header);
    wide->header->bmi = header;
    wide->bits = std::move(bits);
    wide->byteSize = header.biSizeImage;
    wide->alpha = 0;
    return wide;
}
