#include "frame/CFramePagePane.h"
#include "ui/ProgramCommands.h"
#include "frame/CFramePagePaneSync.h"
#include "frame/CFrameOpenCommands.h"
#include "frame/CFrameSideWindowCommands.h"

#include "editor/CDocumentWnd.h"
#include "editor/CQVXImageWnd.h"
#include "editor/CQVXPageEdits.h"
#include "frame/CFrameCommandGroups.h"
#include "frame/CMainFrame.h"
#include "frame/CFramePageViewServices.h"
#include "frame/IFrameOutputBook.h"
#include "frame/TFrameGivenRoles.h"
#include "frame/CFrameMVariantCommands.h"
#include "frame/CFrameProjectCommands.h"
#include "frame/CPageWindowSet.h"
#include "frame/CFrameTemplatePanes.h"
#include "frame/FrameMenus.h"
#include "frame/IFrameOutputPrompts.h"
#include "frame/OutputCommandRules.h"
#include "foundation/AppFolders.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXLayerManagerList.h"
#include "panes/CBoxPane.h"
#include "frame/IFrameOptionSettings.h"
#include "frame/IFrameOptions.h"
#include "frame/IFrameOutputServices.h"
#include "frame/IFrameQuestions.h"
#include "model/TQVXSelChangeInfo.h"
#include "panes/CPagePane.h"
#include "platform/AppMessage.h"
#include "platform/AppMessageNumbers.h"
#include "platform/UserRoot.h"
#include "project/CProject.h"

#include <QDockWidget>

CFramePagePane::CFramePagePane(CMainFrame& frame, IFrameOptions& options, const TFrameGivenRoles& given,
                               IFrameOutputBook& outputBook)
    : QObject(&frame), m_frame(frame), m_options(options), m_given(given), m_outputBook(outputBook), m_sync(std::make_unique<CFramePagePaneSync>(frame, given.web))
{
    // The pane has to be a dock of the frame already at this point, since nothing here registers
    // with a pane added later. The same object serves as frame, windows, settings and dialogs,
    // while the online commands go to m_sync.
    if (CPagePane* pane = PagePaneOf(m_frame)) {
        pane->SetFrame(this, this, this);
        pane->SetDialogs(this);
        pane->SetSync(m_sync.get());
    }
}

CFramePagePane::~CFramePagePane()
{
    // The pane is looked up again because it may have gone before this object. Clearing its
    // pointers here, before m_sync is destroyed with the members, keeps the pane from calling into
    // freed objects.
    if (CPagePane* pane = PagePaneOf(m_frame)) {
        pane->SetFrame(nullptr, nullptr, nullptr);
        pane->SetDialogs(nullptr);
        pane->SetSync(nullptr);
    }
}

CPagePane* CFramePagePane::PagePaneOf(const CMainFrame& frame)
{
    // Direct children are searched, so a page pane nested inside another widget is not found. The
    // first match is returned.
    for (QDockWidget* dock : frame.findChildren<QDockWidget*>(Qt::FindDirectChildrenOnly))
        if (auto* pane = dynamic_cast<CPagePane*>(dock))
            return pane;
    return nullptr;
}

void CFramePagePane::ShowBook(const CMainFrame& frame, CProject* book)
{
    CPagePane* pane = PagePaneOf(frame);
    if (!pane)
        return;
    pane->SetPages(book);
    if (book)
        for (int page = 0; page < book->GetPageCount(); ++page)
            pane->SetPageNotLoaded(page, frame.Groups().MVariantCommands().IsPageNotLoaded(page));
    pane->UpdateSyncButtons();
}

void CFramePagePane::ShowPageThumbnail(const CMainFrame& frame, int page)
{
    if (CPagePane* pane = PagePaneOf(frame)) {
        pane->SetPageThumbnail(page);
        pane->UpdateSyncButtons();
    }
}

void CFramePagePane::SelectPage(const CMainFrame& frame, int page)
{
    if (CPagePane* pane = PagePaneOf(frame))
        pane->SelectPage(page);
}

