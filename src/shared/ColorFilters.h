#pragma once
// The program's own colour filters on 24- and 32-bit DIB buffers: monochrome
// toning and the colour tone of an image box (gamma, exposure and contrast,
// tone curves, hue, saturation and luminance through HSV, per-channel levels
// and balance, then sharpening or softening). They work on a copy and leave
// alpha alone; rows are walked at their stride, so 24-bit rows with fill bytes
// are fine.

#include "shared/CKD_DibBuffer.h"
#include "shared/CKD_FilterData.h"
#include "shared/FilterProgress.h"

#include <memory>

constexpr int kMonotoneNone = 0;
constexpr int kMonotoneGrey = 1;
constexpr int kMonotoneSepia = 2;

// Grey or sepia toning by luma, in place; kind 0 leaves the pixels as they are.
// Returns the image.
CKD_DibBuffer* ApplyMonotoneToDib(int kind, CKD_DibBuffer* image);
// The same on a new copy; null for a null image.
std::unique_ptr<CKD_DibBuffer> ApplyMonotoneToDibCopy(int kind, const CKD_DibBuffer* image);

// The filter's settings applied to a copy of the source. An inactive filter
// gives the copy (toned when the monotone mode asks for it). Null for a null
// source or when the progress function cancels.
std::unique_ptr<CKD_DibBuffer> ApplyFilterToDib(const CKD_DibBuffer* source, const CKD_FilterData* filter,
                                                FilterProgressProc progress, void* user);
