#pragma once
// A quadrangle drawn on a white base or printed into the PDF: a rectangle, or
// one slanted to the left or right within the same bounds.

#include "definitions/CQVXXmlDrawObjBase.h"
#include "platform/WinTypes.h"

constexpr int QUADRANGLE_STANDARD = 1;
constexpr int QUADRANGLE_SLANT_LEFT = 2;
constexpr int QUADRANGLE_SLANT_RIGHT = 3;

class CQVXXmlRectObj : public CQVXXmlDrawObjBase {
public:
    int GetObjectType() const override { return DRAWOBJ_QUADRANGLE; }

    int kind = QUADRANGLE_STANDARD;
    int strokeColor = 0;
    int strokeOpacity = 0;
    int fillColor = 0;
    int fillOpacity = 0;
    RECT rect;
};
