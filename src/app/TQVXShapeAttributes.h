#pragma once
// The last-used attributes of a rectangle or an ellipse: what every layer
// object has, and the shape's own fill and outline. Gradients are held
// without their brushes, so a record never shares a brush with an object.
// The page's manager is not kept: a record outlives the page it came from.

#include "shared/CKD_DropShadow.h"
#include "shared/CKD_GradientFill.h"
#include "shared/CKD_RectW.h"

#include "platform/WinTypes.h"

class CKD_LayerObjBase;

struct TQVXShapeAttributes {
    // What every layer object has.
    CKD_RectW rect;
    int quarterTurn = 0;
    double angle = 0.0;
    CKD_DropShadow dropShadow;
    CKD_GradientFill overlay;
    CKD_GradientFill transparency;
    int smoothingMode = 4;
    int interpolationMode = 4;
    int mirror = 0;
    int typeCode = 0;
    double shadowScale = 1.0;

    // The shape's fill.
    int fillEnabled = 0;
    CKD_GradientFill fill;
    COLORREF fillColor = 0xFFFFFFFF;
    // The outline: on while its width (page units) is not 0; the remembered
    // width in thousandths of a pixel gives the width when it is switched on.
    COLORREF lineColor = 0xFF000000;
    int dashStyle = 0;
    int lineWidth = 0;
    int rememberedLineWidth = 6000;
};

// Every attribute of the shape into the record; the record returned. A null
// record or an object that is no rectangle or ellipse leaves it unchanged.
TQVXShapeAttributes* CopyShapeAttributes(TQVXShapeAttributes* record, const CKD_LayerObjBase* shape);
// The outline values of the shape (colour, dash style, width, remembered
// width) into the record.
void CopyShapeLineValues(TQVXShapeAttributes& record, const CKD_LayerObjBase& shape);
