// CFrameSideWindowCommands: the organizer and the automatic layout, top-level
// windows of their own that work on the book while the frame waits.

#include "frame/CFrameSideWindowCommands.h"

#include "definitions/TQVXBookSpecKey.h"
#include "foundation/AppFolders.h"
#include "foundation/FolderOperations.h"
#include "foundation/ProgramMessages.h"
#include "frame/BookConversionSteps.h"
#include "frame/IFrameBookWindow.h"
#include "frame/IFramePageWindowList.h"
#include "frame/IFrameSideWindows.h"
#include "frame/IFrameBookState.h"
#include "platform/AppMessage.h"
#include "frame/IFrameQuestions.h"
#include "model/CPageWhiteBase.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXLayerManagerList.h"
#include "model/CQVX_LayerObject_Box.h"
#include "platform/AppMessageNumbers.h"
#include "platform/CWorkCopyWriter.h"
#include "project/CProject.h"
#include "project/TQVXBookSpecData.h"
#include "shared/CKD_DibBuffer.h"
#include "shared/CKD_ThumbnailDataManager.h"
#include "ui/CQVXProgressDlg.h"
#include "ui/ProgramCommands.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWidget>
#include <QProgressBar>
#include <QScopeGuard>

#include <utility>

namespace {

constexpr UINT kBoxError = 0x10;
// Books saved from the organizer before this container format keep no
// organizer start state.
constexpr int kOrganizerStartFormat = 21;

// Gives the caller its own copy of the page's current state, with or without the pictures. The
// result is null when the page has no history, no current state, or a state of another class.
std::unique_ptr<CQVXLayerManager> CurrentCopy(const CProject& book, int page, bool withPictures)
{
    CQVXLayerManagerList* history = book.GetPageHistory(page);
    std::unique_ptr<CKD_LayerManager> copy = history ? history->GetCurrent(withPictures) : nullptr;
    auto* state = dynamic_cast<CQVXLayerManager*>(copy.get());
    if (!state)
        return nullptr;
    // The cast is checked before ownership moves: on a failed cast `copy` still owns the object
    // and frees it, and on success it is released so that only the returned pointer deletes it.
    copy.release();
    return std::unique_ptr<CQVXLayerManager>(state);
}

int CountSpreadPages(const CProject& book)
{
    int count = 0;
    for (int page = 0; page < book.bookSpec.GetPageCount(); ++page) {
        const CPageWhiteBase* whiteBase = book.bookSpec.GetPageWhiteBase(page);
        // The match is case-sensitive and may sit anywhere in the name: "left_spread" counts,
        // "Spread" does not. A page without a white base counts as no spread.
        count += whiteBase && whiteBase->name.contains(QStringLiteral("spread")) ? 1 : 0;
    }
    return count;
}

// The organizer shows the stored page objects themselves: every object of
// every page's current state gets its picture, and the frame materials the
// boxes show are registered with the book. With `emptyPhotos` the photos the
// user placed are let go (a template opened into the organizer).
void PreparePagesForOrganizer(CProject& book, bool emptyPhotos)
{
    for (int page = 0; page < book.GetPageCount(); ++page) {
        CQVXLayerManagerList* history = book.GetPageHistory(page);
        // The state is fetched for change, not as a copy, so the replacements below land in the
        // page's current history entry and add no undo step.
        auto* state = history ? dynamic_cast<CQVXLayerManager*>(history->GetStateForChange(history->GetCurrentIndex()))
                              : nullptr;
        if (!state)
            continue;
        for (int i = 0; i < state->GetObjectCount(); ++i) {
            const CKD_LayerObjBase* object = state->GetObjectAt(i);
            // The work is done on a clone that then takes the object's place, because the state
            // hands out its objects as const. An object that is missing or cannot be cloned stays
            // as it is.
            std::unique_ptr<CKD_LayerObjBase> copy = object ? history->CloneObject(*object) : nullptr;
            if (!copy)
                continue;
            if (auto* box = dynamic_cast<CQVX_LayerObject_Box*>(copy.get())) {
                // A box with an illustration or a template image belongs to the design and keeps
                // its picture. With emptyPhotos, a box with illustration 0, templateImage 0 and
                // description 0 is emptied; with templateImage 1 it instead gets its picture
                // loaded if it has none. A photo box is left alone when emptyPhotos is false.
                const bool kept = box->illustration != 0 || box->templateImage != 0;
                if (emptyPhotos && !kept && box->description == 0)
                    box->ReleaseImage();
                else if (kept && !box->picture)
                    box->picture = box->LoadFilteredImage();
                if (box->frameKind == FRAMEKIND_SLOPPYBORDER || box->frameKind == FRAMEKIND_MASK)
                    book.AddDecoration(box->framePath, box->frameKind, box->frameColor);
            }
            state->ReplaceObjectAt(i, std::move(copy));
        }
    }
}

} // namespace

