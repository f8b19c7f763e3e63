#include "frame/CFrameBookDialogs.h"

#include "dialogs/CDialogGuide.h"
#include "dialogs/CDialogLinkImageList.h"
#include "dialogs/CDialogMultiGuide.h"
#include "dialogs/CDialogMultiPageSelect.h"
#include "foundation/ProgramMessages.h"
#include "frame/CFrameProjectCommands.h"
#include "panes/CQVXPageDelThumbnailWnd.h"
#include "dialogs/CDialogSelvaro.h"
#include "dialogs/CQVXFileDialog.h"
#include "dialogs/IDialogFrame.h"
#include "dialogs/project/CDialogProgressProject.h"
#include "dialogs/project/CDialogProjectCreaterTab.h"
#include "dialogs/project/CDialogTemplateEditSelect.h"
#include "editor/CDocumentWnd.h"
#include "editor/CQVXImageWnd.h"
#include "foundation/FoundationServices.h"
#include "frame/CFrameOpenCommands.h"
#include "frame/CMainFrame.h"
#include "frame/CFramePageViewServices.h"
#include "frame/CProjectSession.h"
#include "model/TQVXSelChangeInfo.h"
#include "project/CProject.h"
#include "project/IProjectSettings.h"
#include "project/ProjectOpenThread.h"
#include "project/TQVXProjectThreadParam.h"
#include "ui/UiServices.h"

namespace {

// This and the next value equal the Windows flags OFN_FILEMUSTEXIST and OFN_HIDEREADONLY; or-ed
// together they give 0x1004.
constexpr DWORD kFileMustExist = 0x1000;
constexpr DWORD kHideReadOnly = 0x4;
constexpr int kViewChangedRelinked = 4;

} // namespace

// The frame as the link list and the relink see it.
class CFrameDialogFrame : public IDialogFrame {
public:
    // The frame may be null, so whatever reaches through it tests it first and falls back to no
    // project, format 0 or no action. The settings are held by reference and must outlive the
    // adapter.
    CFrameDialogFrame(CMainFrame* frame, const IProjectSettings& settings) : m_frame(frame), m_settings(settings) {}

    CProject* GetDialogProject() const override { return m_frame ? m_frame->GetProject() : nullptr; }
    int GetBookFormat() const override { return m_frame ? m_frame->OpenCommands().GetProjectFileFormat() : 0; }
    int GetDefaultSaveStyle() const override { return m_settings.GetCurrentSaveStyle(); }
    bool IsOrganizerRequest() const override
    {
        const CProjectSession* session = m_frame ? m_frame->ProjectCommands().GetProjectSession() : nullptr;
        return session && session->organizerRequest != 0;
    }
    // Kept in memory only: the adapter lives as long as the dialogs object, so a folder set during
    // one link list is still known in the next.
    QString GetLastImageFolder() const override { return m_lastImageFolder; }
    void SetLastImageFolder(const QString& folder) override { m_lastImageFolder = folder; }
    void ReloadPageWindow(const QString& pageName) override
    {
        // The lookup goes by page name; a page without an open window, or a window without a view,
        // is left alone.
        CDocumentWnd* window = m_frame ? m_frame->ProjectCommands().FindDocumentWnd(pageName) : nullptr;
        if (window && window->GetView())
            window->GetView()->Session().ReloadAndNotify();
    }
    void PostViewChanged(int pageIndex) override
    {
        if (!m_frame)
            return;
        auto info = std::make_unique<TQVXSelChangeInfo>();
        info->pageIndex = pageIndex;
        m_frame->PageViewServices().PostViewChanged(kViewChangedRelinked, std::move(info));
    }

private:
    CMainFrame* m_frame;
    const IProjectSettings& m_settings;
    QString m_lastImageFolder;
};

CFrameBookDialogs::CFrameBookDialogs(const TRoles& roles, TBookIndexSource bookIndexPath)
    : m_roles(roles), m_bookIndexPath(std::move(bookIndexPath))
{
}

// m_roles copies the raw pointer out of m_dialogFrame, so the adapter must be built first. The
// declaration order in the class ensures this; swapping the two members would read the pointer
// before it is set.
CFrameBookDialogs::CFrameBookDialogs(CMainFrame* frame, const IProjectSettings& settings, IUiServices* ui,
                                     TBookIndexSource bookIndexPath)
    : m_dialogFrame(std::make_unique<CFrameDialogFrame>(frame, settings)),
      m_roles{frame, frame ? &frame->OpenCommands() : nullptr, m_dialogFrame.get(), ui}, m_bookIndexPath(std::move(bookIndexPath))
{
}

// Defined here because the header only forward-declares CFrameDialogFrame, and unique_ptr needs
// the full type to delete it.
CFrameBookDialogs::~CFrameBookDialogs() = default;

