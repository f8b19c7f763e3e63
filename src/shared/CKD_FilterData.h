#pragma once
// CKD_FilterData: the general colour-adjustment record of an image (exposure,
// contrast, tone curves, hue, saturation, luminance, sharpness, per-channel
// levels, softening, gamma). The pixel filters and the image-kit bridge decide
// what each value does; this record only holds, copies and compares them.
// Records are owned through std::unique_ptr; Clone keeps the dynamic class.

#include "platform/WinTypes.h"

#include <QString>

#include <array>
#include <memory>
#include <tuple>

class CKD_FilterData {
public:
    CKD_FilterData() = default;
    virtual ~CKD_FilterData() = default;

    // Copies the twenty values, the gamma and the name (not the fields of a derived class).
    virtual void CopyFrom(const CKD_FilterData* source);
    virtual std::unique_ptr<CKD_FilterData> Clone() const;
    // Back to the defaults: all values 0, gamma 1.0, no name.
    virtual void Init();
    // Whether applying the record changes an image: any of exposure up to
    // softening non-zero, or a gamma that counts. The reserved value and the
    // monotone mode do not count.
    virtual bool IsActive() const;
    // The twenty values and the gamma (to 5 decimal places); the names too when
    // compareName is exactly 1 (case-sensitive). Fields of derived classes never count.
    virtual bool IsEqual(const CKD_FilterData* other, int compareName) const;

    // The gamma is neither 0 nor 1 (to 5 decimal places; both mean "unchanged").
    bool HasGamma() const;

    // Any of exposure up to softening is non-zero.
    bool HasAdjustment() const;

    // The twenty values in record order.
    int reserved = 0;
    int monotoneMode = 0; // 0 none, 1 grey, 2 sepia
    int exposure = 0;
    int contrast = 0;
    int darkTone = 0;
    int lightTone = 0;
    int hue = 0; // degrees
    int saturation = 0;
    int luminance = 0;
    int sharpness = 0;                  // negative values soften
    std::array<int, 3> channelLevels{};  // red, green, blue
    std::array<int, 3> channelOffsets{}; // red, green, blue
    std::array<int, 3> channelBalance{}; // red, green, blue
    int softening = 0;
    double gamma = 1.0;
    QString name;

protected:
    CKD_FilterData(const CKD_FilterData&) = default;
    CKD_FilterData& operator=(const CKD_FilterData&) = default;

private:
    auto Values() const
    {
        return std::tie(reserved, monotoneMode, exposure, contrast, darkTone, lightTone, hue, saturation, luminance,
                        sharpness, channelLevels, channelOffsets, channelBalance, softening);
    }
};
