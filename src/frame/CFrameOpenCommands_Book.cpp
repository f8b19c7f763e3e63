// CFrameOpenCommands: opening a saved book: the open operation every opener uses,
// the attach once the worker succeeded, the history commands and the steps
// after a book was opened.

#include "foundation/ProgramMessages.h"
#include "foundation/SaveStyle.h"
#include "frame/CFrameOpenCommands.h"
#include "ui/ProgramCommands.h"

#include "foundation/AppFolders.h"
#include "foundation/FileKinds.h"
#include "foundation/FolderOperations.h"
#include "frame/IFrameBookWindow.h"
#include "frame/IFrameOpenHost.h"
#include "frame/CProjectSession.h"
#include "frame/IFrameBookDialogs.h"
#include "frame/IFrameBookHistory.h"
#include "frame/IFrameQuestions.h"
#include "frame/OpenBookRules.h"
#include "platform/AppMessage.h"
#include "platform/AppMessageNumbers.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVX_LayerObject_Box.h"
#include "project/CProject.h"
#include "project/ProjectOpenThread.h"
#include "project/TQVXProjectThreadParam.h"

#include <QApplication>
#include <QFileInfo>
#include <QWidget>

#include <algorithm>
#include <thread>

namespace {

constexpr int kHistorySize = 10;
constexpr int kOpenFailedCode = 1;
constexpr int kPagesIncompleteCode = 3;

// Pages whose pictures were written after the book last stored the page get
// their changed mark: the picture path for a copied book, the original path
// for a linked one.
void MarkPagesWithChangedPictures(CProject& book)
{
    for (int page = 0; page < book.GetPageCount(); ++page) {
        const size_t index = size_t(page);
        if (index >= book.proofTimes.size() || !book.proofTimes[index].isValid())
            continue;
        const CQVXLayerManager* state = book.GetCurrentState(page);
        if (!state)
            continue;
        for (int i = 0; i < state->GetObjectCount(); ++i) {
            const auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(state->GetObjectAt(i));
            if (!box)
                continue;
            const QString& file = book.saveStyle == QVXSAVESTYLE_LINKED ? box->originalPath : box->path;
            QDateTime written;
            if (file.isEmpty() || !GetFileLastWriteTime(file, written) || !written.isValid())
                continue;
            if (book.proofTimes[index] < written) {
                if (book.proofUpdateFlags.size() <= index)
                    book.proofUpdateFlags.resize(index + 1, 0);
                book.proofUpdateFlags[index] = 1;
                break;
            }
        }
    }
}

} // namespace

QStringList OpenBookRules::AddToHistory(QStringList history, const QString& path)
{
    if (history.size() >= kHistorySize)
        history.removeFirst();
    if (!history.contains(path))
        history.append(path);
    return history;
}

QStringList OpenBookRules::ExistingFolders(const QStringList& folders)
{
    QStringList kept;
    for (const QString& folder : folders)
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            kept.append(folder);
    return kept;
}

QString OpenBookRules::UnreadPageNames(const CProject& book)
{
    std::vector<int> pages = book.unreadPages;
    std::sort(pages.begin(), pages.end());
    QStringList names;
    for (int page : pages)
        if (page >= 0 && page < book.GetPageCount())
            names.append(book.bookSpec.GetPageName(page));
    return names.join(QStringLiteral(", "));
}

bool OpenBookRules::IsBookKind(unsigned kind)
{
    return kind == FILEKIND_BOOK || kind == FILEKIND_BOOK_P || kind == FILEKIND_BOOK_L || kind == FILEKIND_BOOK_M
        || kind == FILEKIND_BOOK_TEMPLATE;
}

int CFrameOpenCommands::GetProjectFileFormat() const
{
    const CProject* book = m_book.GetProject();
    return book ? book->saveStyle : 0;
}

