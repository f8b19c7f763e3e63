#include "app/CAppProjectServices.h"

#include "app/CAppLoadingState.h"
#include "app/CAppModelServices.h"
#include "app/CQVXColourProfiles.h"
#include "app/CQVXImageCopyRegister.h"
#include "app/CQuentarisZuzav2App.h"
#include "app/VersionParts.h"
#include "definitions/TQVXOptionSetting.h"
#include "editor/CDocumentWnd.h"
#include "editor/CQVXImageWnd.h"
#include "frame/CFramePhotoPanes.h"
#include "frame/CFrameProjectCommands.h"
#include "frame/CFrameSideWindowCommands.h"
#include "frame/CFrameStartRequests.h"
#include "frame/CFrameCommandGroups.h"
#include "frame/CMainFrame.h"
#include "frame/CFramePalettes.h"
#include "frame/CPageWindowSet.h"
#include "panes/CSelvaroFolderPane.h"
#include "frame/CProjectSession.h"
#include "frame/IFrameSideWindows.h"
#include "project/CProject.h"
#include "ui/UiServices.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

namespace {

// Runs the question on the GUI thread; a worker waits for the answer.
template <typename Ask>
int AskOnGuiThread(Ask ask)
{
    // A blocking queued call to the thread one is already on would wait for itself for ever, so
    // the GUI thread runs the question directly. The same path serves when there is no application
    // object to queue on.
    QCoreApplication* application = QCoreApplication::instance();
    if (!application || QThread::currentThread() == application->thread())
        return ask();
    // Returned as it stands if the queued call is dropped before it runs; the message methods use
    // the same 1 for OK.
    int answer = 1;
    // The lambda may refer to answer and ask on this stack because the call returns only after the
    // lambda is finished.
    QMetaObject::invokeMethod(application, [&] { answer = ask(); }, Qt::BlockingQueuedConnection);
    return answer;
}

} // namespace

TQVXRenderSize MakeRenderSize(const TQVXOutputSize& size)
{
    // An unset unit makes the whole size unset: 800 by 600 with unit -1 gives a default render
    // size, not 800 by 600.
    if (size.unit < 0)
        return {};
    return {size.width, size.height, size.unit};
}

int CAppProjectServices::GetCurrentSaveStyle() const { return m_app.Options().fileSaveStyle; }

TQVXRenderSize CAppProjectServices::GetJpegExportSize(bool highQuality) const
{
    const TQVXOptionSetting& options = m_app.Options();
    return MakeRenderSize(highQuality ? options.jpegHighSize : options.jpegLowSize);
}

TQVXRenderSize CAppProjectServices::GetOutputRenderSize() const { return MakeRenderSize(m_app.Options().pdfSize); }

UINT CAppProjectServices::GetPdfCodePage() const { return UINT(m_app.GetSystemSetting().language.pdfEncoding); }

// Whole-number division drops the remainder: a limit of 2560 gives 2, and a limit below 1024 gives
// 0.
int CAppProjectServices::GetLimitNum() const { return m_app.Options().imageSeparateLimit / 1024; }

QString CAppProjectServices::GetBookIndexPath() const { return m_app.GetChosenOffice().bookIndex; }

int CAppProjectServices::GetOrganizerOpenFlag() const
{
    return AskOnGuiThread([this] {
        if (!m_frame)
            return 0;
        // The flag belongs to the book: a book made after an opened one
        // starts without it.
        const CProject* book = m_frame->GetProject();
        // An open organizer wins over the flag of the book. With neither an organizer nor a book
        // the answer is 0.
        return m_frame->SideWindowCommands().GetOrganizerWindow() ? 1 : book ? book->organizerOpenFlag : 0;
    });
}

int CAppProjectServices::GetSavedFromOrganizerFlag() const
{
    return AskOnGuiThread([this] {
        const CProjectSession* session = m_frame ? m_frame->ProjectCommands().GetProjectSession() : nullptr;
        // Any non-zero request counts as 1; a missing frame or session counts as 0.
        return session && session->organizerRequest != 0 ? 1 : 0;
    });
}

void CAppProjectServices::StoreOrganizerPages()
{
    AskOnGuiThread([this] {
        // The worker goes on only after StoreForSave has returned, so the pages are handed over
        // before the save reads them. The 0 returned below only satisfies AskOnGuiThread and is
        // ignored.
        IOrganizerWindow* organizer = m_frame ? m_frame->SideWindowCommands().GetOrganizerWindow() : nullptr;
        if (organizer)
            organizer->Pages().StoreForSave();
        return 0;
    });
}

