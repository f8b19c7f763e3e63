/*
 * Applies, reads back and cancels the visual effects of one layer object. An operation that writes
 * takes an EffectState first, changes the fields, redraws and then compares a second EffectState
 * to report whether anything changed. For image boxes the key line and the drop shadow share one
 * frame stash: whichever is set first puts the sloppy border aside, and it returns when the last
 * of the two is cancelled. Key lines keep two widths, a remembered one in thousandths of a pixel
 * and a drawn one computed from it.
 */
#include "model/CQVXObjectEffect.h"

#include "model/CQVX_LayerObject_Box.h"
#include "model/CQVX_LayerObject_Ellipse.h"
#include "model/CQVX_LayerObject_Rectangle.h"
#include "model/IQVXEffectRedraw.h"
#include "model/LengthUnits.h"
#include "model/ObjectLock.h"
#include "model/ObjectPage.h"

#include "shared/CKD_LayerObject_Shape.h"
#include "shared/NumericUtils.h"

#include <tuple>

namespace {

// The shrink and enlarge factors of a sloppy border: 1 - 20/23 and 1 - 5/6
// one way, 15 % and 20 % the other, so that the two undo each other.
constexpr double kShrinkWidth = 0.13043478260869557;
constexpr double kShrinkHeight = 0.16666666666666663;
constexpr double kEnlargeWidth = 0.1499999999999999;
constexpr double kEnlargeHeight = 0.19999999999999996;

// The rectangle and ellipse of the page share their key-line fields.
struct ShapeLine {
    // Null when the object is neither a rectangle nor an ellipse; rememberedWidth may be followed
    // only when this is set.
    CKD_LayerObject_Shape* shape = nullptr;
    int* rememberedWidth = nullptr;
};

// A null object gives an empty result too, since dynamic_cast of a null pointer yields null.
ShapeLine FindShapeLine(CKD_LayerObjBase* object)
{
    if (auto* rectangle = dynamic_cast<CQVX_LayerObject_Rectangle*>(object))
        return {rectangle, &rectangle->keyLineWidth};
    if (auto* ellipse = dynamic_cast<CQVX_LayerObject_Ellipse*>(object))
        return {ellipse, &ellipse->keyLineWidth};
    return {};
}

// The drawn width of a key line remembered in thousandths of a pixel at the
// page's resolution, in the unit of the object's page.
int DrawnKeyLineWidth(const CKD_LayerObjBase& object, int remembered)
{
    const SObjectPageFacts page = GetObjectPageFacts(object);
    // Outside a page there is no resolution to measure by: whole pixels.
    if (page.dpi <= 0)
        return RoundToInt(remembered / 1000.0);
    return RoundToInt(
        ConvertFromInternalLength(page.unit, ConvertToInternalLength(QVXUNIT_PIXEL, remembered, page.dpi), page.dpi));
}

// Everything an effect operation may write, to tell whether it changed the object.
struct EffectState {
    // Copies the values instead of pointing at them, because the operations write to the same
    // object afterwards.
    explicit EffectState(const CKD_LayerObjBase& object)
        : rect(object.rect), shadow(object.dropShadow), overlay(object.overlay), transparency(object.transparency)
    {
        if (const auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(&object)) {
            frame = std::make_tuple(box->framePath, box->frameName, box->frameKind, box->frameColor,
                                    box->stashedFramePath, box->stashedFrameName, box->stashedFrameKind,
                                    box->stashedFrameColor);
            keyLine = std::make_tuple(box->keyLineWidth, box->keyLineExtra, box->keyLinePixelWidth, box->keyLineColor);
            // A box without a record shows the same as one with the defaults, switched off.
            if (box->colorTone)
                tone.CopyFrom(box->colorTone.get());
        }
        // The cast only satisfies FindShapeLine's parameter; the object is read here and not
        // written.
        if (const ShapeLine line = FindShapeLine(const_cast<CKD_LayerObjBase*>(&object)); line.shape)
            keyLine = std::make_tuple(line.shape->lineWidth, line.shape->dashStyle, *line.rememberedWidth,
                                      line.shape->lineColor);
    }

