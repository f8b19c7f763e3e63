// The start-up: one instance per user, the settings, data folders and
// message table, the first-run dialogs, the service program, the main window
// and the one request the start leaves for it.

#include "app/CQuentarisZuzav2App_Start.h"

#include "app/AppResources.h"
#include "app/CAboutDlg.h"
#include "app/CQVXApplicationServices.h"
#include "app/CQVXBoxLibrary.h"
#include "app/CQVXColourProfiles.h"
#include "app/CQVXMessageTable.h"
#include "app/CAppWebServices.h"
#include "app/CQuentarisZuzav2App_Parts.h"
#include "app/CAppProjectServices.h"
#include "app/IAppPrompts.h"
#include "frame/CFrameCommandGroups.h"
#include "frame/CFrameDocking.h"
#include "app/InstanceHandOver.h"
#include "app/StartRequest.h"
#include "dialogs/CDialogGuide.h"
#include "foundation/AppFolders.h"
#include "foundation/FileKinds.h"
#include "foundation/FolderOperations.h"
#include "foundation/ProgramMessages.h"
#include "frame/CFrameHelpCommands.h"
#include "frame/CFramePageViewServices.h"
#include "frame/CFramePaneServices.h"
#include "frame/CFramePalettes.h"
#include "frame/CFrameProjectCommands.h"
#include "frame/CFrameSplash.h"
#include "frame/CFrameStartRequests.h"
#include "frame/FramePanes.h"
#include "frame/FrameStartPaths.h"
#include "frame/PaneLayout.h"
#include "panes/CFolderPane.h"
#include "ui/UiServices.h"
#include "platform/AppMessage.h"
#include "platform/AppMessageNumbers.h"
#include "platform/InstalledFontFamilies.h"
#include "shared/ColorFilterTables.h"
#include "ui/CQVXVisualManager.h"
#include "ui/ProgramCommands.h"
#include "ui/WindowPaint.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QScreen>
#include <QThread>

#include <thread>

namespace {


CFramePane* FindFramePane(const CMainFrame& frame, int kind)
{
    for (CDockablePaneWithThumb* pane : frame.Panes())
        if (auto* framePane = dynamic_cast<CFramePane*>(pane); framePane && framePane->GetPaneKind() == kind)
            return framePane;
    return nullptr;
}

// The start request's steps on the real program.
class CStartRequestSteps : public IStartRequestSteps {
public:
    CStartRequestSteps(CQuentarisZuzav2App& app, CMainFrame& frame, IAppPrompts* prompts, QString selvaroPath,
                       bool workFolderFound)
        : m_app(app), m_frame(frame), m_prompts(prompts), m_selvaroPath(std::move(selvaroPath)),
          m_workFolderFound(workFolderFound)
    {
    }

    // As the start found it, before an open begun meanwhile made one.
    bool WorkFolderExists() const override { return m_workFolderFound; }
    // A start asked to end before its user answered keeps the work to restore.
    void DeleteWorkFolder() override
    {
        if (!m_app.IsEndRequested())
            DeleteFolderRecursive(GetAppFolderPath(APPFOLDER_CACHE));
    }
    bool AskRestoreWork() override { return m_prompts && m_prompts->AskYesNo(kMsgLastBookNotClosed); }
    bool ImportSelvaroList() override
    {
        m_app.SetSelvaroHandOverPath(m_selvaroPath);
        return m_app.LoadSelvaroData(m_selvaroPath);
    }
    void ShowSelvaroPane(bool show) override
    {
        CFramePane* pane = FindFramePane(m_frame, PANEKIND_SELVARO_FOLDER);
        if (!pane)
            return;
        if (show) {
            pane->show();
            pane->raise();
        } else if (!pane->isHidden()) {
            pane->hide();
        }
    }
    void ShowSelvaroFailure() override
    {
        if (m_prompts)
            m_prompts->ShowMessage(kMsgSelvaroFailed);
    }
    void PostRequest(UINT message) override { PostAppMessage(&m_frame, message); }
    void ApplyPaletteLock() override { m_frame.Palettes().LockPalettePositions(m_app.Options().paneFixed); }

private:
    CQuentarisZuzav2App& m_app;
    CMainFrame& m_frame;
    IAppPrompts* m_prompts;
    QString m_selvaroPath;
    bool m_workFolderFound;
};

bool WorkFolderFound()
{
    const QString folder = GetAppFolderPath(APPFOLDER_CACHE);
    return !folder.isEmpty() && QFileInfo(folder).isDir();
}

} // namespace

