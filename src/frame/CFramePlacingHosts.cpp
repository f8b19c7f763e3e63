#include "frame/CFramePlacingHosts.h"

#include "foundation/ProgramMessages.h"
#include "foundation/SaveStyle.h"
#include "frame/CFrameMaterialPanes.h"
#include "frame/CFrameOutputCommands.h"
#include "frame/CFramePhotoPanes.h"
#include "frame/CFrameProjectCommands.h"
#include "frame/CFrameSideWindowCommands.h"
#include "frame/FrameMenus.h"
#include "frame/IFrameAppServices.h"

#include "dialogs/CDialogMsgBoxConfirm.h"
#include "editor/CQVXImageWnd.h"
#include "definitions/TQVXSelvaroPhotoList.h"
#include "foundation/AppFolders.h"
#include "foundation/FoundationServices.h"
#include "frame/CFrameCommandGroups.h"
#include "frame/CMainFrame.h"
#include "frame/CFramePaneServices.h"
#include "frame/CFramePageWindowServices.h"
#include "frame/CPageWindowSet.h"
#include "frame/IFrameEditSettings.h"
#include "frame/IFrameOptionSettings.h"
#include "frame/IFrameOutputServices.h"
#include "frame/TFrameGivenRoles.h"
#include "platform/AppMessageNumbers.h"
#include "shared/CKD_DibBuffer.h"
#include "panes/COrganizerPane.h"
#include "project/CProject.h"
#include "ui/UiServices.h"

#include <QComboBox>
#include <QMessageBox>

CFramePlacingHosts::CFramePlacingHosts(CMainFrame& frame, IFrameOptions& options, const TFrameGivenRoles& given)
    : m_frame(frame), m_options(options), m_given(given)
{
}

QString CFramePlacingHosts::GetMessageText(int number) const
{
    return GetFoundationMessageText(number);
}

void CFramePlacingHosts::ShowMessageBox(const QString& text)
{
    QMessageBox::information(&m_frame, QString(), text, QMessageBox::Ok);
}

bool CFramePlacingHosts::ConfirmLargeImage()
{
    CDialogMsgBoxConfirm dialog(&m_frame);
    dialog.m_nMessageId = kMsgLargeImage;
    dialog.m_nCheckTextId = kMsgDoNotShowAgain;
    dialog.m_nCheck = 0;
    dialog.DoModal();
    return dialog.m_nCheck != 0;
}

void CFramePlacingHosts::SetSelectTool()
{
    m_frame.OnSelectTool();
}

void CFramePlacingHosts::WatchFolders(const QString& folder)
{
    if (CProject* project = m_frame.GetProject())
        project->WatchFolders(QStringList{folder});
}

double CFramePlacingHosts::GetOrganizerImageAngle(const QString& path) const
{
    return m_frame.SideWindowCommands().GetOrganizerImageAngle(path);
}

// A photo outside the work folder is its own original. A copy there names
// the file it was made from, as the application's copies know it or else as
// the organizer pane's list does; empty when neither knows it.
QString CFramePlacingHosts::GetOrganizerOriginalPath(const QString& path) const
{
    if (!IsInCacheFolder(path))
        return path;
    QString original = m_frame.ProjectCommands().GetAppServices() ? m_frame.ProjectCommands().GetAppServices()->GetOriginalImagePath(path) : QString();
    if (original.isEmpty()) {
        if (const COrganizerPane* pane = CFramePhotoPanes::OrganizerPaneOf(m_frame))
            original = pane->GetOriginalPath(path);
    }
    return original;
}

double CFramePlacingHosts::GetSelvaroImageAngle(const QString& path) const
{
    const TQVXSelvaroPhotoList* list = CFramePhotoPanes::SelvaroPhotoList();
    return list ? list->GetImageAngle(path) : 0.0;
}

// The stored option of the show page: the warning's own check box clears it,
// so the option page and the next run see the choice.
bool CFramePlacingHosts::IsLargeImageWarningShown() const
{
    const IFrameOptionSettings* settings = m_given.optionSettings;
    return !settings || settings->GetOptionSetting().giantImageWarning == 1;
}

void CFramePlacingHosts::HideLargeImageWarning()
{
    IFrameOptionSettings* settings = m_given.optionSettings;
    if (!settings)
        return;
    TQVXOptionSetting options = settings->GetOptionSetting();
    options.giantImageWarning = 0;
    settings->SetOptionSetting(options);
}

bool CFramePlacingHosts::IsAutoAdjust() const
{
    return m_frame.GetEditSettings() && m_frame.GetEditSettings()->IsAutoAdjust();
}

int CFramePlacingHosts::GetFileSaveStyle() const
{
    const CProject* project = m_frame.GetProject();
    return project ? project->saveStyle : -1;
}

