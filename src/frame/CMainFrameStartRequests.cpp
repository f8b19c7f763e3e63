// CMainFrame: the requests the start-up leaves for the frame and a second
// instance hands over: the command-line book, the restore of the work
// folder, the start guide, the Selvaro choice and a refused page-data file.

#include "frame/CMainFrame.h"

#include "editor/CQVXImageWnd.h"
#include "foundation/AppFolders.h"
#include "foundation/FileKinds.h"
#include "foundation/FolderOperations.h"
#include "frame/CFrameBookWindow.h"
#include "frame/CFrameOpenCommands.h"
#include "frame/CFrameMVariantCommands.h"
#include "frame/CFramePhotoPanes.h"
#include "panes/CSelvaroFolderPane.h"
#include "frame/CProjectSession.h"
#include "panes/CDockablePaneWithThumb.h"
#include "frame/IFrameBookDialogs.h"
#include "frame/IFrameBookHistory.h"
#include "frame/IFrameQuestions.h"
#include "platform/AppMessage.h"
#include "platform/AppMessageNumbers.h"
#include "project/CProject.h"
#include "project/IRestoreProgress.h"
#include "ui/CQVXProgressDlg.h"
#include "ui/ProgramCommands.h"

#include <QApplication>
#include <QFileInfo>
#include <QProgressBar>

namespace {

constexpr int kRestoreCaption = 22100;
constexpr int kRestoreText = 22109;
constexpr int kMessageRestoreFailed = 40000;
constexpr int kMessagePageDataRefused = 30052;
// The project file format for which the page guide is posted after a command-line book has been
// opened.
constexpr int kPageSetStyle = 4;
constexpr int kMessageSelvaroReplacesBook = 34022;
constexpr int kMessageSelvaroFailed = 34023;
constexpr int kPlaceCentred = 2;

// Passes the restore's progress on to the progress window. It holds only a reference, so it must
// not be called once that window is gone.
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

// Returns true for each message it knows, even if the handler finds a role missing and does
// nothing; false leaves the message to the caller.
bool CMainFrame::OnStartRequest(UINT message, WPARAM wParam, LPARAM lParam)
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
        m_mVariant->OnMProjectGuide();
        return true;
    case WM_QVX_MPROJECTOPENALL:
        m_mVariant->OnMProjectOpenAll();
        return true;
    case WM_QVX_MPROJECTSELECTPAGES:
        m_mVariant->OnMProjectSelectPages();
        return true;
    case WM_QVX_SHOWSELVAROPANE:
        // The wanted visibility travels in lParam: 0 hides the pane, any other value asks for it
        // to be shown.
        OnShowSelvaroPane(lParam != 0);
        return true;
    case WM_QVX_OPENSELVAROFILE:
        OnOpenSelvaroFile();
        return true;
    case WM_QVX_ADDSELVAROPHOTOS:
        // Sent: the pane's list lives through the call.
        if (lParam)
            OnAddSelvaroPhotos(wParam, *reinterpret_cast<const QStringList*>(lParam));
        return true;
    case WM_QVX_PAGEDATAREFUSED:
        if (m_openCommands->GetBookQuestions())
            m_openCommands->GetBookQuestions()->ShowMessage(kMessagePageDataRefused, QString(), MB_OK);
        return true;
    default:
        return false;
    }
}

void CMainFrame::OnOpenCommandLineFile()
{
    if (!m_openCommands->GetBookHistory())
        return;
    const QString path = m_openCommands->GetBookHistory()->GetCommandLineBookPath();
    // The suffix is compared without regard to case. If the template choice reports false, the
    // path goes on to be opened like any other book.
    if (QFileInfo(path).suffix().compare(QStringLiteral("qv2template"), Qt::CaseInsensitive) == 0
        && m_openCommands->RunTemplateChoice(path))
        return;
    // The changed mark is cleared only after a successful opening, so a failed one leaves the
    // state of the present book alone.
    if (m_openCommands->OpenProjectFile(path))
        m_modified = 0;
    m_openCommands->CheckImageLinks();
    // Posted, so that the guide starts from the message loop after this request has returned.
    if (m_openCommands->GetProjectFileFormat() == kPageSetStyle)
        PostAppMessage(this, WM_QVX_MPROJECTGUIDE);
}

