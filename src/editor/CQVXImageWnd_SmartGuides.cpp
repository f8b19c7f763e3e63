// Smart guides of a tracked outline: collected by SmartGuides from the
// outline's points and the working copy, painted here in the smart-guide
// colour (lines, and filled circles on the aligned points).

#include "editor/CQVXImageWnd.h"

#include "editor/IQVXPageViewSettings.h"
#include "editor/QVXTools.h"
#include "editor/SmartGuides.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVX_LayerObject_Line.h"
#include "model/IModelEditorState.h"
#include "model/IModelSettings.h"
#include "platform/Geometry.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPen>

namespace {

constexpr int kCircleRadius = 3;

QColor ColourOf(COLORREF colour)
{
    return QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
}

}  // namespace

void CQVXImageWnd::DrawSmartGuides(QPainter* painter, const std::vector<QPointF>& points)
{
    const CQVXLayerManager* page = Page();
    const TQVXPageDisplaySetting display = m_settings.GetPageDisplay();
    if (!painter || !page || display.showSmartGuide != 1)
        return;
    SQVXSmartGuidePage input;
    input.page = page;
    input.moving = m_session.GetEffectiveSelection();
    input.zoom = page->GetZoom();
    input.origin = PageOrigin();
    GetViewClientRect(&input.client, false);
    input.showDescription = GetModelSettings().GetShowDescription() != 0;
    input.shownGuides = m_display.showGuideLines ? m_pGuideLines : nullptr;
    input.showPointer = display.showPointer == 1;
    std::vector<CKD_PointW> tracked;
    tracked.reserve(points.size());
    for (const QPointF& point : points)
        tracked.emplace_back(point.x(), point.y());
    const SQVXSmartGuides guides = CollectSmartGuides(tracked, input);

    const QColor colour = ColourOf(display.smartGuideColor & 0xFFFFFF);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter->setPen(QPen(colour, 1, Qt::SolidLine));
    painter->setBrush(QBrush(colour, Qt::SolidPattern));
    for (const SQVXSmartGuideSegment& segment : guides.segments)
        painter->drawLine(ToQPoint(segment.from), ToQPoint(segment.to));
    for (const POINT& centre : guides.circles)
        painter->drawEllipse(QRect(centre.x - kCircleRadius, centre.y - kCircleRadius, 2 * kCircleRadius - 1,
                                   2 * kCircleRadius - 1));
    painter->restore();
}

void CQVXImageWnd::DrawNewShapeSmartGuides(QPainter& painter)
{
    const CQVXLayerManager* page = Page();
    if (!page || (QGuiApplication::queryKeyboardModifiers() & Qt::AltModifier))
        return;
    const int tool = GetModelEditorState().GetToolMode();
    if (tool < QVXTOOL_RECTANGLE || tool > QVXTOOL_LINE)
        return;
    const CKD_LayerObjBase* object = page->GetObjectAt(m_nCurrentObject);
    if (!object)
        return;
    std::vector<QPointF> points;
    if (const auto* line = dynamic_cast<const CQVX_LayerObject_Line*>(object)) {
        const CKD_PointW start = PageToClient(line->beginX, line->beginY);
        const CKD_PointW end = PageToClient(line->endX, line->endY);
        points = {QPointF(start.x, start.y), QPointF(end.x, end.y)};
    } else if (object->typeCode == LAYEROBJ_RECTANGLE || object->typeCode == LAYEROBJ_ELLIPSE) {
        const CKD_PointW leftTop = PageToClient(object->rect.left, object->rect.top);
        const CKD_PointW rightBottom = PageToClient(object->rect.right, object->rect.bottom);
        points = {QPointF(leftTop.x, leftTop.y), QPointF(rightBottom.x, leftTop.y), QPointF(leftTop.x, rightBottom.y),
                  QPointF(rightBottom.x, rightBottom.y)};
    } else {
        return;
    }
    DrawSmartGuides(&painter, points);
}
