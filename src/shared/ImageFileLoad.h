#pragma once
// Decoding image files (or images held in memory) into 32-bit DIBs: Exif
// orientation, quick previews, fitting to a requested size, alpha kept for
// images that carry it and other transparency flattened onto a background
// colour. JPEG, TIFF, PNG and GIF go through Qt's readers; BMP and Photoshop
// files through our own readers.
//
// Load modes: 0 and 3 full size; 1 quick (embedded Exif thumbnail, or 160
// pixels on the longer side; PSD preview); 2 fitted to exactly max width ×
// max height; 4 quick for decoded files, full for PSD. The quick and fitted
// modes decode JPEG at a reduced scale and read only the bytes they need.

#include "platform/WinTypes.h"

#include <QRect>
#include <QSize>
#include <QString>

#include <cstddef>
#include <memory>

struct CKD_DibBuffer;
class CKD_ExifData;

constexpr int IMAGE_LOAD_FULL = 0;
constexpr int IMAGE_LOAD_QUICK = 1;
constexpr int IMAGE_LOAD_FITTED = 2;
constexpr int IMAGE_LOAD_FULL_ALT = 3;
constexpr int IMAGE_LOAD_QUICK_PSD_FULL = 4;
// The full picture for drawing at max width × max height or less: a JPEG is
// decoded at the smallest of its decoder's scales (1/2, 1/4, 1/8) that still
// covers that size; other files, or sizes no scale covers, in full.
constexpr int IMAGE_LOAD_FULL_COVERING = 5;

// For decoded files `sizeOut` and the Exif record's width and height receive
// the picture's size after orientation; BMP and PSD files leave them alone.
// The Exif record gets the file's items.
std::unique_ptr<CKD_DibBuffer> LoadDibBufferFromFile(const QString& path, int mode, CKD_ExifData* exif,
                                                     int sizeOut[2], int maxWidth, int maxHeight,
                                                     bool applyOrientation, COLORREF background);

// The same as a header and a pixel block (width × |height| × 4 bytes). `alpha`
// becomes 1 when the pixels carry alpha.
std::unique_ptr<BYTE[]> ReadImageFileBits(const QString& path, BITMAPINFOHEADER* header, int mode,
                                          CKD_ExifData* exif, int sizeOut[2], int maxWidth, int maxHeight,
                                          int* alpha, bool applyOrientation, COLORREF background);

// An image held in memory, of the given file kind (GetImageFileKind codes).
// Transparency is always flattened onto the background, except in 32-bit BMP
// and four-channel PSD data.
std::unique_ptr<CKD_DibBuffer> DecodeImageBuffer(const BYTE* bytes, std::size_t size, int kind, int mode,
                                                 CKD_ExifData* exif, int sizeOut[2], int maxWidth,
                                                 int maxHeight, bool applyOrientation, COLORREF background);

// The pixel size (turned for orientations 5-8 when asked); both 0 on failure.
bool GetImagePixelSize(const QString& path, int* width, int* height, bool applyOrientation);

// What IMAGE_LOAD_FULL_COVERING decodes the file into for maxWidth x
// maxHeight: the picture's size (turned as the file says; empty when the
// file's size cannot be read), and whether a part of it can be decoded alone
// (LoadDibPartFromFile): a colour JPEG that its Exif record does not turn.
// With `eighths`, a file decoded in parts is sized at the smallest of the
// decoder's scales in eighths that covers the request, as
// LoadDibPartFromFile with `eighths` decodes it; otherwise, and for every
// other file, at the halvings the whole picture's loads use.
struct TCoveringLoad {
    QSize size;
    bool decodesParts = false;
};
TCoveringLoad GetCoveringLoad(const QString& path, int maxWidth, int maxHeight, bool eighths = false);

// The bytes of the picture IMAGE_LOAD_FULL_COVERING decodes the file into
// for maxWidth x maxHeight (turned as the file says); 0 when the file's size
// cannot be read.
long long GetCoveringLoadBytes(const QString& path, int maxWidth, int maxHeight);

// The part `part` (in that picture's pixels, inside it) of the picture
// IMAGE_LOAD_FULL_COVERING decodes for maxWidth x maxHeight, decoded alone:
// only the rows and columns around it are decoded, only it is held, and its
// pixels are the whole picture's there. The record says where it lies
// (partOfWhole). Null for a file GetCoveringLoad does not decode in parts,
// a part outside the picture, or a failure: the caller decodes the whole.
// With `eighths` the picture is GetCoveringLoad's with `eighths`. A part
// that is the whole picture is returned as the whole (no partOfWhole).
std::unique_ptr<CKD_DibBuffer> LoadDibPartFromFile(const QString& path, int maxWidth, int maxHeight,
                                                   const QRect& part, bool eighths = false);
