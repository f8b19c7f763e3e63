#include "frame/CProjectSession.h"

#include "foundation/AppFolders.h"
#include "foundation/FileKinds.h"
#include "foundation/FolderOperations.h"
#include "foundation/FoundationServices.h"
#include "foundation/ProgramMessages.h"
#include "foundation/SaveStyle.h"
#include "frame/CPageWindowSet.h"
#include "frame/IFrameBookState.h"
#include "frame/IFrameWorkImages.h"
#include "frame/IFrameProjectDialogs.h"
#include "frame/IFrameProjectSave.h"
#include "frame/IFrameQuestions.h"
#include "frame/IProjectSessionHost.h"
#include "model/CQVXLayerManagerList.h"
#include "platform/CWorkCopyWriter.h"
#include "platform/TextFormat.h"
#include "platform/UserRoot.h"
#include "project/CProject.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString FileTitle(const QString& path)
{
    return path.isEmpty() ? QString() : QFileInfo(path).completeBaseName();
}

QString FolderOfPath(const QString& path)
{
    const int slash = path.lastIndexOf(u'/');
    return slash < 0 ? QString() : path.left(slash);
}
} // namespace

namespace ProjectSaveRules {

QString DefaultExtension(int saveStyle)
{
    switch (saveStyle) {
    case QVXSAVESTYLE_COPIED: return QStringLiteral("qv2p");
    case QVXSAVESTYLE_LINKED: return QStringLiteral("qv2l");
    case QVXSAVESTYLE_PAGE_SET: return QStringLiteral("qv2m");
    default: return QStringLiteral("qv2");
    }
}

QString StartFolder(const QString& lastProjectFolder)
{
    if (!lastProjectFolder.isEmpty())
        return lastProjectFolder;
    // A new user's documents folder may not exist yet: a file window sent to
    // a missing folder opens in the working folder instead.
    const QString documents = GetUserFolder(EUserFolder::Documents);
    if (!documents.isEmpty() && QDir().mkpath(documents))
        return documents;
    return GetAppFolderPath(APPFOLDER_PROGRAM);
}

QString LastProjectFolderAfterSave(int saveStyle, const QString& folder)
{
    if (saveStyle != QVXSAVESTYLE_PAGE_SET)
        return folder;
    const int slash = folder.lastIndexOf(u'/');
    return slash < 0 ? QString() : folder.left(slash + 1);
}

} // namespace ProjectSaveRules

CProjectSession::CProjectSession(IProjectSessionHost& host, IFrameQuestions& questions,
                                 IFrameProjectDialogs& dialogs, IFrameProjectSave& save, IFrameWorkImages& app,
                                 IFrameBookState& state)
    : m_host(host), m_questions(questions), m_dialogs(dialogs), m_save(save), m_app(app), m_state(state)
{
}

CProjectSession::~CProjectSession() = default;

void CProjectSession::AttachProject(CProject* project)
{
    if (project && project == m_book.get())
        return;
    if (m_book) {
        // The working copy is the new book's from now on: the pages of the
        // book that goes are not written there (an open's worker may have
        // written the new book's already).
        m_host.CloseAllPageWindows(false);
        DeleteBook(false);
    }
    DeleteFolderRecursive(GetAppFolderPath(APPFOLDER_OLDCACHE));
    m_app.DropCopiesSetAside();
    m_book.reset(project);
    if (!m_book)
        return;
    m_host.ShowBookInPanes(*m_book);
    // The working copy matches the book from now on, so that a restart
    // after an unclean end can restore it; its files are flushed together.
    // The open's worker has written it for the book it read.
    if (!m_book->workCopyWritten)
        m_book->SaveWorkCopy();
    m_book->workCopyWritten = false;
    const int pages = m_book->GetPageCount();
    m_state.MarkSaved();
    for (int page = 0; page < pages; ++page)
        ReducePageHistory(m_book->GetPageHistory(page));
}