    // A field that an operation writes but this comparison leaves out would go unreported, so a
    // new effect field has to be added to both the copy and the comparison.
    bool operator==(const EffectState& other) const
    {
        const auto shadowOf = [](const CKD_DropShadow& s) {
            return std::make_tuple(s.enable, s.distance, s.angle, s.size, s.diffusion, s.color);
        };
        return rect.left == other.rect.left && rect.top == other.rect.top && rect.right == other.rect.right
               && rect.bottom == other.rect.bottom && shadowOf(shadow) == shadowOf(other.shadow)
               && overlay.SameSettings(other.overlay) && transparency.SameSettings(other.transparency)
               && frame == other.frame && keyLine == other.keyLine && tone.IsEqual(&other.tone, 1)
               && tone.enabled == other.tone.enabled && tone.toning == other.tone.toning
               && tone.channelMix == other.tone.channelMix;
    }

    CKD_RectW rect;
    CKD_DropShadow shadow;
    CKD_GradientFill overlay;
    CKD_GradientFill transparency;
    // These keep their default values where the object has no such part, and so compare equal
    // before and after.
    std::tuple<QString, QString, int, COLORREF, QString, QString, int, COLORREF> frame;
    std::tuple<int, int, int, COLORREF> keyLine;
    CQVXFilterData tone;
};

bool IsMovableBox(const CQVX_LayerObject_Box& box) { return box.templateBox && box.templateBox->movable != 0; }

// Moves the frame into the box's single stash slot, overwriting what was there. The colour is
// stashed for a sloppy border only, so a mask leaves the stashed colour untouched. Callers check
// that a frame is present; stashing an empty frame would lose the one put aside earlier.
void StashFrame(CQVX_LayerObject_Box& box)
{
    box.stashedFramePath = box.framePath;
    box.stashedFrameName = box.frameName;
    box.stashedFrameKind = box.frameKind;
    if (box.frameKind == FRAMEKIND_SLOPPYBORDER)
        box.stashedFrameColor = box.frameColor;
    box.framePath.clear();
    box.frameName.clear();
    box.frameKind = FRAMEKIND_NONE;
    box.frameColor = 0;
}

// The reverse of StashFrame, which also empties the slot so that a later cancel does not restore
// the same frame twice. A restored mask keeps the frame colour 0 that StashFrame left.
void RestoreFrame(CQVX_LayerObject_Box& box)
{
    // Taken before the stashed kind is reset below, because it is needed again at the end.
    const bool sloppy = box.stashedFrameKind == FRAMEKIND_SLOPPYBORDER;
    box.framePath = box.stashedFramePath;
    box.frameName = box.stashedFrameName;
    box.frameKind = box.stashedFrameKind;
    if (sloppy)
        box.frameColor = box.stashedFrameColor;
    box.stashedFramePath.clear();
    box.stashedFrameName.clear();
    box.stashedFrameKind = FRAMEKIND_NONE;
    if (sloppy)
        box.stashedFrameColor = 0;
}

// Takes half of the loss from each side, so the centre stays in place. A box of 230 by 120 loses
// 15 left and right and 10 above and below, which leaves 200 by 100.
void ShrinkToBorderInside(CQVX_LayerObject_Box& box)
{
    if (!IsMovableBox(box))
        return;
    const double dx = box.rect.Width() * kShrinkWidth / 2;
    const double dy = box.rect.Height() * kShrinkHeight / 2;
    box.rect = CKD_RectW(box.rect.left + dx, box.rect.top + dy, box.rect.right - dx, box.rect.bottom - dy);
}

// Works from the already shrunken size, hence the larger factors: 200 by 100 gains 15 and 10 on
// each side and is 230 by 120 again. It must be paired with one earlier shrink, or the box grows
// with every cancel.
void EnlargeToBorderOutside(CQVX_LayerObject_Box& box)
{
    if (!IsMovableBox(box))
        return;
    const double dx = box.rect.Width() * kEnlargeWidth / 2;
    const double dy = box.rect.Height() * kEnlargeHeight / 2;
    box.rect = CKD_RectW(box.rect.left - dx, box.rect.top - dy, box.rect.right + dx, box.rect.bottom + dy);
}

// Puts a sloppy border or mask aside for a key line or drop shadow.
void StashFrameForEffect(CQVX_LayerObject_Box& box, bool maskToo)
{
    // Once the frame is aside its kind is FRAMEKIND_NONE, so a second effect finds nothing to do
    // here and neither overwrites the stash nor shrinks the box again. A mask goes aside without a
    // change of size.
    if (box.frameKind == FRAMEKIND_SLOPPYBORDER) {
        StashFrame(box);
        ShrinkToBorderInside(box);
    } else if (maskToo && box.frameKind == FRAMEKIND_MASK) {
        StashFrame(box);
    }
}

bool IsLocked(const CKD_LayerObjBase& object) { return IsObjectLocked(object); }

} // namespace

