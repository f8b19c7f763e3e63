/*
 * Links the box and page template panes to the main frame, passing their questions and requests on
 * to it. The active page, its photos and the project are looked up anew at each call, so an answer
 * holds only for that moment. The one thing kept here is the template list, filled at
 * construction, updated when a template is saved and handed out by pointer. Requests go back to
 * the frame in two ways: removing empty boxes is posted, applying templates is a direct call.
 */
#include "frame/CFrameTemplatePanes.h"

#include "editor/CQVXImageWnd.h"
#include "frame/CFrameCommandGroups.h"
#include "frame/CMainFrame.h"
#include "frame/CFramePageWindowServices.h"
#include "definitions/CQVXXmlBookIndex.h"
#include "foundation/AppFolders.h"
#include "foundation/CQVXOrgThumbnailData.h"
#include "frame/CFrameOutputCommands.h"
#include "frame/CFrameSideWindowCommands.h"
#include "shared/CKD_ThumbnailDataManager.h"
#include "panes/CBoxPane.h"
#include "panes/CPageTemplatePane.h"
#include "platform/AppMessageNumbers.h"
#include "project/BookSpecLookup.h"
#include "project/CProject.h"

#include <QDockWidget>

CFrameTemplatePanes::CFrameTemplatePanes(CMainFrame& frame, std::function<bool()> busy)
    : QObject(&frame), m_frame(frame), m_busy(std::move(busy))
{
    LoadTemplateFolder(m_templates, GetAppFolderPath(APPFOLDER_PAGETPL));
}

CFrameTemplatePanes::~CFrameTemplatePanes()
{
    // The panes, made before this object, are gone with their listings.
}

namespace {

// The panes are no meta-object classes of their own: they are told apart by
// their C++ type among the frame's dock widgets.
template <class TPane>
TPane* FindPane(const CMainFrame& frame)
{
    for (QDockWidget* dock : frame.findChildren<QDockWidget*>(Qt::FindDirectChildrenOnly))
        if (auto* pane = dynamic_cast<TPane*>(dock))
            return pane;
    return nullptr;
}

} // namespace

CBoxPane* CFrameTemplatePanes::BoxPaneOf(const CMainFrame& frame)
{
    return FindPane<CBoxPane>(frame);
}

CPageTemplatePane* CFrameTemplatePanes::PageTemplatePaneOf(const CMainFrame& frame)
{
    return FindPane<CPageTemplatePane>(frame);
}

void CFrameTemplatePanes::OnPageTemplateSaved(const QString& path)
{
    if (CPageTemplatePane* pane = PageTemplatePaneOf(m_frame))
        pane->ClearList();
    // Removing the path first keeps a template saved over an existing file from being listed
    // twice.
    RemoveTemplateFiles(m_templates, {path});
    AddTemplateFile(m_templates, path);
}

bool CFrameTemplatePanes::GetSelectedFreeImages(std::vector<const CQVX_LayerObject_Box*>& out) const
{
    const CQVXImageWnd* view = m_frame.PageWindowServices().GetActivePageView();
    // False means there is no active page view; with a view but nothing selected the result is
    // true and `out` is empty.
    if (!view)
        return false;
    std::vector<CQVX_LayerObject_Box*> boxes;
    view->Operations().layouts->GetSelectedFreeImages(boxes);
    out.assign(boxes.begin(), boxes.end());
    return true;
}

bool CFrameTemplatePanes::GetActivePageThumbData(std::vector<TQVXBoxPhoto>& out) const
{
    const CKD_ThumbnailDataManager* list = m_frame.SideWindowCommands().GetActivePageThumbData();
    if (!list)
        return false;
    // Photos are added after whatever `out` already holds. Entries of another type are skipped: of
    // five entries with two such, three are added.
    for (int i = 0; i < list->GetCount(); ++i)
        if (const auto* photo = dynamic_cast<const CQVXOrgThumbnailData*>(list->GetAt(i)))
            out.push_back(TQVXBoxPhoto{photo->m_path, photo->m_rotation});
    return true;
}

bool CFrameTemplatePanes::HasActivePage() const
{
    return m_frame.PageWindowServices().GetActivePageView() != nullptr;
}

const CPageWhiteBase* CFrameTemplatePanes::GetActiveWhiteBase() const
{
    const CProject* book = m_frame.GetProject();
    const int page = GetActivePageIndex();
    // The index is -1 without a view, and it is checked against the page count too: with 10 pages
    // only 0 to 9 reach the lookup, anything else gives null.
    return book && page >= 0 && page < book->GetPageCount() ? book->bookSpec.GetPageWhiteBase(page) : nullptr;
}

void CFrameTemplatePanes::RemoveEmptyBoxes()
{
    PostAppMessage(&m_frame, WM_QVX_REMOVEEMPTYBOXES);
}

const CProject* CFrameTemplatePanes::GetTemplateProject() const
{
    return m_frame.GetProject();
}

int CFrameTemplatePanes::GetActivePageIndex() const
{
    const CQVXImageWnd* view = m_frame.PageWindowServices().GetActivePageView();
    return view ? view->Session().GetPageIndex() : -1;
}

std::unique_ptr<CQVXXmlBookIndex> CFrameTemplatePanes::LoadBookIndex() const
{
    auto index = std::make_unique<CQVXXmlBookIndex>();
    // A failed load gives null, so the caller never gets a partly filled index.
    if (!LoadOfficeBookIndex(*index))
        return nullptr;
    return index;
}

CPageTemplateList* CFrameTemplatePanes::GetTemplateList() const
{
    return &m_templates;
}

void CFrameTemplatePanes::ApplyPageTemplates(int how, const QStringList& paths)
{
    // The pane's list may change under the call: the frame works on a copy.
    const QStringList copy = paths;
    // The handler gets the address of a local, so this has to stay a direct call: a posted one
    // would read the list after it is gone.
    m_frame.Groups().OutputCommands().OnApplyPageTemplate(WPARAM(how), &copy);
}

bool CFrameTemplatePanes::IsFrameBusy() const
{
    // Without a callback the frame counts as not busy; calling an empty std::function would throw.
    return m_busy && m_busy();
}
