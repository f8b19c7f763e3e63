#pragma once
// The colour profiles and pictures that image boxes are shown with: the book's
// colour-space profile, the preview size of pictures, the colour tone, and the
// tinted frame image of a sloppy border. Profiles are named by their exact
// path; a conversion is made only between two different files.

#include "shared/CKD_DibBuffer.h"
#include "shared/CQVXFilterData.h"

#include "platform/WinTypes.h"

#include <QSize>
#include <QString>

#include <memory>

class IModelColourProfiles;

// The profile file when it exists, else the built-in sRGB profile of the
// profiles given (without: the installed services').
QString GetExistingProfileOrSrgb(const IModelColourProfiles& profiles, const QString& profilePath);
QString GetExistingProfileOrSrgb(const QString& profilePath);

// The current book's colour-space profile, or the sRGB profile when there is
// no book or its profile file is missing.
QString GetOutputProfilePath(const IModelColourProfiles& profiles);
QString GetOutputProfilePath();

// The size at which a picture of width x height is loaded for previews: a side
// over the limit makes the longer side the limit and scales the other in
// proportion (truncated; equal sides count as the longer). Smaller pictures
// keep their size, and 0 x 0 (size unknown) stays, asking for the full image.
QSize GetPreviewLoadSize(int width, int height, int limit);

// The colour tone applied to a copy of the picture; a plain copy when the
// tone is disabled or produces nothing. Null only for a null picture.
std::unique_ptr<CKD_DibBuffer> ApplyColorTone(const CKD_DibBuffer* picture, const CQVXFilterData& tone);

// The frame image of a sloppy border in the colour (its alpha byte unused):
// where the base image is opaque, the light parts of the frame's grey mask take
// the colour; where the base is transparent, its dark parts do. Reduction 1
// loads both files at full size; reduction n takes the application's base
// image reduced by n and loads the frame at that size. Null when either
// picture is missing.
std::unique_ptr<CKD_DibBuffer> CreateSloppyBorderImage(const QString& basePath, const QString& framePath,
                                                       COLORREF colour, int reduction);