// Expects 0 to 100, as only the low eight bits of the result are kept. 40 percent is 102, or 0x66,
// and gives 0x66000000.
COLORREF PercentToAlpha(double percent) { return (COLORREF(RoundToInt(percent * 2.55)) & 0xFFu) << 24; }

// 102 gives 40 again. One percent spans 2.55 alpha steps, so whole percents from 0 to 100 survive
// the rounding in both directions.
int AlphaToPercent(COLORREF colour) { return RoundToInt(GetAValue(colour) / 2.55); }

void CQVXObjectEffect::Redraw() const
{
    if (m_pView)
        m_pView->RedrawEffects();
}

bool CQVXObjectEffect::SetDropShadow(const DropShadowData& data, BOOL bEnable)
{
    if (!m_pObject || IsLocked(*m_pObject))
        return false;
    const EffectState before(*m_pObject);
    CKD_DropShadow& shadow = m_pObject->dropShadow;
    // The preset counts size from 100, the object from 0: 120 is stored as 20.
    shadow.size = data.size - 100;
    shadow.distance = data.distance;
    // Only the alpha byte is set; the colour bits are 0, so the shadow is black.
    shadow.color = PercentToAlpha(data.transparency);
    shadow.diffusion = data.diffusion;
    shadow.angle = data.angle;
    shadow.enable = bEnable;
    // A mask stays in place under a drop shadow; only a sloppy border gives way.
    if (auto* box = dynamic_cast<CQVX_LayerObject_Box*>(m_pObject))
        StashFrameForEffect(*box, false);
    Redraw();
    return !(EffectState(*m_pObject) == before);
}

bool CQVXObjectEffect::SetKeyLine(const KeyLineData& data)
{
    if (!m_pObject || IsLocked(*m_pObject))
        return false;
    const EffectState before(*m_pObject);
    // A width of 2 pixels is remembered as 2000.
    const int remembered = int(data.width / 0.001);
    if (auto* box = dynamic_cast<CQVX_LayerObject_Box*>(m_pObject)) {
        box->keyLineExtra = 0;
        // The alpha byte is forced to full, so a key line is opaque whatever the preset's colour
        // carries there.
        box->keyLineColor = data.colour | 0xFF000000u;
        box->keyLinePixelWidth = remembered;
        box->keyLineWidth = DrawnKeyLineWidth(*box, remembered);
        StashFrameForEffect(*box, true);
    } else if (const ShapeLine line = FindShapeLine(m_pObject); line.shape) {
        line.shape->lineColor = data.colour | 0xFF000000u;
        line.shape->dashStyle = DASHSTYLE_SOLID;
        *line.rememberedWidth = remembered;
        line.shape->lineWidth = DrawnKeyLineWidth(*m_pObject, remembered);
    } else {
        // Nothing has been written for other kinds of object, so there is no redraw either.
        return false;
    }
    Redraw();
    return !(EffectState(*m_pObject) == before);
}

