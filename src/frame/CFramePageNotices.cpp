#include "frame/CFramePageNotices.h"

#include "editor/CDocumentWnd.h"
#include "editor/CMenuExtention.h"
#include "editor/CQVXImageWnd.h"
#include "editor/IQVXViewFrame.h"
#include "editor/QVXTools.h"
#include "frame/CFrameActivePage.h"
#include "frame/CFrameStyleCommands.h"
#include "frame/CFrameToolCommands.h"
#include "frame/IFrameEditSettings.h"
#include "frame/TFrameEditState.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/CQVX_LayerObject_Line.h"
#include "model/CQVX_LayerObject_Text.h"
#include "model/ObjectLock.h"
#include "model/TQVXGuideLineSet.h"
#include "model/TQVXLayerObjWithIndex.h"
#include "model/TQVXSelChangeInfo.h"
#include "platform/AppMessageNumbers.h"
#include "project/CProject.h"
#include "shared/CKD_LayerObject_Shape.h"
#include "shared/NumericUtils.h"

#include <QWidget>

CFramePageNotices::CFramePageNotices(TRoles roles) : m_roles(std::move(roles)) {}

void CFramePageNotices::OnViewChanged(int kind, const TQVXSelChangeInfo* info)
{
    switch (kind) {
    case QVXVIEWCHANGE_SELECTION:
        if (m_roles.state.tool == QVXTOOL_SELECT) {
            if (m_selectionRefresh) {
                m_roles.refreshBoxPanes();
                m_roles.tools.SetPropertyMode(m_roles.tools.SelectionMode());
            } else {
                // The first selection after loading such a book changes nothing.
                m_selectionRefresh = 1;
            }
        }
        m_roles.style.RefreshPropertyBar();
        return;
    case QVXVIEWCHANGE_CONTENT:
    case QVXVIEWCHANGE_COMMITTED:
    case QVXVIEWCHANGE_RELOADED:
        m_roles.bookModified();
        break;
    case kPageLoaded:
        break;
    default:
        return;
    }
    if (kind == QVXVIEWCHANGE_CONTENT) {
        m_roles.tools.OnSelectTool();
    } else if (kind == QVXVIEWCHANGE_COMMITTED) {
        m_roles.style.RefreshPropertyBar();
        m_roles.redrawUseMarks();
    } else {
        CProject* book = m_roles.state.settings ? m_roles.state.settings->GetEditBook() : nullptr;
        // The pane shows the page's new picture once a worker has made it.
        if (book && info && info->pageIndex >= 0)
            book->RequestPageThumbnail(info->pageIndex);
        m_roles.style.RefreshPropertyBar();
        m_roles.redrawUseMarks();
        m_roles.refreshBoxPanes();
    }
}

void CFramePageNotices::OnColorPicked(COLORREF colour, bool apply)
{
    // With the background colour tool the picked colour goes to the property bar and the method
    // then returns below, so selected objects keep their colours.
    CMenuExtention* bar = m_roles.propertyBar();
    if (m_roles.state.colorDialog && m_roles.state.tool == QVXTOOL_BACKCOLOR && bar) {
        bar->SetColor(colour);
        m_roles.frame.update();
    }
    // Only the colour command's own dialog previews on the objects: it alone
    // restores them on Cancel or commits them once.
    if (!apply || !m_roles.state.colorDialog || m_roles.state.tool == QVXTOOL_BACKCOLOR)
        return;
    CQVXImageWnd* view = m_roles.page.GetView();
    if (!view)
        return;
    // The top byte is replaced by full opacity and the three colour bytes are kept: 0x00123456
    // becomes 0xFF123456.
    const COLORREF opaque = (colour & 0xFFFFFF) | 0xFF000000;
    const bool templateEditing = m_roles.state.settings && m_roles.state.settings->IsTemplateEditing();
    std::vector<TQVXLayerObjWithIndex> selected;
    view->Session().GetSelectedObjectList(selected);
    for (const TQVXLayerObjWithIndex& o : selected) {
        CKD_LayerObjBase* object = o.object;
        if (!object || IsObjectLocked(*object))
            continue;
        if (auto* text = dynamic_cast<CQVX_LayerObject_Text*>(object)) {
            // Text with description 0 always takes the colour, description 1 only during template
            // editing, and text with another value keeps its own.
            if (text->description == 0 || (templateEditing && text->description == 1))
                text->textColor = opaque;
        } else if (auto* line = dynamic_cast<CQVX_LayerObject_Line*>(object)) {
            line->lineColor = opaque;
        } else if (auto* shape = dynamic_cast<CKD_LayerObject_Shape*>(object)) {
            shape->fillColor = opaque;
        }
    }
    view->update();
    m_roles.frame.update();
}

void CFramePageNotices::OnFolderChanged(int kind, const QString& folder)
{
    // Kinds 1 to 4 lead to the same refresh; any other value is ignored.
    if (kind < 1 || kind > 4)
        return;
    for (CDocumentWnd* doc : m_roles.pageWindows())
        if (CQVXImageWnd* view = doc->GetView(); view && view->GetWorkingPage())
            view->RefreshLinkedImages(folder);
}

