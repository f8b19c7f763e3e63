// CFrameOpenCommands: the roles and commands of the group, and the commands
// that bring a new book: the new-book command with its preset pages and the
// organizer command that leads through it.

#include "frame/CFrameOpenCommands.h"

#include "foundation/AppFolders.h"
#include "foundation/ProgramMessages.h"
#include "frame/IFrameBookWindow.h"
#include "frame/IFrameOpenHost.h"
#include "frame/IFrameSideWindowState.h"
#include "frame/IFrameBookState.h"
#include "frame/CProjectSession.h"
#include "frame/IFrameBookDialogs.h"
#include "frame/NewBookRules.h"
#include "model/CPageWhiteBase.h"
#include "model/CQVXLayerManager.h"
#include "platform/AppMessage.h"
#include "platform/AppMessageNumbers.h"
#include "project/CProject.h"
#include "project/IRestoreProgress.h"
#include "project/ProjectOpenThread.h"
#include "project/TQVXBookSpecData.h"
#include "ui/CQVXProgressDlg.h"
#include "ui/ProgramCommands.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QProgressBar>
#include <QWidget>

namespace {

// The page import moves the bar of the frame's own wait window.
class CPresetProgress : public IRestoreProgress {
public:
    explicit CPresetProgress(CQVXProgressDlg& window) : m_window(window) {}
    void SetRestoreProgress(int position) override
    {
        m_window.m_progress->setValue(position);
        m_window.Pump();
    }

private:
    CQVXProgressDlg& m_window;
};

} // namespace

QString NewBookRules::PresetPagePath(const QString& dataRoot, const QString& presetText)
{
    if (presetText.isEmpty() || dataRoot.isEmpty())
        return {};
    const QString root = QDir::cleanPath(dataRoot);
    const QString path = QDir::cleanPath(root + u'/' + presetText);
    // The text comes from a definition file: it may name a file below the
    // definition data only.
    if (!path.startsWith(root + u'/'))
        return {};
    return path;
}

CFrameOpenCommands::CFrameOpenCommands(IFrameBookWindow& book, IFrameOpenHost& host,
                                       IFrameSideWindowState& sideWindows, IFrameBookState& state)
    : m_book(book), m_host(host), m_sideWindows(sideWindows), m_state(state)
{
}

CFrameOpenCommands::~CFrameOpenCommands() = default;

void CFrameOpenCommands::SetBookRoles(IFrameBookDialogs& dialogs, IFrameBookHistory& history,
                                      IFrameQuestions& questions)
{
    m_bookDialogs = &dialogs;
    m_bookHistory = &history;
    m_bookQuestions = &questions;
}

void CFrameOpenCommands::SetOpenDialogs(IFrameOpenDialogs& dialogs)
{
    m_openDialogs = &dialogs;
}

void CFrameOpenCommands::SetLoadingRoles(const IProjectSettings& settings, const IModelLoading& loading)
{
    m_settings = &settings;
    m_loading = &loading;
}

void CFrameOpenCommands::Register(CFrameCommandTable& table)
{
    if (m_bookDialogs) {
        for (UINT command = ID_QVX_HISTORY_FIRST; command <= UINT(ID_QVX_HISTORY_EMPTY); ++command)
            table.insert(int(command), [this, command] { OpenRecentProject(command); });
        table.insert(ID_QVX_FILE_NEW, [this] { OnNewProject(); });
        table.insert(ID_QVX_FILE_NEW_FOR_ORGANIZER, [this] { OnOrganizer(); });
    }
    if (m_openDialogs) {
        table.insert(ID_QVX_FILE_OPEN, [this] { OnOpenProject(); });
        table.insert(ID_QVX_IMAGE_LINK_LIST, [this] { OnImageLinkList(); });
    }
}

void CFrameOpenCommands::UpdateCommands(const std::function<void(int, bool)>& enable) const
{
    enable(ID_QVX_IMAGE_LINK_LIST, CanShowImageLinkList());
}

