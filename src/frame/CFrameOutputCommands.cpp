// The output commands of the open book: the book preview, the
// order PDF, the PDF file, JPEG files of all pages, and the page-template,
// box and guide-line outputs of the active page.

#include "frame/CFrameOutputCommands.h"

#include "definitions/CQVXPreViewOverLap.h"
#include "definitions/DefinitionFileUtilities.h"
#include "editor/CQVXImageWnd.h"
#include "foundation/AppFolders.h"
#include "foundation/FolderOperations.h"
#include "foundation/ProgramMessages.h"
#include "foundation/SaveStyle.h"
#include "foundation/StringFunctions.h"
#include "frame/IFrameOutputBook.h"
#include "frame/IFrameOutputPrompts.h"
#include "frame/IFrameOutputServices.h"
#include "frame/IFrameOutputWindow.h"
#include "frame/IFrameQuestions.h"
#include "frame/OutputCommandRules.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXLayerManagerList.h"
#include "platform/UserRoot.h"
#include "project/CProject.h"
#include "project/JpegOutputThread.h"
#include "project/PdfOutputThread.h"
#include "project/PageFileNames.h"
#include "ui/CQVXProgressDlg.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QProgressBar>

#include <algorithm>
#include <numeric>

namespace {

// Made when missing, as a new user's may be: a chooser started in a folder
// that is not there opens somewhere else.
QString DesktopFolder()
{
    // An empty answer from GetUserFolder is handed on unchanged, with no attempt to make a folder;
    // the callers list this folder as one candidate among the start folders given to FirstFolder.
    const QString folder = GetUserFolder(EUserFolder::Desktop);
    if (!folder.isEmpty())
        QDir().mkpath(folder);
    return folder;
}

// The first overlap set made for the book's type, size, page count and finish.
const CQVXPreViewOverLap* FindPreviewOverlap(const CProject& book)
{
    // The order of previewOverlaps decides: when the second and the fourth set both match, the
    // second is returned. Null entries are skipped, and a set counts only when type, size, page
    // count and finish all match. The book keeps ownership of the set returned, and the result is
    // null when none matches.
    for (const auto& overlap : book.bookSpec.previewOverlaps) {
        if (overlap && MatchListOrAll(book.bookType.value, overlap->booktype) &&
            MatchListOrAll(book.size.value, overlap->size) && MatchListOrAll(book.pageCount.value, overlap->page) &&
            MatchListOrAll(book.finish.value, overlap->finish))
            return overlap.get();
    }
    return nullptr;
}

// A read-only file is never written over.
bool IsReadOnlyFile(const QString& path)
{
    // A path with no file yet is not read-only, so a new name passes. For an existing file the
    // owner's write permission decides.
    const QFileInfo info(path);
    return info.exists() && !(info.permissions() & QFileDevice::WriteOwner);
}

} // namespace

// The starting page depends on how the preview is reached: while OnOrderPdf has its guide open,
// m_nOrderPdf is 1 and the preview starts at page 0; otherwise it starts at the page in the active
// edit view.
void CFrameOutputCommands::OnPreview()
{
    CProject* book = m_book.GetProject();
    if (!book || !m_prompts) {
        m_nPreview = 0;
        return;
    }
    m_window.ReleaseToolButtons();
    CQVXImageWnd* view = m_book.GetActiveEditView();
    // Without a view, or with a negative page index, the preview starts at page 0.
    const int startPage = m_nOrderPdf || !view ? 0 : std::max(0, view->Session().GetPageIndex());
    // The flag is 1 just while RunPreview runs, so it has to be cleared on the line after it. The
    // overlap set passed may be null, when none is made for this book.
    m_nPreview = 1;
    m_prompts->RunPreview(*book, startPage, FindPreviewOverlap(*book));
    m_nPreview = 0;
}

void CFrameOutputCommands::OnOrderPdf()
{
    CProject* book = m_book.GetProject();
    if (!book || !m_prompts)
        return;
    // Tested before m_nOrderPdf is set, so a refusal leaves the flag at 0.
    if (!m_window.IsWorkingSetWithinLimit()) {
        m_questions->ShowMessage(kMsgWorkingSet, QString(), MB_OK | kFrameBoxWarning);
        return;
    }
    m_window.ReleaseToolButtons();
    // OnPreview reads this flag, so it has to be set before the guide starts and cleared as soon
    // as the guide returns. Left at 1, it would make later previews start at page 0 instead of the
    // edited page.
    m_nOrderPdf = 1;
    m_prompts->RunOrderPdfGuide(*book);
    m_nOrderPdf = 0;
}