void CProjectSession::SetWorkFolderAside()
{
    const QString workFolder = GetAppFolderPath(APPFOLDER_CACHE);
    const QString oldWorkFolder = GetAppFolderPath(APPFOLDER_OLDCACHE);
    DeleteFolderRecursive(oldWorkFolder);
    // The book's working copy goes aside whole, none of its files still
    // on their way.
    WorkCopyWriter().Finish();
    m_app.SetCopiesAside();
    if (!QFileInfo(workFolder).isDir() || QDir().rename(workFolder, oldWorkFolder))
        return;
    if (QDir().mkpath(oldWorkFolder))
        CopyFolderRecursive(workFolder, oldWorkFolder);
    DeleteFolderRecursive(workFolder);
}

void CProjectSession::PutWorkFolderBack()
{
    const QString workFolder = GetAppFolderPath(APPFOLDER_CACHE);
    const QString oldWorkFolder = GetAppFolderPath(APPFOLDER_OLDCACHE);
    WorkCopyWriter().Finish();
    DeleteFolderRecursive(workFolder);
    if (QFileInfo(oldWorkFolder).isDir())
        QDir().rename(oldWorkFolder, workFolder);
    m_app.TakeCopiesBack();
}

void CProjectSession::DeleteBook(bool closeFirst)
{
    if (!m_book)
        return;
    // The panes let go of the book while it is still whole, and from then on
    // whoever asks the frame for the book finds none: a refresh posted to a
    // pane before the close reaches no freed page.
    std::unique_ptr<CProject> book = std::move(m_book);
    m_host.EmptyBookPanes();
    if (closeFirst)
        book->Close();
}

void CProjectSession::CommonCloseSteps()
{
    WorkCopyWriter().Finish();
    DeleteFolderRecursive(GetAppFolderPath(APPFOLDER_CACHE));
    DeleteFolderRecursive(GetAppFolderPath(APPFOLDER_BOARD_CACHE));
    m_host.EmptyBookPanes();
}

void CProjectSession::OnCloseProject()
{
    if (m_book && !AskSaveChanges())
        return;
    // The organizer window shows the book's pages and asks before it closes,
    // with the event loop running: it goes while the book is still there,
    // and an organizer its user keeps open keeps the book.
    if (!m_host.CloseOrganizerWindow() && m_book)
        return;
    if (m_book)
        m_host.CloseAllPageWindows(true);
    // Only now is the book gone: a question answered and a close refused
    // after it leave the pictures of the book that stays.
    DeleteBook(true);
    m_app.ClearCopiedImages();
    CommonCloseSteps();
}

void CProjectSession::OnOrganizerProjectClosed()
{
    if (m_book) {
        m_host.CloseAllPageWindows(true);
        DeleteBook(true);
    }
    m_app.ClearCopiedImages();
    CommonCloseSteps();
}

bool CProjectSession::CheckPicturesPresent(UINT boxType)
{
    const QString missing = m_book->FindMissingImage();
    if (missing.isEmpty())
        return true;
    m_questions.ShowMessage(kMsgPictureMissing, missing, boxType);
    return false;
}

CProjectSession::ESaveAnswer CProjectSession::SettleChanges(UINT missingBoxType)
{
    if (!m_book)
        return ESaveAnswer::Continue;
    const int organizerModified = m_host.GetOrganizerModified();
    if (organizerModified > 0)
        m_state.MarkChanged();

    // Yes to a question: the picture check, then the save as the save
    // command does it: to the book's own file, and under a name asked for
    // only when the book has none yet. A cancelled file dialog or a failed
    // save keeps the book.
    auto saveNow = [this, missingBoxType]() {
        if (!CheckPicturesPresent(missingBoxType))
            return false;
        int cancelled = 0;
        const bool saved = SaveProject(&cancelled, false, false);
        return saved && cancelled == 0;
    };

    // One question: a book with changes is asked about them (a restored one
    // too); a restored book without is asked whether to keep what came back.
    if (m_state.IsChanged()) {
        const bool partial = m_book->saveStyle == QVXSAVESTYLE_PAGE_SET && m_book->allPagesLoaded == 0;
        switch (m_questions.AskYesNoCancel(partial ? kMsgAskSavePartialBook : kMsgBookChangedSave)) {
        case IDYES:
            if (!saveNow())
                return ESaveAnswer::Stop;
            break;
        case IDNO:
            break;
        default:
            return ESaveAnswer::Stop;
        }
    } else if (m_book->restoredFromWorkFolder == 1) {
        switch (m_questions.AskYesNoCancel(kMsgAskSaveRestoredBook)) {
        case IDYES:
            if (!saveNow())
                return ESaveAnswer::Stop;
            break;
        case IDNO:
            break;
        default:
            return ESaveAnswer::Stop;
        }
    }
    // The picture copies stay: the command that asked may still keep the
    // book (a cancelled new book, a refused open or close); they go where the
    // book really goes.
    return ESaveAnswer::Continue;
}