CFrameSideWindowCommands::CFrameSideWindowCommands(IFrameBookWindow& book, IFramePageWindowList& pages,
                                                   IFrameBookState& state)
    : m_book(book), m_pages(pages), m_state(state)
{
}

CFrameSideWindowCommands::~CFrameSideWindowCommands() = default;

// Until this has run the role pointers are null: no organizer or layout window can be created, and
// AskAutoLayoutSave lets the caller go on without asking.
void CFrameSideWindowCommands::SetRoles(IFrameConvertDialogs& dialogs, IFrameSideWindows& windows,
                                        IFrameQuestions& questions)
{
    m_convertDialogs = &dialogs;
    m_sideWindows = &windows;
    m_questions = &questions;
}

void CFrameSideWindowCommands::Register(CFrameCommandTable& table)
{
    table.insert(ID_QVX_BOOK_CONVERT, [this] { OnConvertBook(); });
    // The organizer opened on the book lays its pages out, so that placing its
    // photos in the book changes the book's pages.
    table.insert(ID_QVX_SWITCH_TO_ORGANIZER, [this] { PostFrameMessage(WM_QVX_OPENORGANIZER, 1, 0); });
    // Both layout commands ask first, then raise the flag before posting, so that it is already up
    // when the message is handled. They differ only in the start mode, 1 here and 3 for the
    // switch, which OnOpenAutoLayout turns into startedFromMenu.
    table.insert(ID_QVX_AUTO_LAYOUT, [this] {
        if (AskAutoLayoutSave()) {
            m_state.Raise(EFrameBookFlow::AutoLayoutAsked);
            PostFrameMessage(WM_QVX_OPENAUTOLAYOUT, 1);
        }
    });
    table.insert(ID_QVX_SWITCH_TO_AUTO_LAYOUT, [this] {
        if (AskAutoLayoutSave()) {
            m_state.Raise(EFrameBookFlow::AutoLayoutAsked);
            PostFrameMessage(WM_QVX_OPENAUTOLAYOUT, 3);
        }
    });
}

void CFrameSideWindowCommands::PostFrameMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    PostAppMessage(&m_book.Window(), message, wParam, lParam);
}

// Puts an opening message off while a modal dialog is up, since opening a side window disables the
// frame. The same message is posted again after kQuestionRecheckMs and meets this check again, so
// it goes round until the dialog has closed. True means the message was put off and must not be
// handled now.
bool CFrameSideWindowCommands::WaitForTheQuestion(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Only a modal QDialog delays the message; a modal widget of another class does not.
    if (!qobject_cast<QDialog*>(QApplication::activeModalWidget()))
        return false;
    QWidget* window = &m_book.Window();
    // The window is the timer's context object, so if it is destroyed before the time is up the
    // lambda is not run and the captured pointer is not used.
    QTimer::singleShot(kQuestionRecheckMs, window,
                       [window, message, wParam, lParam] { PostAppMessage(window, message, wParam, lParam); });
    return true;
}

// Returns true when the message was one of these, whether it was handled or put off. *result stays
// 0 except for the answer of OnAutoLayoutFromOrganizer. Only the three opening messages wait for a
// dialog; the closing and result messages are handled at once.
bool CFrameSideWindowCommands::OnSideWindowMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    *result = 0;
    if ((message == WM_QVX_OPENORGANIZER || message == WM_QVX_OPENAUTOLAYOUT || message == WM_QVX_OPENAUTOLAYOUTFILES)
        && WaitForTheQuestion(message, wParam, lParam))
        return true;
    switch (message) {
    case WM_QVX_OPENORGANIZER: OnOpenOrganizer(int(wParam), 0); return true;
    case WM_QVX_ORGANIZERCLOSED: OnOrganizerClosed(); return true;
    case WM_QVX_OPENAUTOLAYOUT: OnOpenAutoLayout(int(wParam)); return true;
    case WM_QVX_AUTOLAYOUTFROMORGANIZER: *result = OnAutoLayoutFromOrganizer(); return true;
    case WM_QVX_OPENAUTOLAYOUTFILES: OnOpenAutoLayoutFiles(); return true;
    case WM_QVX_AUTOLAYOUTCLOSED: OnAutoLayoutClosed(wParam != 0); return true;
    case WM_QVX_AUTOLAYOUTRESULT: OnAutoLayoutResult(); return true;
    case WM_QVX_REFRESHPAGETHUMBS: OnRefreshPageThumbs(); return true;
    case WM_QVX_RESTOREPAGEOBJECTS: OnRestorePageObjects(); return true;
    default: return false;
    }
}

