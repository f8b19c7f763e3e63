#pragma once
// CKD_DibBuffer: one image in memory in the Windows DIB layout, so that loaders,
// drawing, colour management and the filters share it without conversion.
//
// Layout: BI_RGB, 24-bit (bytes B, G, R) or 32-bit (B, G, R, A) pixels; rows
// bottom-up when biHeight > 0 (everything created, loaded, rotated or resized)
// and top-down when biHeight < 0 (crop results); each row padded to a multiple
// of 4 bytes. Alpha, where the flag says it means anything, is straight.
//
// The record owns its header block and its pixel bytes; it is empty exactly when
// `bits` is null. Functions that hand out a new record return it owned by the
// caller. Only ShareDibBuffer lets records share pixel bytes, and only until
// one of them is written (see CKD_DibBits).

#include "platform/WinTypes.h"
#include "shared/CKD_DibBits.h"

#include <cstddef>
#include <cstdint>
#include <memory>

// The header block: the bitmap header, then room for three colour masks and a
// 256-entry palette (1076 bytes in all).
struct CKD_DibHeader {
    BITMAPINFOHEADER bmi;
    DWORD masks[3] = {};
    DWORD palette[256] = {};
};
static_assert(sizeof(CKD_DibHeader) == 1076 && offsetof(CKD_DibHeader, masks) == 40);

struct CKD_DibBuffer {
    std::unique_ptr<CKD_DibHeader> header;
    // Its stamp changes whenever the bytes may have been written.
    CKD_DibBits bits;
    DWORD byteSize = 0;
    // Nonzero when the fourth byte of 32-bit pixels is a meaningful (straight) alpha.
    int alpha = 0;
    // The bits' stamp when every fourth byte of the 32-bit pixels was known to
    // be 255 (a photo decoded from a JPEG), so that no pass reads them to find
    // out; 0 when nobody knows. Any way to a write changes the stamp.
    std::uint64_t opaqueStamp = 0;
    // A picture decoded in part (what a page shows of a photo): where its
    // pixels lie in the whole picture, in the whole's pixels from its
    // top-left, and the whole's size; a whole width of 0 for a whole picture.
    // Set by the decoder of a part and kept by whoever turns the part's
    // pixels into others one by one; the copying functions below leave it
    // out (a copy is a picture of its own).
    struct SPartOfWhole {
        int left = 0;
        int top = 0;
        int wholeWidth = 0;
        int wholeHeight = 0;
    } partOfWhole;
};

// The size of the whole picture the record shows: its own, or for a part
// the whole's it was decoded from.
int GetDibWholeWidth(const CKD_DibBuffer* dib);
int GetDibWholeHeight(const CKD_DibBuffer* dib);

// The record's fourth bytes known to be 255 (MarkDibOpaque since the last
// way to a write of its bytes).
inline bool IsDibKnownOpaque(const CKD_DibBuffer* dib)
{
    return dib && dib->opaqueStamp != 0 && dib->bits && dib->opaqueStamp == dib->bits.Stamp();
}
// Said by whoever has just written every fourth byte as 255.
inline void MarkDibOpaque(CKD_DibBuffer* dib)
{
    if (dib && dib->bits)
        dib->opaqueStamp = dib->bits.Stamp();
}

CKD_DibBuffer* InitDibBuffer(CKD_DibBuffer* dib);
void FreeDibBuffer(CKD_DibBuffer* dib);

// Fills a new width x height image with `color` (COLORREF; its top byte is the
// alpha of 32-bit pixels when `alpha` is set, else they get 255). False for a
// bit count other than 24 or 32, a size that is not positive or too large, or
// no memory; the record is then empty.
bool CreateDibBuffer(CKD_DibBuffer* dib, int width, int height, int bitCount, COLORREF color, int alpha);

// A new record with copies of the source's header (header and first mask), bits,
// byte size and alpha flag; an empty record for a null or empty source.
std::unique_ptr<CKD_DibBuffer> CloneDibBuffer(const CKD_DibBuffer* source);

// A new record with a copy of the source's header, byte size and alpha flag
// whose bits are the source's own bytes, read where they are and copied at
// the first way to write them; the record keeps the source alive. For a
// source nobody changes any more. An empty record for a null or empty source.
std::unique_ptr<CKD_DibBuffer> ShareDibBuffer(std::shared_ptr<const CKD_DibBuffer> source);

// Replace the record's contents with copies of what is given (null parts stay
// null). The first copies the header and its first mask, the second only the
// 40-byte bitmap header (the rest of the block zeroed).
void AssignDibBuffer(CKD_DibBuffer* dib, const CKD_DibHeader* header, const void* bits, DWORD byteSize, int alpha);
void AssignDibBufferFromHeader(CKD_DibBuffer* dib, const BITMAPINFOHEADER* header, const void* bits,
                               DWORD byteSize, int alpha);
// Does nothing for a null source.
void CopyDibBuffer(CKD_DibBuffer* dib, const CKD_DibBuffer* source);

int GetDibWidth(const CKD_DibBuffer* dib);
// The absolute height, whatever the row order.
int GetDibHeight(const CKD_DibBuffer* dib);
int GetDibBitCount(const CKD_DibBuffer* dib);
// Bytes from one row to the next (width x bytes per pixel, rounded up to 4).
int GetDibStride(const CKD_DibBuffer* dib);
bool IsDibTopDown(const CKD_DibBuffer* dib);
// The row `y` counted from the top of the picture, or null when out of range
// or when the record's bytes do not hold that row.
BYTE* GetDibRow(CKD_DibBuffer* dib, int y);
const BYTE* GetDibRow(const CKD_DibBuffer* dib, int y);

// The pixel at (x, y) from the top-left as a COLORREF; 0xFFFFFFFF when empty or
// out of range. `alphaOut` gets the pixel's fourth byte (32-bit) or 255.
COLORREF GetDibPixel(const CKD_DibBuffer* dib, int x, int y, BYTE* alphaOut = nullptr);

// The stride rule of DIB rows.
inline int DibStride(int width, int bitCount) { return ((width * bitCount + 31) / 32) * 4; }

// Fills a bitmap header for BI_RGB pixels; an image size of 0 becomes
// width x bytes per pixel x height. The first mask word behind the header is
// zeroed when the header is part of a CKD_DibHeader.
void InitDibHeader(BITMAPINFOHEADER* header, int width, int height, int bitCount, DWORD imageSize);
void InitDibHeader(CKD_DibHeader* header, int width, int height, int bitCount, DWORD imageSize);

// 24-bit pixels to 32-bit ones with alpha 255, rows kept in their order and
// packed at width x 4 bytes. Null when the header is not 24-bit or `byteSize`
// (the length of `bits`) does not hold the rows. `headerOut` becomes the
// header of the new block.
std::unique_ptr<BYTE[]> WidenDibBits24To32(const BITMAPINFOHEADER* header, const BYTE* bits, DWORD byteSize,
                                           BITMAPINFOHEADER* headerOut = nullptr);
// A new 32-bit record (alpha flag 0); null when the record is not 24-bit.
std::unique_ptr<CKD_DibBuffer> WidenDibBuffer24To32(const CKD_DibBuffer* dib);
