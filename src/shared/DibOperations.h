#pragma once
// Operations that make a new CKD_DibBuffer from another: crop, quarter turns,
// resizing and two-colour thresholding. They never change their source; the
// caller owns what they return.

#include "shared/CKD_DibBuffer.h"

#include <memory>

// The rectangle (pixels from the top-left, right and bottom excluded) clipped
// to the image, as a top-down record. For 24-bit pixels the width is widened
// to the next multiple of 4 when that stays inside the image, so that the rows
// carry no fill bytes. Null for a null or empty record or an empty clip.
std::unique_ptr<CKD_DibBuffer> CropDibBuffer(const CKD_DibBuffer* dib, const RECT& rect);

// A bottom-up record turned by 90 (clockwise as displayed), 180, 270 or -90
// degrees; null for any other angle or an empty record.
std::unique_ptr<CKD_DibBuffer> RotateDibBuffer(int angle, const CKD_DibBuffer* dib);
// The rows first..end-1 (from the top) of `turned`, a record of the turned
// size and the same bit count: each pixel the source pixel that the turn by
// 90, 180 or 270 (or -90) degrees brings there. Rows apart may be filled on
// different threads.
void TurnDibRows(int angle, const CKD_DibBuffer* dib, CKD_DibBuffer* turned, int first, int end);

// A new bottom-up record of the given size, resampled with the interpolation
// mode (see platform/PaintModes.h); alpha flag and bit count follow the source.
// A 24-bit result is cut to a width that is a multiple of 4 (at least 4 wide).
std::unique_ptr<CKD_DibBuffer> ResizeDibBuffer(const CKD_DibBuffer* dib, int width, int height,
                                               int interpolationMode);
// ResizeDibBuffer to (size x factor + 0.499999) truncated, in both directions.
std::unique_ptr<CKD_DibBuffer> ScaleDibBuffer(const CKD_DibBuffer* dib, double factor, int interpolationMode);

// A copy of `base` (or of the source when base is null) whose pixels are set to
// colour 1 or colour 2 (COLORREF; blue, green and red bytes only) where the
// source pixel passes the mode's test against `low` and `high`:
//   mode 0: all of B, G, R; 1: any of them; 2: R; 3: G; 4: B;
//   colour 1 where the tested value(s) are above low, else colour 2 where they
//   are below high, else the base pixel stays.
// Null for a null or empty source, or a base whose size or bit count differs.
std::unique_ptr<CKD_DibBuffer> ThresholdDibColors(const CKD_DibBuffer* dib, const CKD_DibBuffer* base, int mode,
                                                  BYTE low, BYTE high, COLORREF color1, COLORREF color2);
