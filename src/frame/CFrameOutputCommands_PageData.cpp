// The output commands' roles, command table and update state, and the page
// commands of the active page window: page data out and in, the page as a
// JPEG out and in.

#include "foundation/ProgramMessages.h"
#include "foundation/SaveStyle.h"
#include "frame/CFrameOutputCommands.h"

#include "editor/CQVXImageWnd.h"
#include "foundation/AppFolders.h"
#include "foundation/FileKinds.h"
#include "foundation/FolderOperations.h"
#include "foundation/StringFunctions.h"
#include "frame/IFrameOutputBook.h"
#include "frame/IFrameOutputPrompts.h"
#include "frame/IFrameOutputServices.h"
#include "frame/IFrameOutputWindow.h"
#include "frame/IFrameQuestions.h"
#include "frame/OutputCommandRules.h"
#include "model/CQVXGroupObject.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXLayerManagerList.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/CQVX_LayerObject_Text.h"
#include "platform/UserRoot.h"
#include "project/CProject.h"
#include "project/IRestoreProgress.h"
#include "project/PageRasterizing.h"
#include "ui/CQVXProgressDlg.h"
#include "ui/ProgramCommands.h"

#include <QApplication>
#include <QProgressBar>

namespace {

// The bar of the progress run as the book's page-data reader moves it.
class CProgressRunBar : public IRestoreProgress {
public:
    // The window is held by reference, so the bar must not be used once EndProgressRun has
    // destroyed the dialog.
    explicit CProgressRunBar(CQVXProgressDlg& window) : m_window(window) {}
    // The position goes to the bar unscaled. OnReplaceByPageData hands the reader 0 and 1000,
    // matching the range StartProgressRun gives the bar.
    void SetRestoreProgress(int position) override
    {
        m_window.m_progress->setValue(position);
        m_window.Pump();
    }

private:
    CQVXProgressDlg& m_window;
};

// Only looks the folder up; nothing is made when it is missing.
QString DesktopFolder()
{
    return GetUserFolder(EUserFolder::Desktop);
}

// The description pictures and texts of the page's current state are taken
// out and deleted, from the top down; groups lose them as members.
void RemoveDescriptionObjects(CQVXLayerManagerList& history)
{
    // Works on the history's current state itself, not on a copy, and pushes no new state. Without
    // a current state of the page type nothing is changed.
    auto* state = dynamic_cast<CQVXLayerManager*>(history.GetStateForChange(history.GetCurrentIndex()));
    if (!state)
        return;
    // Going down keeps the indices still to be visited valid: when object 3 of 0 to 4 is removed,
    // only object 4 moves, and that one has been handled already.
    for (int i = state->GetObjectCount() - 1; i >= 0; --i) {
        CKD_LayerObjBase* object = state->GetObjectAt(i);
        if (!object || !OutputCommandRules::IsTemplateFixed(*object))
            continue;
        // Every group is told before the object goes; a group still naming it would be left with a
        // pointer to a removed object.
        for (int g = 0; g < state->GetGroupCount(); ++g)
            if (CQVXGroupObject* group = state->GetGroupAt(g))
                group->ReplaceMember(object, nullptr);
        state->RemoveObject(i);
    }
    // Set even when no object was removed.
    state->status.modified = 1;
}

// The first image box of the page that shows a file that is not there: its
// picture path, or its original path when that is empty.
QString FindMissingPicture(const CQVXLayerManager& page)
{
    // Stops at the first box found, so the user hears of one missing picture at a time. Boxes
    // without an image are passed over, and an empty result means that nothing is missing.
    for (int i = 0; i < page.GetObjectCount(); ++i) {
        const auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(page.GetObjectAt(i));
        if (!box || !box->hasImage || FileExists(box->path))
            continue;
        return box->path.isEmpty() ? box->originalPath : box->path;
    }
    return QString();
}

} // namespace

CFrameOutputCommands::CFrameOutputCommands(IFrameOutputBook& book, IFrameOutputWindow& window)
    : m_book(book), m_window(window)
{
}

// All three pointers are set together and from references. That is why the commands test only one
// of them, mostly m_prompts, and then use the others directly.
void CFrameOutputCommands::SetRoles(IFrameOutputPrompts& prompts, IFrameOutputServices& services,
                                    IFrameQuestions& questions)
{
    m_prompts = &prompts;
    m_services = &services;
    m_questions = &questions;
}