CProjectSession* CFrameOpenCommands::Session() const
{
    return m_host.GetProjectSession();
}

void CFrameOpenCommands::OnOrganizer()
{
    m_state.Raise(EFrameBookFlow::OrganizerAfterNewBook);
    PostAppMessage(&m_book.Window(), WM_COMMAND, ID_QVX_FILE_NEW);
}

void CFrameOpenCommands::OnNewProject()
{
    if (!Session() || !m_bookDialogs)
        return;
    QStringList watchedFolders;
    if (m_book.GetProject()) {
        // With the automatic layout open its book holds the work: only the
        // restored-book question may be asked of the main window.
        if (m_sideWindows.IsAutoLayoutOpen())
            m_state.MarkSaved();
        if (!Session()->AskSaveChanges())
            return;
        watchedFolders = m_sideWindows.TakeOrganizerPaneWatches();
    }

    Session()->SetWorkFolderAside();

    std::unique_ptr<CProject> book = m_bookDialogs->AskNewProject(GetAppFolderPath(APPFOLDER_DATA_ROOT));
    // The organizer shows the pages of the book that goes; one its user
    // keeps open keeps that book, as a cancelled new book does.
    if (!book || !m_host.CloseOrganizerWindow()) {
        Session()->PutWorkFolderBack();
        if (!watchedFolders.isEmpty())
            m_sideWindows.RestoreOrganizerPaneWatches(watchedFolders);
        m_state.Lower(EFrameBookFlow::OrganizerAfterNewBook);
        // The organizer window keeps the main window disabled while it is open.
        if (m_host.GetOrganizerModified() != -1)
            m_book.Window().setEnabled(false);
        m_state.Lower(EFrameBookFlow::AutoLayoutAsked);
        return;
    }

    auto progress = std::make_unique<CQVXProgressDlg>(&m_book.Window());
    progress->Create();
    progress->SetCaptionById(kMsgProgressReadingLayouts);
    progress->SetTextById(kMsgProgressWait);
    progress->m_progress->setRange(0, 1000);
    progress->m_progress->setValue(0);
    progress->show();
    progress->Pump();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    progress->m_progress->setValue(100);
    progress->Pump();

    CProject* attached = book.release();
    m_book.AttachProject(attached);
    if (m_book.GetProject() == attached)
        LoadPresetPages(*attached, *progress);

    progress->m_progress->setValue(1000);
    progress->Pump();
    progress.reset();
    QApplication::restoreOverrideCursor();

    if (!m_book.GetProject())
        return;
    const DWORD first[] = {0};
    m_book.OpenPageWindows(first);
    if (m_state.Take(EFrameBookFlow::OrganizerAfterNewBook))
        PostAppMessage(&m_book.Window(), WM_QVX_OPENORGANIZER, 1, 0);
    m_host.RefreshFrameTitle();
    PostAppMessage(&m_book.Window(), WM_QVX_PAGEVIEWRELOADED);
}

void CFrameOpenCommands::LoadPresetPages(CProject& book, CQVXProgressDlg& progress)
{
    const QString dataRoot = GetAppFolderPath(APPFOLDER_DATA_ROOT);
    const int pages = book.GetPageCount();
    if (pages <= 0)
        return;
    CPresetProgress bar(progress);
    int position = progress.m_progress->value();
    for (int page = 0; page < pages; ++page) {
        const CPageWhiteBase* whiteBase = book.bookSpec.GetPageWhiteBase(page);
        const QString path = NewBookRules::PresetPagePath(dataRoot, whiteBase ? whiteBase->filePath : QString());
        if (path.isEmpty())
            continue;
        // A preset that cannot be read leaves the page as the dialog made it.
        book.LoadPageDataFile(path, {page}, &bar, position, 800 / pages, false, true);
        book.RequestPageThumbnail(page);
        book.TrimPageUndoHistory(page);
        book.SavePageWorkCopy(page);
        position += 900 / pages;
        progress.m_progress->setValue(position);
        progress.Pump();
    }
}
