/*
 * Turns start-up messages into actions on the frame: OnStartRequest picks the handler, and the
 * handler works through the roles in m_roles. Follow-up steps such as the guide, a new book or the
 * Selvaro dialog are posted rather than called, so they run after the present handler has
 * returned. Flags in the book state carry the user's choice over to those later commands. The
 * dialogs, questions and history come from the open commands as pointers that may be null, and the
 * handlers test them before use.
 */
#include "frame/CFrameStartRequests.h"

#include "editor/CQVXImageWnd.h"
#include "foundation/AppFolders.h"
#include "foundation/FileKinds.h"
#include "foundation/FolderOperations.h"
#include "foundation/ProgramMessages.h"
#include "foundation/SaveStyle.h"
#include "frame/CFrameMVariantCommands.h"
#include "frame/CFrameOpenCommands.h"
#include "frame/CProjectSession.h"
#include "frame/IFrameBookDialogs.h"
#include "frame/IFrameBookHistory.h"
#include "frame/IFrameBookWindow.h"
#include "frame/IFrameOpenHost.h"
#include "frame/IFrameQuestions.h"
#include "frame/IFrameStartHost.h"
#include "frame/IFrameBookState.h"
#include "platform/AppMessage.h"
#include "platform/AppMessageNumbers.h"
#include "project/CProject.h"
#include "project/IRestoreProgress.h"
#include "ui/CQVXProgressDlg.h"
#include "ui/ProgramCommands.h"

#include <QApplication>
#include <QFileInfo>
#include <QProgressBar>
#include <QWidget>

namespace {

constexpr int kPlaceCentred = 2;

// RestoreWorkCopy reports through this while it reads. Positions go to the bar unscaled, so they
// are read against the range 0 to 1000 that OnRestoreWorkProject sets; the pump lets the window
// repaint during the read.
class CRestoreBar : public IRestoreProgress {
public:
    explicit CRestoreBar(CQVXProgressDlg& window) : m_window(window) {}
    void SetRestoreProgress(int position) override
    {
        m_window.m_progress->setValue(position);
        m_window.Pump();
    }

private:
    CQVXProgressDlg& m_window;
};

} // namespace

void CFrameStartRequests::PostFrameMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    PostAppMessage(&m_roles.book.Window(), message, wParam, lParam);
}

// True means that the message was recognised, not that something was done: a handler that lacks
// its dialogs returns quietly and the message still counts as taken.
bool CFrameStartRequests::OnStartRequest(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_QVX_OPENCOMMANDLINEFILE:
        OnOpenCommandLineFile();
        return true;
    case WM_QVX_RESTOREWORKPROJECT:
        OnRestoreWorkProject();
        return true;
    case WM_QVX_SHOWSTARTGUIDE:
        OnShowStartGuide();
        return true;
    case WM_QVX_SHOWSELVARODIALOG:
        OnShowSelvaroDialog();
        return true;
    case WM_QVX_MPROJECTGUIDE:
        m_roles.mVariant.OnMProjectGuide();
        return true;
    case WM_QVX_MPROJECTOPENALL:
        m_roles.mVariant.OnMProjectOpenAll();
        return true;
    case WM_QVX_MPROJECTSELECTPAGES:
        m_roles.mVariant.OnMProjectSelectPages();
        return true;
    case WM_QVX_SHOWSELVAROPANE:
        OnShowSelvaroPane(lParam != 0);
        return true;
    case WM_QVX_OPENSELVAROFILE:
        OnOpenSelvaroFile();
        return true;
    case WM_QVX_PAGEDATAREFUSED:
        if (IFrameQuestions* questions = m_roles.openCommands.GetBookQuestions())
            questions->ShowMessage(kMsgPageDataRefused, QString(), MB_OK);
        return true;
    default:
        return false;
    }
}

