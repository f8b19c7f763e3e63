#pragma once
// Colour management of pictures and single colours between two ICC profile
// files (the book's colour space, the display, the output). A profile file
// that is missing is a normal case: callers then draw without conversion.
// Profiles are named by their exact path.

#include "platform/ColorTransform.h"
#include "shared/CKD_DibBuffer.h"

#include <QString>

#include <memory>

// A converted copy; a plain copy when both paths are the same; null for a null
// or empty record, a missing profile or a failed transform.
std::unique_ptr<CKD_DibBuffer> TransformDibByProfiles(const CKD_DibBuffer* dib, const QString& sourceProfile,
                                                      const QString& targetProfile, int intent);

// Converts the record's own pixels, 128 rows at a time. False for a null or
// empty record, a missing profile or a failed transform.
bool TransformDibInPlaceByProfiles(CKD_DibBuffer* dib, const QString& sourceProfile, const QString& targetProfile,
                                   int intent);

// The colour (COLORREF, top byte kept) converted perceptually; the given value
// when it cannot be converted.
int TransformColorByProfiles(int color, const QString& sourceProfile, const QString& targetProfile);
void TransformColorInPlace(int* color, const QString& sourceProfile, const QString& targetProfile);

// The profile's description, empty when it cannot be read.
QString GetIccProfileDescription(const QString& profilePath);