CQuentarisZuzav2App::SStart* CQuentarisZuzav2App::NewStart(CQuentarisZuzav2App& app)
{
    return new SStart(app);
}

void CQuentarisZuzav2App::SStartDeleter::operator()(SStart* start) const
{
    delete start;
}

bool CQuentarisZuzav2App::InitInstance(const QString& commandLineText)
{
    SStart& start = *m_start;
    start.initComplete = false;
    start.commandLine = ReadCommandLine(commandLineText);
    start.selvaro = start.commandLine.selvaro;

    // One instance per user: a second one hands its file over and ends.
    start.otherInstance = false;
    start.mutex = std::make_unique<CNamedMutex>(GetInstanceName());
    const CNamedMutex::EResult lock = start.mutex->TryAcquire();
    if (lock != CNamedMutex::Acquired) {
        start.mutex.reset();
        if (lock == CNamedMutex::AlreadyHeld) {
            start.otherInstance = true;
            const std::uintptr_t code = GetHandOverCode(start.commandLine.kind);
            HandOverToFirstInstance(code, code == QVXCD_COMMANDLINE ? start.commandLine.bookPath
                                                                    : start.commandLine.path);
        }
        return false;
    }
    // From here on a SIGTERM ends the program as an exit does.
    start.keepWorkFolder = false;
    start.endRequest = std::make_unique<CAppEndRequest>([&start] { return start.initComplete; },
                                                        [this] { EndWithoutQuestions(); });

    // The splash picture is the first the start shows: a worker decodes it
    // first. The option settings' text font is checked during the wait
    // below against the installed fonts, which workers list with their names
    // meanwhile; another reads the theme of the windows.
    CFrameSplash::Prepare();
    start.fonts = std::async(std::launch::async, [this] { m_parts->fonts.CollectFonts(); });
    start.fontNames = std::async(std::launch::async, [] { PrepareInstalledFamilyIndex(); });
    auto* const application = qobject_cast<QApplication*>(QCoreApplication::instance());
    const bool makeStyle = application && !qobject_cast<CQVXVisualManager*>(QApplication::style());
    if (makeStyle)
        CQVXVisualManager::PrepareTheme();

    CheckStoredVersions();
    OptionInputs().previousVersion = m_versionState.previousVersion;
    CheckStartTime(true);

    LoadSettings();
    CreateUserDataFolders();

    const QString sessionLanguage = GetSessionLanguageId(GetSystemSetting().language.id);
    LoadStringTable(GetStringTablePath(sessionLanguage));
    TranslateQtTexts(sessionLanguage);

    // The windows' look, before the first window.
    if (application) {
        if (makeStyle)
            QApplication::setStyle(new CQVXVisualManager);
        QApplication::setWindowIcon(GetProgramIcon());
        application->installEventFilter(&start.modalOrder);
    }
    // Meanwhile a worker loads the image readers: the first picture read
    // would load every one of them to ask which reads it. It starts once
    // the icon above has its reader, which loading them all would hold up.
    start.warming = std::async(std::launch::async, [] { QImageReader::supportedImageFormats(); });

    if (IsPageDataFileKind(start.commandLine.kind) && m_prompts)
        m_prompts->ShowMessage(kMsgPageDataRefused);

    if (!AskUserSettings(0)) {
        ClearStringTable();
        FinishStartTimeWrite();
        return false;
    }
    if (m_dataFolders.IsFilled())
        ResolveCopiedDataNames();
    RunUpgradeSteps();
    RefreshUserData();
    ColourProfiles().Initialize();

    ModelServices().SetTextRenderClient(&start.renderClient);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        ModelServices().SetScreenPixelsPerInch(screen->logicalDotsPerInch());

    LoadEffectPresetLists();
    LoadOptionSettings();

    start.frame = std::make_unique<CMainFrame>(start.frameRoles, start.frameRoles);
    start.frame->SetBoxLibrary(&m_parts->boxLibraryService);
    start.frame->SetWebRoles(InstalledWebRoles());
    start.serviceConnection.SetWebRoles(InstalledWebRoles());
    if (!start.frame->Create()) {
        start.frame.reset();
        ClearStringTable();
        FinishStartTimeWrite();
        return false;
    }
    // The text-render service starts once the splash is up: making its
    // process copies this one's memory map, which holds up this thread's
    // memory use meanwhile. Its start waits until the new process runs: a
    // worker waits for it, and the wait below for the worker.
    std::future<bool> serviceStarted =
        std::async(std::launch::async, [&start] { return start.renderClient.StartTextRenderService(); });
    start.frame->Docking().LoadDockingState(m_registry);
    const TFrameStartPaths startPaths = ReadFrameStartPaths(m_registry, start.frameRoles);
    CMainFrame& frame = *start.frame;
    // The program's message boxes, handed to the frame's parts that show them.
    IUiServices* const ui = GetUiServices();
    start.frameHooks.SetFrame(&frame);
    AttachFrame(&start.frameHooks);
    frame.SetCommandHandler(ID_QVX_APP_ABOUT, [this] { OnAppAbout(); });
    start.projectPrompts = std::make_unique<CFrameProjectPrompts>(&frame, ui);
    start.projectSave = std::make_unique<CFrameProjectSave>(&frame, ui);
    frame.Groups().SetProjectRoles(start.frameServices, *start.projectPrompts, *start.projectPrompts, *start.projectSave);
    frame.ProjectCommands().ApplyStartPaths(startPaths);
    start.bookDialogs = std::make_unique<CFrameBookDialogs>(&frame, ProjectServices().GetSettings(), ui,
                                                            [this] { return GetChosenOffice().bookIndex; });
    frame.Groups().SetBookDialogs(*start.bookDialogs, start.bookHistory, *start.projectPrompts);
    CFramePhotoPanes::SetSelvaroPhotoList(&m_selvaroList);
    start.outputPrompts = std::make_unique<CFrameOutputPrompts>(&frame, nullptr);
    start.outputDialogFrame = std::make_unique<CAppOutputDialogFrame>(*this, frame, start.optionsDialog);
    start.outputPrompts->SetOrderOutput({start.outputDialogFrame.get(), &start.serviceConnection.OrderPage(),
                                         GetUiServices(), &ModelServices().GetSettings(), this});
    start.outputPrompts->SetPdfVerticalLimit(Options().pdfVerticalLimit);
    start.boxOutputLibrary = std::make_unique<CAppBoxOutputLibrary>(BoxLibrary());
    start.outputPrompts->SetBoxOutputLibrary(start.boxOutputLibrary.get());
    frame.Groups().SetOutputRoles(*start.outputPrompts, start.outputServices, *start.projectPrompts);
    start.sideWindows = std::make_unique<CAppSideWindows>(*this, frame);
    start.convertPrompts.Attach(&frame, [this] { return GetChosenOffice().bookIndex; });
    frame.Groups().SetSideWindowRoles(start.convertPrompts, *start.sideWindows, *start.projectPrompts);
    frame.Groups().SetOpenDialogs(*start.bookDialogs, ProjectServices().GetSettings(), ModelServices().GetLoading());
    ProjectServices().SetFrame(&frame);
    start.editSettings.SetFrame(&frame);
    frame.SetEditSettings(&start.editSettings, ui);
    frame.SetEffectPanelHost(&start.effectPanelHost);
    start.commandRoles = std::make_unique<CAppFrameCommandRoles>(*this);
    frame.SetCommandRoles(*start.commandRoles, start.optionsDialog, *start.commandRoles,
                          *start.commandRoles);
    ModelServices().SetEditorFrame(&frame);
    frame.PaneServices().SetUserLists(&start.frameRoles);
    frame.PageViewServices().SharePageDisplay(&m_pageDisplay);

    frame.Palettes().ShowFolderPanes();
    frame.Docking().ApplySavedPaneVisibility(m_registry);
    if (!start.selvaro) {
        if (CFramePane* pane = FindFramePane(frame, PANEKIND_SELVARO_FOLDER))
            pane->hide();
    }
    // Lets the splash be seen for a second from when it was first drawn:
    // building the frame above counts inside it. What the start still has to
    // prepare without a window is done meanwhile on a worker, and is ready
    // when the wait ends. Once it is, a book named on the command line
    // begins to open, where its open request would read it without asking
    // first (no work folder is left to restore): its request then shows the
    // open from where it is. The rest of the wait draws the hidden frame
    // once, so that its first paint on screen finds everything made.
    const bool workFolderFound = WorkFolderFound();
    {
        QElapsedTimer pause;
        pause.start();
        // A start without a book to open shows the start guide first.
        if (start.commandLine.bookPath.isEmpty())
            CDialogGuide::PrepareImages();
        const QString downloads = GetAppFolderPath(APPFOLDER_DLCACHE);
        std::thread preparing([this, &start, downloads] {
            // The disk's part of the listen below; a sender still finds
            // nobody until then.
            start.instanceChannel = CCopyDataChannel(GetInstanceName());
            if (!downloads.isEmpty() && QFileInfo(downloads).isDir())
                DeleteFolderRecursive(downloads);
            BuildColorFilterTables();
            BoxLibrary().LoadBoxLibrary(false, nullptr);
            // Asked for by the update check below and by later commands only.
            Services().LoadDefinitionFileVersions();
        });
        preparing.join();
        start.warming.wait();
        start.fonts.wait();
        start.fontNames.wait();
        CheckOptionFonts();
        serviceStarted.wait();
        if (!start.commandLine.bookPath.isEmpty() && !workFolderFound)
            frame.Groups().StartRequests().BeginCommandLineOpen();
        const auto left = [&] {
            const qint64 seen = frame.Splash().SeenMs();
            return start.startPause - (seen >= 0 ? seen : pause.elapsed());
        };
        if (left() > 0)
            PrepareToShow(frame);
        if (const qint64 ms = left(); ms > 0)
            QThread::msleep(static_cast<unsigned long>(ms));
    }

    frame.Palettes().ShowFirstFolderTab();
    if (!m_options.folderPane) {
        for (CDockablePaneWithThumb* pane : frame.Panes())
            if (dynamic_cast<CFolderPane*>(pane) && !pane->isHidden())
                pane->hide();
    }

    // From here on a second instance finds this one.
    start.receiver = std::make_unique<CQVXInstanceReceiver>(*this, &frame);
    start.receiver->Listen(std::move(start.instanceChannel));

    // The start-up's update check runs here, before the window is shown.
    if (CFrameHelpCommands* help = frame.Groups().HelpCommands())
        help->RunStartUpdateCheck();

    // Drawn at once, before the start request below runs.
    ShowAndPaint(frame, OptionInputs().firstRun ? Qt::WindowMaximized : Qt::WindowNoState);
    start.endRequest->WatchMainWindow(&frame);
    start.initComplete = true;

    const QStringList& reopen = m_versionState.folderPanePaths;
    for (qsizetype i = 1; i < reopen.size(); ++i)
        PostAppMessageRecord(frame.GetFolderPaneAt(0), WM_QVX_OPENFOLDERTAB, 0, reopen[i]);

    CStartRequestSteps steps(*this, frame, m_prompts, start.commandLine.path, workFolderFound);
    PostStartRequest(!start.commandLine.bookPath.isEmpty(), start.selvaro, steps);
    return true;
}