namespace {

// The part after the last dot decides, in upper or lower case: album.v2.QV2Template is a template,
// album.qv2template.bak is not.
bool IsTemplateFile(const QString& path)
{
    return QFileInfo(path).suffix().compare(QStringLiteral("qv2template"), Qt::CaseInsensitive) == 0;
}

} // namespace

bool CFrameStartRequests::BeginCommandLineOpen()
{
    IFrameBookHistory* history = m_roles.openCommands.GetBookHistory();
    if (!history)
        return false;
    // A template asks how to open it first.
    const QString path = history->GetCommandLineBookPath();
    // The template test comes first, so that BeginProjectOpen is not called for a template.
    return !IsTemplateFile(path) && m_roles.openCommands.BeginProjectOpen(path);
}

void CFrameStartRequests::OnOpenCommandLineFile()
{
    IFrameBookHistory* history = m_roles.openCommands.GetBookHistory();
    if (!history)
        return;
    const QString path = history->GetCommandLineBookPath();
    // False from the template choice lets the file go on to the plain open below.
    if (IsTemplateFile(path) && m_roles.openCommands.RunTemplateChoice(path))
        return;
    if (m_roles.openCommands.OpenProjectFile(path))
        m_roles.state.MarkSaved();
    m_roles.openCommands.CheckImageLinks();
    if (m_roles.openCommands.GetProjectFileFormat() == QVXSAVESTYLE_PAGE_SET)
        PostFrameMessage(WM_QVX_MPROJECTGUIDE);
}

void CFrameStartRequests::OnRestoreWorkProject()
{
    IFrameQuestions* questions = m_roles.openCommands.GetBookQuestions();
    if (!m_roles.open.GetProjectSession() || !questions)
        return;
    // Qt stacks override cursors: a new way out below this line must pass restoreOverrideCursor
    // too, or the wait cursor stays.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto progress = std::make_unique<CQVXProgressDlg>();
    progress->Create();
    progress->SetCaptionById(kMsgProgressReadingLayouts);
    progress->show();
    progress->SetTextById(kMsgProgressWait);
    progress->m_progress->setRange(0, 1000);
    progress->m_progress->setValue(0);
    progress->Pump();

    auto book = std::make_unique<CProject>();
    CRestoreBar bar(*progress);
    if (book->RestoreWorkCopy(&bar)) {
        book->restoredFromWorkFolder = 1;
        // The frame gets the raw pointer; the unique_ptr lets go first so that the book is not
        // deleted at the end of this function as well.
        CProject* restored = book.release();
        m_roles.book.AttachProject(restored);
        progress->m_progress->setValue(900);
        progress->Pump();
        for (int page = 0; page < restored->GetPageCount(); ++page)
            restored->RequestPageThumbnail(page);
        progress->m_progress->setValue(1000);
        progress->Pump();
        progress.reset();
        // The changed mark and the page windows belong to this book, so they are set only if the
        // frame really holds it after the attach.
        if (m_roles.book.GetProject() == restored) {
            if (restored->restoredWithChanges)
                m_roles.state.MarkChanged();
            const DWORD first[] = {0};
            m_roles.book.OpenPageWindows(first);
        }
        m_roles.open.RefreshFrameTitle();
    } else {
        questions->ShowMessage(kMsgRestoreFailed, QString(), MB_OK);
        book->Close();
        book.reset();
        progress.reset();
        // The work folder stays, so that the next start asks again.
    }
    QApplication::restoreOverrideCursor();
}

void CFrameStartRequests::OnShowStartGuide()
{
    IFrameBookDialogs* dialogs = m_roles.openCommands.GetBookDialogs();
    if (dialogs)
        StartFromChoice(dialogs->AskStartGuide(), true);
}

void CFrameStartRequests::OnShowSelvaroDialog()
{
    IFrameBookDialogs* dialogs = m_roles.openCommands.GetBookDialogs();
    if (dialogs)
        StartFromChoice(dialogs->AskSelvaroChoice(), false);
}

