#pragma once
// CKD_LayerObject_Pict: a layer object that shows an image file. It keeps the
// file's path and, when it has one, the decoded picture, which it owns. The
// picture can be dropped at any time (ReleaseImage) and handed back by the
// picture cache; the object never reads the file itself. Its own Draw paints
// the picture, overlay and transparency without shadow or mirror; the image
// box of the page model overrides it.

#include "shared/CKD_LayerObjBase.h"

#include <QString>

#include <memory>

struct CKD_DibBuffer;

class CKD_LayerObject_Pict : public CKD_LayerObjBase {
public:
    CKD_LayerObject_Pict();
    ~CKD_LayerObject_Pict() override;

    std::unique_ptr<CKD_LayerObjBase> CreateNew() const override;
    // Copies the picture too when the flag is set and the source has one.
    void CopyFrom(const CKD_LayerObjBase* src, int flag) override;
    void Reset() override;
    // Frees the picture and empties the path.
    void Clear() override;
    // False, drawing nothing, without a picture.
    bool Draw(QPainter& painter, double zoom, CKD_PointW origin, CKD_RectW clip) override;
    // Frees the picture; the path stays so it can be loaded again.
    void ReleaseImage() override;
    bool IsPicture() const override { return true; }

    // May be null.
    std::unique_ptr<CKD_DibBuffer> picture;
    // Kept and copied for the classes built on this one.
    int pictureFlag = 0;
    // An EDibDrawMode: how the picture fills the object rectangle.
    EDibDrawMode drawMode = DIBDRAW_FIT;
    // Full path of the image file.
    QString path;
};
