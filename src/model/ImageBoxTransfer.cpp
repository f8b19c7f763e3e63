/*
 * Copies one box's image into another, then lets the target's own fit or fill routine work out the
 * placement, so angles and any scale reset are set before that last call. Image and natural size
 * travel together through one helper. Where a function handles both cases, the template's autofit
 * flag chooses between fitting and filling, and the effects test guards against overwriting
 * effects. The exchange is the one transfer that changes both boxes.
 */
#include "model/ImageBoxTransfer.h"

#include "model/CQVX_LayerObject_Box.h"
#include "shared/GeometryUtils.h"
#include "shared/NumericUtils.h"

#include <cmath>

namespace {

void SetScaleOne(CQVX_LayerObject_Box& box)
{
    box.magnificationX = 1.0;
    box.magnificationY = 1.0;
}

// The source's quarter turn added to the target's top angle.
void TakeQuarterTurn(CQVX_LayerObject_Box& target, const CQVX_LayerObject_Box& source)
{
    target.imageTopAngle = NormalizeDegrees(source.imageTopAngle + QuarterTurnsOf(source.angle));
}

// The image and the image's own size: a box always shows an image with that
// image's proportions.
void TakeImage(CQVX_LayerObject_Box& target, const CQVX_LayerObject_Box& source)
{
    target.CopyImageFrom(&source);
    target.naturalImageRect = source.naturalImageRect;
}

void FitAndCentre(CQVX_LayerObject_Box& box)
{
    SetScaleOne(box);
    box.FitImageInBox();
    box.CenterImageInBox();
}

} // namespace

bool IsFreeImageBox(const CQVX_LayerObject_Box& box) { return box.templateBox && box.templateBox->movable != 0; }

// A box without a template slot counts as neither free nor autofit, so the functions here that
// test this flag fill it.
bool IsAutofitImageBox(const CQVX_LayerObject_Box& box) { return box.templateBox && box.templateBox->autofit != 0; }

bool HasOwnEffects(const CQVX_LayerObject_Box& box)
{
    return box.dropShadow.enable != 0 || box.overlay.enable != 0 || box.transparency.enable != 0 ||
           box.keyLineWidth != 0 || (box.colorTone && box.colorTone->enabled != 0) || box.frameKind != FRAMEKIND_NONE;
}

int QuarterTurnsOf(double degrees)
{
    const double angle = NormalizeDegrees(degrees);
    if (angle == 0.0)
        return 0;
    // Adding 45 before the integer division rounds to the nearest turn: 44 gives 89 / 90 = 0, 45
    // gives 90. A normalised 350 gives 395 / 90 * 90 = 360, not 0, which is why TakeQuarterTurn
    // normalises the sum again.
    return TruncateToInt(angle + 45.0) / 90 * 90;
}

void FitImageFromBox(CQVX_LayerObject_Box& target, const CQVX_LayerObject_Box& source)
{
    TakeQuarterTurn(target, source);
    target.imageRotation = source.imageRotation;
    target.imageOffsetX = 0.0;
    target.imageOffsetY = 0.0;
    SetScaleOne(target);
    TakeImage(target, source);
    target.FitImageInBox();
    target.CenterImageInBox();
    if (!HasOwnEffects(target))
        target.CopyEffectsFrom(&source);
}

void FillFreeBoxFromBox(CQVX_LayerObject_Box& target, const CQVX_LayerObject_Box& source, bool measurable)
{
    if (target.hasImage) {
        // Decided before the image is replaced, so the answer rests on the effects the target had
        // on entry.
        const bool takeEffects = !HasOwnEffects(target) && HasOwnEffects(source);
        TakeImage(target, source);
        if (takeEffects)
            target.CopyEffectsFrom(&source);
    } else {
        const CKD_RectW rect = target.rect;
        const double angle = target.angle;
        const int quarterTurn = target.quarterTurn;
        // Moved out before CopyFrom and back afterwards, so the target ends with its own slot
        // whatever the copy puts there; in between, templateBox is null.
        std::unique_ptr<CQVXBox> slot = std::move(target.templateBox);
        target.CopyFrom(&source, 1);
        target.rect = rect;
        target.angle = angle;
        target.quarterTurn = quarterTurn;
        target.templateBox = std::move(slot);
    }
    // Computed from the source alone, so a top angle that CopyFrom may already have brought over
    // is overwritten, not turned twice.
    TakeQuarterTurn(target, source);
    SetScaleOne(target);
    if (measurable)
        target.imageRotation = source.imageRotation;
    target.FillBoxWithImage();
}

void FillFixedBoxFromBox(CQVX_LayerObject_Box& target, const CQVX_LayerObject_Box& source, bool measurable)
{
    TakeQuarterTurn(target, source);
    if (measurable)
        target.imageRotation = source.imageRotation;
    TakeImage(target, source);
    target.FillBoxWithImage();
    if (!HasOwnEffects(target))
        target.CopyEffectsFrom(&source);
}

void ExchangeImages(CQVX_LayerObject_Box& first, CQVX_LayerObject_Box& second)
{
    // The first transfer overwrites the second box's image, so a clone keeps it for the transfer
    // back. The clone must outlive that second TakeImage.
    const std::unique_ptr<CKD_LayerObjBase> kept = second.Clone(1);
    const auto& former = static_cast<const CQVX_LayerObject_Box&>(*kept);
    TakeImage(second, first);
    TakeImage(first, former);
    for (CQVX_LayerObject_Box* box : {&second, &first}) {
        if (IsAutofitImageBox(*box))
            FitAndCentre(*box);
        else
            box->FillBoxWithImage();
    }
}

void PlaceImageInEmptyFrame(CQVX_LayerObject_Box& target, const CQVX_LayerObject_Box& source, bool measurable)
{
    TakeImage(target, source);
    if (HasOwnEffects(source))
        target.CopyEffectsFrom(&source);
    // An autofit frame returns here and keeps its own top angle; the source's quarter turn is
    // taken on the fill path alone.
    if (IsAutofitImageBox(target)) {
        FitAndCentre(target);
        return;
    }
    if (measurable)
        TakeQuarterTurn(target, source);
    target.FillBoxWithImage();
}

void EmptyFrame(CQVX_LayerObject_Box& box)
{
    box.ReleaseImage();
    box.RemoveEffects();
    box.imageRotation = 0.0;
    box.imageOffsetX = 0.0;
    box.imageOffsetY = 0.0;
    box.mirror = 0;
    box.imageTopAngle = 0.0;
    SetScaleOne(box);
}
