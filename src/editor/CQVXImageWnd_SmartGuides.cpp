// The smart guides of a shape being drawn, painted by the trackers' host.

#include "editor/CQVXImageWnd.h"

#include "editor/CQVXViewTrackerHost.h"
#include "editor/IQVXInputHost.h"

#include "editor/IQVXPageViewSettings.h"
#include "editor/QVXTools.h"
#include "editor/SmartGuides.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVX_LayerObject_Line.h"
#include "model/IModelSettings.h"
#include "platform/Geometry.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPen>


// Gathers the characteristic points of the object at m_nCurrentObject in client coordinates and
// leaves matching and painting to the tracker host. A missing page, a held Alt or an object of
// another type ends the call with nothing drawn.
void CQVXImageWnd::DrawNewShapeSmartGuides(QPainter& painter)
{
    const CQVXLayerManager* page = Page();
    if (!page || (QGuiApplication::queryKeyboardModifiers() & Qt::AltModifier))
        return;
    const int tool = QVXCurrentTool(m_pInputHost);
    // The range test depends on the order of the tool constants: a tool added between the
    // rectangle and the line would pass it.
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
        // A rect that maps to (10,20)-(50,80) gives (10,20), (50,20), (10,80) and (50,80), so both
        // edges of either axis are represented.
        points = {QPointF(leftTop.x, leftTop.y), QPointF(rightBottom.x, leftTop.y), QPointF(leftTop.x, rightBottom.y),
                  QPointF(rightBottom.x, rightBottom.y)};
    } else {
        return;
    }
    m_trackerHost->DrawSmartGuides(&painter, points);
}
