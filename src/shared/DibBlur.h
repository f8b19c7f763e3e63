#pragma once
// Neighbourhood filters on 24- and 32-bit DIB buffers: sharpening, a box blur
// of the colour channels and a box blur of the alpha channel (the diffusion of
// drop shadows). Each returns a new record the caller owns, never changes its
// source, and returns null for a null source or when the progress function
// cancels. Other bit depths, and radii below 1, give back an unchanged copy.

#include "shared/CKD_DibBuffer.h"
#include "shared/FilterProgress.h"

#include <cstddef>
#include <memory>

// Raises each inner pixel's difference to the mean of its four neighbours by
// amount x 2.56 / 256 (negative amounts soften). Border pixels and alpha stay.
std::unique_ptr<CKD_DibBuffer> SharpenDib(const CKD_DibBuffer* source, int amount, FilterProgressProc progress,
                                          void* user, bool continued);

// Box blur of blue, green and red over radius + 1 taps (the centre tap left
// out), horizontally and then vertically. Alpha stays.
std::unique_ptr<CKD_DibBuffer> BoxBlurDibColor(const CKD_DibBuffer* source, int radius,
                                               FilterProgressProc progress, void* user, bool continued);

// Box blur of the alpha channel of a 32-bit record over radius + 1 taps; taps
// before the picture count as transparent. The colour bytes stay.
std::unique_ptr<CKD_DibBuffer> BoxBlurDib(const CKD_DibBuffer* source, int radius, FilterProgressProc progress,
                                          void* user, bool continued);

// BoxBlurDib in place on rows of 32-bit pixels given in stored order:
// `firstRow` is the first stored row and `rowStep` the bytes to the next (a
// negative step walks a top-down picture as its bottom-up record). The alpha
// bytes become exactly those BoxBlurDib gives for that record.
void BoxBlurAlphaRows(BYTE* firstRow, std::ptrdiff_t rowStep, int width, int height, int radius);
