/*
 * Copies, resets and compares colour-adjustment records and tells whether one would change an
 * image. Copying and resetting go through the base-class assignment, so fields added by a derived
 * class keep their values.
 */
#include "shared/CKD_FilterData.h"

#include "shared/NumericUtils.h"

namespace {

constexpr int kGammaDigits = 5;

bool AnyNonZero(const std::array<int, 3>& values)
{
    return values[0] != 0 || values[1] != 0 || values[2] != 0;
}

} // namespace

void CKD_FilterData::CopyFrom(const CKD_FilterData* source)
{
    if (!source || source == this)
        return;
    CKD_FilterData::operator=(*source);
}

std::unique_ptr<CKD_FilterData> CKD_FilterData::Clone() const
{
    // This makes a plain base record, so a derived class has to override Clone to keep its own
    // type and fields.
    auto clone = std::make_unique<CKD_FilterData>();
    clone->CopyFrom(this);
    return clone;
}

void CKD_FilterData::Init() { CKD_FilterData::operator=(CKD_FilterData()); }

bool CKD_FilterData::HasGamma() const
{
    return !IsAlmostZero(gamma, kGammaDigits) && !IsAlmostEqual(gamma, 1.0, kGammaDigits);
}

bool CKD_FilterData::HasAdjustment() const
{
    return exposure != 0 || contrast != 0 || darkTone != 0 || lightTone != 0 || hue != 0 || saturation != 0
        || luminance != 0 || sharpness != 0 || AnyNonZero(channelLevels) || AnyNonZero(channelOffsets)
        || AnyNonZero(channelBalance) || softening != 0;
}

bool CKD_FilterData::IsActive() const { return HasAdjustment() || HasGamma(); }

bool CKD_FilterData::IsEqual(const CKD_FilterData* other, int compareName) const
{
    if (!other)
        return false;
    // Gamma stays out of the tuple because it needs a tolerance, while the tuple compares exactly.
    if (Values() != other->Values() || !IsAlmostEqual(gamma, other->gamma, kGammaDigits))
        return false;
    return compareName != 1 || name == other->name;
}