void CFramePagePane::MarkPageNotLoaded(const CMainFrame& frame, int page, bool notLoaded)
{
    if (CPagePane* pane = PagePaneOf(frame))
        pane->SetPageNotLoaded(page, notLoaded);
}

void CFramePagePane::UpdateSyncButtons(const CMainFrame& frame)
{
    if (CPagePane* pane = PagePaneOf(frame))
        pane->UpdateSyncButtons();
}

CProject* CFramePagePane::GetCurrentProject() const
{
    return m_frame.SideWindowCommands().GetCurrentProject();
}

void CFramePagePane::SendPageRequest(UINT message, WPARAM wParam, const std::vector<DWORD>& pages)
{
    // The pane's list may change under the call (a page window that opens
    // refreshes the pane): the frame works on a copy.
    const std::vector<DWORD> copy = pages;
    if (message == WM_QVX_LOADPAGEDATA) {
        if (wParam == 0)
            m_frame.Groups().MVariantCommands().OnLoadPageData(copy);
    } else if (message == WM_QVX_PAGEWINDOWS) {
        if (CPageWindowSet* windows = m_frame.ProjectCommands().GetPageWindows())
            windows->OnPageWindows(wParam, copy);
    }
}

bool CFramePagePane::HasPageWindow(int page) const
{
    return m_frame.FindDocumentWnd(page) != nullptr;
}

bool CFramePagePane::IsPageWindowActive() const
{
    return m_frame.GetActiveDocumentWnd() != nullptr;
}

void CFramePagePane::ReloadPageWindow(int page)
{
    CDocumentWnd* window = m_frame.FindDocumentWnd(page);
    CQVXImageWnd* view = window ? window->GetView() : nullptr;
    if (!view)
        return;
    // Index -1 stands for no object. The selection is dropped before the reload replaces the
    // objects it refers to, and the trackers are built afterwards from the reloaded ones.
    view->Session().SelectLayerObject(-1, false);
    view->Session().Reload();
    view->CreateTrackers();
    view->update();
}

void CFramePagePane::ClearPageInWindow(int page)
{
    CDocumentWnd* window = m_frame.FindDocumentWnd(page);
    CQVXImageWnd* view = window ? window->GetView() : nullptr;
    if (!view)
        return;
    // The selection is dropped first so that it does not point at objects the next call removes.
    view->Session().SelectLayerObject(-1, false);
    view->Session().Edits().ClearPageObjects();
}

void CFramePagePane::PostPageChanged(int page)
{
    // The notice is posted, so it is handled after the pane's current work. The record is
    // therefore allocated and its ownership handed over with the message; pageIndex tells the
    // receiver which page to renew.
    auto info = std::make_unique<TQVXSelChangeInfo>();
    info->pageIndex = page;
    m_frame.PageViewServices().PostViewChanged(4, std::move(info));
}

void CFramePagePane::SetBookModified()
{
    m_frame.PageViewServices().SetBookModified();
}

void CFramePagePane::PagesChanged()
{
    // The image counts are renewed in all page windows, but the repaint is for the active page's
    // view.
    m_frame.PageViewServices().UpdateImageCountPanes();
    if (CDocumentWnd* window = m_frame.GetActiveDocumentWnd())
        if (CQVXImageWnd* view = window->GetView())
            view->update();
}

int CFramePagePane::ShowMessage(int message, const QString& argument, UINT type)
{
    // The questions of the open commands come first and the given output questions are the
    // fallback. With neither, the answer is IDCANCEL, so the pane sees the same result as when the
    // user declines.
    IFrameQuestions* questions = m_frame.OpenCommands().GetBookQuestions() ? m_frame.OpenCommands().GetBookQuestions() : m_given.outputQuestions;
    return questions ? questions->ShowMessage(message, argument, type) : IDCANCEL;
}

// The office's connect-server switch of the user's settings record.
bool CFramePagePane::IsConnectServerOn() const
{
    return m_given.optionSettings && m_given.optionSettings->GetSystemSetting().office.connectServer != 0;
}

bool CFramePagePane::IsTestMode() const
{
    return m_given.outputServices && m_given.outputServices->IsTestMode();
}