bool CProjectSession::AskSaveChanges()
{
    return SettleChanges(MB_OK) == ESaveAnswer::Continue;
}

bool CProjectSession::SettleBookForFrameClose()
{
    // The automatic layout's and the organizer's windows ask before they
    // close, the one opened last first; one its user keeps open stops the
    // exit, with the book and the page windows as they were (a window left
    // open would also keep the program running).
    const auto closeSideWindows = [this] { return m_host.CloseAutoLayoutWindow() && m_host.CloseOrganizerWindow(); };
    if (!m_book)
        return closeSideWindows();
    if (SettleChanges(MB_OK | kFrameBoxSecondDefault) != ESaveAnswer::Continue)
        return false;
    if (!closeSideWindows())
        return false;
    // The page windows hold the book's histories: they go before the book,
    // and their work copies are not written since the work folder goes next.
    m_host.CloseAllPageWindows(false);
    DeleteBook(true);
    return true;
}

bool CProjectSession::KeepBookForNextStart()
{
    // Without a book, a work copy there is the one the start found and
    // offered back, its question not answered yet: it stays to be offered
    // again.
    if (!m_book)
        return QFileInfo::exists(GetAppFolderPath(APPFOLDER_PAGEDATA) + QStringLiteral("/Project.tmp"));
    const bool unsaved = m_state.IsChanged() || m_host.GetOrganizerModified() > 0 || m_book->restoredFromWorkFolder == 1;
    if (!unsaved)
        return false;
    // The page windows commit what they show to the pages first.
    m_host.CloseAllPageWindows(true);
    m_book->SaveWorkCopy();
    // The program ends next: the working copy must be on the disk.
    WorkCopyWriter().Finish();
    return true;
}

// The folder used last, in this run or the one before, as the open
// command has it.
QString CProjectSession::SaveStartFolder() const
{
    return ProjectSaveRules::StartFolder(lastProjectFolder.isEmpty() ? storedProjectFolder : lastProjectFolder);
}

QString CProjectSession::SaveFilter() const
{
    const int style = m_book ? m_book->saveStyle : QVXSAVESTYLE_INSIDE;
    return BuildProjectFileFilter(0, style, organizerRequest != 0);
}

void CProjectSession::AfterSuccessfulSave(int saveStyle, const QString& folder)
{
    m_state.MarkSaved();
    m_host.ClearOrganizerModified();
    m_book->restoredFromWorkFolder = 0;
    lastProjectFolder = ProjectSaveRules::LastProjectFolderAfterSave(saveStyle, folder);
    m_host.RefreshFrameTitle();
}

bool CProjectSession::SaveProject(int* cancelled, bool askName, bool newName)
{
    if (!m_book)
        return true;
    m_host.ClearHiddenFolderPanes();
    const int previousStyle = m_book->saveStyle;
    QString path = m_book->projectFilePath;
    const QString defaultName = FileTitle(path);
    if (askName)
        path.clear();

    bool nameChosen = false;
    QString folder;
    if (path.isEmpty()) {
        TSaveBookNameRequest request;
        request.defaultExtension = ProjectSaveRules::DefaultExtension(previousStyle);
        request.defaultName = defaultName;
        request.filter = SaveFilter();
        request.startFolder = SaveStartFolder();
        request.currentStyle = m_book->saveStyle;
        request.organizerRequest = organizerRequest != 0;
        TSaveBookName chosen;
        if (m_dialogs.AskSaveBookName(request, &chosen) && !chosen.path.isEmpty()) {
            path = chosen.path;
            m_book->saveStyle = chosen.saveStyle;
            folder = chosen.folder;
            nameChosen = true;
        }
    } else {
        folder = FolderOfPath(path);
        const QString pictureFolder = QFileInfo(path).path() + u'/' + QFileInfo(path).completeBaseName();
        if (m_book->saveQuestionOff == 0 && previousStyle == QVXSAVESTYLE_COPIED &&
            QFileInfo(pictureFolder).isDir()) {
            bool checked = false;
            if (!m_questions.AskPictureFolderSave(kMsgFilePictureFolderQuestion, &checked))
                return true;
            m_book->saveQuestionOff = checked ? 1 : 0;
        }
    }
    if (path.isEmpty()) {
        if (cancelled)
            *cancelled = 1;
        return true;
    }

    const int mode = newName || nameChosen ? 1 : 0;
    if (!m_save.RunProjectSave(mode, *m_book, path, previousStyle))
        return false;
    AfterSuccessfulSave(m_book->saveStyle, folder);
    return true;
}