bool CFrameSideWindowCommands::AskAutoLayoutSave()
{
    // There is something to ask about only if an open book has changes and a question role is
    // present. Any answer but No lets the caller go on.
    if (!m_book.GetProject() || !m_state.IsChanged() || !m_questions)
        return true;
    return m_questions->ShowMessage(kMsgAutoLayoutSave, QString(), MB_YESNO) != IDNO;
}

// While the automatic layout is open its own book is the current one, ahead of the frame's book.
CProject* CFrameSideWindowCommands::GetCurrentProject() const
{
    if (m_autoLayout)
        return m_autoLayout->GetBook();
    return m_book.GetProject();
}

// Keeps a full copy of each page's current state, pictures included, for OnRestorePageObjects to
// bring back. A page without a usable state gets a null entry, so that the index in the vector
// remains the page number.
void CFrameSideWindowCommands::KeepPageStates()
{
    m_keptPageStates.clear();
    const CProject* book = m_book.GetProject();
    for (int page = 0; book && page < book->GetPageCount(); ++page)
        m_keptPageStates.push_back(CurrentCopy(*book, page, true));
}

void CFrameSideWindowCommands::StorePageThumbnails()
{
    // The page pane shows the pictures the book keeps.
    if (CProject* book = m_book.GetProject())
        for (int page = 0; page < book->GetPageCount(); ++page)
            book->RequestPageThumbnail(page);
}

void CFrameSideWindowCommands::OnOpenOrganizer(int startFlag, int fromConversion)
{
    // After a conversion the reopen flag goes once the organizer's own start
    // (posted as it opens, and reading the flag) has run: posted after it.
    const auto lowerReopenFlag = qScopeGuard([this, reopening = std::exchange(m_organizerReopenPending, false)] {
        // The guard runs on every way out, the early returns included, so a pending reopen cannot
        // leave the flag up. The pending mark itself was already cleared by the exchange when the
        // guard was made.
        if (reopening)
            QMetaObject::invokeMethod(
                &m_book.Window(), [this] { m_state.Lower(EFrameBookFlow::OrganizerReopening); }, Qt::QueuedConnection);
    });
    CProject* book = m_book.GetProject();
    if (m_organizer || !book || !m_sideWindows)
        return;
    IOrganizerWindow* organizer = m_sideWindows->CreateOrganizerWindow();
    if (!organizer)
        return;
    // The frame is disabled before the window opens, so the user cannot change the book from both
    // places; a failed Open has to enable it again, or the frame would stay locked.
    m_book.Window().setEnabled(false);
    // Taken before PreparePagesForOrganizer touches the pages, so a later restore brings back the
    // pages as they were before the organizer.
    KeepPageStates();

    TOrganizerOpening opening;
    opening.book = book;
    opening.lastFolder = m_sideWindows->GetLastOrgAutoFolder();
    if (book->savedFromOrganizer == 1) {
        opening.organizerUsed = 1;
        PreparePagesForOrganizer(*book, false);
    }
    // Only books saved from the organizer are checked for their format: such a book of format 20
    // starts with 0, one of format 21 with the caller's startFlag. A book not saved from the
    // organizer gets startFlag whatever its format.
    opening.startFlag = book->savedFromOrganizer == 1 && book->formatVersion < kOrganizerStartFormat ? 0 : startFlag;
    if (!organizer->Open(opening, m_book.Window().geometry())) {
        m_book.Window().setEnabled(true);
        return;
    }
    // Stored only after a successful Open. The guard at the top tests this pointer, so a failed
    // attempt does not block the next one.
    m_organizer = organizer;

    const QStringList selvaro = m_sideWindows->GetSelvaroImagePaths();
    if (!selvaro.isEmpty()) {
        m_organizer->Pages().AddImageFiles(selvaro);
        if (m_organizer->Pages().HasPageStrip())
            m_organizer->Pages().SwitchView(2);
        // This tests the start flag after the format check above, so a book whose flag was forced
        // to 0 posts no match, nor does an opening that follows a conversion.
        if (opening.startFlag != 0 && fromConversion == 0 && m_sideWindows->IsSelvaroOffice())
            m_organizer->PostSelvaroMatch();
    }
}

