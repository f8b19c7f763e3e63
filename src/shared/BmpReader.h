#pragma once
// Reading BMP files of 8, 24 and 32 bits per pixel into 32-bit DIB pixels.
// Every offset, size and palette index is checked against the file.

#include "platform/WinTypes.h"

#include <memory>

// The pixels (width × |height| × 4 bytes, filled with 255 first, rows in the
// file's order) and the file's header with bit count 32; null for a file that
// is not "BM", has another bit count or compression, or is cut short. The
// alpha out becomes 1 for 32-bit files.
std::unique_ptr<BYTE[]> ReadBmpBits(const BYTE* data, std::size_t size, BITMAPINFOHEADER* header, int* alpha);