bool CQVXObjectEffect::RefreshTone()
{
    // The cast is unchecked: callers must have found m_pObject to be an image box first, as
    // SetColorTone and CancelColorTone do.
    auto* box = static_cast<CQVX_LayerObject_Box*>(m_pObject);
    return box->RebuildDisplayPicture();
}

bool CQVXObjectEffect::SetColorTone(const EffectData& data, BOOL bEnable)
{
    if (!m_pObject || IsLocked(*m_pObject))
        return false;
    auto* box = dynamic_cast<CQVX_LayerObject_Box*>(m_pObject);
    if (!box || !box->picture)
        return false;
    const EffectState before(*box);
    // The record is made on first use. The snapshot above was taken without it and holds default
    // values instead, so creating it does not by itself count as a change.
    if (!box->colorTone)
        box->colorTone = std::make_unique<CQVXFilterData>();
    CQVXFilterData& tone = *box->colorTone;
    tone.enabled = bEnable;
    tone.monotoneMode = 0;
    tone.exposure = data.exposure;
    tone.saturation = data.saturation;
    tone.contrast = data.contrast;
    tone.sharpness = data.sharpness;
    tone.gamma = data.gamma;
    tone.hue = data.hue;
    tone.luminance = data.brightness;
    tone.toning = data.toning;
    tone.channelMix = data.channelMix;
    // Has to follow the assignments, since the display picture is rebuilt from the box and its
    // tone record.
    RefreshTone();
    Redraw();
    return !(EffectState(*box) == before);
}

bool CQVXObjectEffect::CancelColorTone()
{
    // Gives null for a null object as well, so no separate test is needed.
    auto* box = dynamic_cast<CQVX_LayerObject_Box*>(m_pObject);
    if (!box)
        return false;
    const EffectState before(*box);
    if (!box->colorTone)
        box->colorTone = std::make_unique<CQVXFilterData>();
    box->colorTone->enabled = 0;
    RefreshTone();
    Redraw();
    return !(EffectState(*box) == before);
}

bool CQVXObjectEffect::SetOverlay(const OverlayData& data, BOOL bEnable)
{
    if (!m_pObject || IsLocked(*m_pObject))
        return false;
    const EffectState before(*m_pObject);
    CKD_GradientFill& fill = m_pObject->overlay;
    // The preset's own alpha bits are dropped, because the opacity comes from the two percentages
    // below.
    const COLORREF rgb = data.colour & 0x00FFFFFFu;
    fill.enable = bEnable;
    fill.kind = data.gradation ? CKD_GradientFill::Angle : CKD_GradientFill::Solid;
    fill.strength = 0;
    fill.angle = data.angle;
    // Stored as a fraction: position 50 becomes 0.5.
    fill.coverage = data.gradationPosition / 100.0;
    fill.startColor = PercentToAlpha(data.startOpacity) | rgb;
    // The end colour carries the main opacity. GetOverlay reads colour and opacity back from here,
    // for solid fills and gradations alike.
    fill.endColor = PercentToAlpha(data.opacity) | rgb;
    fill.ReleaseBrush();
    Redraw();
    return !(EffectState(*m_pObject) == before);
}

bool CQVXObjectEffect::SetTransparency(const TransparentData& data, BOOL bEnable)
{
    if (!m_pObject || IsLocked(*m_pObject))
        return false;
    const EffectState before(*m_pObject);
    CKD_GradientFill& fill = m_pObject->transparency;
    fill.enable = bEnable;
    fill.kind = data.gradation ? CKD_GradientFill::Angle : CKD_GradientFill::Solid;
    fill.strength = 0;
    fill.angle = data.angle;
    fill.coverage = data.gradationPosition / 100.0;
    // Only the alpha bytes matter to the caller's values here; the colour bits stay 0.
    fill.startColor = PercentToAlpha(data.startOpacity);
    fill.endColor = PercentToAlpha(data.opacity);
    fill.ReleaseBrush();
    Redraw();
    return !(EffectState(*m_pObject) == before);
}

