#include "editor/CQVXObjectToolTips.h"

#include "editor/IQVXContextMenuHost.h"
#include "editor/ObjectCommandRules.h"
#include "foundation/ProgramMessages.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/CQVX_LayerObject_Line.h"
#include "model/LengthUnits.h"
#include "model/TQVXGuideLineSet.h"
#include "platform/TextFormat.h"
#include "shared/GeometryUtils.h"
#include "shared/NumericUtils.h"
#include "shared/PathUtilities.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kTipPi = 3.1415926535;
// In client pixels, so the size of a mark does not follow the zoom.
constexpr double kMarkSize = 30.0;

// The point turned about the centre by the angle in degrees, rounded.
POINT TurnPoint(CKD_PointW point, CKD_PointW centre, double degrees)
{
    const double r = degrees * kTipPi / 180.0;
    const double dx = point.x - centre.x;
    const double dy = point.y - centre.y;
    return POINT{RoundToInt(std::cos(r) * dx + centre.x - std::sin(r) * dy),
                 RoundToInt(std::sin(r) * dx + centre.y + std::cos(r) * dy)};
}

// Inside a mark square: the right and bottom edges are outside.
bool InSquare(POINT p, double left, double top)
{
    const int l = RoundToInt(left);
    const int t = RoundToInt(top);
    const int r = RoundToInt(left + kMarkSize);
    const int b = RoundToInt(top + kMarkSize);
    return p.x >= l && p.x < r && p.y >= t && p.y < b;
}

} // namespace

CQVXObjectToolTips::CQVXObjectToolTips(const IQVXContextMenuHost* messages) : m_messages(messages) {}

QString CQVXObjectToolTips::Message(int number) const
{
    return m_messages ? m_messages->GetMessageText(number) : QString();
}