bool CFramePageNotices::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_QVX_VIEWCHANGED: {
        // The posted record: the event owns it and frees it after the call.
        const auto* record = reinterpret_cast<const std::unique_ptr<TQVXSelChangeInfo>*>(lParam);
        // A zero lParam arrives as a null info, which OnViewChanged accepts.
        OnViewChanged(int(wParam), record ? record->get() : nullptr);
        return true;
    }
    case WM_QVX_COLORPICKED:
        OnColorPicked(COLORREF(wParam), lParam != 0);
        return true;
    case WM_QVX_FOLDERCHANGED: {
        const auto* folder = reinterpret_cast<const QString*>(lParam);
        OnFolderChanged(int(wParam), folder ? *folder : QString());
        return true;
    }
    case WM_QVX_ADDFOLDERIMAGES:
    case WM_QVX_ADDILLUSTRATIONS:
    case WM_QVX_APPLYSLOPYBORDER:
    case WM_QVX_APPLYSTENCIL:
    case WM_QVX_APPLYMOUNT: {
        // Sent: the list belongs to the sender and lives through the call.
        const auto* paths = reinterpret_cast<const QStringList*>(lParam);
        // A missing list still counts as handled, so the caller does not pass the message on.
        if (!paths)
            return true;
        // Folder images go straight to the add call as source kind 2; illustrations reach the same
        // call through OnApplyMaterial as kind 3.
        if (message == WM_QVX_ADDFOLDERIMAGES)
            OnAddImageFiles(int(wParam), *paths, 2);
        else
            OnApplyMaterial(message, int(wParam), *paths);
        return true;
    }
    case WM_QVX_APPLYGUIDELINES:
        if (const auto* guides = reinterpret_cast<const TQVXGuideLineSet*>(lParam))
            OnApplyGuideLines(*guides);
        return true;
    default:
        return false;
    }
}

void CFramePageNotices::OnAddImageFiles(int how, const QStringList& paths, int sourceKind)
{
    CQVXImageWnd* view = m_roles.page.GetView();
    if (!view || (how != 1 && how != 2) || paths.isEmpty())
        return;
    // The images are dropped at the middle of the page as it lies in the view: edges at 100 and
    // 700 give x = 400.
    const RECT page = view->GetPageRect();
    view->Operations().materials->AddImageFiles(paths, POINT{(page.left + page.right) / 2, (page.top + page.bottom) / 2}, sourceKind);
}

void CFramePageNotices::OnApplyMaterial(UINT message, int how, const QStringList& paths)
{
    CQVXImageWnd* view = m_roles.page.GetView();
    if (!view || (how != 1 && how != 2) || paths.isEmpty())
        return;
    // Border, mount and stencil use the first path alone, while illustrations pass the whole list
    // on. The check above guarantees that there is a first path.
    const QString& path = paths.front();
    switch (message) {
    case WM_QVX_ADDILLUSTRATIONS:
        OnAddImageFiles(how, paths, 3);
        break;
    case WM_QVX_APPLYSLOPYBORDER:
        view->Operations().materials->ApplySlopyBorderFile(path);
        break;
    case WM_QVX_APPLYMOUNT:
        view->Operations().materials->ApplyMount(path);
        break;
    case WM_QVX_APPLYSTENCIL: {
        // Each selected image box up to the first that cannot take a mask.
        std::vector<TQVXLayerObjWithIndex> selected;
        view->Session().GetSelectedObjectList(selected);
        for (const TQVXLayerObjWithIndex& o : selected) {
            // Objects that are not boxes are passed over, but a box without an image or with an
            // illustration ends the loop. For a selection of image box, line, illustration, image
            // box, the first box alone gets the mask.
            const auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(o.object);
            if (!box)
                continue;
            if (!box->hasImage || box->illustration)
                break;
            const CKD_PointW centre = box->rect.CenterPoint();
            // Page units to client pixels at the working copy's own zoom; the
            // view's zoom is the one its rulers show.
            const CQVXLayerManager* working = view->GetWorkingPage();
            const double zoom = working ? working->GetZoom() : 0.0;
            const RECT page = view->GetPageRect();
            // ApplyStencil is given a point, not the box, so the box centre is converted to view
            // coordinates: centre x 200 at zoom 0.5 with the page's left edge at 30 gives 130.
            view->Operations().materials->ApplyStencil(path, POINT{RoundToInt(centre.x * zoom + page.left), RoundToInt(centre.y * zoom + page.top)});
        }
        break;
    }
    default:
        break;
    }
}

void CFramePageNotices::OnApplyGuideLines(const TQVXGuideLineSet& guides)
{
    if (CQVXImageWnd* view = m_roles.page.GetView())
        view->SetGuideLines(&guides, false, false);
}