// Runs in three stages: the book is checked for missing pictures, a path is asked for and tested,
// then the output runs under the progress window. A refusal or a cancel in the first two stages
// leaves the stored PDF folder unchanged.
void CFrameOutputCommands::OnExportPdf()
{
    CProject* book = m_book.GetProject();
    if (!book || !m_prompts)
        return;
    // Checked ahead of the file dialog, so the user is not asked for a name that could not be
    // used.
    const QString missing = book->FindMissingImage();
    if (!missing.isEmpty()) {
        m_questions->ShowMessage(kMsgPictureMissingPdf, missing, MB_OK);
        return;
    }
    TPlainFileRequest request;
    request.save = true;
    request.captionMessage = kMsgFileChoosePdf;
    request.filter = QStringLiteral("PDF Files (*.pdf)");
    request.defaultSuffix = QStringLiteral("pdf");
    request.fileName = QStringLiteral("Sample");
    request.startFolder = OutputCommandRules::FirstFolder({m_services->GetPdfOutputFolder(), DesktopFolder()});
    QString chosen;
    if (!m_prompts->AskPlainFile(request, &chosen))
        return;
    // The name is completed first, because the read-only test and the output must both look at the
    // file that will really be written, not at the name as typed.
    const QString path = OutputCommandRules::CompletePdfName(chosen);
    if (IsReadOnlyFile(path)) {
        m_questions->ShowMessage(kMsgReadOnly, QString(), MB_OK);
        return;
    }
    // Remembered before the run, so the folder is kept for next time even when the output does not
    // succeed.
    m_services->SetPdfOutputFolder(GetPathFolderPart(path));
    TOutputProgressRun run;
    run.path = path;
    // The PDF is opened only when the run reports success.
    if (m_prompts->RunOutputProgress(*book, run))
        m_services->OpenWithShell(path);
}

void CFrameOutputCommands::OnExportAllPagesJpeg(bool highQuality)
{
    CProject* book = m_book.GetProject();
    if (!book || !m_prompts)
        return;
    const QString missing = book->FindMissingImage();
    if (!missing.isEmpty()) {
        m_questions->ShowMessage(kMsgPictureMissingJpeg, missing, MB_OK);
        return;
    }
    // Page indices count from 0: a book of three pages gives 0, 1, 2. A negative count is raised
    // to 0 before the cast, which would otherwise turn it into a huge size.
    const int count = book->GetPageCount();
    std::vector<int> pages(size_t(std::max(count, 0)));
    std::iota(pages.begin(), pages.end(), 0);
    // Named as the page pane names them, so no name leaves the folder.
    const QStringList titles = PageFileNames(book->bookSpec, pages);

    TThumbFileRequest request;
    request.open = false;
    request.mode = 9;
    request.captionMessage = kMsgPagePaneJpeg;
    request.patterns = {QStringLiteral("*.jpg"), QStringLiteral("*.jpeg")};
    request.defaultExtension = QStringLiteral("jpg");
    request.startFolder = OutputCommandRules::FirstFolder(
        {m_book.GetLastPageDataFolder(), DesktopFolder(), GetAppFolderPath(APPFOLDER_PROGRAM)});
    // Pages with an empty title are left out of the names shown in the chooser only; the worker
    // below gets the full title list, still in page order.
    for (const QString& title : titles)
        if (!title.isEmpty())
            request.names.append(title + QStringLiteral(".jpg"));
    // The pages' folder is named after the book.
    request.proposedName = QFileInfo(book->projectFilePath).completeBaseName();
    TThumbFileChoice choice;
    if (!m_prompts->AskThumbFile(request, &choice) || choice.path.isEmpty())
        return;

    const QString folder = choice.path;
    // An existing folder is used only after a yes; a missing one is made together with its missing
    // parents. Either way the folder has been dealt with before the worker starts.
    if (QFileInfo(folder).exists()) {
        if (m_questions->ShowMessage(kMsgOutputFolderExists, QString(), MB_YESNO) != IDYES)
            return;
    } else if (!QDir().mkpath(folder)) {
        m_questions->ShowMessage(kMsgOutputFolderNotMade, QString(), MB_OK);
        return;
    }

    // The pages are written on a worker under a progress window that can
    // stop them; the list of pages not written is read once it has ended.
    auto failed = std::make_shared<QStringList>();
    TOutputProgressRun run;
    run.path = folder;
    run.jpeg = true;
    // The worker carries its own copies of the folder, the titles and the quality, and shares
    // ownership of the failure list, so nothing it uses depends on this method's local variables.
    run.worker = [pages = TPageJpegExport{folder, titles, highQuality}, failed](std::shared_ptr<TPdfOutputJob> job) {
        return ExportPagesJpegThread(std::move(job), pages, failed.get());
    };
    // The result of the run is not needed here, since pages that were not written are reported
    // through the shared list.
    m_prompts->RunOutputProgress(*book, run);
    // What is remembered is the chooser's folder, not the output folder in choice.path.
    m_book.SetLastPageDataFolder(choice.folder);
    if (!failed->isEmpty())
        m_questions->ShowMessage(kMsgPagesNotWritten, failed->join(QStringLiteral(", ")), MB_OK);
}

