/*
 * Serves the two photo panes and the frame's organizer lookups by passing each request on to the
 * frame's parts. It keeps no pane or book pointer: panes are searched for among the frame's docks
 * at each call, and the book, view and windows are asked of the frame anew. Where a pane, view or
 * role may be absent, the call does nothing or gives a neutral answer such as null, false or -1.
 * The photo list is the one state held here, shared by every instance through a file-level
 * pointer.
 */
#include "frame/CFramePhotoPanes.h"

#include "foundation/ProgramMessages.h"
#include "frame/IFramePaneSettings.h"

#include "dialogs/project/CDialogPreviewImage.h"
#include "editor/CQVXImageWnd.h"
#include "frame/CFrameOpenCommands.h"
#include "frame/CFrameSideWindowCommands.h"
#include "frame/CFrameStartRequests.h"
#include "frame/CFrameProjectCommands.h"
#include "frame/CFrameCommandGroups.h"
#include "frame/CMainFrame.h"
#include "frame/CPageWindowSet.h"
#include "frame/IFrameBookHistory.h"
#include "frame/IFrameOptions.h"
#include "frame/IFrameQuestions.h"
#include "panes/COrganizerPane.h"
#include "panes/CQVXOrganizerThumbnailWnd.h"
#include "panes/CSelvaroFolderPane.h"
#include "platform/AppMessageNumbers.h"
#include "project/CProject.h"

#include <QDockWidget>

namespace {

constexpr UINT kOkCancel = 0x1;
constexpr int kAnswerOk = 1;
constexpr int kPlaceCentred = 2;
const TQVXSelvaroPhotoList* g_photoList = nullptr;

// Gives the first direct child dock whose dynamic type matches, or null. A pane parented deeper in
// the frame is not found.
template <class TPane>
TPane* FindPane(const CMainFrame& frame)
{
    for (QDockWidget* dock : frame.findChildren<QDockWidget*>(Qt::FindDirectChildrenOnly))
        if (auto* pane = dynamic_cast<TPane*>(dock))
            return pane;
    return nullptr;
}

} // namespace

// The frame is also the QObject parent and so deletes this object; it must be created with new and
// not be owned elsewhere.
CFramePhotoPanes::CFramePhotoPanes(CMainFrame& frame, IFramePaneSettings& options)
    : QObject(&frame), m_frame(frame), m_options(options)
{
    m_frame.SideWindowCommands().SetOrganizerPane(this);
}

CFramePhotoPanes::~CFramePhotoPanes()
{
    // Gone with the frame: the frame is no longer one to call here.
}

COrganizerPane* CFramePhotoPanes::OrganizerPaneOf(const CMainFrame& frame)
{
    return FindPane<COrganizerPane>(frame);
}

CSelvaroFolderPane* CFramePhotoPanes::SelvaroPaneOf(const CMainFrame& frame)
{
    return FindPane<CSelvaroFolderPane>(frame);
}

void CFramePhotoPanes::SetSelvaroPhotoList(const TQVXSelvaroPhotoList* list)
{
    g_photoList = list;
}

const TQVXSelvaroPhotoList* CFramePhotoPanes::SelvaroPhotoList()
{
    return g_photoList;
}

CProject* CFramePhotoPanes::GetCurrentProject() const
{
    return m_frame.GetProject();
}

QString CFramePhotoPanes::GetActivePageName() const
{
    return m_frame.GetActivePageName();
}

// The paths are dropped when no edit view is active. Otherwise the photos go to the middle of the
// view's client area: 0 to 800 by 0 to 600 gives the point (400, 300).
void CFramePhotoPanes::AddOrganizerPhotos(const QStringList& paths)
{
    CQVXImageWnd* view = m_frame.GetActiveEditView();
    if (!view)
        return;
    RECT client{};
    view->GetViewClientRect(&client, false);
    POINT centre{(client.left + client.right) / 2, (client.top + client.bottom) / 2};
    view->Operations().placing->AddOrganizerPhotos(paths, &centre, kPlaceCentred);
}

void CFramePhotoPanes::OpenPageWindow(int pageIndex)
{
    if (CPageWindowSet* windows = m_frame.ProjectCommands().GetPageWindows()) {
        // The page index must not be negative, since the unsigned conversion would turn -1 into
        // 4294967295.
        const DWORD pages[] = {DWORD(pageIndex)};
        windows->OpenPages(pages);
    }
}

void CFramePhotoPanes::OpenOrganizer()
{
    PostAppMessage(&m_frame, WM_QVX_OPENORGANIZER, 0, 0);
}

bool CFramePhotoPanes::IsOrganizerWindowOpen() const
{
    return m_frame.SideWindowCommands().GetOrganizerWindow() != nullptr;
}

// Without a questions object the answer is false, so a removal that cannot be asked about counts
// as refused.
bool CFramePhotoPanes::ConfirmRemovePhotos()
{
    return m_frame.OpenCommands().GetBookQuestions()
           && m_frame.OpenCommands().GetBookQuestions()->ShowMessage(kMsgRemoveQuestion, QString(), kOkCancel)
                  == kAnswerOk;
}

const TQVXSelvaroPhotoList* CFramePhotoPanes::GetSelvaroPhotoList() const
{
    return g_photoList;
}

bool CFramePhotoPanes::IsSelvaroMode() const
{
    return m_frame.OpenCommands().GetBookHistory() && m_frame.OpenCommands().GetBookHistory()->IsSelvaroSet();
}

void CFramePhotoPanes::AddSelvaroPhotos(int how, const QStringList& paths)
{
    m_frame.Groups().StartRequests().OnAddSelvaroPhotos(WPARAM(how), paths);
}

// The dialog runs modally on the stack and reads from the list, which must therefore stay alive
// until it closes.
void CFramePhotoPanes::ShowImagePreview(CQVXThumbnailWnd* list)
{
    CDialogPreviewImage dialog(&m_frame);
    dialog.SetThumbnailSource(list, 0);
    dialog.DoModal();
}

void CFramePhotoPanes::SetStoredThumbSize(int size)
{
    m_options.SetPaneThumbSize(QStringLiteral("ThumbSize_Organizer"), size);
}

void CFramePhotoPanes::SetStoredSelvaroThumbSize(int size)
{
    m_options.SetPaneThumbSize(QStringLiteral("ThumbSize_SelvaroFolder"), size);
}

// -1 also stands for a missing organizer pane.
int CFramePhotoPanes::FindPageInCombo(const QString& pageName) const
{
    const COrganizerPane* pane = OrganizerPaneOf(m_frame);
    return pane ? pane->FindPageInCombo(pageName) : -1;
}

CKD_ThumbnailDataManager* CFramePhotoPanes::GetThumbnailList() const
{
    const COrganizerPane* pane = OrganizerPaneOf(m_frame);
    CQVXThumbnailWnd* list = pane ? pane->GetThumbnailWnd() : nullptr;
    return list ? list->GetDataManager() : nullptr;
}

// LockList and UnlockList each look the pane up again, so the same pane and list must be present
// at both calls for the lock to be balanced.
void CFramePhotoPanes::LockList()
{
    if (COrganizerPane* pane = OrganizerPaneOf(m_frame); pane && pane->GetThumbnailWnd())
        pane->GetThumbnailWnd()->LockData();
}

void CFramePhotoPanes::UnlockList()
{
    if (COrganizerPane* pane = OrganizerPaneOf(m_frame); pane && pane->GetThumbnailWnd())
        pane->GetThumbnailWnd()->UnlockData();
}