// Rebuilds the book from the work folder behind a progress window. The new book belongs to this
// method until the restore succeeds; then it is released to AttachProject. On failure it is closed
// and deleted here.
void CMainFrame::OnRestoreWorkProject()
{
    if (!m_session || !m_openCommands->GetBookQuestions())
        return;
    // Qt stacks override cursors, so the restore at the end must be reached on every path. A
    // return added in between would leave the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto progress = std::make_unique<CQVXProgressDlg>();
    progress->Create();
    progress->SetCaptionById(kRestoreCaption);
    progress->show();
    progress->SetTextById(kRestoreText);
    // The scale is 0 to 1000. The restore reports its own positions through the bar, attaching the
    // book sets 900, and the finished thumbnails set 1000.
    progress->m_progress->setRange(0, 1000);
    progress->m_progress->setValue(0);
    progress->Pump();

    auto book = std::make_unique<CProject>();
    CRestoreBar bar(*progress);
    if (book->RestoreWorkCopy(&bar)) {
        book->restoredFromWorkFolder = 1;
        // Ownership is given up before the call, so that the unique pointer does not delete a book
        // the session now holds.
        CProject* restored = book.release();
        AttachProject(restored);
        progress->m_progress->setValue(900);
        progress->Pump();
        for (int page = 0; page < restored->GetPageCount(); ++page)
            restored->RefreshPageThumbnail(page);
        progress->m_progress->setValue(1000);
        progress->Pump();
        // The window closes before the page window opens. The bar still refers to it, but nothing
        // reports progress from here on.
        progress.reset();
        // The changed mark and the first page's window are set only if the restored book really
        // became the frame's book.
        if (GetProject() == restored) {
            if (restored->restoredWithChanges)
                m_modified = 1;
            // Page index 0, in a list on the stack whose address goes into the message. It must
            // therefore be sent, not posted: a posted message would arrive after the list is gone.
            std::vector<DWORD> first{0};
            SendAppMessage(this, WM_QVX_PAGEWINDOWS, 0, LPARAM(&first));
        }
        m_bookWindow->RefreshFrameTitle();
    } else {
        m_openCommands->GetBookQuestions()->ShowMessage(kMessageRestoreFailed, QString(), MB_OK);
        book->Close();
        book.reset();
        progress.reset();
        // The work folder stays, so that the next start asks again.
    }
    QApplication::restoreOverrideCursor();
}

// Turns the guide's answer into posted commands, so that they run after the guide has returned. A
// negative choice changes nothing; others are remembered even if no command belongs to them.
void CMainFrame::OnShowStartGuide()
{
    if (!m_openCommands->GetBookDialogs())
        return;
    const int choice = m_openCommands->GetBookDialogs()->AskStartGuide();
    if (choice < 0)
        return;
    m_bookFlow.startGuideChoice = choice;
    switch (choice) {
    case 0:
        PostAppMessage(this, WM_COMMAND, ID_QVX_FILE_NEW);
        break;
    case 1:
        PostAppMessage(this, WM_COMMAND, ID_QVX_FILE_OPEN);
        break;
    case 2:
        // Set before the command is posted, so the mark is already there when the new-book command
        // runs.
        m_bookFlow.openOrganizerAfterNew = 1;
        PostAppMessage(this, WM_COMMAND, ID_QVX_FILE_NEW);
        break;
    case 3:
        m_bookFlow.openAutoLayoutAfter = 1;
        PostAppMessage(this, WM_QVX_OPENAUTOLAYOUT, 1);
        break;
    default:
        break;
    }
}