void CProjectSession::OnSaveProject()
{
    if (m_book) {
        if (!CheckPicturesPresent(MB_OK)) {
            organizerRequest = 0;
            return;
        }
        SaveProject(nullptr, false, false);
    }
    organizerRequest = 0;
}

void CProjectSession::OnSaveProjectAs()
{
    if (!m_book) {
        organizerRequest = 0;
        return;
    }
    m_host.ClearHiddenFolderPanes();
    if (!CheckPicturesPresent(MB_OK)) {
        organizerRequest = 0;
        return;
    }
    const QString path = m_book->projectFilePath;
    TSaveBookNameRequest request;
    request.defaultName = path.isEmpty() ? QString() : QFileInfo(path).fileName();
    if (!path.isEmpty()) {
        const QString folder = FolderOfPath(path);
        request.startFolder = m_book->saveStyle == QVXSAVESTYLE_PAGE_SET ? FolderOfPath(folder) : folder;
    } else {
        request.startFolder = SaveStartFolder();
    }
    request.defaultExtension = ProjectSaveRules::DefaultExtension(m_book->saveStyle);
    request.filter = SaveFilter();
    request.currentStyle = m_book->saveStyle;
    request.organizerRequest = organizerRequest != 0;
    TSaveBookName chosen;
    if (!m_dialogs.AskSaveBookName(request, &chosen) || chosen.path.isEmpty()) {
        organizerRequest = 0;
        return;
    }
    const int previousStyle = m_book->saveStyle;
    m_book->saveStyle = chosen.saveStyle;
    const bool saved = m_save.RunProjectSave(1, *m_book, chosen.path, previousStyle);
    organizerRequest = 0;
    if (!saved)
        return;
    if (m_book->saveStyle == QVXSAVESTYLE_PAGE_SET)
        m_book->allPagesLoaded = 1;
    m_book->saveQuestionOff = 0;
    AfterSuccessfulSave(m_book->saveStyle, chosen.folder);
}

void CProjectSession::OnSaveTemplate()
{
    if (!m_book) {
        organizerRequest = 0;
        return;
    }
    const int rememberedStyle = m_book->saveStyle;
    TSaveTemplateRequest request;
    request.startFolder = SaveStartFolder();
    const QString extension = QStringLiteral("qv2template");
    request.filter = FormatText(u"%s(*.%s)|*.%s||",
                                {GetFoundationMessageText(kMsgFileTemplateFilter), extension, extension});
    request.defaultName = FileTitle(m_book->projectFilePath);
    TSaveTemplateName chosen;
    if (!m_dialogs.AskSaveTemplateName(request, &chosen) || chosen.path.isEmpty()) {
        organizerRequest = 0;
        return;
    }
    // A template save does not count as saving the book: its style comes
    // back whatever the result, and its path and modified flag stay.
    m_book->templateTitle = chosen.title;
    m_book->templateCheck = chosen.check ? 1 : 0;
    m_book->saveStyle = QVXSAVESTYLE_PAGE_TEMPLATE;
    m_save.RunProjectSave(0, *m_book, chosen.path, rememberedStyle);
    m_book->saveStyle = rememberedStyle;
    organizerRequest = 0;
}

bool CProjectSession::CanSave() const
{
    if (!m_book)
        return false;
    return m_state.IsChanged() || m_host.GetOrganizerModified() > 0 || m_book->restoredFromWorkFolder != 0;
}