// Opens the frame's book as a template: the placed photos are emptied first, then the page
// thumbnails are saved, and only then does the organizer open. Returns false without a book,
// without the window role, when an organizer is already open, or when the window fails to open.
bool CFrameSideWindowCommands::OpenTemplateInOrganizer()
{
    CProject* book = m_book.GetProject();
    IOrganizerWindow* organizer = book && m_sideWindows && !m_organizer ? m_sideWindows->CreateOrganizerWindow() : nullptr;
    if (!organizer)
        return false;
    m_book.Window().setEnabled(false);
    m_state.Raise(EFrameBookFlow::TemplateInOrganizer);
    PreparePagesForOrganizer(*book, true);
    TOrganizerOpening opening;
    opening.book = book;
    opening.bookSupplied = 1;
    opening.templateMode = 1;
    opening.lastFolder = m_sideWindows->GetLastOrgAutoFolder();
    book->SavePageThumbnails();
    if (!organizer->Open(opening, m_book.Window().geometry())) {
        m_book.Window().setEnabled(true);
        return false;
    }
    m_organizer = organizer;
    return true;
}

void CFrameSideWindowCommands::OnOrganizerClosed()
{
    // Only the pointer is let go; nothing here deletes the window. Clearing it lets the next
    // opening message create a new organizer.
    m_organizer = nullptr;
    m_book.Window().setEnabled(true);
    m_book.Window().activateWindow();
}

// The common end of the ways into the automatic layout. The opening is taken by value because the
// last folder is filled in here, and the result is null when the window could not be created or
// opened, with the frame enabled again in the second case.
IAutoLayoutWindow* CFrameSideWindowCommands::MakeAutoLayoutWindow(TAutoLayoutOpening opening)
{
    IAutoLayoutWindow* window = m_sideWindows ? m_sideWindows->CreateAutoLayoutWindow() : nullptr;
    if (!window)
        return nullptr;
    m_book.Window().setEnabled(false);
    opening.lastFolder = m_sideWindows->GetLastOrgAutoFolder();
    if (!window->Open(opening, m_book.Window().geometry())) {
        m_book.Window().setEnabled(true);
        return nullptr;
    }
    // Set before the layout starts, so that GetCurrentProject already answers with the layout's
    // book during StartLayout.
    m_autoLayout = window;
    window->StartLayout();
    return window;
}

void CFrameSideWindowCommands::OnOpenAutoLayout(int startMode)
{
    if (m_autoLayout)
        return;
    TAutoLayoutOpening opening;
    opening.startedFromMenu = startMode == 3 ? 0 : 1;
    if (const CProject* book = m_book.GetProject()) {
        for (int page = 0; page < book->GetPageCount(); ++page) {
            // The copy is made without pictures, since only the paths of the boxes are read.
            const std::unique_ptr<CQVXLayerManager> state = CurrentCopy(*book, page, false);
            for (int i = 0; state && i < state->GetObjectCount(); ++i) {
                const auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(state->GetObjectAt(i));
                // Illustrations and description boxes are not the user's photos and are passed
                // over. For every box that remains the three lists grow together, so an index
                // means the same photo in each. Without a book they stay empty and the window
                // still opens.
                if (!box || box->illustration != 0 || box->description != 0)
                    continue;
                opening.imagePaths.append(box->path);
                opening.originalPaths.append(box->originalPath);
                opening.values.push_back(0);
            }
        }
    }
    MakeAutoLayoutWindow(std::move(opening));
}

