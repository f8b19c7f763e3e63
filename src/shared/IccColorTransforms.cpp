/*
 * Converts DIB pixels and single colours between two profiles. The pixel functions share
 * TransformFor, which checks the record and picks the transform for its layout; one then writes
 * into a clone, the other works through a scratch band back into the record. The colour functions
 * fall back to the given value instead of reporting failure.
 */
#include "shared/IccColorTransforms.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr int kBandRows = 128;

// The transform for the record's pixels, or null when its rows are not all
// there or no transform can be made.
std::shared_ptr<const ColorTransform> TransformFor(const CKD_DibBuffer* dib, const QString& sourceProfile,
                                                   const QString& targetProfile, int intent)
{
    // Only 24 and 32 bits have a matching layout. The size product is formed in 64 bits so that a
    // large stride times height cannot wrap and pass the check.
    const int bitCount = GetDibBitCount(dib);
    if ((bitCount != 24 && bitCount != 32) || GetDibWidth(dib) <= 0
        || std::uint64_t(GetDibStride(dib)) * std::uint64_t(GetDibHeight(dib)) > dib->byteSize)
        return nullptr;
    return ColorTransform::Get(sourceProfile, targetProfile, intent,
                               bitCount == 24 ? PixelLayout::Bgr24 : PixelLayout::Bgrx32);
}

} // namespace

std::unique_ptr<CKD_DibBuffer> TransformDibByProfiles(const CKD_DibBuffer* dib, const QString& sourceProfile,
                                                      const QString& targetProfile, int intent)
{
    if (!dib || !dib->bits)
        return nullptr;
    // Equal paths are settled before any check of depth or profile, so this copy needs neither a
    // supported layout nor a readable profile.
    if (sourceProfile == targetProfile)
        return CloneDibBuffer(dib);
    const auto transform = TransformFor(dib, sourceProfile, targetProfile, intent);
    if (!transform)
        return nullptr;
    auto converted = CloneDibBuffer(dib);
    if (transform->IsIdentity())
        return converted;
    const int stride = GetDibStride(dib);
    transform->Apply(dib->bits.get(), converted->bits.get(), GetDibWidth(dib), GetDibHeight(dib), stride, stride);
    return converted;
}

bool TransformDibInPlaceByProfiles(CKD_DibBuffer* dib, const QString& sourceProfile, const QString& targetProfile,
                                   int intent)
{
    if (!dib || !dib->bits)
        return false;
    // Equal paths get no shortcut here, unlike in the copying function: the record must still pass
    // TransformFor.
    const auto transform = TransformFor(dib, sourceProfile, targetProfile, intent);
    if (!transform)
        return false;
    if (transform->IsIdentity())
        return true;
    // The transforms pass the fourth bytes on as they are.
    const bool opaque = IsDibKnownOpaque(dib);
    // A band at a time bounds the scratch memory for large pages.
    const int width = GetDibWidth(dib);
    const int height = GetDibHeight(dib);
    const std::size_t stride = std::size_t(GetDibStride(dib));
    std::vector<BYTE> band(stride * kBandRows);
    for (int first = 0; first < height; first += kBandRows) {
        // The last band may be shorter: 300 rows are done as 128, 128 and 44.
        const int rows = std::min(kBandRows, height - first);
        BYTE* bits = dib->bits.get() + stride * std::size_t(first);
        // Whole strides are copied back, so row padding that the transform leaves unwritten must
        // not carry bytes from the band before.
        std::fill(band.begin(), band.end(), BYTE(0));
        transform->Apply(bits, band.data(), width, rows, qsizetype(stride), qsizetype(stride));
        std::memcpy(bits, band.data(), stride * std::size_t(rows));
    }
    if (opaque)
        MarkDibOpaque(dib);
    return true;
}

int TransformColorByProfiles(int color, const QString& sourceProfile, const QString& targetProfile)
{
    if (sourceProfile == targetProfile)
        return color;
    // The transform works on a copy, so a failure can still return the untouched input.
    COLORREF converted = COLORREF(color);
    if (!TransformColorRef(&converted, sourceProfile, targetProfile, LCS_GM_IMAGES))
        return color;
    return int(converted);
}

void TransformColorInPlace(int* color, const QString& sourceProfile, const QString& targetProfile)
{
    if (color)
        *color = TransformColorByProfiles(*color, sourceProfile, targetProfile);
}

QString GetIccProfileDescription(const QString& profilePath) { return GetProfileDescription(profilePath); }