// Each handler is wrapped in a test for the roles and a book. The test is made when the command
// runs, not here, so the group may be registered before SetRoles is called and before a book is
// open.
void CFrameOutputCommands::Register(CFrameCommandTable& table)
{
    auto on = [this, &table](int command, std::function<void()> handler) {
        // The stored function keeps its own copy of the handler but refers to this group, so the
        // group must live as long as the table can run its commands. The table reference is used
        // only during Register.
        table.insert(command, [this, handler = std::move(handler)] {
            if (m_prompts && m_book.GetProject())
                handler();
        });
    };
    on(ID_QVX_OUTPUT_PAGE_DATA, [this] { OnOutputPageData(); });
    // The high and low JPEG commands share one method and differ only in the flag passed; the
    // all-pages pair below does the same.
    on(ID_QVX_OUTPUT_JPEG_HIGH, [this] { ExportActivePageAsJpeg(true); });
    on(ID_QVX_OUTPUT_JPEG_LOW, [this] { ExportActivePageAsJpeg(false); });
    on(ID_QVX_REPLACE_PAGE_DATA, [this] { OnReplaceByPageData(); });
    on(ID_QVX_REPLACE_JPEG, [this] { OnReplaceByJpeg(); });
    on(ID_QVX_PREVIEW, [this] { OnPreview(); });
    on(ID_QVX_ORDER_PDF, [this] { OnOrderPdf(); });
    on(ID_QVX_OUTPUT_PDF, [this] { OnExportPdf(); });
    on(ID_QVX_OUTPUT_ALL_JPEG_HIGH, [this] { OnExportAllPagesJpeg(true); });
    on(ID_QVX_OUTPUT_ALL_JPEG_LOW, [this] { OnExportAllPagesJpeg(false); });
    on(ID_QVX_SAVE_PAGE_TEMPLATE, [this] { OnSavePageTemplate(); });
    on(ID_QVX_OUTPUT_BOX, [this] { OnOutputBox(); });
    on(ID_QVX_OUTPUT_GUIDELINES, [this] { OnOutputGuideLine(); });
    on(ID_QVX_RASTERIZE_PAGE, [this] { OnRasterizePage(); });
    on(ID_QVX_RASTERIZE_ALL_PAGES, [this] { OnRasterizeAllPages(); });
    on(ID_QVX_REPLACE_ALL_JPEG, [this] { OnReplaceAllPagesJpeg(); });
}

// Gathers plain facts and decides nothing; the rules in OutputCommandRules do that in
// UpdateCommands. Fields whose source is absent keep their default values, so a missing book or
// view needs no special answer.
TOutputCommandState CFrameOutputCommands::GetOutputCommandState() const
{
    TOutputCommandState state;
    const CProject* book = m_book.GetProject();
    if (book) {
        state.book = true;
        state.fileFormat = book->saveStyle;
        state.allPagesLoaded = book->allPagesLoaded != 0;
        // Ends at the first loaded page: if page 0 is not loaded and page 1 is, page 2 is never
        // looked at. A page without a current state counts as not loaded.
        for (int i = 0; i < book->GetPageCount() && !state.anyPageLoaded; ++i) {
            const CQVXLayerManager* current = book->GetCurrentState(i);
            state.anyPageLoaded = current && current->status.pageLoad != 0;
        }
    }
    CQVXImageWnd* view = m_book.GetActiveEditView();
    const CQVXLayerManager* page = view ? view->GetWorkingPage() : nullptr;
    // The fields of the page are filled only when a book, a working page and an active page window
    // are all there; an edit view alone is not enough.
    if (book && page && m_book.IsPageWindowActive()) {
        state.pageWindow = true;
        state.objectCount = page->GetObjectCount();
        state.textCount = int(ListTextObjectIndices(*page).size());
        // The page counts as having a mount when its board names a file.
        state.mount = !page->board.path.isEmpty();
        if (const TQVXGuideLineSet* guides = view->GetWorkingGuideLines())
            state.guideLineCount = int(guides->lines.size());
    }
    return state;
}

// The state is read once, so all commands are judged by the same facts. The callback is called for
// disabled commands too, which lets it switch off what was enabled before.
void CFrameOutputCommands::UpdateCommands(const std::function<void(int, bool)>& enable) const
{
    using namespace OutputCommandRules;
    const TOutputCommandState state = GetOutputCommandState();
    const bool roles = m_prompts != nullptr;
    // Without roles each command is reported as disabled, whatever its rule says, in line with the
    // handlers, which would do nothing.
    auto set = [&](int command, bool enabled) { enable(command, roles && enabled); };
    for (int command : {ID_QVX_OUTPUT_PAGE_DATA, ID_QVX_OUTPUT_JPEG_HIGH, ID_QVX_OUTPUT_JPEG_LOW, ID_QVX_REPLACE_PAGE_DATA, ID_QVX_REPLACE_JPEG})
        set(command, IsPageCommandEnabled(state));
    set(ID_QVX_PREVIEW, IsPreviewEnabled(state));
    for (int command : {ID_QVX_ORDER_PDF, ID_QVX_OUTPUT_ALL_JPEG_HIGH, ID_QVX_OUTPUT_ALL_JPEG_LOW, ID_QVX_RASTERIZE_ALL_PAGES, ID_QVX_REPLACE_ALL_JPEG})
        set(command, IsBookOutputEnabled(state));
    set(ID_QVX_OUTPUT_PDF, state.book);
    set(ID_QVX_SAVE_PAGE_TEMPLATE, IsPageTemplateOutputEnabled(state));
    set(ID_QVX_OUTPUT_BOX, IsBoxOutputEnabled(state));
    set(ID_QVX_OUTPUT_GUIDELINES, IsGuideLineOutputEnabled(state));
    set(ID_QVX_RASTERIZE_PAGE, IsRasterizePageEnabled(state));
}

