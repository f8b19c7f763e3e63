// The output commands: rasterizing the texts of the active page or of every page,
// replacing every page by the JPEG pictures of a folder, and applying a page
// template or page-data file to the active page.

#include "foundation/ProgramMessages.h"
#include "frame/CFrameOutputCommands.h"

#include "editor/CQVXImageWnd.h"
#include "foundation/AppFolders.h"
#include "foundation/FolderOperations.h"
#include "foundation/StringFunctions.h"
#include "frame/IFrameOutputBook.h"
#include "frame/IFrameOutputPrompts.h"
#include "frame/IFrameOutputWindow.h"
#include "frame/IFrameOutputServices.h"
#include "frame/IFrameQuestions.h"
#include "frame/OutputCommandRules.h"
#include "model/CPageWhiteBase.h"
#include "model/CQVXGroupObject.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXLayerManagerList.h"
#include "platform/UserRoot.h"
#include "project/CProject.h"
#include "project/PageRasterizing.h"
#include "shared/ShellFileOperations.h"
#include "ui/CQVXProgressDlg.h"

#include <QApplication>
#include <QProgressBar>

#include <algorithm>

namespace {

// The button set for the second question in ApplyPageTemplateFile, whose answer is compared with
// IDOK.
constexpr UINT kOkCancel = 0x1;

QString DesktopFolder()
{
    return GetUserFolder(EUserFolder::Desktop);
}

// A page without a white base gives -1, which is passed on to the rasterizing functions as it is.
int PageDpi(const CProject& book, int page)
{
    const CPageWhiteBase* whiteBase = book.bookSpec.GetPageWhiteBase(page);
    return whiteBase ? whiteBase->dpi : -1;
}

// Moves ownership from the base type to the page type. When the state is of another type the copy
// is destroyed here and null is returned, so callers need a single test for both cases.
std::unique_ptr<CQVXLayerManager> CurrentCopy(CQVXLayerManagerList& history)
{
    std::unique_ptr<CKD_LayerManager> copy = history.GetCurrent(false);
    auto* page = dynamic_cast<CQVXLayerManager*>(copy.get());
    // Released only after the cast has succeeded; without this two owners would delete the same
    // object.
    if (page)
        copy.release();
    return std::unique_ptr<CQVXLayerManager>(page);
}

// The history keeps only its current state, in the unit given (-1 as it is).
void ReduceToCurrent(CQVXLayerManagerList& history, int unit)
{
    // The copy is taken before the history is emptied, as it is all that remains afterwards. If
    // there is none, the history is left untouched rather than cleared.
    std::unique_ptr<CQVXLayerManager> current = CurrentCopy(history);
    if (!current)
        return;
    // A page is converted only when a unit was asked for and differs from its present one.
    if (unit >= 0 && current->GetUnit() != unit)
        current->SetUnit(unit, -1);
    history.RemoveAll();
    history.Push(*current);
}

void Advance(CQVXProgressDlg& progress, int count)
{
    // The step is a whole number: with 3 pages it is 333, so the bar ends at 999 and the callers
    // then close the window. A count of 0 is treated as 1 to avoid dividing by zero.
    progress.m_progress->setValue(progress.m_progress->value() + 1000 / std::max(count, 1));
    progress.Pump();
}

} // namespace

// Takes one of two ways. A page without a window is handled in its history by
// RasterizePageHistory; a page with a window is changed as a copy, pushed as a new state and read
// again by the view.
int CFrameOutputCommands::RasterizeOnePage(int page)
{
    CProject* book = m_book.GetProject();
    CQVXLayerManagerList* history = book ? book->GetPageHistory(page) : nullptr;
    // A page without a history has nothing to rasterize and counts as done, so it is not listed as
    // failed.
    if (!history)
        return RASTERIZE_DONE;
    const int dpi = PageDpi(*book, page);
    CQVXImageWnd* view = m_book.FindPageView(page);
    if (!view)
        return RasterizePageHistory(*history, page, dpi);

    // The view's working copy is the committed state; the change is made on
    // the history and the view reloads it.
    std::unique_ptr<CQVXLayerManager> state = CurrentCopy(*history);
    if (!state)
        return RASTERIZE_DONE;
    TQVXRasterizeReport report;
    const EQVXRasterizeResult result =
        RasterizeTextObjects(*state, *history, ListTextObjectIndices(*state), dpi, &report);
    // A new state is pushed only when boxes were made, so a page without texts gains no extra
    // state. The result is returned either way: a page can be changed in part and still report a
    // failure.
    if (!report.newBoxIndices.empty()) {
        history->Push(*state);
        // The old selection goes first and the new one is set only after Reload, because the new
        // indices belong to the state just pushed.
        view->Session().SelectLayerObject(-1, false);
        view->Session().Reload();
        // The new boxes come out selected.
        CKD_LayerSelection selection;
        for (int index : report.newBoxIndices)
            selection.Set(index);
        view->Session().SetSelectionSet(selection);
        view->update();
    }
    return result;
}

