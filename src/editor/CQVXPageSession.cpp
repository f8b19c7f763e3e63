// Construction and the small helpers every theme of the session shares.

#include "editor/CQVXPageSession.h"

#include "editor/IQVXPageCanvas.h"
#include "editor/IQVXSelectionStore.h"
#include "model/CQVXLayerManager.h"
#include "model/TQVXSelChangeInfo.h"

CQVXPageSession::CQVXPageSession(const SQVXPageSessionRoles& roles) : m_roles(roles) {}

CQVXPageSession::~CQVXPageSession() = default;

CQVXLayerManager* CQVXPageSession::Page() const
{
    return m_roles.canvas.WorkingCopy();
}

std::unique_ptr<TQVXSelChangeInfo> CQVXPageSession::MakeChangeInfo(bool withObjects) const
{
    auto info = std::make_unique<TQVXSelChangeInfo>();
    info->pageIndex = m_nPageIndex;
    if (withObjects)
        GetSelectedObjectList(info->objects);
    return info;
}

int CQVXPageSession::GroupOf(const CKD_LayerObjBase* object) const
{
    const CQVXLayerManager* page = Page();
    return page && object ? page->FindGroupOfObject(object) : -1;
}

int CQVXPageSession::GroupOfIndex(int index) const
{
    const CQVXLayerManager* page = Page();
    return page && index >= 0 ? page->FindGroupOfObject(page->GetObjectAt(index)) : -1;
}