std::unique_ptr<CProject> CFrameBookDialogs::AskNewProject(const QString& dataRoot)
{
    CDialogProjectCreaterTab dialog(dataRoot, m_bookIndexPath ? m_bookIndexPath() : QString(), 0, m_roles.parent);
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    return dialog.TakeProject();
}

TProjectOpenResult CFrameBookDialogs::RunProjectOpen(std::unique_ptr<CProject> book, const QString& path)
{
    if (!book)
        return {};
    CDialogProgressProject dialog(m_roles.progress, m_roles.ui, m_roles.parent);
    dialog.SetMode(kProjectModeOpen);
    dialog.SetPath(path);
    dialog.SetOpenBook(std::move(book));
    return RunOpenWindow(dialog);
}

TProjectOpenResult CFrameBookDialogs::RunStartedProjectOpen(CProjectOpenRun& run)
{
    if (!run.GetBook())
        return {};
    CDialogProgressProject dialog(m_roles.progress, m_roles.ui, m_roles.parent);
    dialog.SetOpenRun(run);
    return RunOpenWindow(dialog);
}

TProjectOpenResult CFrameBookDialogs::RunOpenWindow(CDialogProgressProject& dialog)
{
    TProjectOpenResult result;
    result.done = dialog.DoModal() == IDOK;
    result.book = dialog.TakeOpenBook();
    const TQVXProjectThreadParam* job = dialog.GetJob();
    if (result.done)
        result.resultCode = dialog.GetImportResult();
    else
        result.resultCode = job ? job->errorCode.load() : -1;
    result.failedPages = dialog.GetFailedPages();
    return result;
}

TProjectLoadResult CFrameBookDialogs::RunPageLoad(int mode, CProject& book, const std::vector<int>& chosenPages)
{
    TProjectLoadResult result;
    CDialogProgressProject dialog(m_roles.progress, m_roles.ui, m_roles.parent);
    dialog.SetMode(mode);
    // The book is only lent to the window, not moved as in an open, so there is nothing to take
    // back. The result code comes from the job even when the load is done.
    dialog.SetProject(&book);
    dialog.SetChosenPages(chosenPages);
    result.done = dialog.DoModal() == IDOK;
    const TQVXProjectThreadParam* job = dialog.GetJob();
    result.resultCode = job ? job->errorCode.load() : -1;
    result.failedPages = dialog.GetFailedPages();
    return result;
}

int CFrameBookDialogs::AskStartGuide()
{
    CDialogGuide dialog(m_roles.parent);
    return dialog.DoModal() == IDOK ? dialog.m_nChoice : -1;
}

int CFrameBookDialogs::AskSelvaroChoice()
{
    CDialogSelvaro dialog(m_roles.ui, m_roles.parent);
    return dialog.DoModal() == IDOK ? dialog.m_nChoice : -1;
}

bool CFrameBookDialogs::AskOpenBookName(const TOpenBookNameRequest& request, TOpenBookName* result)
{
    const TBookFileDialogFor book{request.currentStyle, request.organizerRequest};
    CQVXFileDialog dialog(true, 0, QStringLiteral("qv2"), QString(), kFileMustExist | kHideReadOnly,
                          request.filter, GetFoundationMessageText(kMsgFileOpenTitle), request.startFolder,
                          FILEDIALOG_OPEN_BOOK, &book, m_roles.ui, m_roles.parent);
    if (dialog.DoModal() != IDOK || dialog.m_resultPath.isEmpty())
        return false;
    result->path = dialog.m_resultPath;
    result->folder = dialog.m_folder;
    return true;
}

int CFrameBookDialogs::AskTemplateChoice()
{
    // The dialog has no parent window: it centres itself over the frame.
    CDialogTemplateEditSelect dialog;
    // The dialog's end code is returned as it is; a cancel is not turned into -1 as in the guides.
    return dialog.DoModal();
}

void CFrameBookDialogs::ShowImageLinkList()
{
    CDialogLinkImageList dialog(m_roles.links, m_roles.ui, m_roles.parent);
    dialog.DoModal();
}

int CFrameBookDialogs::AskMultiGuide()
{
    CDialogMultiGuide dialog(m_roles.parent);
    return dialog.DoModal() == IDOK ? dialog.m_nChoice : -1;
}

void CFrameBookDialogs::AskMultiPages(const CProject& book, std::vector<int>* chosen, std::vector<int>* remaining)
{
    // Declared before the dialog that receives its address, so it is destroyed after it.
    CQVXMultiThumbnailWnd list;
    CDialogMultiPageSelect dialog(&book, &list, m_roles.ui, m_roles.parent);
    // The end code is not looked at: both output lists are overwritten whichever way the dialog
    // closes.
    dialog.DoModal();
    *chosen = dialog.m_arrSelected;
    *remaining = dialog.m_arrUnselected;
}