void CFrameOutputCommands::OnRasterizePage()
{
    CQVXImageWnd* view = m_book.GetActiveEditView();
    if (!view || !m_book.GetProject() || !m_questions)
        return;
    // Any result other than RASTERIZE_DONE gives the same message.
    if (RasterizeOnePage(view->Session().GetPageIndex()) != RASTERIZE_DONE)
        m_questions->ShowMessage(kMsgTextsPageCouldNot, QString(), MB_OK);
}

// Goes through the pages in order and gathers the names of those that failed into one message at
// the end, instead of stopping the user at each page.
void CFrameOutputCommands::OnRasterizeAllPages()
{
    CProject* book = m_book.GetProject();
    if (!book || !m_questions)
        return;
    std::unique_ptr<CQVXProgressDlg> progress = StartProgressRun(kMsgProgressUpdatingPages);
    const int count = book->GetPageCount();
    QStringList failed;
    for (int i = 0; i < count; ++i) {
        const int result = RasterizeOnePage(i);
        // This result ends the loop, while other failures concern just their own page. In a book
        // of five pages, meeting it at index 2 lists the pages at 2, 3 and 4 after those that
        // failed earlier.
        if (result == RASTERIZE_NO_RENDER_COPY) {
            // The command ends; this page and those not reached stay as they were.
            for (int rest = i; rest < count; ++rest)
                failed.append(book->bookSpec.GetPageName(rest));
            break;
        }
        if (result != RASTERIZE_DONE)
            failed.append(book->bookSpec.GetPageName(i));
        Advance(*progress, count);
    }
    progress.reset();
    if (!failed.isEmpty())
        m_questions->ShowMessage(kMsgPagesFailed, failed.join(QStringLiteral(", ")), MB_OK);
}

// All removals are made on a copy, which is pushed at the end as one new state; until then the
// history is unchanged. Used for pages that get no picture in OnReplaceAllPagesJpeg.
void CFrameOutputCommands::EmptyPageKeepingFixed(int page)
{
    CProject* book = m_book.GetProject();
    CQVXLayerManagerList* history = book ? book->GetPageHistory(page) : nullptr;
    std::unique_ptr<CQVXLayerManager> state = history ? CurrentCopy(*history) : nullptr;
    if (!state)
        return;
    // Groups that lose a member go first, so that no group is left naming a
    // deleted object; a group of fixed objects stays.
    for (int g = state->GetGroupCount() - 1; g >= 0; --g) {
        std::vector<CKD_LayerObjBase*> members;
        if (const CQVXGroupObject* group = state->GetGroupAt(g))
            group->CollectMembers(members);
        // Null members are ignored here. A single member that is not fixed is enough for the whole
        // group to be dissolved, even if its other members stay on the page.
        const bool losesMember = std::any_of(members.begin(), members.end(), [](const CKD_LayerObjBase* member) {
            return member && !OutputCommandRules::IsTemplateFixed(*member);
        });
        // A group without members is dropped as well. Only the group is deleted; its objects are
        // left for the next loop to judge.
        if (losesMember || members.empty())
            CQVXGroupObject::DeleteGroupsOnly(state->RemoveGroupAt(g));
    }
    // Runs downwards so that a removal does not shift the objects still to be visited. Empty
    // entries are removed together with the objects that are not fixed.
    for (int i = state->GetObjectCount() - 1; i >= 0; --i) {
        const CKD_LayerObjBase* object = state->GetObjectAt(i);
        if (!object || !OutputCommandRules::IsTemplateFixed(*object))
            state->RemoveObject(i);
    }
    state->status.modified = 1;
    history->Push(*state);
}

void CFrameOutputCommands::RefreshReplacedPage(int page, int unit)
{
    CProject* book = m_book.GetProject();
    CQVXLayerManagerList* history = book ? book->GetPageHistory(page) : nullptr;
    if (!history)
        return;
    // The history is reduced before the notice is posted, so that whoever handles the notice finds
    // the final state.
    ReduceToCurrent(*history, unit);
    m_window.PostPageStateReplaced(page);
}

