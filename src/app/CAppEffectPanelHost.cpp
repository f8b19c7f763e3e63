/*
 * Answers the effect panel from stores it only refers to. Preset lists are read and written by
 * kind, the last effect values are copied from the store that matches the object's class, and the
 * swatch profiles come from the application. A request with no matching list or store gives an
 * empty result or false.
 */
#include "app/CAppEffectPanelHost.h"

#include "app/AppSwatchProfiles.h"
#include "app/CQVXEffectPresetLists.h"
#include "app/CQVXLastEffectValues.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/CQVX_LayerObject_Ellipse.h"
#include "model/CQVX_LayerObject_Rectangle.h"
#include "shared/CQVXFilterData.h"

namespace {

// Both preset methods pass this check before they index the lists. Valid kinds run from 0 to
// EFFECTPRESET_COUNT - 1; for -1 or EFFECTPRESET_COUNT itself reading gives an empty list and
// writing does nothing.
bool IsKind(int kind) { return kind >= 0 && kind < EFFECTPRESET_COUNT; }

} // namespace

CAppEffectPanelHost::CAppEffectPanelHost(CQVXEffectPresetLists& lists, const CQVXLastEffectValues& last,
                                         CQuentarisZuzav2App* app)
    : m_lists(lists), m_last(last), m_app(app)
{
}

TQVXSwatchProfiles CAppEffectPanelHost::GetSwatchProfiles() const
{
    return m_app ? AppSwatchProfiles(*m_app) : TQVXSwatchProfiles{};
}

QStringList CAppEffectPanelHost::GetEffectPresetList(int kind) const
{
    return IsKind(kind) ? m_lists.List(kind) : QStringList();
}

void CAppEffectPanelHost::SetEffectPresetList(int kind, const QStringList& entries)
{
    if (IsKind(kind))
        m_lists.List(kind) = entries;
}

bool CAppEffectPanelHost::GetLastEffectValues(const CKD_LayerObjBase& object, SEffectLastValues* out) const
{
    if (!out)
        return false;
    // A box is answered from the picture store alone and does not go on to the shape stores below:
    // without a picture store the result is false and out stays as it was.
    if (dynamic_cast<const CQVX_LayerObject_Box*>(&object)) {
        const CQVX_LayerObject_Box* store = m_last.GetPictureStore();
        if (!store)
            return false;
        out->dropShadow = store->dropShadow;
        out->lineColour = store->keyLineColor;
        out->lineWidth = store->keyLinePixelWidth;
        out->overlay = store->overlay;
        out->transparency = store->transparency;
        // The tone needs both a picture and tone data in the store. Otherwise out->colorTone keeps
        // what the caller had in it, so the flag has to be read before the tone.
        out->hasColorTone = store->picture && store->colorTone;
        if (out->hasColorTone) {
            const CQVXFilterData& tone = *store->colorTone;
            out->colorTone.exposure = tone.exposure;
            out->colorTone.saturation = tone.saturation;
            out->colorTone.contrast = tone.contrast;
            out->colorTone.sharpness = tone.sharpness;
            out->colorTone.gamma = tone.gamma;
            out->colorTone.brightness = tone.luminance;
            out->colorTone.hue = tone.hue;
            out->colorTone.toning = tone.toning;
            out->colorTone.channelMix = tone.channelMix;
        }
        return true;
    }
    // An object that is neither rectangle nor ellipse leaves this null, which ends in false like a
    // missing store.
    const TQVXShapeAttributes* shape = nullptr;
    if (dynamic_cast<const CQVX_LayerObject_Rectangle*>(&object))
        shape = m_last.GetRectangleStore();
    else if (dynamic_cast<const CQVX_LayerObject_Ellipse*>(&object))
        shape = m_last.GetEllipseStore();
    if (!shape)
        return false;
    out->dropShadow = shape->dropShadow;
    out->lineColour = shape->lineColor;
    out->lineWidth = shape->rememberedLineWidth;
    out->overlay = shape->overlay;
    out->transparency = shape->transparency;
    return true;
}
