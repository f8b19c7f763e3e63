#pragma once
// The image box a photo becomes when it is placed on a page as a box of its
// own: the photo at scale 1 from the box's top-left, filling the box, in a
// free slot that turns with the box. Every caller that makes such a box
// states only what differs between photos; the rest of the box's many fields
// are set here, once.

#include "shared/CKD_RectW.h"

#include <QDateTime>
#include <QString>

#include <memory>

class CKD_LayerManager;
class CQVX_LayerObject_Box;

struct SQVXPlacedPhoto {
    // The box, in the page's length unit.
    CKD_RectW rect;
    // The box's free angle, degrees.
    double angle = 0.0;
    // The image file shown, and the user's file it stands for.
    QString path;
    QString originalPath;
    // The image's pixel size as the box holds it (its naturalImageRect).
    CKD_RectW naturalImageRect;
    // Last-write time of the image file; null when unknown.
    QDateTime fileTime;
    bool illustration = false;
    // The image lies in the project's organizer picture folder.
    bool organizerImage = false;
};

// The new box, owned by `owner` (may be null until the page adds it).
std::unique_ptr<CQVX_LayerObject_Box> QVXMakePlacedPhotoBox(CKD_LayerManager* owner, const SQVXPlacedPhoto& photo);
