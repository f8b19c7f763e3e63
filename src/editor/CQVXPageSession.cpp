// Construction and the small helpers every theme of the session shares.

#include "editor/CQVXPageSession.h"

#include "editor/CQVXPageAlignment.h"
#include "editor/CQVXPageEdits.h"
#include "editor/CQVXPageFields.h"
#include "editor/CQVXPageGroups.h"
#include "editor/CQVXPageObjectCommands.h"
#include "editor/IQVXPageCanvas.h"
#include "model/CQVXLayerManager.h"
#include "model/TQVXSelChangeInfo.h"

#include <utility>

// Each helper gets a reference to a session still under construction. The helpers are declared
// last in the class, so the roles, the selection and the page members exist before them and
// outlive them.
CQVXPageSession::CQVXPageSession(const TQVXPageSessionRoles& roles)
    : m_roles(roles), m_groups(std::make_unique<CQVXPageGroups>(*this)),
      m_edits(std::make_unique<CQVXPageEdits>(*this)), m_alignment(std::make_unique<CQVXPageAlignment>(*this)),
      m_fields(std::make_unique<CQVXPageFields>(*this)),
      m_objectCommands(std::make_unique<CQVXPageObjectCommands>(*this))
{
}

// Defined here, where the helper types are complete; the header only forward-declares them, and
// unique_ptr cannot delete an incomplete type.
CQVXPageSession::~CQVXPageSession() = default;

void CQVXPageSession::ReplaceWorkingCopy(std::unique_ptr<CQVXLayerManager> copy)
{
    // The old copy lives until the closing brace, so pointers the canvas still holds stay valid
    // while it switches over.
    const std::unique_ptr<CQVXLayerManager> old = std::exchange(m_page, std::move(copy));
    m_roles.canvas.ShowWorkingCopy(m_page.get());
}

CQVXLayerManager* CQVXPageSession::Page() const
{
    return m_page.get();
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
    // A negative index, such as the -1 of no current object, is answered before GetObjectAt is
    // asked.
    return page && index >= 0 ? page->FindGroupOfObject(page->GetObjectAt(index)) : -1;
}