QString CQVXObjectToolTips::TextAt(const SQVXToolTipPage& place, int index, POINT cursor) const
{
    const CQVXLayerManager* page = place.page;
    const CKD_LayerObjBase* object = page ? page->GetObjectAt(index) : nullptr;
    if (!object)
        return QString();
    const int u = place.rulerUnit;
    const int p = page->GetUnit();
    const int dpi = place.dpi;
    const auto convert = [&](double v) { return ConvertFromInternalLength(u, ConvertToInternalLength(p, v, dpi), dpi); };
    const double pw = convert(page->GetPageWidth());
    const double ph = convert(page->GetPageHeight());
    const TQVXGuideLineSet* guides = place.guides;
    const double zx = guides ? ConvertFromInternalLength(u, guides->originX, dpi) : 0.0;
    const double zy = guides ? ConvertFromInternalLength(u, guides->originY, dpi) : 0.0;
    const auto pair = [&](double a, double b) -> QString {
        switch (u) {
        case QVXUNIT_MILLIMETER: return FormatText(Message(kMsgFormatPairMillimeter), {a * 0.001, b * 0.001});
        case QVXUNIT_INCH: return FormatText(Message(kMsgFormatPairInch), {a * 0.001, b * 0.001});
        case QVXUNIT_PIXEL: return FormatText(Message(kMsgFormatPairPixel), {a * 0.001, b * 0.001});
        case QVXUNIT_PERCENT:
            return FormatText(Message(kMsgFormatPairPercent),
                              {pw != 0.0 ? a / pw * 100.0 : 0.0, ph != 0.0 ? b / ph * 100.0 : 0.0});
        default: return QString();
        }
    };

    QString text;
    const int type = object->typeCode;
    if (type >= LAYEROBJ_PICTURE && type <= LAYEROBJ_ELLIPSE) {
        CKD_RectW r = object->rect;
        ConvertRectUnits(p, u, &r, dpi);
        r.left -= zx;
        r.right -= zx;
        r.top -= zy;
        r.bottom -= zy;
        const double alpha = object->GetRotation();
        const CKD_PointW centre((r.left + r.right) / 2.0, (r.top + r.bottom) / 2.0);
        double x = r.left;
        double y = r.top;
        if (alpha != 0.0) {
            const double a = alpha * kTipPi / 180.0;
            x = std::cos(a) * (r.left - centre.x) + centre.x - std::sin(a) * (r.top - centre.y);
            y = std::sin(a) * (r.left - centre.x) + centre.y + std::cos(a) * (r.top - centre.y);
        }
        const QString position = pair(x, y);
        const QString size = pair(r.right - r.left, r.bottom - r.top);
        text = FormatText(Message(kMsgFormatShapeTip), {position, size, alpha});
        if (const auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(object); box && type == LAYEROBJ_PICTURE) {
            // The name is shown as it is: a tooltip does not take "&" as a mnemonic.
            const QString name = ExtractFileName(box->originalPath);
            const CKD_RectW drawn = box->GetImageRect(true);
            const CKD_RectW image = box->naturalImageRect;
            QString enlargement;
            if (drawn.Width() < drawn.Height()) {
                if (image.Width() != 0.0)
                    enlargement = FormatText(Message(kMsgFormatEnlargement), {drawn.Width() * 100.0 / image.Width()});
            } else if (image.Height() != 0.0) {
                enlargement = FormatText(Message(kMsgFormatEnlargement), {drawn.Height() * 100.0 / image.Height()});
            }
            if (!name.isEmpty())
                text = FormatText(Message(kMsgFormatPictureTip), {name, position, size, alpha, enlargement});
        }
    } else if (const auto* line = dynamic_cast<const CQVX_LayerObject_Line*>(object); line && type == LAYEROBJ_LINE) {
        const double x1 = convert(line->beginX) - zx;
        const double y1 = convert(line->beginY) - zy;
        const double x2 = convert(line->endX) - zx;
        const double y2 = convert(line->endY) - zy;
        // In percent the pair divides by the page size, once.
        text = FormatText(Message(kMsgFormatFromTo), {pair(x1, y1), pair(x2, y2)});
    } else {
        return QString();
    }

    // Marks at the corners, in client pixels; the pointer turned back by the
    // object's angle about the centre of its client rectangle.
    const double z = page->GetZoom();
    const double ox = place.origin.x;
    const double oy = place.origin.y;
    const auto clientRect = [&](const CKD_LayerObjBase& o) {
        return CKD_RectW(o.rect.left * z + ox, o.rect.top * z + oy, o.rect.right * z + ox, o.rect.bottom * z + oy);
    };
    const auto turnedBack = [&](const CKD_LayerObjBase& o, const CKD_RectW& rect) {
        const CKD_PointW centre((rect.left + rect.right) / 2.0, (rect.top + rect.bottom) / 2.0);
        return TurnPoint(CKD_PointW(cursor.x, cursor.y), centre, -o.GetRotation());
    };
    if ((type == LAYEROBJ_PICTURE || type == LAYEROBJ_TEXT) && QVXIsExplanationObject(*object)) {
        const CKD_RectW rect = clientRect(*object);
        if (InSquare(turnedBack(*object, rect), rect.left, rect.top))
            text = Message(kMsgFormatExplanation);
    } else if (type == LAYEROBJ_PICTURE) {
        for (int i = 0; i < page->GetObjectCountEx(true); ++i) {
            const auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(page->GetObjectAt(i));
            if (!box || box->typeCode != LAYEROBJ_PICTURE)
                continue;
            const CKD_RectW rect = clientRect(*box);
            const POINT back = turnedBack(*box, rect);
            int kind = -1;
            if (box->CheckResolution(&kind) && InSquare(back, rect.left, rect.top)) {
                if (kind == 0)
                    text = Message(kMsgFormatLowResolution);
                else if (kind == 1)
                    text = Message(kMsgFormatHighEnlargement);
            }
            kind = -1;
            if (box->CheckUncoveredArea(&kind) && kind == 2 && InSquare(back, rect.right - kMarkSize, rect.top))
                text = Message(kMsgPhotoNotCoverBox);
        }
    }
    return text;
}

QRect CQVXObjectToolTips::ToolRect(const SQVXToolTipPage& place, int index) const
{
    const CQVXLayerManager* page = place.page;
    const CKD_LayerObjBase* object = page ? page->GetObjectAt(index) : nullptr;
    if (!object)
        return QRect();
    const double z = page->GetZoom();
    const double ox = place.origin.x;
    const double oy = place.origin.y;
    CKD_RectW bounds;
    if (const auto* line = dynamic_cast<const CQVX_LayerObject_Line*>(object); line && object->typeCode == LAYEROBJ_LINE) {
        bounds = CKD_RectW(std::min(line->beginX, line->endX), std::min(line->beginY, line->endY),
                           std::max(line->beginX, line->endX), std::max(line->beginY, line->endY));
    } else {
        GetRotatedBoundingRect(&bounds, &object->rect, object->GetRotation());
    }
    const int left = RoundToInt(bounds.left * z + ox);
    const int top = RoundToInt(bounds.top * z + oy);
    const int right = RoundToInt(bounds.right * z + ox);
    const int bottom = RoundToInt(bounds.bottom * z + oy);
    // QRect counts its lower right corner as inside, while right and bottom are the first pixels
    // outside: edges 10 and 20 give a width of 10.
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}