// Starts the layout from the photos in the book's organizer lists. The organizer gets -1 as the
// answer when it is not open or the user says No, otherwise 0.
LRESULT CFrameSideWindowCommands::OnAutoLayoutFromOrganizer()
{
    if (!m_organizer)
        return -1;
    m_state.Raise(EFrameBookFlow::AutoLayoutFromOrganizer);
    if (!AskAutoLayoutSave())
        return -1;
    m_state.Raise(EFrameBookFlow::AutoLayoutAsked);
    if (!m_autoLayout) {
        TAutoLayoutOpening opening;
        if (const CProject* book = m_book.GetProject()) {
            for (const auto& list : book->pageOrganizerLists) {
                // A null list counts as 0 but still gets its entry below, so the position in
                // pageImageCounts matches the list. For instance, lists of 3 photos, null and 2
                // photos give the counts 3, 0, 2 and five paths.
                const int count = list ? list->GetCount() : 0;
                for (int i = 0; i < count; ++i) {
                    const CKD_ThumbnailData* item = list->GetAt(i);
                    if (!item)
                        continue;
                    opening.imagePaths.append(item->m_path);
                    opening.originalPaths.append(item->m_path);
                    opening.values.push_back(DWORD(item->m_userValue));
                }
                opening.pageImageCounts.push_back(DWORD(count));
            }
        }
        // With no photo at all the counts would be a row of zeros with nothing behind them, so
        // they go and the window gets an opening without images.
        if (opening.imagePaths.isEmpty())
            opening.pageImageCounts.clear();
        MakeAutoLayoutWindow(std::move(opening));
    }
    if (m_organizer)
        m_organizer->SetEnabled(false);
    return 0;
}

void CFrameSideWindowCommands::OnOpenAutoLayoutFiles()
{
    // This flag makes OnAutoLayoutResult attach the layout's book as it is, whatever page count
    // was chosen.
    m_state.Raise(EFrameBookFlow::AutoLayoutForFiles);
    m_state.Raise(EFrameBookFlow::AutoLayoutAsked);
    if (!m_autoLayout)
        MakeAutoLayoutWindow(TAutoLayoutOpening());
}

// Returns false when the window refuses to close; the pointer is then kept, because the layout is
// still open. With no window open there is nothing to do and the answer is true.
bool CFrameSideWindowCommands::CloseAutoLayoutWindow()
{
    if (!m_autoLayout)
        return true;
    if (!m_autoLayout->Close())
        return false;
    m_autoLayout = nullptr;
    return true;
}

void CFrameSideWindowCommands::OnAutoLayoutClosed(bool openedFromOrganizer)
{
    m_autoLayout = nullptr;
    // A layout started from the organizer goes back to the organizer, not to the frame, which
    // stays disabled while the organizer works on the book. The follow-up flags below are not
    // taken on this path.
    if (openedFromOrganizer || m_state.IsUp(EFrameBookFlow::AutoLayoutFromOrganizer)) {
        if (m_organizer) {
            m_organizer->SetEnabled(true);
            m_organizer->Activate();
        }
        return;
    }
    m_book.Window().setEnabled(true);
    m_book.Window().activateWindow();
    // Page windows opened for the result while the window was disabled were
    // never activated: the first one becomes the one commands act on.
    m_pages.ActivateFirstPageWindow();
    if (m_state.Take(EFrameBookFlow::NewBookAfterAutoLayout))
        PostFrameMessage(WM_COMMAND, ID_QVX_FILE_NEW);
    // Both flags are taken before either is acted on, so neither is left for a later close. If
    // both are up, the new layout wins and the book is not closed.
    const bool layoutAgain = m_state.Take(EFrameBookFlow::AutoLayoutAgain);
    const bool closeBook = m_state.Take(EFrameBookFlow::CloseBookAfterAutoLayout);
    if (layoutAgain)
        PostFrameMessage(WM_COMMAND, ID_QVX_AUTO_LAYOUT);
    else if (closeBook)
        PostFrameMessage(WM_QVX_ORGANIZERPROJECTCLOSED);
}

// The page windows close while the book they show is still attached; only then is the book let go
// and the frame shown empty.
void CFrameSideWindowCommands::ReleaseBookForResult()
{
    m_book.CloseAllPageWindows();
    SetProgressAndPump(350);
    m_book.AttachProject(nullptr);
    m_book.ShowNoBook();
    SetProgressAndPump(400);
}