bool CFramePagePane::IsJpegExportOn() const
{
    // The switches are read from the options at each call, so a change in the menu takes effect
    // without telling the pane.
    return ReadFrameMenuSwitches(m_options, false).jpegExport;
}

bool CFramePagePane::IsJpegReplaceOn() const
{
    return ReadFrameMenuSwitches(m_options, false).jpegReplace;
}

bool CFramePagePane::AskThumbFile(const TPagePaneFileRequest& request, TPagePaneFileChoice* choice)
{
    if (!m_given.outputPrompts)
        return false;
    TThumbFileRequest ask;
    ask.open = request.open;
    // A folder pick in mode 1 is asked as mode 7; mode 1 without a folder pick, or a folder pick
    // in another mode, keeps its number.
    ask.mode = request.pickFolder && request.mode == 1 ? 7 : request.mode;
    ask.captionMessage = request.captionMessage;
    ask.patterns = request.patterns;
    ask.defaultExtension = request.defaultExtension;
    ask.startFolder = request.startFolder;
    ask.fileName = request.fileName;
    // This tests the pane's own mode, not ask.mode, so a folder pick turned into mode 7 above
    // still shows the kinds.
    ask.showKinds = request.mode == 1;
    ask.names = request.names;
    TThumbFileChoice chosen;
    // The choice is filled in after an accepted prompt; when this returns false the caller's
    // values are as they were.
    if (!m_given.outputPrompts->AskThumbFile(ask, &chosen))
        return false;
    choice->path = chosen.path;
    choice->folder = chosen.folder;
    choice->saveStyle = chosen.saveStyle;
    return true;
}

bool CFramePagePane::AskJpegFile(bool save, int captionMessage, const QString& fileName, const QString& startFolder,
                                 QString* path)
{
    if (!m_given.outputPrompts)
        return false;
    TPlainFileRequest ask;
    ask.save = save;
    ask.captionMessage = captionMessage;
    ask.filter = QStringLiteral("JPEG (*.jpg *.jpeg *.jpe)");
    ask.defaultSuffix = QStringLiteral("jpg");
    ask.fileName = fileName;
    ask.startFolder = startFolder;
    return m_given.outputPrompts->AskPlainFile(ask, path);
}

bool CFramePagePane::RunOutputBox(int page)
{
    CProject* book = GetCurrentProject();
    CQVXLayerManagerList* history = book ? book->GetPageHistory(page) : nullptr;
    if (!history || !m_given.outputPrompts)
        return false;
    // The returned state is owned here and must outlive the dialog, because the state pointer
    // below looks into it.
    std::unique_ptr<CKD_LayerManager> copy = history->GetCurrent(false);
    auto* state = dynamic_cast<CQVXLayerManager*>(copy.get());
    // A page without objects is refused before any dialog opens.
    if (!state || state->GetObjectCount() == 0)
        return false;
    if (!m_given.outputPrompts->RunOutputBox(*history, *state))
        return false;
    // The box pane's list is refreshed once the dialog was accepted. A missing box pane does not
    // change the result.
    if (CBoxPane* pane = CFrameTemplatePanes::BoxPaneOf(m_frame))
        SendAppMessage(pane, WM_COMMAND, ID_QVX_LIST_REFRESH);
    return true;
}

QString CFramePagePane::GetStartFolder(bool withPageDataPath) const
{
    // The order is the order of preference: the last page-data folder, the previous page-data path
    // if asked for, the desktop, and the program folder as the last resort.
    QStringList candidates{m_outputBook.GetLastPageDataFolder()};
    if (withPageDataPath && m_given.outputServices)
        candidates.append(m_given.outputServices->GetPreviousPageDataPath());
    candidates.append(GetUserFolder(EUserFolder::Desktop));
    candidates.append(GetAppFolderPath(APPFOLDER_PROGRAM));
    return OutputCommandRules::FirstFolder(candidates);
}

void CFramePagePane::SetLastOutputFolder(const QString& folder)
{
    // Goes to the same output book that GetStartFolder asks for its first candidate.
    m_outputBook.SetLastPageDataFolder(folder);
}

void CFramePagePane::ShowText(const QString& text)
{
    if (m_given.outputServices)
        m_given.outputServices->ShowText(text);
}
