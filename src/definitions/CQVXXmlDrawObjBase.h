#pragma once
// Base of the drawing objects of a white base (lines, quadrangles and paths)
// that the editor shows and the PDF output prints. A consumer casts by
// GetObjectType to the class that holds the fields. Coordinates are pixels at
// the white base's dpi; how dash texts and opacities are drawn is the
// consumers' business.

#include <QString>

constexpr int DRAWOBJ_LINE = 1;
constexpr int DRAWOBJ_QUADRANGLE = 2;
constexpr int DRAWOBJ_PATH = 3;

class CQVXXmlDrawObjBase {
public:
    virtual ~CQVXXmlDrawObjBase() = default;
    virtual int GetObjectType() const = 0;

    QString dash; // the stroke's dash style, as written

protected:
    CQVXXmlDrawObjBase() = default;
};