// Takes the finished book from the layout window and gives it to the frame in one of two ways. It
// is attached as it is when the page count needs no change; otherwise an empty book of the chosen
// count is made as m_convertTarget and BuildAutoLayoutPages fills and attaches it. The progress
// window is dropped on each way out.
void CFrameSideWindowCommands::OnAutoLayoutResult()
{
    if (!m_progress) {
        m_progress = std::make_unique<CQVXProgressDlg>(&m_book.Window());
        m_progress->Create();
        m_progress->SetCaptionById(kMsgProgramName);
        m_progress->SetTextById(kMsgAutoLayoutResult);
        m_progress->m_progress->setRange(0, 1000);
        m_progress->setAttribute(Qt::WA_ShowWithoutActivating);
        m_progress->show();
    }

    bool attachUnchanged = false;
    if (m_autoLayout) {
        int chosen = -1;
        const QStringList choices = m_autoLayout->GetPageCountChoices(&chosen);
        const int last = int(choices.size()) - 1;
        // The book is taken over before the window is closed further down, so it no longer depends
        // on the window.
        m_autoLayoutResult = m_autoLayout->TakeBook();
        // The last choice stands for the layout's own page count. With the choices 20, 24 and 28,
        // last is 2: chosen 2 attaches the book unchanged, chosen 0 converts it to 20 pages. One
        // choice or none gives last below 1, so there is nothing to convert to.
        attachUnchanged = last < 1 || chosen == last || m_state.IsUp(EFrameBookFlow::AutoLayoutFromOrganizer)
                          || m_state.IsUp(EFrameBookFlow::AutoLayoutForFiles);
        if (!attachUnchanged && m_autoLayoutResult) {
            // The key repeats the layout book's own type, size, finish and colour space; only the
            // page count is the chosen one.
            TQVXBookSpecKey key;
            key.booktype = m_autoLayoutResult->bookType.value;
            key.size = m_autoLayoutResult->size.value;
            key.page = chosen >= 0 && chosen < choices.size() ? choices.at(chosen) : QString();
            key.finish = m_autoLayoutResult->finish.value;
            key.colorspace = m_autoLayoutResult->colorSpace.value;
            auto target = std::make_unique<CProject>();
            if (target->CreateFromBookSpecKey(key)) {
                m_convertTarget = std::move(target);
            } else {
                // No book of that page count: the layout's own book is kept.
                if (m_questions)
                    m_questions->ShowMessage(kMsgConvertFailed, QString(), kBoxError);
                attachUnchanged = true;
            }
        }
        m_autoLayout->Close();
        m_autoLayout = nullptr;
    }

    if (attachUnchanged) {
        SetProgressAndPump(300);
        if (m_autoLayoutResult) {
            if (m_book.GetProject())
                ReleaseBookForResult();
            SetProgressAndPump(500);
            // Ownership passes from the unique_ptr to the frame here; m_autoLayoutResult is null
            // afterwards.
            m_book.AttachProject(m_autoLayoutResult.release());
            SetProgressAndPump(800);
            StorePageThumbnails();
            SetProgressAndPump(900);
        }
    } else if (m_convertTarget || m_autoLayoutResult) {
        BuildAutoLayoutPages();
    } else {
        // Neither a window nor a book to take: nothing happened.
        m_progress.reset();
        return;
    }
    SetProgressAndPump(1000);
    if (m_book.GetProject())
        ShowNewBookPages();
    m_progress.reset();
    m_state.MarkChanged();
}