// The caller owns the window and must end the run itself, with EndProgressRun or by resetting the
// pointer. The range of 1000 is also what the page-data reader and the steps of the all-pages
// commands count in.
std::unique_ptr<CQVXProgressDlg> CFrameOutputCommands::StartProgressRun(int caption)
{
    auto progress = std::make_unique<CQVXProgressDlg>(m_window.GetProgressParent());
    progress->Create();
    progress->SetCaptionById(caption);
    progress->SetTextById(kMsgProgressWait);
    progress->m_progress->setRange(0, 1000);
    progress->m_progress->setValue(0);
    progress->show();
    progress->Pump();
    return progress;
}

// The pointer must not be null. It is taken by reference and comes back empty, so the caller
// cannot use the closed window through it.
void CFrameOutputCommands::EndProgressRun(std::unique_ptr<CQVXProgressDlg>& progress)
{
    progress->m_progress->setValue(1000);
    progress->Pump();
    progress.reset();
}

// The active page is written in the style picked in the chooser, which may differ from the book's
// own. A failed save is looked into afterwards to find the message that fits.
void CFrameOutputCommands::OnOutputPageData()
{
    CProject* book = m_book.GetProject();
    CQVXImageWnd* view = m_book.GetActiveEditView();
    if (!book || !view || !m_prompts)
        return;
    // Looks through the whole book, so a picture missing on another page stops the output as well.
    const QString missing = book->FindMissingImage();
    if (!missing.isEmpty()) {
        m_questions->ShowMessage(kMsgPictureMissing, missing, MB_OK);
        return;
    }
    const int page = view->Session().GetPageIndex();
    // The book's style only supplies the wildcards and the extension offered; the style written is
    // choice.saveStyle.
    const unsigned kind = OutputCommandRules::PageDataFileKind(book->saveStyle);
    TThumbFileRequest request;
    request.open = false;
    request.mode = 1;
    request.captionMessage = kMsgFilePageDataTitle;
    GetFileKindWildcards(kind, request.patterns);
    request.defaultExtension = GetFileKindExtension(kind);
    request.startFolder = OutputCommandRules::FirstFolder(
        {m_book.GetLastPageDataFolder(), DesktopFolder(), GetAppFolderPath(APPFOLDER_PROGRAM)});
    request.fileName = book->bookSpec.GetPageLabel(page);
    request.showKinds = true;
    TThumbFileChoice choice;
    if (!m_prompts->AskThumbFile(request, &choice))
        return;

    // Override cursors are stacked, so each set needs its restore. No return may be added between
    // here and restoreOverrideCursor, or the wait cursor would stay.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::unique_ptr<CQVXProgressDlg> progress = StartProgressRun(kMsgProgressPageDataProgress);
    int error = 0;
    const bool saved = book->SavePageDataFile(choice.path, page, choice.saveStyle, &error) != 0;
    EndProgressRun(progress);
    QApplication::restoreOverrideCursor();

    // The folder is remembered only after a successful save.
    if (saved) {
        m_book.SetLastPageDataFolder(choice.folder);
        return;
    }
    // For the linked style no picture is looked for, so its failures get the plain write message.
    // For other styles a picture missing on this page is named.
    const QString missingOnPage =
        choice.saveStyle != QVXSAVESTYLE_LINKED ? book->FindMissingImageOnPage(page) : QString();
    if (!missingOnPage.isEmpty())
        m_questions->ShowMessage(kMsgDefinitionPageDataFailedMissing, missingOnPage, MB_OK);
    else
        m_questions->ShowMessage(kMsgWriteFailed, QString(), MB_OK);
}