QString CFramePlacingHosts::GetActivePageName() const
{
    const CQVXImageWnd* view = m_frame.PageWindowServices().GetActivePageView();
    const CPageWindowSet* windows = m_frame.ProjectCommands().GetPageWindows();
    if (!view || !windows || view->Session().GetPageIndex() < 0)
        return QString();
    return windows->GetPageName(view->Session().GetPageIndex());
}

// The page chosen in the organizer pane's page list; empty without the pane.
QString CFramePlacingHosts::GetOrganizerPageName() const
{
    const COrganizerPane* pane = CFramePhotoPanes::OrganizerPaneOf(m_frame);
    const QComboBox* combo = pane ? pane->GetPageCombo() : nullptr;
    return combo ? combo->currentText() : QString();
}

void CFramePlacingHosts::SendDropPageTemplate(const QStringList& items)
{
    m_frame.Groups().OutputCommands().OnDropPageTemplate(&items);
}

// The colour chosen in the sloppy-border pane; black without one.
COLORREF CFramePlacingHosts::GetSlopyBorderColor() const
{
    return FrameMaterialPanes::GetSlopyBorderColor(m_frame);
}

// Pages name the work folder's copy, so that deleting or replacing the
// material in its pane leaves them as they were; a book of save style 3
// keeps files where they are.
QString CFramePlacingHosts::GetStableWorkCopy(const QString& path)
{
    // The book the material goes to: the automatic layout's own while that
    // window is open, else the frame's.
    const IAutoLayoutWindow* layout = m_frame.SideWindowCommands().GetAutoLayoutWindow();
    const CProject* book = layout ? layout->GetBook() : m_frame.GetProject();
    if (book && book->saveStyle == QVXSAVESTYLE_LINKED)
        return QString();
    IFrameAppServices* app = m_frame.ProjectCommands().GetAppServices();
    return app ? app->CopyImageToWorkFolder(path) : QString();
}

void CFramePlacingHosts::RegisterProjectImage(const QString& sourcePath, const QString& name, int kind,
                                              COLORREF colour, std::unique_ptr<CKD_DibBuffer> picture)
{
    if (CProject* project = m_frame.GetProject())
        project->AddDecorationPicture(name, sourcePath, kind, colour, std::move(picture), 0);
}

bool CFramePlacingHosts::PrepareBoardMount(const QString& mountPath, const CPageWhiteBase& whiteBase)
{
    CProject* project = m_frame.GetProject();
    if (!project)
        return false;
    // An empty answer means the project held that mount already: usable too.
    project->PrepareBoardMount(mountPath, QString(), whiteBase);
    return true;
}

void CFramePlacingHosts::ReleaseUnusedMounts()
{
    if (CProject* project = m_frame.GetProject())
        project->ReleaseUnusedMounts();
}

// The box option "automatic re-placement when a box is placed": the option
// page and the box pane's menu both store it in the option settings, which
// are read at each drop so either change counts at once.
bool CFramePlacingHosts::IsLayoutTakeOver() const
{
    const IFrameOptionSettings* settings = m_given.optionSettings;
    return settings && settings->GetOptionSetting().boxAutoRelocation;
}

// ----- Object commands of the page views ------------------------------------------------

CProject* CFramePlacingHosts::GetCurrentBook() const
{
    return m_frame.GetEditSettings() ? m_frame.GetEditSettings()->GetEditBook() : nullptr;
}

void CFramePlacingHosts::PostFrameCommand(UINT command)
{
    QMetaObject::invokeMethod(&m_frame, [frame = &m_frame, command] { frame->RunCommand(command); },
                              Qt::QueuedConnection);
}

bool CFramePlacingHosts::SendFrameCommand(UINT command)
{
    m_frame.RunCommand(command);
    return true;
}

void CFramePlacingHosts::ShowMessage(int number)
{
    ShowMessageBox(GetFoundationMessageText(number));
}

// The system settings' JPEG export switch, as the page pane reads it.
bool CFramePlacingHosts::IsJpegExportOn() const
{
    return ReadFrameMenuSwitches(m_options, false).jpegExport;
}

// ----- Context menu and open-with ---------------------------------------------------

bool CFramePlacingHosts::IsTestMode() const
{
    return m_given.outputServices && m_given.outputServices->IsTestMode();
}

QStringList CFramePlacingHosts::GetOpenWithPrograms() const
{
    const IUiServices* services = m_frame.GetEditUi();
    return services ? services->GetOpenWithPrograms() : QStringList();
}

void CFramePlacingHosts::AddOpenWithProgram(const QString& program) { m_frame.PaneServices().AddOpenWithProgram(program); }

void CFramePlacingHosts::ConfirmOpenWithApplication() { m_frame.PaneServices().ConfirmOpenWithApplication(); }
