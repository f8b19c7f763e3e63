/*
 * Turns a colour-tone record into a list of stages and runs such a list over a copy of an image.
 * BuildAdjustmentChain and BuildToningChain only work out parameters; RenderKitChain hands each
 * stage to its Apply function, which changes the pixels in place. Values are rounded back to bytes
 * after each stage that changes them, so the order of the stages affects the result.
 */
#include "foundation/imagekit/KitColorChain.h"

#include "shared/CQVXFilterData.h"
#include "shared/NumericUtils.h"

#include <algorithm>
#include <cmath>

namespace {

BYTE ClampToByte(double value)
{
    // Halves round away from zero, so 127.5 becomes 128. The clamp has to come before the cast,
    // which would wrap 256 to 0.
    return BYTE(std::clamp(std::lround(value), 0L, 255L));
}

SKitStage Stage(EKitStage kind)
{
    SKitStage stage;
    stage.kind = kind;
    return stage;
}

std::vector<SKitStage> ChainHead()
{
    return {Stage(EKitStage::Source), Stage(EKitStage::FrontEnd), Stage(EKitStage::ColorProfile)};
}

// h in degrees 0..360, s and v in 0..1 -> r, g, b in 0..1.
void HsvToRgb(double h, double s, double v, double rgb[3])
{
    // fmod keeps the sign, so a hue of -90 needs the added turn to become 270. Both callers can
    // pass negative hues.
    h = std::fmod(h, 360.0);
    if (h < 0)
        h += 360.0;
    const double c = v * s;
    // c is the strongest channel and x the middle one before m lifts all three. Hue 90 with s and
    // v at 1 gives c = 1, x = 0.5 and m = 0, and sector 1 makes that red 0.5, green 1, blue 0.
    const double x = c * (1.0 - std::fabs(std::fmod(h / 60.0, 2.0) - 1.0));
    const double m = v - c;
    double r = 0, g = 0, b = 0;
    // A tiny negative hue can round to exactly 360 when the turn is added; the remainder sends
    // that sector 6 back to 0.
    switch (int(h / 60.0) % 6) {
    case 0: r = c; g = x; break;
    case 1: r = x; g = c; break;
    case 2: g = c; b = x; break;
    case 3: g = x; b = c; break;
    case 4: r = x; b = c; break;
    default: r = c; b = x; break;
    }
    rgb[0] = r + m;
    rgb[1] = g + m;
    rgb[2] = b + m;
}

void RgbToHsv(double r, double g, double b, double* h, double* s, double* v)
{
    const double maxc = std::max({r, g, b});
    const double minc = std::min({r, g, b});
    const double delta = maxc - minc;
    *v = maxc;
    *s = maxc > 0 ? delta / maxc : 0.0;
    // A grey pixel would divide by zero below. Its saturation is 0, which no saturation factor can
    // lift, so the hue chosen here has no effect.
    if (delta <= 0) {
        *h = 0;
        return;
    }
    // The result is negative when blue exceeds green: red 1, green 0, blue 0.5 gives -30, which
    // HsvToRgb wraps to 330.
    if (maxc == r)
        *h = 60.0 * std::fmod((g - b) / delta, 6.0);
    else if (maxc == g)
        *h = 60.0 * ((b - r) / delta + 2.0);
    else
        *h = 60.0 * ((r - g) / delta + 4.0);
}

void ApplyBalance(CKitImage& image, const SKitStage& stage)
{
    for (std::size_t i = 0; i < image.Pixels().size(); i += 4) {
        BYTE* p = image.Pixels().data() + i;
        // Bytes are blue, green, red; gains are red, green, blue.
        for (int c = 0; c < 3; ++c)
            p[c] = ClampToByte(p[c] * stage.channelGains[2 - c] * stage.exposureGain);
    }
}

void ApplyHsv(CKitImage& image, const SKitStage& stage)
{
    for (std::size_t i = 0; i < image.Pixels().size(); i += 4) {
        BYTE* p = image.Pixels().data() + i;
        double h = 0, s = 0, v = 0;
        RgbToHsv(p[2] / 255.0, p[1] / 255.0, p[0] / 255.0, &h, &s, &v);
        double rgb[3];
        // The caps keep a raised saturation or value in the range HsvToRgb works on: value 0.8
        // with factor 1.5 would be 1.2 and is taken as 1.0. The hue needs no cap, as it is wrapped
        // there.
        HsvToRgb(h + stage.hue, std::min(1.0, s * stage.saturationFactor), std::min(1.0, v * stage.valueFactor),
                 rgb);
        p[2] = ClampToByte(rgb[0] * 255.0);
        p[1] = ClampToByte(rgb[1] * 255.0);
        p[0] = ClampToByte(rgb[2] * 255.0);
    }
}

void ApplySharpen(CKitImage& image, const SKitStage& stage)
{
    const int width = image.Width();
    const int height = image.Height();
    // The means must come from the pixels as they were before this stage; read from the image
    // itself, they would mix in neighbours already changed by this loop.
    const std::vector<BYTE> source = image.Pixels();
    const double k = std::clamp(stage.strength, 0, 100) / 100.0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            BYTE* p = image.Row(y) + std::size_t(x) * 4;
            for (int c = 0; c < 3; ++c) {
                int sum = 0;
                int count = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int sx = x + dx;
                        const int sy = y + dy;
                        // Neighbours outside the image are left out of both sum and count, so a
                        // corner of a larger image averages 4 pixels instead of 9. The pixel
                        // itself is always inside, which keeps count above 0.
                        if (sx < 0 || sy < 0 || sx >= width || sy >= height)
                            continue;
                        sum += source[(std::size_t(sy) * width + sx) * 4 + c];
                        ++count;
                    }
                const double blur = double(sum) / count;
                const double value = source[(std::size_t(y) * width + x) * 4 + c];
                // With value 100, blur 80 and strength 50, sharpening gives 110 and softening
                // gives 90.
                p[c] = ClampToByte(stage.sharpen ? value + k * (value - blur) : value + k * (blur - value));
            }
        }
    }
}

