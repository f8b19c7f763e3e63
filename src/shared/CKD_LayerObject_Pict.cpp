/*
 * Holds a decoded picture with its file path and paints it into the object rectangle. Draw turns
 * the painter, then lays picture and overlay straight onto it or, with transparency enabled, into
 * an off-screen bitmap that is faded as a whole. ReleaseImage drops only the picture, and Draw
 * returns false until one is set again.
 */
#include "shared/CKD_LayerObject_Pict.h"

#include "shared/CKD_DibBuffer.h"
#include "shared/LayerPixelEffects.h"
#include "shared/NumericUtils.h"

#include "platform/PaintModes.h"

#include <QPainter>
#include <QPainterPath>

CKD_LayerObject_Pict::CKD_LayerObject_Pict()
{
    typeCode = LAYEROBJ_PICTURE;
    CKD_LayerObject_Pict::Reset();
}

// Defined here because the unique_ptr needs the complete CKD_DibBuffer, which the header only
// forward-declares.
CKD_LayerObject_Pict::~CKD_LayerObject_Pict() = default;

void CKD_LayerObject_Pict::ReleaseImage() { picture.reset(); }

std::unique_ptr<CKD_LayerObjBase> CKD_LayerObject_Pict::CreateNew() const
{
    return std::make_unique<CKD_LayerObject_Pict>();
}

void CKD_LayerObject_Pict::CopyFrom(const CKD_LayerObjBase* src, int flag)
{
    CKD_LayerObjBase::CopyFrom(src, flag);
    const auto* pict = dynamic_cast<const CKD_LayerObject_Pict*>(src);
    if (!pict || pict == this)
        return;
    // Without the flag no picture is copied, but the path below is, so the copy still knows which
    // file to show.
    if (flag && pict->picture && pict->picture->bits)
        picture = CloneDibBuffer(pict->picture.get());
    pictureFlag = pict->pictureFlag;
    drawMode = pict->drawMode;
    path = pict->path;
}

void CKD_LayerObject_Pict::Reset()
{
    picture.reset();
    pictureFlag = 0;
    drawMode = DIBDRAW_FIT;
    path.clear();
    CKD_LayerObjBase::Reset();
}

void CKD_LayerObject_Pict::Clear()
{
    picture.reset();
    path.clear();
}

bool CKD_LayerObject_Pict::Draw(QPainter& painter, double zoom, CKD_PointW origin, CKD_RectW clip)
{
    if (!picture || !picture->bits)
        return false;
    painter.save();
    ApplyPaintModes(painter, smoothingMode, interpolationMode);
    const CKD_RectW device = DeviceRect(zoom, origin);
    const double w = device.Width(), h = device.Height();
    // GetRotation covers quarter turns as well as the free angle.
    if (IsRotated()) {
        // Laid out in the unturned rectangle, then turned about its centre.
        const CKD_PointW centre = device.CenterPoint();
        painter.translate(centre.x, centre.y);
        painter.rotate(GetRotation());
        painter.translate(-centre.x, -centre.y);
    }

    bool result = false;
    if (transparency.enable) {
        // If the bitmap is null, nothing is painted and result stays false, but the restore below
        // still runs.
        QImage bitmap = NewLayerBitmap(RoundToInt(w), RoundToInt(h));
        if (!bitmap.isNull()) {
            const CKD_RectW local(0, 0, w, h);
            QPainter offscreen(&bitmap);
            result = DrawDibImage(offscreen, picture.get(), drawMode, local, clip);
            QPainterPath outline;
            outline.addRect(ToQRectF(local));
            FillOverlayPath(offscreen, outline);
            offscreen.end();
            // Comes after the overlay so that both fade together, and after end() so that no
            // painter is active on the bitmap while its pixels change.
            ApplyTransparency(bitmap, nullptr, CKD_RectW());
            painter.drawImage(QPointF(device.left, device.top), bitmap);
        }
    } else {
        result = DrawDibImage(painter, picture.get(), drawMode, device, clip);
        QPainterPath outline;
        outline.addRect(ToQRectF(device));
        FillOverlayPath(painter, outline);
    }
    painter.restore();
    return result;
}
