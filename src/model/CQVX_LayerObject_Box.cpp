/*
 * Keeps the state of an image box: its defaults, full and partial copies, the ways of emptying it
 * and the check of how strongly its image is scaled. Reset, CopyFrom, Clear and ReleaseImage each
 * pair the base class's version with the members this class adds, so a new member has to be
 * considered in all four. CopyImageFrom and CopyEffectsFrom split a copy into the image and its
 * look. The pictures and colour tones copied here are cloned, so that each box owns its own.
 * hasImage, not the presence of a picture, decides whether the resolution check runs.
 */
#include "model/CQVX_LayerObject_Box.h"

#include "model/IModelSettings.h"
#include "model/ObjectShadow.h"


#include "platform/PaintModes.h"
#include "shared/CKD_DibBuffer.h"

namespace {

std::unique_ptr<CQVXFilterData> CloneColorTone(const CQVXFilterData& source)
{
    auto copy = std::make_unique<CQVXFilterData>();
    copy->CopyFrom(&source);
    return copy;
}

std::unique_ptr<CKD_DibBuffer> ClonePicture(const std::unique_ptr<CKD_DibBuffer>& source)
{
    // A buffer without pixel memory counts as no picture, so the copy becomes null rather than an
    // empty buffer.
    if (!source || !source->bits)
        return nullptr;
    return CloneDibBuffer(source.get());
}

// An image box's overlay and transparency start solid, off, at -45 degrees,
// ending in half-transparent black.
void ResetBoxFill(CKD_GradientFill& fill, COLORREF startColour)
{
    fill.enable = 0;
    fill.kind = CKD_GradientFill::Solid;
    fill.strength = 0;
    fill.angle = -45.0;
    fill.coverage = 1.0;
    fill.startColor = startColour;
    fill.endColor = 0x7F000000;
}

} // namespace

// The qualified name makes plain that this class's own Reset runs, since a virtual call in a
// constructor never reaches a derived override.
CQVX_LayerObject_Box::CQVX_LayerObject_Box() { CQVX_LayerObject_Box::Reset(); }

// Defined here, where CKD_DibBuffer's full definition is included; the class's header itself only
// forward-declares it, and a unique_ptr needs the complete type to delete it.
CQVX_LayerObject_Box::~CQVX_LayerObject_Box() = default;

std::unique_ptr<CKD_LayerObjBase> CQVX_LayerObject_Box::CreateNew() const
{
    return std::make_unique<CQVX_LayerObject_Box>();
}

void CQVX_LayerObject_Box::CopyFrom(const CKD_LayerObjBase* src, int withPicture)
{
    // Gives null both for a null source and for another kind of object. The base part is still
    // copied then, and this class's own members stay as they are.
    const auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(src);
    if (box == this)
        return;
    CKD_LayerObject_Pict::CopyFrom(src, withPicture);
    if (!box)
        return;

    templateBox = box->templateBox ? std::make_unique<CQVXBox>(*box->templateBox) : nullptr;
    imageOffsetX = box->imageOffsetX;
    imageOffsetY = box->imageOffsetY;
    magnificationY = box->magnificationY;
    magnificationX = box->magnificationX;
    trimSliderValue = box->trimSliderValue;
    imageRotation = box->imageRotation;
    hasImage = box->hasImage;
    originalPath = box->originalPath;
    naturalImageRect = box->naturalImageRect;
    imageTopAngle = box->imageTopAngle;
    imageFileTime = box->imageFileTime;
    colorTone = box->colorTone ? CloneColorTone(*box->colorTone) : nullptr;
    // Without withPicture the old colour-space picture is dropped too, so it cannot outlive the
    // image whose path and size were just replaced.
    colorSpacePicture = withPicture ? ClonePicture(box->colorSpacePicture) : nullptr;

    framePath = box->framePath;
    frameName = box->frameName;
    frameKind = box->frameKind;
    frameColor = box->frameColor;
    keyLineWidth = box->keyLineWidth;
    keyLineExtra = box->keyLineExtra;
    keyLineColor = box->keyLineColor;
    keyLinePixelWidth = box->keyLinePixelWidth;
    lockValue = box->lockValue;
    description = box->description;
    illustration = box->illustration;
    organizerImage = box->organizerImage;
    spareInt = box->spareInt;
    templateImage = box->templateImage;
    rasterization = box->rasterization;
}