void ApplyToning(CKitImage& image, const SKitStage& stage)
{
    // Undoes the scaling of BuildToningChain: a record hue of 30 is stored as 148.75 and comes
    // back as 30. A record saturation of 0 arrives as 0.5 and a luminance of 0 as scale 1.0.
    // Change both places together.
    const double hue = stage.toneColor[0] / 255.0 * 360.0 - 180.0;
    const double saturation = stage.toneColor[1] / 255.0;
    const double valueScale = stage.toneColor[2] / 127.5;
    for (std::size_t i = 0; i < image.Pixels().size(); i += 4) {
        BYTE* p = image.Pixels().data() + i;
        // The weights add up to 1, so white gives 1.0; p[2] is red and p[0] is blue.
        const double luma = (0.299 * p[2] + 0.587 * p[1] + 0.114 * p[0]) / 255.0;
        double rgb[3];
        HsvToRgb(hue, saturation, std::min(1.0, luma * valueScale), rgb);
        p[2] = ClampToByte(rgb[0] * 255.0);
        p[1] = ClampToByte(rgb[1] * 255.0);
        p[0] = ClampToByte(rgb[2] * 255.0);
    }
}

void ApplyBackEnd(CKitImage& image, const SKitStage& stage)
{
    // A gamma near 0 counts as neutral too, which also keeps 1 / gamma below from dividing by
    // zero.
    const bool gammaNeutral = IsAlmostZero(stage.gamma, 5) || IsAlmostEqual(stage.gamma, 1.0, 5);
    if (gammaNeutral && !stage.hasCurve)
        return;
    // A channel has only 256 possible values, so the power is worked out once for each and not per
    // pixel. Gamma comes first and the curve is looked up with its result: with gamma 2, 64
    // becomes 128 and then curve[128].
    std::array<BYTE, 256> table{};
    for (int i = 0; i < 256; ++i) {
        BYTE value = gammaNeutral ? BYTE(i) : ClampToByte(255.0 * std::pow(i / 255.0, 1.0 / stage.gamma));
        table[i] = stage.hasCurve ? stage.curve[value] : value;
    }
    for (std::size_t i = 0; i < image.Pixels().size(); i += 4)
        for (int c = 0; c < 3; ++c)
            image.Pixels()[i + c] = table[image.Pixels()[i + c]];
}

