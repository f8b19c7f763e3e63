#pragma once
// A straight line drawn on a white base or printed into the PDF.

#include "definitions/CQVXXmlDrawObjBase.h"
#include "platform/WinTypes.h"

class CQVXXmlLineObj : public CQVXXmlDrawObjBase {
public:
    int GetObjectType() const override { return DRAWOBJ_LINE; }

    int color = 0;
    int opacity = 0;
    POINT start;
    POINT end;
};