// Uses the same numbers as the start guide, except that 1 has no command here: it is remembered
// and nothing is posted.
void CMainFrame::OnShowSelvaroDialog()
{
    if (!m_openCommands->GetBookDialogs())
        return;
    const int choice = m_openCommands->GetBookDialogs()->AskSelvaroChoice();
    if (choice < 0)
        return;
    m_bookFlow.startGuideChoice = choice;
    switch (choice) {
    case 0:
        PostAppMessage(this, WM_COMMAND, ID_QVX_FILE_NEW);
        break;
    case 2:
        m_bookFlow.openOrganizerAfterNew = 1;
        PostAppMessage(this, WM_COMMAND, ID_QVX_FILE_NEW);
        break;
    case 3:
        m_bookFlow.openAutoLayoutAfter = 1;
        PostAppMessage(this, WM_QVX_OPENAUTOLAYOUT, 1);
        break;
    default:
        break;
    }
}

// Hiding works without a book history, while showing needs one with a Selvaro list set. Callers
// must set that mark first, as OnOpenSelvaroFile does.
void CMainFrame::OnShowSelvaroPane(bool show)
{
    // The pane shows itself only while a Selvaro photo list is in use.
    const bool visible = show && m_openCommands->GetBookHistory() && m_openCommands->GetBookHistory()->IsSelvaroSet();
    for (CDockablePaneWithThumb* pane : PanesOfKind(PANEKIND_SELVARO_FOLDER)) {
        if (visible) {
            pane->show();
            pane->raise();
        } else if (!pane->isHidden()) {
            pane->hide();
        }
    }
}

// Takes over a handed-over Selvaro file. The path must name an existing file of the Selvaro data
// kind; otherwise the call ends without a message.
void CMainFrame::OnOpenSelvaroFile()
{
    if (!m_openCommands->GetBookHistory() || !m_openCommands->GetBookQuestions() || !m_session)
        return;
    const QString path = m_openCommands->GetBookHistory()->GetSelvaroHandOverPath();
    if (path.isEmpty() || !QFileInfo(path).isFile() || GetFileKind(path) != FILEKIND_SELVARO_DATA)
        return;
    if (GetProject()) {
        // Two answers can stop the hand-over before anything is touched: not agreeing to the
        // replacement, and backing out of saving the changes.
        if (m_openCommands->GetBookQuestions()->ShowMessage(kMessageSelvaroReplacesBook, QString(), MB_YESNO) != IDYES)
            return;
        // The open book stays: the Selvaro dialog's choices replace it.
        if (!m_session->AskSaveChanges())
            return;
    }
    m_bookWindow->CloseOrganizerWindow();
    if (m_openCommands->GetBookHistory()->LoadSelvaroData(path)) {
        // Must come before OnShowSelvaroPane, which keeps the pane hidden unless a list is set.
        // The pane is reloaded in between, so it appears with the new photos.
        m_openCommands->GetBookHistory()->SetSelvaroSet(true);
        if (CSelvaroFolderPane* pane = CFramePhotoPanes::SelvaroPaneOf(*this))
            pane->Reload();
        OnShowSelvaroPane(true);
        // Posted, so the choices come up once this request has ended.
        PostAppMessage(this, WM_QVX_SHOWSELVARODIALOG);
        return;
    }
    m_openCommands->GetBookQuestions()->ShowMessage(kMessageSelvaroFailed, QString(), MB_OK);
    // A list set by an earlier hand-over is dropped after a failed load, and the pane is hidden by
    // the posted message with lParam 0.
    if (m_openCommands->GetBookHistory()->IsSelvaroSet()) {
        m_openCommands->GetBookHistory()->SetSelvaroSet(false);
        PostAppMessage(this, WM_QVX_SHOWSELVAROPANE, 0, 0);
    }
}

// Needs an active edit view and accepts only 1 or 2 for how; both place the photos in the same
// way.
void CMainFrame::OnAddSelvaroPhotos(WPARAM how, const QStringList& photos)
{
    CQVXImageWnd* view = GetActiveEditView();
    if (!view || (how != 1 && how != 2))
        return;
    RECT client{};
    view->GetViewClientRect(&client, false);
    // The middle of the visible area in view coordinates: a client area from 0 to 800 and 0 to 600
    // gives 400, 300.
    POINT centre{(client.left + client.right) / 2, (client.top + client.bottom) / 2};
    view->Operations().placing->AddSelvaroPhotos(photos, &centre, kPlaceCentred);
}
