#pragma once
// CKD_LayerObjBase: what every object on a page shares. The object rectangle in
// page units (1/1000 mm) before rotation, the rotation, the drop shadow,
// overlay and transparency, mirroring, the quality modes and the type code;
// and the rendering frame every object goes through: an off-screen pass for
// the drop shadow, an off-screen pass for mirroring, then the class's own
// DrawContent.
//
// An object paints itself onto a painter it is given, in device pixels: page
// units times the zoom plus the origin. It never opens files or windows, and
// copying it touches no disk. Objects are owned by their layer manager (or by
// whoever holds the unique_ptr); `owner` is a plain back-pointer to that
// manager, used for colour management, and is never freed by the object.
// Off-screen bitmaps are straight-alpha ARGB32 images.

#include "shared/CKD_DropShadow.h"
#include "shared/CKD_GradientFill.h"
#include "shared/CKD_PointW.h"
#include "shared/CKD_RectW.h"

#include "platform/WinTypes.h"

#include <QImage>
#include <QRectF>

#include <memory>

class CKD_LayerManager;
struct CKD_DibBuffer;
class QPainter;
class QPainterPath;

inline QRectF ToQRectF(const CKD_RectW& r) { return QRectF(r.left, r.top, r.Width(), r.Height()); }

// Type codes of layer objects.
enum ELayerObjType : int {
    LAYEROBJ_PICTURE = 1,
    LAYEROBJ_TEXT = 2,
    LAYEROBJ_RECTANGLE = 3,
    LAYEROBJ_ELLIPSE = 4,
    LAYEROBJ_LINE = 101,
    LAYEROBJ_GROUP = 103,
};

// Mirror flags; both together are a half turn.
enum ELayerMirror : int {
    LAYERMIRROR_HORIZONTAL = 1,
    LAYERMIRROR_VERTICAL = 16,
    LAYERMIRROR_BOTH = 17,
};

// How DrawDibImage lays a picture into a rectangle.
enum EDibDrawMode : int {
    DIBDRAW_FIT = 0,     // whole picture, aspect kept, centred
    DIBDRAW_FILL = 1,    // centred part of the picture with the rectangle's aspect
    DIBDRAW_STRETCH = 2, // whole picture stretched
};

class CKD_LayerObjBase {
public:
    CKD_LayerObjBase();
    virtual ~CKD_LayerObjBase() = default;
    CKD_LayerObjBase(const CKD_LayerObjBase&) = delete;
    CKD_LayerObjBase& operator=(const CKD_LayerObjBase&) = delete;

    // A new default object of the same class.
    virtual std::unique_ptr<CKD_LayerObjBase> CreateNew() const;
    // CreateNew, then CopyFrom this object with the same flag.
    virtual std::unique_ptr<CKD_LayerObjBase> Clone(int flag) const;
    // Clear, then the settings of src (never its cached brushes, nor the
    // quality modes, which stay as this object's construction set them). The
    // flag is for subclasses: pictures copy their image only when it is set.
    virtual void CopyFrom(const CKD_LayerObjBase* src, int flag);
    // Back to the defaults; the type code stays.
    virtual void Reset();
    // Frees owned content.
    virtual void Clear() {}

    // The rendering frame: shadow, then the content (mirrored when asked).
    // Returns what DrawContent returned.
    virtual bool Draw(QPainter& painter, double zoom, CKD_PointW origin, CKD_RectW clip);
    // The object's own content in device pixels; the shadow pass asks for the
    // shape that casts the shadow (`forShadow`). Nothing in the base.
    virtual bool DrawContent(QPainter& painter, double zoom, CKD_PointW origin, CKD_RectW clip, bool forShadow);

    // Drops a cached image that can be loaded again.
    virtual void ReleaseImage() {}
    virtual bool IsPicture() const { return false; }

    // The rectangle, or its axis-aligned bounds after rotation.
    virtual CKD_RectW GetBoundingRect() const;
    // Sets the rectangle from bounds at the current rotation; false (object
    // unchanged) when no rectangle has those bounds.
    virtual bool SetBoundingRect(const CKD_RectW& bounds);

    // Effects (fills, shadow, overlay, transparency).
    virtual CKD_RectW GetShadowRect(CKD_RectW rect, double zoom) const;
    virtual double GetShadowDiffusion() const { return dropShadow.diffusion; }
    virtual bool DrawShadowPath(QPainter& painter, const QPainterPath& path);
    virtual bool DrawShapeShadow(QPainter& painter, CKD_RectW deviceRect, double zoom);
    virtual bool FillOverlayPath(QPainter& painter, const QPainterPath& path);
    virtual bool ApplyTransparency(QImage& bitmap, const CKD_DibBuffer* mask, CKD_RectW rect);
    virtual bool BuildShadowImage(QImage& bitmap, double zoom);
    virtual bool DrawDibImage(QPainter& painter, const CKD_DibBuffer* dib, int mode, CKD_RectW rect, CKD_RectW clip);
    // Leaves the turn on the painter's world transform: callers that draw more
    // restore it themselves.
    virtual bool DrawDibTransformed(QPainter& painter, const CKD_DibBuffer* dib, int mode, CKD_RectW rect,
                                    double degrees);
    virtual bool FillBorderRegion(QPainter& painter, CKD_RectW r1, double a1, CKD_RectW r2, double a2,
                                  COLORREF colour, double width, CKD_PointW off1, CKD_PointW off2);

    // quarterTurn when it is a non-zero multiple of 90, else the free angle.
    double GetRotation() const;
    bool IsRotated() const;

    // The colour through the owner's colour management (unchanged without an owner).
    COLORREF GetManagedColor(COLORREF colour) const;
    // A copy of the settings of `fill` (no brush) with both colours managed.
    CKD_GradientFill GetManagedGradientFill(const CKD_GradientFill& fill) const;

    // Not owned: the manager that holds the object.
    CKD_LayerManager* owner = nullptr;
    CKD_RectW rect;
    // Degrees; used when it is a non-zero multiple of 90.
    int quarterTurn = 0;
    // Degrees clockwise; used otherwise.
    double angle = 0.0;
    CKD_DropShadow dropShadow;
    CKD_GradientFill overlay;
    CKD_GradientFill transparency;
    int smoothingMode = 4;
    int interpolationMode = 4;
    int mirror = 0;
    int auxFlag = 0;
    int typeCode = 0;
    // The scale of the shadow's off-screen image; subclasses lower it for large
    // objects to keep that image small.
    double shadowScale = 1.0;

protected:
    // The object rectangle in device pixels.
    CKD_RectW DeviceRect(double zoom, CKD_PointW origin) const;
    // Room around an off-screen rendering so that any turn of the object fits.
    CKD_PointW OffscreenMargins(double width, double height) const;

private:
    void DrawDropShadow(QPainter& painter, const CKD_RectW& device, double zoom, CKD_RectW clip);
};