BOOL CQVXObjectEffect::GetOverlay(OverlayData* out) const
{
    if (!m_pObject || !out)
        return false;
    const CKD_GradientFill& fill = m_pObject->overlay;
    out->colour = fill.endColor & 0x00FFFFFFu;
    out->opacity = AlphaToPercent(fill.endColor);
    // Any kind other than Solid reads back as a gradation.
    out->gradation = fill.kind != CKD_GradientFill::Solid ? 1 : 0;
    out->angle = int(fill.angle);
    // Rounded, so that a position set reads back unchanged (0.29 x 100 is 28.999...).
    out->gradationPosition = RoundToInt(fill.coverage * 100);
    out->startOpacity = AlphaToPercent(fill.startColor);
    return true;
}

BOOL CQVXObjectEffect::HasKeyLine() const
{
    // The drawn width decides, not the remembered one, so a key line that is switched off counts
    // as absent. A null object fails both casts and gives false.
    if (const auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(m_pObject))
        return box->keyLineWidth != 0;
    if (const ShapeLine line = FindShapeLine(m_pObject); line.shape)
        return line.shape->lineWidth != 0;
    return false;
}

bool CQVXObjectEffect::CancelDropShadow()
{
    if (!m_pObject)
        return false;
    const EffectState before(*m_pObject);
    // The border comes back only if no key line is drawn, as that still needs the frame aside. For
    // example, a movable 230 by 120 box with a border shrinks to 200 by 100 for a shadow and a key
    // line together; cancelling the shadow leaves that size, and switching off the key line then
    // restores the border and 230 by 120. A stashed mask is left alone, because only a key line
    // puts masks aside.
    if (auto* box = dynamic_cast<CQVX_LayerObject_Box*>(m_pObject);
        box && box->stashedFrameKind == FRAMEKIND_SLOPPYBORDER && box->keyLineWidth == 0) {
        RestoreFrame(*box);
        EnlargeToBorderOutside(*box);
    }
    m_pObject->dropShadow.enable = 0;
    Redraw();
    return !(EffectState(*m_pObject) == before);
}

bool CQVXObjectEffect::SetKeyLineEnabled(BOOL bOn)
{
    if (!m_pObject)
        return false;
    const EffectState before(*m_pObject);
    if (const ShapeLine line = FindShapeLine(m_pObject); line.shape) {
        // Switching off clears only the drawn width. The remembered width and the colour stay, so
        // switching on again brings the same line back, measured at the page's present resolution.
        line.shape->lineWidth = bOn ? DrawnKeyLineWidth(*m_pObject, *line.rememberedWidth) : 0;
    } else if (auto* box = dynamic_cast<CQVX_LayerObject_Box*>(m_pObject)) {
        if (bOn) {
            StashFrameForEffect(*box, true);
            box->keyLineWidth = DrawnKeyLineWidth(*box, box->keyLinePixelWidth);
        } else {
            // A mask returns at once, since a drop shadow can be shown with it. A sloppy border
            // waits until the shadow is off too, the counterpart of the key-line test in
            // CancelDropShadow.
            if (box->stashedFrameKind == FRAMEKIND_MASK) {
                RestoreFrame(*box);
            } else if (box->stashedFrameKind == FRAMEKIND_SLOPPYBORDER && box->dropShadow.enable == 0) {
                RestoreFrame(*box);
                EnlargeToBorderOutside(*box);
            }
            box->keyLineWidth = 0;
        }
    }
    Redraw();
    return !(EffectState(*m_pObject) == before);
}