// Attaches the layout's book to the frame as the source, copies its pages into m_convertTarget and
// then attaches that book in its place. True means the converted book is attached. On the early
// ways out the target is dropped and the frame keeps the book it has.
bool CFrameSideWindowCommands::BuildAutoLayoutPages()
{
    m_book.Window().update();
    SetProgressAndPump(300);
    if (m_book.GetProject()) {
        // The organizer was opened on the book that is about to be released, so it closes first;
        // it was disabled while the layout ran and is enabled again for that.
        if (m_state.IsUp(EFrameBookFlow::AutoLayoutFromOrganizer) && m_organizer) {
            m_organizer->SetEnabled(true);
            m_organizer->Close();
        }
        ReleaseBookForResult();
    }
    SetProgressAndPump(350);
    if (!m_book.GetProject() && m_autoLayoutResult)
        m_book.AttachProject(m_autoLayoutResult.release());
    // Already null if the book was attached just above; otherwise this frees a result the frame
    // did not take.
    m_autoLayoutResult.reset();
    SetProgressAndPump(500);

    CProject* book = m_book.GetProject();
    if (!book || !m_convertTarget) {
        m_convertTarget.reset();
        return false;
    }
    // Without conversion rules the pages cannot be carried over. The target is discarded and the
    // layout's own book stays open with its own page count.
    if (book->bookSpec.convertRules.empty()) {
        if (m_questions)
            m_questions->ShowMessage(kMsgConvertNoRules, QString(), kBoxError);
        m_convertTarget->Close();
        m_convertTarget.reset();
        return false;
    }

    std::vector<WORD> pagesToDrop;
    const int targetSpreads = CountSpreadPages(*m_convertTarget);
    // Pages are listed only when the target has spreads, but fewer than the source. With 2 against
    // 4, the pages whose layout.automatic is 0 are listed; with 0 or 4 in the target the list
    // stays empty.
    if (targetSpreads >= 1 && targetSpreads < CountSpreadPages(*book)) {
        for (int page = 0; page < book->GetPageCount(); ++page) {
            const CQVXLayerManager* state = book->GetCurrentState(page);
            if (state && state->layout.automatic == 0)
                pagesToDrop.push_back(WORD(page));
        }
    }
    m_book.CloseAllPageWindows();
    SetProgressAndPump(600);
    // Must run while the source book is still attached and the target is still held here. If it
    // fails, the source book stays with the frame.
    if (!CopyPagesForConversion(pagesToDrop)) {
        if (m_organizer)
            m_organizer->SetFlag(kOrganizerFlagConverting, 0);
        if (m_questions)
            m_questions->ShowMessage(kMsgConvertFailed, QString(), kBoxError);
        m_convertTarget->Close();
        m_convertTarget.reset();
        return false;
    }

    SetProgressAndPump(700);
    m_book.CloseAllPageWindows();
    m_book.AttachProject(m_convertTarget.release());
    SetProgressAndPump(750);
    CProject* converted = m_book.GetProject();
    const int pages = converted ? converted->GetPageCount() : 0;
    for (int page = 0; page < pages; ++page) {
        converted->RequestPageThumbnail(page);
        // Spreads the thumbnails over the range from 750 up to 900: of 20 pages, page 10 gives 825
        // and page 19 gives 892. With no pages the loop does not run, so there is no division by
        // zero.
        SetProgressAndPump(750 + 150 * page / pages);
    }
    ShowNewBookPages();
    m_state.MarkChanged();
    // What the attach handed over lands before the folder goes, not in the new one.
    WorkCopyWriter().Finish();
    DeleteFolderRecursive(GetAppFolderPath(APPFOLDER_PAGEDATA));
    SetProgressAndPump(950);
    if (converted) {
        // Written only after the old folder is gone: saved earlier, these copies would be deleted
        // with it, and without the delete, pages of the former book could remain beside them.
        converted->SaveBookDataWorkCopy();
        for (int page = 0; page < pages; ++page)
            converted->SavePageWorkCopy(page);
        converted->SaveMaterialsWorkCopy();
    }
    SetProgressAndPump(1000);
    return true;
}

// Accepts the organizer's changes. With a start flag other than 0 the thumbnails are made anew and
// the open page windows reloaded; with 0, or without an organizer, only the kept states are
// dropped and the book is marked as changed.
void CFrameSideWindowCommands::OnRefreshPageThumbs()
{
    const int startFlag = m_organizer ? m_organizer->GetStartFlag() : 0;
    if (startFlag != 0)
        StorePageThumbnails();
    // Once these are gone OnRestorePageObjects has nothing to push, so the accepted pages can no
    // longer be replaced by the earlier ones.
    m_keptPageStates.clear();
    m_state.MarkChanged();
    if (startFlag == 0)
        return;
    // The open windows show the organizer's pages; closing and opening them
    // again would end the pages' undo histories with the organizer's step.
    m_pages.ReloadPageWindows();
}

void CFrameSideWindowCommands::OnRestorePageObjects()
{
    CProject* book = m_book.GetProject();
    if (book) {
        // The page count may differ from the one at the time of keeping: with 10 kept states and 8
        // pages, only the first 8 are restored.
        const int count = std::min(int(m_keptPageStates.size()), book->GetPageCount());
        for (int page = 0; page < count; ++page) {
            CQVXLayerManagerList* history = book->GetPageHistory(page);
            if (!history || !m_keptPageStates[size_t(page)])
                continue;
            // The kept state is added as a new history entry on top of the organizer's, and the
            // history is reduced after each push.
            history->Push(*m_keptPageStates[size_t(page)]);
            BookConversionSteps::ReducePageHistory(*book, page);
        }
        StorePageThumbnails();
    }
    m_keptPageStates.clear();
}