int CFrameOpenCommands::OpenProjectFile(const QString& path)
{
    // An open of this path begun before is shown from where it is; any
    // other is cancelled.
    std::unique_ptr<CProjectOpenRun> started = std::move(m_startedOpen);
    if (started && started->GetPath() != path)
        started.reset();
    const int opened = OpenProjectFile(path, started);
    if (started && started->GetBook()) {
        // Left before its window took it over: the run ends, and no book loads.
        started.reset();
        if (m_bookHistory)
            m_bookHistory->SetBookLoading(0);
    }
    return opened;
}

int CFrameOpenCommands::OpenProjectFile(const QString& path, std::unique_ptr<CProjectOpenRun>& started)
{
    if (!Session() || !m_bookDialogs || !m_bookHistory || !m_bookQuestions)
        return 0;
    if (path.isEmpty() || !QFileInfo::exists(path))
        return 0;
    const UINT kind = GetFileKind(path);
    if (!OpenBookRules::IsBookKind(kind))
        return 0;
    if (m_book.GetProject() && !Session()->AskSaveChanges())
        return 0;
    // The organizer and the automatic-layout window show the pages of the
    // book that goes (a recent book chosen in their menus opens here): they
    // close first, and one its user keeps open keeps the book.
    if (!m_host.CloseOrganizerWindow() || !m_host.CloseAutoLayoutWindow())
        return 0;

    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A begun open took the steps before its worker when it began.
    if (!started) {
        Session()->SetWorkFolderAside();
        m_bookHistory->SetBookLoading(1);
    }
    // The progress window holds the new book while it runs and gives it
    // back with its result: nothing else takes it meanwhile.
    TProjectOpenResult result = started ? m_bookDialogs->RunStartedProjectOpen(*started)
                                        : m_bookDialogs->RunProjectOpen(std::make_unique<CProject>(), path);
    std::unique_ptr<CProject> book = std::move(result.book);
    QApplication::restoreOverrideCursor();
    if (m_host.IsFrameClosed()) {
        // The program ended while the window ran: nothing opens into the
        // closed frame, and its work folder is left as the close left it.
        if (book)
            book->Close();
        m_bookHistory->SetBookLoading(0);
        return 0;
    }
    if (!result.done || !book) {
        // The window has named a file of a newer format itself.
        if (result.resultCode != kMsgProjectOpenNewerFormat && result.resultCode != kMsgProjectOpenNotABook)
            m_bookQuestions->ShowMessage(
                result.resultCode == kOpenFailedCode ? kMsgOpenFailed : kMsgRestoreFailed, QString(), MB_OK);
        if (book) {
            book->Close();
            book.reset();
        }
        Session()->PutWorkFolderBack();
        // Later inserts must not take the failed file's save style.
        m_bookHistory->SetBookLoading(0);
        return 0;
    }
    CProject& loaded = *book;
    AttachOpenedBook(std::move(book));
    AfterBookOpened(loaded, path, kind, result.resultCode);
    return 1;
}

bool CFrameOpenCommands::BeginProjectOpen(const QString& path)
{
    m_startedOpen.reset();
    if (!Session() || !m_bookDialogs || !m_bookHistory || !m_bookQuestions || m_book.GetProject())
        return false;
    if (path.isEmpty() || !QFileInfo::exists(path) || !OpenBookRules::IsBookKind(GetFileKind(path)))
        return false;
    Session()->SetWorkFolderAside();
    m_bookHistory->SetBookLoading(1);
    m_startedOpen = std::make_unique<CProjectOpenRun>(std::make_unique<CProject>(), path,
                                                      int(std::max(1u, std::thread::hardware_concurrency())));
    return true;
}

void CFrameOpenCommands::AttachOpenedBook(std::unique_ptr<CProject> book)
{
    const int saveStyle = book->saveStyle;
    m_book.AttachProject(book.release());
    if (saveStyle != QVXSAVESTYLE_PAGE_SET) {
        const DWORD first[] = {0};
        m_book.OpenPageWindows(first);
    }
}

