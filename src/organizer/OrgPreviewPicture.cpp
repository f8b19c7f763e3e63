#include "organizer/OrgPreviewPicture.h"

#include "model/IModelColourProfiles.h"

#include "platform/ColorTransform.h"
#include "platform/ParallelBands.h"
#include "shared/CKD_DibBuffer.h"
#include "shared/DibOperations.h"
#include "shared/IccColorTransforms.h"
#include "shared/NumericUtils.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// The fewest output rows a piece of work takes.
constexpr int kBandRows = 64;
// Below this many pixels one thread does it all.
constexpr std::int64_t kParallelPixels = 1 << 20;

// A record like the source, of the new size, bottom-up when turned.
std::unique_ptr<CKD_DibBuffer> MakeShaped(const CKD_DibBuffer* source, int width, int height, bool turned)
{
    const int bitCount = GetDibBitCount(source);
    const DWORD size = DWORD(DibStride(width, bitCount)) * DWORD(height);
    auto header = std::make_unique<CKD_DibHeader>(*source->header);
    header->bmi.biWidth = width;
    header->bmi.biHeight = turned || source->header->bmi.biHeight > 0 ? height : -height;
    header->bmi.biSizeImage = size;
    auto dib = std::make_unique<CKD_DibBuffer>();
    dib->header = std::move(header);
    dib->bits = std::make_unique<BYTE[]>(size);
    dib->byteSize = size;
    dib->alpha = source->alpha;
    return dib;
}

// The turn and the conversion in one pass over the output, band by band:
// each target pixel (x, y) takes the source pixel the turn brings there (as
// RotateDibBuffer does), then the band's rows are converted where they lie.
std::unique_ptr<CKD_DibBuffer> TurnAndConvert(const CKD_DibBuffer* source, int angle, const ColorTransform* transform)
{
    const int width = GetDibWidth(source);
    const int height = GetDibHeight(source);
    const int bytes = GetDibBitCount(source) / 8;
    const bool quarter = angle == 90 || angle == 270;
    const int outWidth = quarter ? height : width;
    const int outHeight = quarter ? width : height;
    auto out = MakeShaped(source, outWidth, outHeight, angle != 0);
    std::vector<const BYTE*> rows(std::size_t(height), nullptr);
    for (int y = 0; y < height; ++y)
        rows[std::size_t(y)] = GetDibRow(source, y);
    const qsizetype stride = GetDibStride(out.get());

    // A small picture is one band: handing it out costs more than it saves.
    const int minimumBand = std::int64_t(outWidth) * outHeight < kParallelPixels ? outHeight : kBandRows;
    RunInBands(outHeight, minimumBand, [&](int first, int end) {
        if (angle == 0) {
            for (int y = first; y < end; ++y) {
                BYTE* target = GetDibRow(out.get(), y);
                if (transform)
                    transform->Apply(rows[std::size_t(y)], target, outWidth, 1, stride, stride);
                else
                    std::memcpy(target, rows[std::size_t(y)], std::size_t(outWidth) * bytes);
            }
            return;
        }
        TurnDibRows(angle, source, out.get(), first, end);
        if (transform) {
            for (int y = first; y < end; ++y) {
                BYTE* row = GetDibRow(out.get(), y);
                transform->Apply(row, row, outWidth, 1, stride, stride);
            }
        }
    });
    return out;
}

// Whether the record is one the one-pass path reads safely: 24 or 32 bits
// with every row there.
bool IsPlainPicture(const CKD_DibBuffer* dib)
{
    const int bitCount = GetDibBitCount(dib);
    return (bitCount == 24 || bitCount == 32) && GetDibWidth(dib) > 0 && GetDibHeight(dib) > 0 &&
           std::uint64_t(GetDibStride(dib)) * std::uint64_t(GetDibHeight(dib)) <= dib->byteSize;
}

int WholeQuarterTurn(double rotation)
{
    const int degrees = int(rotation);
    if (degrees == 90 || degrees == 180 || degrees == 270)
        return degrees;
    return degrees == -90 ? 270 : -1;
}

} // namespace

std::unique_ptr<CKD_DibBuffer> MakeOrgDisplayPicture(const IModelColourProfiles& profiles, const CKD_DibBuffer* picture,
                                                     const QString& path, double rotation)
{
    if (!picture || !picture->header || !picture->bits)
        return nullptr;
    const QString source = profiles.GetImageProfilePath(path);
    const QString target = profiles.GetMonitorProfilePath();
    const int angle = IsAlmostZero(rotation, 5) ? 0 : WholeQuarterTurn(rotation);
    if (angle < 0)
        return nullptr;
    if (!IsPlainPicture(picture)) {
        // Rare kinds take the general operations one after the other.
        if (angle == 0)
            return TransformDibByProfiles(picture, source, target, LCS_GM_IMAGES);
        const std::unique_ptr<CKD_DibBuffer> turned = RotateDibBuffer(int(rotation), picture);
        return turned ? TransformDibByProfiles(turned.get(), source, target, LCS_GM_IMAGES) : nullptr;
    }
    std::shared_ptr<const ColorTransform> transform;
    if (source != target) {
        transform = ColorTransform::Get(source, target, LCS_GM_IMAGES,
                                        GetDibBitCount(picture) == 24 ? PixelLayout::Bgr24 : PixelLayout::Bgrx32);
        if (!transform)
            return nullptr;
    }
    return TurnAndConvert(picture, angle, transform.get());
}