// Plans first and changes afterwards: the file for each page is settled before the first page is
// touched. Each page is then given its picture or emptied, and refreshed through its view if it
// has one.
void CFrameOutputCommands::OnReplaceAllPagesJpeg()
{
    CProject* book = m_book.GetProject();
    if (!book || !m_prompts)
        return;
    TThumbFileRequest request;
    request.open = true;
    request.mode = 7;
    request.captionMessage = kMsgFileChooseJpegFolder;
    request.patterns = {QStringLiteral("*.jpg"), QStringLiteral("*.jpeg")};
    request.startFolder =
        OutputCommandRules::FirstFolder({m_book.GetLastPageDataFolder(), m_services->GetPreviousPageDataPath(),
                                         DesktopFolder(), GetAppFolderPath(APPFOLDER_PROGRAM)});
    TThumbFileChoice choice;
    if (!m_prompts->AskThumbFile(request, &choice))
        return;
    // The chosen path is preferred; the chooser's folder stands in when no path was given.
    const QString folder = choice.path.isEmpty() ? choice.folder : choice.path;
    if (folder.isEmpty())
        return;

    QStringList files;
    // Uses the same patterns as the chooser, so the files offered and the files taken agree. The
    // paths are then cut to bare names and sorted before planning.
    ListFilesInFolder(folder, files, request.patterns, true, false);
    QStringList names;
    for (const QString& file : files)
        names.append(GetFileNameFromPath(file));
    SortStringArray(names);

    const int count = book->GetPageCount();
    // Entry i belongs to page i, and the plan is read with the same index below; no page may be
    // left out of this list.
    QStringList pageFileNames;
    for (int i = 0; i < count; ++i)
        pageFileNames.append(book->bookSpec.GetIoFileName(i));
    const std::vector<QString> plan =
        OutputCommandRules::PlanJpegReplacement(folder, pageFileNames, names, &FileExists);

    std::unique_ptr<CQVXProgressDlg> progress = StartProgressRun(kMsgProgressReplaceJpegProgress);
    for (int i = 0; i < count; ++i) {
        CQVXImageWnd* view = m_book.FindPageView(i);
        if (view)
            view->Session().SelectLayerObject(-1, false);
        const CQVXLayerManager* current = book->GetCurrentState(i);
        // Read before the page is replaced, as RefreshReplacedPage is to bring the page back to
        // this unit. With no current state it is -1, which leaves the unit alone.
        const int unit = current ? current->GetUnit() : -1;
        // An empty entry means that no picture was planned for this page, so it is emptied down to
        // its fixed objects.
        if (plan[size_t(i)].isEmpty())
            EmptyPageKeepingFixed(i);
        else
            book->ReplacePageWithImage(i, plan[size_t(i)]);
        // An open view reads the page again and renews its trackers. A page without one has its
        // history reduced and a notice posted instead.
        if (view) {
            view->Session().Reload();
            view->CreateTrackers();
            view->update();
        } else {
            RefreshReplacedPage(i, unit);
        }
        Advance(*progress, count);
    }
    progress.reset();
    m_book.SetLastPageDataFolder(folder);
}

// Only kinds 1 and 2 lead to a change, and only the first path of the list is applied. A null or
// empty list is ignored.
void CFrameOutputCommands::OnApplyPageTemplate(WPARAM kind, const QStringList* paths)
{
    if ((kind == 1 || kind == 2) && paths && !paths->isEmpty())
        ApplyPageTemplateFile(paths->first());
}

// An empty first path is dropped silently here, so it does not bring up the message about a
// missing file.
void CFrameOutputCommands::OnDropPageTemplate(const QStringList* paths)
{
    if (paths && !paths->isEmpty() && !paths->first().isEmpty())
        ApplyPageTemplateFile(paths->first());
}

// This can be reached without going through the command table, so it makes its own tests for the
// questions, the book and the view.
void CFrameOutputCommands::ApplyPageTemplateFile(const QString& path)
{
    if (!m_questions)
        return;
    if (!FileExists(path)) {
        m_questions->ShowMessage(kMsgDefinitionFileMissingNotice, path, MB_OK);
        return;
    }
    CProject* book = m_book.GetProject();
    CQVXImageWnd* view = m_book.GetActiveEditView();
    const CQVXLayerManager* working = view ? view->GetWorkingPage() : nullptr;
    if (!book || !working)
        return;
    // The first question is asked only when something would be lost: a page with no objects and no
    // board file skips it. The second question follows in both cases, and nothing is changed until
    // it is confirmed.
    if ((working->GetObjectCount() > 0 || !working->board.path.isEmpty()) &&
        m_questions->ShowMessage(kMsgReplaceContentsPage, QString(), MB_YESNO) != IDYES)
        return;
    if (m_questions->ShowMessage(kMsgApplyAllPages, QString(), kOkCancel) != IDOK)
        return;

    const int page = view->Session().GetPageIndex();
    std::unique_ptr<CQVXProgressDlg> progress = StartProgressRun(kMsgProgressReadingPageData);
    view->Session().SelectLayerObject(-1, false);
    // No progress target is passed, so the bar stays at 0 until EndProgressRun fills it.
    const QString error = book->LoadPageDataFile(path, {page}, nullptr, 0, 1000, true, false);
    // The page is marked as modified whether or not the load gave an error, and before the view
    // reloads it. Each step is tested, as the history or its current state may be missing.
    if (CQVXLayerManagerList* history = book->GetPageHistory(page))
        if (CKD_LayerManager* state = history->GetStateForChange(history->GetCurrentIndex()))
            if (auto* current = dynamic_cast<CQVXLayerManager*>(state))
                current->status.modified = 1;
    EndProgressRun(progress);
    // The services are tested separately because only the questions were checked at the start.
    if (!error.isEmpty() && m_services)
        m_services->ShowText(error);
    view->Session().Reload();
    view->CreateTrackers();
    view->update();
}