void CFrameOpenCommands::AfterBookOpened(CProject& book, const QString& path, UINT kind, int resultCode)
{
    m_bookHistory->SetBookHistory(OpenBookRules::AddToHistory(m_bookHistory->GetBookHistory(), path));

    // Folders the book remembers that are gone are forgotten; the rest
    // become the folder tabs when the book asks for it.
    if (kind != FILEKIND_BOOK_TEMPLATE) {
        book.referenceFolders = OpenBookRules::ExistingFolders(book.referenceFolders);
        if (book.containerFlag == 1 && !book.referenceFolders.isEmpty())
            m_host.ShowReferenceFolders(book.referenceFolders);
    }
    // With the folder tabs switched off they end hidden.
    m_host.HideFolderPanesWhenOff();

    if (book.savedFromOrganizer == 1 && m_host.GetOrganizerModified() < 0)
        PostAppMessage(&m_book.Window(), WM_QVX_OPENORGANIZER, 1, 1);

    // A message waits in its own loop, where a quit can close the book: what
    // follows the message of a book that closed meanwhile is left undone.
    const bool stillOpen = [&] {
        const auto say = [&](int message, const QString& argument) {
            m_bookQuestions->ShowMessage(message, argument, MB_OK);
            return m_book.GetProject() == &book;
        };
        const QString missing = book.FindMissingImage();
        if (!missing.isEmpty() && !say(kMsgPictureMissingOpen, missing))
            return false;
        if (resultCode == kPagesIncompleteCode) {
            // Said before anything is saved over the file: those pages are
            // empty now, and a save keeps them only while they stay so.
            const QString pages = OpenBookRules::UnreadPageNames(book);
            if (!(pages.isEmpty() ? say(kMsgRestoreFailed, QString()) : say(kMsgPagesUnread, pages)))
                return false;
        }
        for (int page = 0; page < book.GetPageCount(); ++page)
            if (book.PageHasEnlargedText(page)) {
                if (!say(kMsgDefinitionEnlargedText, QString()))
                    return false;
                break;
            }
        return book.flaggedTextCount <= 0 || say(kMsgTextsToCheck, QString::number(book.flaggedTextCount));
    }();
    if (!stillOpen) {
        m_bookHistory->SetBookLoading(0);
        return;
    }

    if (book.saveStyle == QVXSAVESTYLE_LINKED) {
        QStringList folders;
        book.CollectImageFolders(folders);
        book.WatchFolders(folders);
    }
    if (book.saveStyle == QVXSAVESTYLE_COPIED || book.saveStyle == QVXSAVESTYLE_LINKED)
        MarkPagesWithChangedPictures(book);

    m_bookHistory->SetBookLoading(0);
    m_host.RefreshFrameTitle();
    if (book.savedFromOrganizer != 1)
        SendAppMessage(&m_book.Window(), WM_QVX_PAGEVIEWRELOADED);
    if (m_book.GetProject() == &book && book.saveStyle != QVXSAVESTYLE_PAGE_SET) {
        // The page-loaded notices bring the thumbnails up to date; a load is
        // no edit, so the book stays unchanged.
        for (int page = 0; page < book.GetPageCount(); ++page)
            m_host.SendPageOpened(page);
    }
}

void CFrameOpenCommands::OpenRecentProject(UINT command)
{
    if (command < ID_QVX_HISTORY_FIRST || command >= ID_QVX_HISTORY_FIRST + kHistorySize || !m_bookHistory)
        return;
    const QStringList history = m_bookHistory->GetBookHistory();
    const int entry = int(command - ID_QVX_HISTORY_FIRST);
    const QString path = entry < history.size() ? history.at(entry) : QString();
    if (OpenProjectFile(path) && Session()) {
        const int slash = path.lastIndexOf(u'/');
        Session()->lastProjectFolder = slash < 0 ? QString() : path.left(slash);
    }
    CheckImageLinks();
}