bool CAppProjectServices::IsPageWindowOpen(const QString& pageName) const
{
    const CPageWindowSet* windows = m_frame ? m_frame->ProjectCommands().GetPageWindows() : nullptr;
    return windows && windows->FindDocumentWnd(pageName) != nullptr;
}

bool CAppProjectServices::LoadSelvaroData(const QString& path) { return m_app.LoadSelvaroData(path); }

void CAppProjectServices::SetLoadingState(int formatVersion, bool asTemplate)
{
    TAppLoadingState& loading = m_app.ModelServices().LoadingState();
    // Both members are atomic stores of their own, so a thread reading them needs no lock.
    loading.formatVersion.store(formatVersion);
    loading.asTemplate.store(asTemplate);
}

void CAppProjectServices::SetLoadingSaveStyle(int saveStyle)
{
    m_app.ModelServices().LoadingState().saveStyle.store(saveStyle);
}

int CAppProjectServices::ShowMessage(int messageNumber, UINT type)
{
    return AskOnGuiThread([messageNumber, type] {
        IUiServices* ui = GetUiServices();
        // Nobody can be asked without the message boxes: OK.
        return ui ? ui->ShowMessage(messageNumber, type) : 1;
    });
}

int CAppProjectServices::ShowMessageText(const QString& text, UINT type)
{
    // The text is captured by reference without a copy; the caller's string stays alive because
    // the caller waits for the answer.
    return AskOnGuiThread([&text, type] {
        IUiServices* ui = GetUiServices();
        return ui ? ui->ShowMessageText(text, type) : 1;
    });
}

int CAppProjectServices::GetProgramVersionPart(int index) const
{
    static const char* const kParts[] = {"major", "minor", "revision", "build"};
    // The index picks a name from kParts, 0 for major up to 3 for build. The check keeps the array
    // access in range.
    if (index < 0 || index > 3)
        return 0;
    // The leading :: picks the free function, since the plain name would find this method first.
    // Text that is not a number becomes 0 through toInt.
    return ::GetProgramVersionPart(QString::fromLatin1(kParts[index])).toInt();
}

QString CAppProjectServices::GetSelvaroHandOverPath() const { return m_app.GetSelvaroHandOverPath(); }

// The open worker asks; the flag is read as it stands, so that an open begun
// while the GUI thread still waits at the start goes on.
bool CAppProjectServices::IsSelvaroPaneShown() const
{
    return m_app.IsSelvaroSet();
}

// Null while no frame is set, so a caller has to allow for a missing target.
QObject* CAppProjectServices::GetFolderMessageTarget() const { return m_frame; }

QStringList CAppProjectServices::GetFolderTabPaths() const
{
    // Filled on the GUI thread through the reference and read here only after the wait; stays
    // empty without a frame.
    QStringList paths;
    AskOnGuiThread([this, &paths] {
        if (m_frame)
            paths = m_frame->Palettes().GetFolderTabPaths();
        return 0;
    });
    return paths;
}

void CAppProjectServices::ReloadPageView(const QString& pageName, bool updateAllPages)
{
    AskOnGuiThread([this, &pageName, updateAllPages] {
        // A page without an open window, or a window without a view, has nothing to reload and is
        // passed over.
        CDocumentWnd* window = m_frame ? m_frame->ProjectCommands().FindDocumentWnd(pageName) : nullptr;
        if (CQVXImageWnd* view = window ? window->GetView() : nullptr)
            view->Session().SendReload(updateAllPages);
        return 0;
    });
}

void CAppProjectServices::ShowSelvaroPane(bool show)
{
    AskOnGuiThread([this, show] {
        if (!m_frame)
            return 0;
        m_app.SetSelvaroSet(show);
        if (show) {
            if (CSelvaroFolderPane* pane = CFramePhotoPanes::SelvaroPaneOf(*m_frame))
                pane->Reload();
        }
        m_frame->Groups().StartRequests().OnShowSelvaroPane(show);
        return 0;
    });
}

void CAppProjectServices::RestoreImageCopy(const QString& originalPath, const QString& copyPath)
{
    m_app.ImageCopies().RestoreImageCopy(originalPath, copyPath);
}

void CAppProjectServices::ClearProfileCache()
{
    AskOnGuiThread([this] {
        m_app.ColourProfiles().Release();
        return 0;
    });
}