// The choice is recorded before the switch, so a number without a case is remembered as well.
// Choice 1 from the Selvaro dialog is recorded but posts nothing, as canOpenBook is false there.
void CFrameStartRequests::StartFromChoice(int choice, bool canOpenBook)
{
    if (choice < 0)
        return;
    m_roles.state.SetStartGuideChoice(choice);
    switch (choice) {
    case 0:
        PostFrameMessage(WM_COMMAND, ID_QVX_FILE_NEW);
        break;
    case 1:
        if (canOpenBook)
            PostFrameMessage(WM_COMMAND, ID_QVX_FILE_OPEN);
        break;
    case 2:
        // Raised before the post, so that the new-book command finds the flag up when it runs.
        m_roles.state.Raise(EFrameBookFlow::OrganizerAfterNewBook);
        PostFrameMessage(WM_COMMAND, ID_QVX_FILE_NEW);
        break;
    case 3:
        m_roles.state.Raise(EFrameBookFlow::AutoLayoutAsked);
        PostFrameMessage(WM_QVX_OPENAUTOLAYOUT, 1);
        break;
    default:
        break;
    }
}

void CFrameStartRequests::OnShowSelvaroPane(bool show)
{
    IFrameBookHistory* history = m_roles.openCommands.GetBookHistory();
    // The pane shows itself only while a Selvaro photo list is in use.
    const bool visible = show && history && history->IsSelvaroSet();
    m_roles.start.ShowSelvaroPanes(visible);
}

// The order matters: the file is checked before the user is asked, the save question and the
// organizer's closing come before the load, and a refusal at one of them leaves the present photo
// list as it was.
void CFrameStartRequests::OnOpenSelvaroFile()
{
    IFrameQuestions* questions = m_roles.openCommands.GetBookQuestions();
    IFrameBookHistory* history = m_roles.openCommands.GetBookHistory();
    if (!history || !questions || !m_roles.open.GetProjectSession())
        return;
    const QString path = history->GetSelvaroHandOverPath();
    if (path.isEmpty() || !QFileInfo(path).isFile() || GetFileKind(path) != FILEKIND_SELVARO_DATA)
        return;
    if (m_roles.book.GetProject()) {
        if (questions->ShowMessage(kMsgSelvaroReplacesBook, QString(), MB_YESNO) != IDYES)
            return;
        // The open book stays: the Selvaro dialog's choices replace it.
        if (!m_roles.open.GetProjectSession()->AskSaveChanges())
            return;
    }
    if (!m_roles.open.CloseOrganizerWindow())
        return;
    if (history->LoadSelvaroData(path)) {
        history->SetSelvaroSet(true);
        m_roles.start.ReloadSelvaroPane();
        OnShowSelvaroPane(true);
        PostFrameMessage(WM_QVX_SHOWSELVARODIALOG);
        return;
    }
    questions->ShowMessage(kMsgSelvaroFailed, QString(), MB_OK);
    // After a failed load an earlier list no longer counts as in use either. The posted message
    // carries lParam 0, which OnStartRequest turns into show = false and so hides the panes.
    if (history->IsSelvaroSet()) {
        history->SetSelvaroSet(false);
        PostFrameMessage(WM_QVX_SHOWSELVAROPANE, 0, 0);
    }
}

void CFrameStartRequests::OnAddSelvaroPhotos(WPARAM how, const QStringList& photos)
{
    CQVXImageWnd* view = m_roles.start.GetActiveEditView();
    if (!view || (how != 1 && how != 2))
        return;
    RECT client{};
    view->GetViewClientRect(&client, false);
    // The midpoint of the view's client rectangle: edges at 10 and 810 give 410.
    POINT centre{(client.left + client.right) / 2, (client.top + client.bottom) / 2};
    view->Operations().placing->AddSelvaroPhotos(photos, &centre, kPlaceCentred);
}