void CFrameOutputCommands::ExportActivePageAsJpeg(bool highQuality)
{
    CProject* book = m_book.GetProject();
    CQVXImageWnd* view = m_book.GetActiveEditView();
    const CQVXLayerManager* working = view ? view->GetWorkingPage() : nullptr;
    if (!book || !working || !m_prompts)
        return;
    // Only the working page of the view is examined, not the book: a picture missing on another
    // page does not stop this output.
    const QString missing = FindMissingPicture(*working);
    if (!missing.isEmpty()) {
        m_questions->ShowMessage(kMsgPictureMissingJpeg, missing, MB_OK);
        return;
    }
    const int page = view->Session().GetPageIndex();
    TPlainFileRequest request;
    request.save = true;
    request.captionMessage = kMsgPagePaneJpeg;
    request.filter = QStringLiteral("JPEG (*.jpg *.jpeg *.jpe);;All Files (*)");
    request.defaultSuffix = QStringLiteral("jpg");
    // A page labelled 12 is offered as 12.jpg.
    request.fileName = book->bookSpec.GetPageLabel(page) + QStringLiteral(".jpg");
    request.startFolder = OutputCommandRules::FirstFolder({m_book.GetLastPageDataFolder(), DesktopFolder()});
    QString path;
    if (!m_prompts->AskPlainFile(request, &path))
        return;

    std::unique_ptr<CQVXProgressDlg> progress = StartProgressRun(kMsgProgressJpegProgress);
    const bool written = book->ExportPageAsJpeg(page, path, highQuality);
    EndProgressRun(progress);
    // The folder is remembered even when the file could not be written, since the user did choose
    // it.
    m_book.SetLastPageDataFolder(GetPathFolderPart(path));
    if (!written)
        m_questions->ShowMessage(kMsgWriteFailed, QString(), MB_OK);
}

// Loads the file into the book's page and then lets the view read the page again. The history is
// tested at the start because the description objects are later removed from it directly.
void CFrameOutputCommands::OnReplaceByPageData()
{
    CProject* book = m_book.GetProject();
    CQVXImageWnd* view = m_book.GetActiveEditView();
    if (!book || !view || !view->Session().GetHistory() || !m_prompts)
        return;
    TThumbFileRequest request;
    request.open = true;
    request.mode = 5;
    request.captionMessage = kMsgFileReplacePageDataTitle;
    request.patterns = {QStringLiteral("*.qvpage"), QStringLiteral("*.qvpagel"), QStringLiteral("*.qvpagep")};
    request.defaultExtension = QStringLiteral("qvpage");
    request.startFolder =
        OutputCommandRules::FirstFolder({m_book.GetLastPageDataFolder(), m_services->GetPreviousPageDataPath(),
                                         DesktopFolder(), GetAppFolderPath(APPFOLDER_PROGRAM)});
    TThumbFileChoice choice;
    if (!m_prompts->AskThumbFile(request, &choice))
        return;

    const int page = view->Session().GetPageIndex();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::unique_ptr<CQVXProgressDlg> progress = StartProgressRun(kMsgProgressReadingPageData);
    // Refers to the progress window, so the load that reports to it has to finish before
    // EndProgressRun.
    CProgressRunBar bar(*progress);
    // The selection is dropped before the load, because it refers to objects that the load
    // replaces.
    view->Session().SelectLayerObject(-1, false);
    // An empty text means success; otherwise it is the message to show.
    const QString error = book->LoadPageDataFile(choice.path, {page}, &bar, 0, 1000, false, false);
    // Description objects are taken out only after a successful load, and they stay in test mode.
    // This has to come before Reload, or the view would still show them.
    if (error.isEmpty() && !m_services->IsTestMode())
        RemoveDescriptionObjects(*view->Session().GetHistory());
    EndProgressRun(progress);
    QApplication::restoreOverrideCursor();
    if (!error.isEmpty())
        m_services->ShowText(error);

    // Done after a failed load too, so the view shows what the book now holds.
    view->Session().Reload();
    view->update();
    m_book.SetLastPageDataFolder(choice.folder);
}

void CFrameOutputCommands::OnReplaceByJpeg()
{
    CProject* book = m_book.GetProject();
    CQVXImageWnd* view = m_book.GetActiveEditView();
    if (!book || !view || !m_prompts)
        return;
    TPlainFileRequest request;
    request.save = false;
    request.captionMessage = kMsgPagePaneReplaceJpeg;
    request.filter = QStringLiteral("JPEG (*.jpg *.jpeg *.jpe)");
    request.defaultSuffix = QStringLiteral("jpg");
    request.startFolder = OutputCommandRules::FirstFolder(
        {m_book.GetLastPageDataFolder(), m_services->GetPreviousPageDataPath(), DesktopFolder()});
    QString path;
    if (!m_prompts->AskPlainFile(request, &path))
        return;

    std::unique_ptr<CQVXProgressDlg> progress = StartProgressRun(kMsgProgressReplaceJpegProgress);
    // The order is deselect, replace in the book, reload: the selection must not outlive its
    // objects, and the view shows the picture only once it has read the page again.
    view->Session().SelectLayerObject(-1, false);
    book->ReplacePageWithImage(view->Session().GetPageIndex(), path);
    view->Session().Reload();
    view->update();
    EndProgressRun(progress);
    m_book.SetLastPageDataFolder(GetPathFolderPart(path));
}
