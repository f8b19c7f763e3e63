/*
 * Turns photo boxes on a page into locations relative to a named area and writes them as sectioned
 * text. AddObject filters the object, converts its four edges through EdgePercent, each axis on
 * its own, and appends a record to objects; ToLayoutText then writes the records in the order they
 * were added.
 */
#include "autolayout/CQVXLayoutFileItem.h"

#include "model/CQVX_LayerObject_Box.h"
#include "shared/CKD_RectW.h"

namespace {

// With outer edges 0 and 206 and inner edges 3 and 203, 1 gives 0, 204 gives 100, 53 gives 50 /
// 200 = 25 percent, and -7, beyond the outer edge, gives -5.
double EdgePercent(double c, double outerLow, double innerLow, double innerHigh, double outerHigh)
{
    if (outerLow <= c && c <= innerLow)
        return 0.0;
    if (innerHigh <= c && c <= outerHigh)
        return 100.0;
    const double span = innerHigh - innerLow;
    // An area without extent has no percentages; its low edge stands for all.
    if (span == 0.0)
        return 0.0;
    return (c - innerLow) / span * 100.0;
}

// Locale-free, as printf's "%.Nf" writes under the C locale.
QString Fixed(double value, int decimals) { return QString::number(value, 'f', decimals); }

} // namespace

void CQVXLayoutFileItem::AddObject(const QString& offset, const CKD_RectW& outerArea, const CKD_RectW& innerArea,
                                   const CKD_LayerObjBase* object, const CKD_RectW& objectRect)
{
    if (!object || object->typeCode != LAYEROBJ_PICTURE)
        return;
    const auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(object);
    if (!box || box->description != 0)
        return;
    TQVXLayoutFileObj location;
    location.kind = box->illustration != 0 ? QStringLiteral("illust") : QStringLiteral("box");
    location.offset = offset;
    location.x1 = EdgePercent(objectRect.left, outerArea.left, innerArea.left, innerArea.right, outerArea.right);
    location.x2 = EdgePercent(objectRect.right, outerArea.left, innerArea.left, innerArea.right, outerArea.right);
    location.y1 = EdgePercent(objectRect.top, outerArea.top, innerArea.top, innerArea.bottom, outerArea.bottom);
    location.y2 = EdgePercent(objectRect.bottom, outerArea.top, innerArea.top, innerArea.bottom, outerArea.bottom);
    location.rotate = box->angle;
    location.lock = box->lockValue;
    // A box without a template box counts as not fitted, so its section gets no fit line.
    location.fit = box->templateBox ? box->templateBox->autofit : 0;
    objects.push_back(location);
}

// Sections are numbered from 1, and 25 percent is written as 25.00000. The page's id and each
// location's kind and lock stay in the record and are not written.
QString CQVXLayoutFileItem::ToLayoutText() const
{
    QString text = QStringLiteral("        [information]\n            boxid=") + boxId + u'\n';
    int number = 0;
    for (const TQVXLayoutFileObj& location : objects) {
        text += QStringLiteral("        [num%1]\n").arg(++number);
        text += QStringLiteral("            offset=") + location.offset + u'\n';
        text += QStringLiteral("            X1=") + Fixed(location.x1, 5) + u'\n';
        text += QStringLiteral("            Y1=") + Fixed(location.y1, 5) + u'\n';
        text += QStringLiteral("            X2=") + Fixed(location.x2, 5) + u'\n';
        text += QStringLiteral("            Y2=") + Fixed(location.y2, 5) + u'\n';
        text += QStringLiteral("            rotate=") + Fixed(location.rotate, 1) + u'\n';
        if (location.fit != 0)
            text += QStringLiteral("            fit=true\n");
    }
    return text;
}
