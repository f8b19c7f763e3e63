#pragma once
// Colour conversion between two ICC profile files, on LittleCMS 2.
//
// Profiles are named by their exact path. A transform is built once per
// (source, target, intent, pixel layout) and kept in a small process-wide
// cache; it is rebuilt when either file changes on disk. Transforms are
// immutable once built and may be used by several threads at once.
//
// Pixels are DIB pixels: 24-bit B, G, R or 32-bit B, G, R, X, whose fourth
// byte is passed through unchanged. A grey source profile describes grey
// pictures, whose three channels are equal: their first channel is taken as
// the grey level.

#include "platform/WinTypes.h"

#include <QString>

#include <memory>

// Rendering intents as the program stores and passes them.
constexpr int LCS_GM_BUSINESS = 1;         // saturation
constexpr int LCS_GM_GRAPHICS = 2;         // relative colorimetric
constexpr int LCS_GM_IMAGES = 4;           // perceptual
constexpr int LCS_GM_ABS_COLORIMETRIC = 8; // absolute colorimetric

// The LittleCMS intent of a program intent; unknown values become perceptual.
int ToLcmsIntent(int windowsIntent);

enum class PixelLayout { Bgr24, Bgrx32 };

class ColorTransform {
public:
    ~ColorTransform();
    ColorTransform(const ColorTransform&) = delete;
    ColorTransform& operator=(const ColorTransform&) = delete;

    // The transform from the source to the target profile, or null when a file
    // is missing or unreadable, is not an RGB profile (the source may also be
    // grey), or no transform can be made between the two.
    static std::shared_ptr<const ColorTransform> Get(const QString& sourceProfile, const QString& targetProfile,
                                                     int windowsIntent, PixelLayout layout);

    // Converts `rows` rows of `width` pixels; strides in bytes. In and out may
    // be the same rows.
    void Apply(const void* in, void* out, int width, int rows, qsizetype inStride, qsizetype outStride) const;

    // The two profiles describe one colour space: Apply only copies.
    bool IsIdentity() const { return m_handle == nullptr; }

    static void ClearCache();

private:
    ColorTransform(void* handle, PixelLayout layout, bool greySource);

    void* m_handle; // cmsHTRANSFORM, owned; null for the identity
    PixelLayout m_layout;
    bool m_greySource; // the source profile is grey: only the first channel is read
};

// Converts one colour (COLORREF, red in the low byte) keeping its top byte.
// False, with the colour unchanged, when no transform can be made.
bool TransformColorRef(COLORREF* color, const QString& sourceProfile, const QString& targetProfile,
                       int windowsIntent = LCS_GM_IMAGES);

// The profile's description text: the first tag of the text-description type
// (its ASCII text read as CP932), else the localized description; empty when
// the file cannot be read as a profile.
QString GetProfileDescription(const QString& profilePath);
