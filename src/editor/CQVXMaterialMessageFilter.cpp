// The view is no message receiver of its own: the filter picks the material
// requests out of its events.

#include "editor/CQVXMaterialMessageFilter.h"

#include "editor/CQVXPageMaterials.h"
#include "platform/AppMessageNumbers.h"

CQVXMaterialMessageFilter::CQVXMaterialMessageFilter(QObject& view, CQVXPageMaterials& materials)
    : QObject(&view)
    , m_view(view)
    , m_materials(materials)
{
    view.installEventFilter(this);
}

LRESULT CQVXMaterialMessageFilter::OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return m_materials.OnMaterialMessage(message, wParam, lParam);
}

bool CQVXMaterialMessageFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &m_view || event->type() != CAppMessageEvent::EventType())
        return false;
    switch (static_cast<CAppMessageEvent*>(event)->message()) {
    case WM_QVX_CANCELSLOPYBORDER:
    case WM_QVX_CANCELSTENCIL:
    case WM_QVX_REMOVEEMPTYBOXES:
    case WM_QVX_REMOVEMOUNT:
        return HandleAppMessageEvent(event, this);
    default:
        return false;
    }
}
