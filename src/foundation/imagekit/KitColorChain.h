#pragma once
// The colour chain of the image kit: a list of stages built from an image box's
// colour-tone record, each stage reading the previous one's pixels. The filter
// arithmetic is our own; every stage is a per-pixel formula (sharpening also
// looks at the 3 x 3 neighbourhood) whose neutral parameters leave the pixel
// exactly as it was. Alpha passes every stage unchanged.
//
//   colour balance  c' = c x channel gain x exposure gain          (gains 1.0 neutral)
//   HSV             hue + shift degrees, saturation x s, value x v (0, 1.0, 1.0 neutral)
//   sharpen/soften  c' = c + k (c - blur) / c' = c + k (blur - c),
//                   k = strength / 100, blur = 3 x 3 box mean     (strength 0 neutral)
//   toning          the pixel's luma (0.299 R + 0.587 G + 0.114 B) as the value,
//                   scaled by tone value / 127.5, under the tone's hue and saturation
//   back end        gamma: 255 (c / 255)^(1 / gamma), then the contrast curve
//                   (c / 255 - 0.5) x factor + 0.5, clamped to 0..1  (1.0 and no curve neutral)
// Results are rounded to the nearest integer and clamped to 0..255.

#include "foundation/imagekit/KitImage.h"

#include <array>
#include <memory>
#include <vector>

class CQVXFilterData;

enum class EKitStage { Source, FrontEnd, ColorProfile, ColorBalance, Hsv, Sharpen, Toning, BackEnd };

struct SKitStage {
    EKitStage kind = EKitStage::Source;
    // Colour balance: red, green, blue gains; exposure gain and switch.
    std::array<double, 3> channelGains{1.0, 1.0, 1.0};
    double exposureGain = 1.0;
    bool exposureOn = false;
    // HSV.
    int hue = 0;
    double saturationFactor = 1.0;
    double valueFactor = 1.0;
    // Sharpen (sharpen true) or soften (false) with strength 0..100.
    int strength = 0;
    bool sharpen = true;
    // Toning colour on 0..255 (hue, saturation, value).
    std::array<double, 3> toneColor{0.0, 0.0, 0.0};
    // Back end.
    double gamma = 1.0;
    bool hasCurve = false;
    std::array<BYTE, 256> curve{};
};

// Source, front end, colour profile, then colour balance, HSV and sharpening
// where the record asks for them, and the back end.
std::vector<SKitStage> BuildAdjustmentChain(const CQVXFilterData& filter);
// Source, front end, colour profile, toning, back end (neutral).
std::vector<SKitStage> BuildToningChain(const CQVXFilterData& filter);

// The 256-point contrast curve around the middle grey with the given factor.
std::array<BYTE, 256> BuildContrastCurve(double factor);

// Runs the stages over the image; null when the image is empty.
std::unique_ptr<CKitImage> RenderKitChain(const CKitImage& source, const std::vector<SKitStage>& stages);