bool CQuentarisZuzav2App::IsEndRequested() const
{
    return m_start->endRequest && m_start->endRequest->IsRequested();
}

void CQuentarisZuzav2App::EndWithoutQuestions()
{
    SStart& start = *m_start;
    if (start.frame)
        start.keepWorkFolder = start.frame->CloseWithoutQuestions();
    QCoreApplication::exit(0);
}

void CQuentarisZuzav2App::SetExitCode(int code) { m_start->exitCode = code; }
QWidget* CQuentarisZuzav2App::GetMainWindow() const { return m_start->frame.get(); }
bool CQuentarisZuzav2App::RunUserInfoOptions()
{
    return m_start->outputDialogFrame && m_start->outputDialogFrame->RunUserOptions();
}
bool CQuentarisZuzav2App::IsInitComplete() const { return m_start->initComplete; }
bool CQuentarisZuzav2App::IsOtherInstance() const { return m_start->otherInstance; }
QString CQuentarisZuzav2App::GetCommandLineBookPath() const { return m_start->commandLine.bookPath; }
void CQuentarisZuzav2App::SetCommandLineBookPath(const QString& path) { m_start->commandLine.bookPath = path; }
QString CQuentarisZuzav2App::GetSelvaroHandOverPath() const { return m_start->selvaroPath; }
void CQuentarisZuzav2App::SetSelvaroHandOverPath(const QString& path) { m_start->selvaroPath = path; }
bool CQuentarisZuzav2App::IsSelvaroSet() const { return m_start->selvaro; }
void CQuentarisZuzav2App::SetSelvaroSet(bool set) { m_start->selvaro = set; }
void CQuentarisZuzav2App::SetStartPause(int ms) { m_start->startPause = ms; }
qint64 CQuentarisZuzav2App::GetServiceProcessId() const { return m_start->renderClient.GetServiceProcessId(); }

void CQuentarisZuzav2App::OnAppAbout()
{
    CAboutDlg dialog(GetTextVariable(QStringLiteral("version-all")), GetMainWindow());
    dialog.DoModal();
}
