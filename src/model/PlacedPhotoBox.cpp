/*
 * Copies a photo record into a newly allocated image box, gives the remaining fields set here
 * fixed values, and hands the box to the caller without adding it to the owner.
 */
#include "model/PlacedPhotoBox.h"

#include "model/CQVXBox.h"
#include "model/CQVX_LayerObject_Box.h"

std::unique_ptr<CQVX_LayerObject_Box> QVXMakePlacedPhotoBox(CKD_LayerManager* owner, const SQVXPlacedPhoto& photo)
{
    auto box = std::make_unique<CQVX_LayerObject_Box>();
    box->owner = owner;
    box->rect = photo.rect;
    box->angle = photo.angle;
    box->magnificationX = box->magnificationY = 1.0;
    box->imageOffsetX = box->imageOffsetY = 0.0;
    box->imageRotation = 0.0;
    box->imageTopAngle = 0.0;
    box->drawMode = DIBDRAW_FILL;
    // Set whatever the paths hold: no file is opened here, so the caller must supply a matching
    // path and pixel size.
    box->hasImage = 1;
    box->path = photo.path;
    box->originalPath = photo.originalPath;
    box->naturalImageRect = photo.naturalImageRect;
    box->imageFileTime = photo.fileTime;
    box->illustration = photo.illustration ? 1 : 0;
    box->organizerImage = photo.organizerImage ? 1 : 0;
    // Each box gets a new slot, so changing these flags on one box leaves the others alone.
    box->templateBox = std::make_unique<CQVXBox>();
    box->templateBox->movable = 1;
    box->templateBox->autofit = 0;
    return box;
}