void CQVX_LayerObject_Box::Reset()
{
    // Runs first so that the box's own defaults for the inherited shadow, overlay and transparency
    // win over whatever the base sets.
    CKD_LayerObject_Pict::Reset();
    colorSpacePicture.reset();
    colorTone.reset();
    hasImage = 0;
    naturalImageRect = CKD_RectW();
    originalPath.clear();

    dropShadow.enable = 0;
    dropShadow.distance = 10;
    dropShadow.angle = -45.0;
    dropShadow.size = 0;
    dropShadow.diffusion = 5;
    dropShadow.color = 0x7F000000;

    ResetBoxFill(overlay, 0x00000000);
    ResetBoxFill(transparency, 0xFF000000);

    keyLineWidth = 0;
    keyLineExtra = 0;
    keyLineColor = 0xFF000000;
    // 6000 thousandths make 6 pixels at the page resolution. This is only the remembered setting:
    // the zero keyLineWidth above keeps the line off.
    keyLinePixelWidth = 6000;

    framePath.clear();
    frameName.clear();
    frameKind = FRAMEKIND_NONE;
    frameColor = 0;
    stashedFramePath.clear();
    stashedFrameName.clear();
    stashedFrameKind = FRAMEKIND_NONE;
    stashedFrameColor = 0;

    templateBox.reset();
    imageOffsetX = 0.0;
    imageOffsetY = 0.0;
    magnificationY = 1.0;
    magnificationX = 1.0;
    trimSliderValue = 0.0;
    imageRotation = 0.0;
    imageTopAngle = 0.0;

    smoothingMode = SmoothingModeAntiAlias;
    interpolationMode = InterpolationModeHighQualityBicubic;

    lockValue = 0;
    description = 0;
    illustration = 0;
    organizerImage = 0;
    templateImage = 0;
    rasterization = 0;
}

CKD_RectW CQVX_LayerObject_Box::GetShadowRect(CKD_RectW shadowOf, double zoom) const
{
    return GetObjectShadowRect(*this, shadowOf, zoom);
}

double CQVX_LayerObject_Box::GetShadowDiffusion() const { return GetObjectShadowDiffusion(*this); }

void CQVX_LayerObject_Box::Clear()
{
    colorSpacePicture.reset();
    colorTone.reset();
    templateBox.reset();
    CKD_LayerObject_Pict::Clear();
}

void CQVX_LayerObject_Box::ReleaseImage()
{
    CKD_LayerObject_Pict::ReleaseImage();
    colorSpacePicture.reset();
    // Both were made from the image being released; kept, they could show it again.
    fadedImage.reset();
    shadowComposite.reset();
    path.clear();
    originalPath.clear();
    hasImage = 0;
}

void CQVX_LayerObject_Box::CopyImageFrom(const CQVX_LayerObject_Box* src)
{
    // The self check is essential: ReleaseImage below would destroy the very pictures about to be
    // cloned.
    if (!src || src == this)
        return;
    // Clears the image, path and flag first. The offset, magnification, rotation and natural size
    // stay this box's own.
    ReleaseImage();
    picture = ClonePicture(src->picture);
    colorSpacePicture = ClonePicture(src->colorSpacePicture);
    path = src->path;
    originalPath = src->originalPath;
    hasImage = src->hasImage;
    imageFileTime = src->imageFileTime;
    templateImage = src->templateImage;
    rasterization = src->rasterization;
}

void CQVX_LayerObject_Box::CopyEffectsFrom(const CQVX_LayerObject_Box* src)
{
    if (!src || src == this)
        return;
    framePath = src->framePath;
    frameName = src->frameName;
    frameKind = src->frameKind;
    frameColor = src->frameColor;
    dropShadow = src->dropShadow;
    overlay = src->overlay;
    transparency = src->transparency;
    keyLineWidth = src->keyLineWidth;
    keyLineExtra = src->keyLineExtra;
    keyLineColor = src->keyLineColor;
    keyLinePixelWidth = src->keyLinePixelWidth;
    // Unlike CopyFrom, a source without a colour tone leaves this box's tone in place.
    if (src->colorTone)
        colorTone = CloneColorTone(*src->colorTone);
}

void CQVX_LayerObject_Box::RemoveEffects()
{
    // Shadow, overlay and transparency keep their settings behind the flag, and the key line keeps
    // its colour and pixel width. The colour tone and frame are discarded and must be chosen anew.
    dropShadow.enable = 0;
    overlay.enable = 0;
    transparency.enable = 0;
    keyLineWidth = 0;
    colorTone.reset();
    framePath.clear();
    frameName.clear();
    frameColor = 0;
    frameKind = FRAMEKIND_NONE;
}

bool CQVX_LayerObject_Box::CheckResolution(int* cautionKind) const
{
    if (!hasImage)
        return false;
    const CKD_RectW shown = GetImageRect(true);
    // A portrait rectangle is judged by its width, any other by its height.
    const bool portrait = shown.Height() > shown.Width();
    const double displayed = portrait ? shown.Width() : shown.Height();
    const double natural = portrait ? naturalImageRect.Width() : naturalImageRect.Height();
    int kind = -1;
    // Without a natural size there is nothing to divide by, so the image counts as enlarged.
    if (natural == 0.0) {
        kind = CAUTION_ENLARGED;
    } else {
        // A landscape image 3000 units high on the page with a natural height of 2000 gives 150
        // percent. Both comparisons are strict, so a value exactly on a limit raises no caution.
        const double percent = displayed * 100.0 / natural;
        const IModelSettings& settings = GetModelSettings();
        if (percent > settings.GetCautionUpperLimit())
            kind = CAUTION_ENLARGED;
        else if (settings.GetCautionLowerLimit() > percent)
            kind = CAUTION_REDUCED;
    }
    if (kind < 0)
        return false;
    // The caller may pass null when only the yes or no matters; on false the variable is left
    // untouched.
    if (cautionKind)
        *cautionKind = kind;
    return true;
}
