/*
 * Turns the attributes of one drawing element into a line, quadrangle or path object, and puts the
 * segment children of a path into it. ReadBookSpecDrawObject does the whole work for a line or a
 * quadrangle, but a path comes back without segments and is filled by later calls of
 * ReadBookSpecPathSegment, one for each child element. Neither function keeps any state, so the
 * caller must hold the object and know which path a segment belongs to.
 */
#include "definitions/BookSpecDrawObjects.h"

#include "definitions/CQVXXmlLineObj.h"
#include "definitions/CQVXXmlRectObj.h"
#include "definitions/SaxAttributeReading.h"
#include "foundation/Base64AndDigests.h"

namespace {

int ColorAttribute(const CSAXAttributes& attributes, QStringView name)
{
    return HexToInt(SaxAttribute(attributes, name));
}

// Kind names are matched exactly, the historic spelling of the first included:
// files in circulation use it.
int QuadrangleKind(const QString& type)
{
    if (type == u"STANDERD")
        return QUADRANGLE_STANDARD;
    if (type == u"SLANT-LEFT")
        return QUADRANGLE_SLANT_LEFT;
    if (type == u"SLANT-RIGHT")
        return QUADRANGLE_SLANT_RIGHT;
    // 0 stands for an unknown name. The caller tests the result as a condition, so the three kind
    // constants must differ from 0.
    return 0;
}

} // namespace

std::unique_ptr<CQVXXmlDrawObjBase> ReadBookSpecDrawObject(QStringView kind, const CSAXAttributes& attributes,
                                                           HRESULT* result)
{
    if (kind == u"line") {
        auto line = std::make_unique<CQVXXmlLineObj>();
        line->dash = SaxAttribute(attributes, u"dash");
        line->color = ColorAttribute(attributes, u"color");
        line->opacity = SaxIntAttribute(attributes, u"opacity");
        line->start = POINT{SaxIntAttribute(attributes, u"x1"), SaxIntAttribute(attributes, u"y1")};
        line->end = POINT{SaxIntAttribute(attributes, u"x2"), SaxIntAttribute(attributes, u"y2")};
        return line;
    }
    if (kind == u"quadrangle") {
        auto quadrangle = std::make_unique<CQVXXmlRectObj>();
        quadrangle->dash = SaxAttribute(attributes, u"dash");
        // An unknown type does not end the reading: the remaining attributes are still stored and
        // the object is returned along with the error.
        if (const int known = QuadrangleKind(SaxAttribute(attributes, u"type")))
            quadrangle->kind = known;
        else
            *result = E_INVALIDARG;
        quadrangle->strokeColor = ColorAttribute(attributes, u"s-color");
        quadrangle->strokeOpacity = SaxIntAttribute(attributes, u"s-opacity");
        quadrangle->fillColor = ColorAttribute(attributes, u"f-color");
        quadrangle->fillOpacity = SaxIntAttribute(attributes, u"f-opacity");
        // The file gives a corner and a size, RECT holds edges: x 10 and width 200 give left 10
        // and right 210.
        const int x = SaxIntAttribute(attributes, u"x");
        const int y = SaxIntAttribute(attributes, u"y");
        quadrangle->rect = RECT{x, y, x + SaxIntAttribute(attributes, u"width"), y + SaxIntAttribute(attributes, u"height")};
        return quadrangle;
    }
    if (kind == u"path") {
        auto path = std::make_unique<CQVXXmlBezierObj>();
        path->dash = SaxAttribute(attributes, u"dash");
        path->strokeColor = ColorAttribute(attributes, u"s-color");
        path->strokeOpacity = SaxIntAttribute(attributes, u"s-opacity");
        path->fillColor = ColorAttribute(attributes, u"f-color");
        path->fillOpacity = SaxIntAttribute(attributes, u"f-opacity");
        return path;
    }
    return nullptr;
}

void ReadBookSpecPathSegment(CQVXXmlBezierObj& path, QStringView name, const CSAXAttributes& attributes)
{
    if (name == u"line") {
        path.AddLine(CKD_PointW(SaxIntAttribute(attributes, u"x1"), SaxIntAttribute(attributes, u"y1")),
                     CKD_PointW(SaxIntAttribute(attributes, u"x2"), SaxIntAttribute(attributes, u"y2")));
    } else if (name == u"arc") {
        // "type" is a quarter number here, not a word as it is for a quadrangle.
        path.SetArc(CKD_PointW(SaxIntAttribute(attributes, u"cx"), SaxIntAttribute(attributes, u"cy")),
                    SaxIntAttribute(attributes, u"xradius"), SaxIntAttribute(attributes, u"yradius"),
                    SaxIntAttribute(attributes, u"type"));
    }
}
