/*
 * Compares the bound object with one target after another and stops at the first difference. For
 * each effect kind a helper reduces an object to a tuple or struct of the values that count,
 * rounded to whole numbers where the page shows them so; Same picks the helper and compares the
 * two results. A difference lost in that rounding therefore does not make objects differ.
 */
#include "dialogs/effects/EffectPanelRules.h"

#include "model/CQVXObjectEffect.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/CQVX_LayerObject_Ellipse.h"
#include "model/CQVX_LayerObject_Rectangle.h"
#include "shared/NumericUtils.h"

#include <tuple>
#include <typeinfo>

namespace {

// Of the colour just the opacity is compared, as a percentage, so shadows that differ in red,
// green or blue alone count as equal.
auto ShadowOf(const CKD_LayerObjBase& object)
{
    const CKD_DropShadow& s = object.dropShadow;
    return std::make_tuple(s.enable != 0, s.size, s.distance, AlphaToPercent(s.color), s.diffusion, int(s.angle));
}

// Colour (red, green and blue) and whole width of a key line or shape line.
auto LineOf(const CKD_LayerObjBase& object)
{
    // Widths are stored in thousandths of a pixel and cut to whole pixels: 6000 and 6500 both give
    // 6 and compare equal.
    if (const auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(&object))
        return std::make_tuple(box->keyLineColor & 0xFFFFFFu, int(box->keyLinePixelWidth * 0.001));
    if (const auto* rectangle = dynamic_cast<const CQVX_LayerObject_Rectangle*>(&object))
        return std::make_tuple(rectangle->lineColor & 0xFFFFFFu, int(rectangle->keyLineWidth * 0.001));
    if (const auto* ellipse = dynamic_cast<const CQVX_LayerObject_Ellipse*>(&object))
        return std::make_tuple(ellipse->lineColor & 0xFFFFFFu, int(ellipse->keyLineWidth * 0.001));
    // Other classes give one fixed line, so between two of them LineOn alone can make a
    // difference.
    return std::make_tuple(0u, 0);
}

bool LineOn(const CKD_LayerObjBase& object)
{
    // The wrapper takes a non-const object, hence the cast; it is used here just to ask whether
    // the line is on.
    return CQVXObjectEffect{nullptr, const_cast<CKD_LayerObjBase*>(&object)}.HasKeyLine() != 0;
}

struct STone {
    bool on = false;
    EffectData values;
    bool operator==(const STone& other) const
    {
        const EffectData& a = values;
        const EffectData& b = other.values;
        return on == other.on && a.exposure == b.exposure && a.saturation == b.saturation
               && a.contrast == b.contrast && a.sharpness == b.sharpness && a.gamma == b.gamma
               && a.brightness == b.brightness && a.hue == b.hue && a.toning == b.toning
               && a.channelMix == b.channelMix;
    }
};

// A box without a picture or record counts as switched off with the shown values and brightness 0.
// Two such boxes are equal, while a box whose tone is on differs from them whatever its values.
STone ToneOf(const CQVX_LayerObject_Box& box, const EffectData& toneShown)
{
    STone tone;
    const CQVXFilterData* record = box.colorTone.get();
    if (!box.picture || !record) {
        tone.values = toneShown;
        tone.values.brightness = 0;
        return tone;
    }
    tone.on = record->enabled != 0;
    tone.values.exposure = record->exposure;
    tone.values.saturation = record->saturation;
    tone.values.contrast = record->contrast;
    tone.values.sharpness = record->sharpness;
    tone.values.gamma = record->gamma;
    // The record's luminance is the brightness of EffectData.
    tone.values.brightness = record->luminance;
    tone.values.hue = record->hue;
    tone.values.toning = record->toning;
    tone.values.channelMix = record->channelMix;
    return tone;
}

int RoundedPercent(COLORREF colour) { return AlphaToPercent(colour); }

// Without colour the field is a constant 0, so transparencies differing just in their end colour's
// red, green or blue are equal. Coverage is compared in whole percent: 0.256 gives 26.
auto FillOf(const CKD_GradientFill& fill, bool withColour)
{
    return std::make_tuple(fill.enable != 0, withColour ? (fill.endColor & 0xFFFFFFu) : 0u,
                           RoundedPercent(fill.endColor), fill.kind != CKD_GradientFill::Solid, int(fill.angle),
                           RoundToInt(fill.coverage * 100.0), RoundedPercent(fill.startColor));
}

bool Same(int kind, const CKD_LayerObjBase& bound, const CKD_LayerObjBase& target, const EffectData& toneShown)
{
    switch (kind) {
    case 0:
        return ShadowOf(bound) == ShadowOf(target);
    case 1:
        return LineOn(bound) == LineOn(target) && LineOf(bound) == LineOf(target);
    case 2:
    case 3: {
        // Objects of different classes never agree on tone or overlay. The check also makes the
        // static_cast below valid, as the target then has the bound box's exact class.
        if (typeid(bound) != typeid(target))
            return false;
        const auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(&bound);
        // Two objects of the same class that are no image boxes have neither effect, so nothing
        // can differ.
        if (!box)
            return true;
        const auto& other = static_cast<const CQVX_LayerObject_Box&>(target);
        if (kind == 2)
            return ToneOf(*box, toneShown) == ToneOf(other, toneShown);
        return FillOf(box->overlay, true) == FillOf(other.overlay, true);
    }
    case 4:
        return FillOf(bound.transparency, false) == FillOf(target.transparency, false);
    default:
        return true;
    }
}

} // namespace

bool HaveSameEffectValues(int kind, const CKD_LayerObjBase* bound, const std::vector<CKD_LayerObjBase*>& targets,
                          const EffectData& toneShown)
{
    if (targets.empty() || !bound)
        return true;
    for (const CKD_LayerObjBase* target : targets) {
        // Null entries among the targets are skipped and do not count as a difference.
        if (target && !Same(kind, *bound, *target, toneShown))
            return false;
    }
    return true;
}