QStringList CFrameOutputCommands::GetPageTemplatePaths() const
{
    return m_window.GetPageTemplatePaths();
}

// Writes the active page through the book's page-data writer with the template style. The dialog
// gets the view's history and working page, while the file is written by the book from the page
// index.
void CFrameOutputCommands::OnSavePageTemplate()
{
    CProject* book = m_book.GetProject();
    CQVXImageWnd* view = m_book.GetActiveEditView();
    CQVXLayerManagerList* history = view ? view->Session().GetHistory() : nullptr;
    CQVXLayerManager* state = view ? view->GetWorkingPage() : nullptr;
    if (!book || !history || !state || !m_prompts)
        return;
    // Kept so that the book's own style can be put back; the template style is meant for this one
    // save.
    const int savedStyle = book->saveStyle;
    TPageTemplateOutput output;
    if (!m_prompts->AskPageTemplateOutput(*history, *state, &output)) {
        m_book.ClearOrganizerRequest();
        return;
    }
    // Title and check are handed to the writer through the book. Unlike the save style, they keep
    // their new values afterwards.
    book->templateTitle = output.title;
    book->templateCheck = output.check;
    book->saveStyle = QVXSAVESTYLE_PAGE_TEMPLATE;

    const int page = view->Session().GetPageIndex();
    std::unique_ptr<CQVXProgressDlg> progress = StartProgressRun(kMsgProgressPageDataProgress);
    int error = 0;
    const bool saved = book->SavePageDataFile(output.path, page, QVXSAVESTYLE_PAGE_TEMPLATE, &error) != 0;
    EndProgressRun(progress);
    // Put back before the result is looked at, so success and failure both leave the book with its
    // former style.
    book->saveStyle = savedStyle;

    if (saved) {
        m_window.OnPageTemplateSaved(output.path);
        return;
    }
    // Looked up only after a failure, to choose the message: a missing picture on this page is
    // named, anything else is reported as a plain write failure.
    const QString missing = book->FindMissingImageOnPage(page);
    if (missing.isEmpty())
        m_questions->ShowMessage(kMsgWriteFailed, QString(), MB_OK);
    else
        m_questions->ShowMessage(kMsgDefinitionPictureMissingNotice, missing, MB_OK);
}

void CFrameOutputCommands::OnOutputBox()
{
    CQVXImageWnd* view = m_book.GetActiveEditView();
    CQVXLayerManagerList* history = view ? view->Session().GetHistory() : nullptr;
    CQVXLayerManager* state = view ? view->GetWorkingPage() : nullptr;
    // The tests run left to right, so the dialog is reached only with a history and a working page
    // to dereference. When it returns false the box pane is left alone.
    if (!history || !state || !m_prompts || !m_prompts->RunOutputBox(*history, *state))
        return;
    m_window.RefreshBoxPane();
}

void CFrameOutputCommands::OnOutputGuideLine()
{
    CProject* book = m_book.GetProject();
    CQVXImageWnd* view = m_book.GetActiveEditView();
    CQVXLayerManagerList* history = view ? view->Session().GetHistory() : nullptr;
    CQVXLayerManager* state = view ? view->GetWorkingPage() : nullptr;
    // Without a view the page is -1, which the range test below turns away before it is used as an
    // index.
    const int page = view ? view->Session().GetPageIndex() : -1;
    // The order matters: the range is tested before the set is read. With three guide-line sets,
    // pages 0 to 2 pass and page 3 is refused, as is a page whose entry is null.
    if (!book || !history || !state || !m_prompts || page < 0 || page >= int(book->guideLineSets.size()) ||
        !book->guideLineSets[size_t(page)])
        return;
    if (!m_prompts->RunOutputGuideLine(*history, *state, *book->guideLineSets[size_t(page)]))
        return;
    m_window.RefreshGuideLinePanes();
}
