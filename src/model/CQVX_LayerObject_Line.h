#pragma once
// CQVX_LayerObject_Line: a straight line of the page (type code 101) between
// two end points in page coordinates, with a width, a dash style and a
// colour. The base rectangle and free angle do not move or turn it; its
// bounds are the box of its end points. Owned by its page.

#include "model/IQVX_ObjectConvert.h"

#include "shared/CKD_LayerObjBase.h"

#include "platform/WinTypes.h"

// The line's own values as one record: a reset takes a fresh one and a copy
// takes the source's whole, so a value added here is reset and copied with
// the others.
struct TQVXLineValues {
    double beginX = 0.0;
    double beginY = 0.0;
    double endX = 0.0;
    double endY = 0.0;
    // The width in 0.001 mm, unchanged by the page's unit.
    double widthLength = 0.0;
    // The width in page coordinates, derived from widthLength; used for drawing.
    int width = 0;
    int dashStyle = 0;
    int locked = 0;
    COLORREF lineColor = 0xFF000000;
};

class CQVX_LayerObject_Line : public CKD_LayerObjBase, public IQVX_ObjectConvert, public TQVXLineValues {
public:
    CQVX_LayerObject_Line();

    std::unique_ptr<CKD_LayerObjBase> CreateNew() const override;
    // The layer-object settings, then end points, widths, dash style, lock
    // flag and colour.
    void CopyFrom(const CKD_LayerObjBase* src, int flag) override;
    void Reset() override;
    // The line at least one pixel wide; mirror flags reflect it about its
    // midpoint. Always TRUE.
    bool Draw(QPainter& painter, double zoom, CKD_PointW origin, CKD_RectW clip) override;
    CKD_RectW GetBoundingRect() const override;

private:
    void SetLineDefaults();
};