SKitStage BackEnd(const CQVXFilterData& filter)
{
    SKitStage stage = Stage(EKitStage::BackEnd);
    const bool gammaNeutral = IsAlmostZero(filter.gamma, 5) || IsAlmostEqual(filter.gamma, 1.0, 5);
    // Stores a neutral gamma as exactly 1.0, so a record value of 0 does not travel further down
    // the chain.
    stage.gamma = gammaNeutral ? 1.0 : filter.gamma;
    if (filter.contrast != 0) {
        stage.hasCurve = true;
        // Contrast 50 gives factor 1.5; -100 gives factor 0, which turns every value into 128.
        stage.curve = BuildContrastCurve((filter.contrast + 100) / 100.0);
    }
    return stage;
}

} // namespace

std::array<BYTE, 256> BuildContrastCurve(double factor)
{
    std::array<BYTE, 256> curve{};
    // With factor 1.5, 100 becomes 86 (86.25 rounded), 200 becomes 236, and 40 falls below the
    // range and becomes 0.
    for (int i = 0; i < 256; ++i)
        curve[i] = ClampToByte(std::clamp((i / 255.0 - 0.5) * factor + 0.5, 0.0, 1.0) * 255.0);
    return curve;
}

std::vector<SKitStage> BuildAdjustmentChain(const CQVXFilterData& filter)
{
    std::vector<SKitStage> chain = ChainHead();
    const bool balanceSwitch = std::any_of(filter.channelOffsets.begin(), filter.channelOffsets.end(),
                                           [](int value) { return value != 0; });
    if (filter.exposure != 0 || balanceSwitch) {
        SKitStage stage = Stage(EKitStage::ColorBalance);
        if (balanceSwitch)
            for (int c = 0; c < 3; ++c)
                stage.channelGains[c] = (filter.channelBalance[c] + 100) / 100.0;
        // Exposure 20 gives gain 1.2, and -100 gives 0, which is black.
        stage.exposureGain = (filter.exposure + 100) / 100.0;
        stage.exposureOn = filter.exposure != 0;
        chain.push_back(stage);
    }
    // With toning on, these same three fields describe the tone colour read by BuildToningChain,
    // so they must not shift the picture's own colours here.
    if ((filter.hue != 0 || filter.saturation != 0 || filter.luminance != 0) && !filter.toning) {
        SKitStage stage = Stage(EKitStage::Hsv);
        stage.hue = filter.hue;
        stage.saturationFactor = (filter.saturation + 100) / 100.0;
        stage.valueFactor = (filter.luminance + 100) / 100.0;
        chain.push_back(stage);
    }
    if (filter.sharpness != 0) {
        SKitStage stage = Stage(EKitStage::Sharpen);
        // The sign picks the direction and the size the strength: -30 softens with strength 30.
        stage.strength = std::abs(filter.sharpness);
        stage.sharpen = filter.sharpness > 0;
        chain.push_back(stage);
    }
    chain.push_back(BackEnd(filter));
    return chain;
}

std::vector<SKitStage> BuildToningChain(const CQVXFilterData& filter)
{
    std::vector<SKitStage> chain = ChainHead();
    SKitStage stage = Stage(EKitStage::Toning);
    stage.toneColor = {(filter.hue + 180) / 360.0 * 255.0, (filter.saturation + 100) / 200.0 * 255.0,
                       (filter.luminance + 100) / 200.0 * 255.0};
    chain.push_back(stage);
    // This stage keeps its neutral defaults, so ApplyBackEnd returns at once and the record's
    // gamma and contrast play no part in toning.
    chain.push_back(Stage(EKitStage::BackEnd));
    return chain;
}

std::unique_ptr<CKitImage> RenderKitChain(const CKitImage& source, const std::vector<SKitStage>& stages)
{
    if (source.Width() < 1 || source.Height() < 1)
        return nullptr;
    // The stages work in place on this copy, so the source stays unchanged and the caller owns the
    // result.
    auto image = std::make_unique<CKitImage>(source);
    for (const SKitStage& stage : stages) {
        switch (stage.kind) {
        case EKitStage::ColorBalance: ApplyBalance(*image, stage); break;
        case EKitStage::Hsv: ApplyHsv(*image, stage); break;
        case EKitStage::Sharpen: ApplySharpen(*image, stage); break;
        case EKitStage::Toning: ApplyToning(*image, stage); break;
        case EKitStage::BackEnd: ApplyBackEnd(*image, stage); break;
        default: break; // the source, front end and profile stages pass pixels through
        }
    }
    return image;
}
