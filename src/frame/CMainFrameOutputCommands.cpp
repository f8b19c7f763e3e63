// CMainFrame: the output commands of the open book: the book preview, the
// order PDF, the PDF file, JPEG files of all pages, and the page-template,
// box and guide-line outputs of the active page.

#include "frame/CMainFrame.h"

#include "definitions/CQVXPreViewOverLap.h"
#include "definitions/DefinitionFileUtilities.h"
#include "editor/CQVXImageWnd.h"
#include "foundation/AppFolders.h"
#include "foundation/FolderOperations.h"
#include "foundation/StringFunctions.h"
#include "frame/CFrameTemplatePanes.h"
#include "frame/CProjectSession.h"
#include "frame/IFrameAppServices.h"
#include "frame/IFrameOutputPrompts.h"
#include "frame/IFrameOutputServices.h"
#include "frame/IFrameQuestions.h"
#include "frame/OutputCommandRules.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXLayerManagerList.h"
#include "panes/CBoxPane.h"
#include "panes/CGuideLinePane.h"
#include "platform/AppMessage.h"
#include "platform/AppMessageNumbers.h"
#include "platform/UserRoot.h"
#include "project/CProject.h"
#include "project/JpegOutputThread.h"
#include "project/PdfOutputThread.h"
#include "project/PageFileNames.h"
#include "ui/CQVXProgressDlg.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDockWidget>
#include <QFileInfo>
#include <QProgressBar>
#include <QToolBar>

#include <algorithm>
#include <numeric>

namespace {

// The save style a book carries only while OnSavePageTemplate() writes its page.
constexpr int kPageTemplateStyle = 5;
// The JPEG pages that could not be written, by name.
constexpr int kMessagePagesNotWritten = 40060;

// Made when missing, as a new user's may be: a chooser started in a folder
// that is not there opens somewhere else.
QString DesktopFolder()
{
    // An empty answer is passed on with nothing created, so callers must be ready for an empty
    // path.
    const QString folder = GetUserFolder(EUserFolder::Desktop);
    if (!folder.isEmpty())
        QDir().mkpath(folder);
    return folder;
}

// The first overlap set made for the book's type, size, page count and finish.
const CQVXPreViewOverLap* FindPreviewOverlap(const CProject& book)
{
    // Order decides: when two sets fit, the earlier one in the list is taken. All four properties
    // must match, and empty entries are skipped.
    for (const auto& overlap : book.bookSpec.previewOverlaps) {
        if (overlap && MatchListOrAll(book.bookType.value, overlap->booktype) &&
            MatchListOrAll(book.size.value, overlap->size) && MatchListOrAll(book.pageCount.value, overlap->page) &&
            MatchListOrAll(book.finish.value, overlap->finish))
            return overlap.get();
    }
    // Null means that no set fits; OnPreview() passes it on to the preview as it is.
    return nullptr;
}

// A read-only file is never written over.
bool IsReadOnlyFile(const QString& path)
{
    const QFileInfo info(path);
    // Existence is tested too, because a file not yet made has no write permission to report and
    // would otherwise be refused as read-only.
    return info.exists() && !(info.permissions() & QFileDevice::WriteOwner);
}

} // namespace

// Unchecks four tool commands before a preview or the order guide starts. repaint() draws at once,
// where update() would wait for the event loop, so the buttons are seen released before the next
// window comes up.
void CMainFrame::ReleaseToolButtons()
{
    for (int command : {32933, 33321, 32938, 33492})
        if (QAction* action = m_actions.value(command))
            action->setChecked(false);
    if (m_toolBar)
        m_toolBar->repaint();
}

void CMainFrame::OnPreview()
{
    CProject* book = GetProject();
    if (!book || !m_outputPrompts) {
        // The flag is cleared on this way out as well, so it cannot stay set when there is nothing
        // to preview.
        m_nPreview = 0;
        return;
    }
    ReleaseToolButtons();
    CQVXImageWnd* view = GetActiveEditView();
    // The preview starts at the page being edited. It starts at page 0 when it is run from within
    // the order PDF, when no view is active, or when the view reports a negative index: -1 becomes
    // 0, while 5 stays 5.
    const int startPage = m_nOrderPdf || !view ? 0 : std::max(0, view->GetPageIndex());
    // m_nPreview is 1 exactly as long as RunPreview() runs, so code called meanwhile can tell that
    // a preview is open.
    m_nPreview = 1;
    m_outputPrompts->RunPreview(*book, startPage, FindPreviewOverlap(*book));
    m_nPreview = 0;
}

void CMainFrame::OnOrderPdf()
{
    CProject* book = GetProject();
    if (!book || !m_outputPrompts)
        return;
    // The memory check is made only when the application services are there; without them the
    // command goes ahead.
    if (m_appServices && !m_appServices->IsWorkingSetWithinLimit()) {
        m_outputQuestions->ShowMessage(30008, QString(), MB_OK | kFrameBoxWarning);
        return;
    }
    ReleaseToolButtons();
    // While the guide runs, this flag makes OnPreview() start at the first page instead of the
    // active one.
    m_nOrderPdf = 1;
    m_outputPrompts->RunOrderPdfGuide(*book);
    m_nOrderPdf = 0;
}

void CMainFrame::OnExportPdf()
{
    CProject* book = GetProject();
    if (!book || !m_outputPrompts)
        return;
    // Missing images are looked for before a file name is asked, so the user is not led through
    // the chooser for an output that cannot be made.
    const QString missing = book->FindMissingImage();
    if (!missing.isEmpty()) {
        m_outputQuestions->ShowMessage(30011, missing, MB_OK);
        return;
    }
    TPlainFileRequest request;
    request.save = true;
    request.captionMessage = 21007;
    request.filter = QStringLiteral("PDF Files (*.pdf)");
    request.defaultSuffix = QStringLiteral("pdf");
    request.fileName = QStringLiteral("Sample");
    // Both candidates are worked out before FirstFolder() is called, so the desktop folder is
    // created if missing even when the last PDF folder is the one used.
    request.startFolder = OutputCommandRules::FirstFolder({m_outputServices->GetPdfOutputFolder(), DesktopFolder()});
    QString chosen;
    if (!m_outputPrompts->AskPlainFile(request, &chosen))
        return;
    // The name is completed first, so that the read-only test, the remembered folder and the
    // output all use the same final path.
    const QString path = OutputCommandRules::CompletePdfName(chosen);
    if (IsReadOnlyFile(path)) {
        m_outputQuestions->ShowMessage(30051, QString(), MB_OK);
        return;
    }
    // Folder and path are stored before the run, so they stay as chosen even when the output is
    // stopped or fails.
    m_outputServices->SetPdfOutputFolder(GetPathFolderPart(path));
    book->outputFilePath = path;
    TOutputProgressRun run;
    run.path = path;
    // The finished file is opened only when the run reports success.
    if (m_outputPrompts->RunOutputProgress(*book, run))
        m_outputServices->OpenWithShell(path);
}

void CMainFrame::OnExportAllPagesJpeg(bool highQuality)
{
    CProject* book = GetProject();
    if (!book || !m_outputPrompts)
        return;
    const QString missing = book->FindMissingImage();
    if (!missing.isEmpty()) {
        m_outputQuestions->ShowMessage(30012, missing, MB_OK);
        return;
    }
    const int count = book->GetPageCount();
    // A negative count is raised to 0 before the conversion to size_t, which would turn -1 into a
    // huge size. With three pages the list becomes 0, 1, 2.
    std::vector<int> pages(size_t(std::max(count, 0)));
    std::iota(pages.begin(), pages.end(), 0);
    // Named as the page pane names them, so no name leaves the folder.
    const QStringList titles = PageFileNames(book->bookSpec, pages);

    TThumbFileRequest request;
    request.open = false;
    request.mode = 9;
    request.captionMessage = 1240;
    request.patterns = {QStringLiteral("*.jpg"), QStringLiteral("*.jpeg")};
    request.defaultExtension = QStringLiteral("jpg");
    request.startFolder = OutputCommandRules::FirstFolder(
        {LastPageDataFolder(), DesktopFolder(), GetAppFolderPath(APPFOLDER_PROGRAM)});
    // Pages without a title add no name to the chooser's list, so that list may be shorter than
    // the page count.
    for (const QString& title : titles)
        if (!title.isEmpty())
            request.names.append(title + QStringLiteral(".jpg"));
    TThumbFileChoice choice;
    if (!m_outputPrompts->AskThumbFile(request, &choice) || choice.path.isEmpty())
        return;

    // The chosen path is used as a folder for the pages, not as a single file. If it exists, the
    // user must agree to go on; if not, it is created, and a failure ends the command before any
    // page is written.
    const QString folder = choice.path;
    if (QFileInfo(folder).exists()) {
        if (m_outputQuestions->ShowMessage(16017, QString(), MB_YESNO) != IDYES)
            return;
    } else if (!QDir().mkpath(folder)) {
        m_outputQuestions->ShowMessage(16016, QString(), MB_OK);
        return;
    }

    // The pages are written on a worker under a progress window that can
    // stop them; the list of pages not written is read once it has ended.
    auto failed = std::make_shared<QStringList>();
    TOutputProgressRun run;
    run.path = folder;
    run.jpeg = true;
    // Folder, titles and quality are copied into the function, so the worker does not depend on
    // the local variables here.
    run.worker = [pages = TPageJpegExport{folder, titles, highQuality}, failed](std::shared_ptr<TPdfOutputJob> job) {
        return ExportPagesJpegThread(std::move(job), pages, failed.get());
    };
    m_outputPrompts->RunOutputProgress(*book, run);
    // The chooser's folder is remembered, not the folder the pages went into, and this happens
    // whether or not every page was written.
    SetLastPageDataFolder(choice.folder);
    if (!failed->isEmpty())
        m_outputQuestions->ShowMessage(kMessagePagesNotWritten, failed->join(QStringLiteral(", ")), MB_OK);
}

QStringList CMainFrame::GetPageTemplatePaths() const
{
    QStringList paths;
    // Without template panes the result is an empty list, not an error.
    if (m_templatePanes)
        for (const tagSAVEPAGETEMPLATEDATA& entry : *m_templatePanes->GetTemplateList())
            paths.append(PageTemplatePath(entry));
    return paths;
}

// Saves the active page as a template file. The book is switched to the template style only for
// the writing, and the user's style is back before any pane refresh or message.
void CMainFrame::OnSavePageTemplate()
{
    CProject* book = GetProject();
    CQVXImageWnd* view = GetActiveEditView();
    // History and working page both come from the active view, so without a view both are null and
    // the command ends at the test below.
    CQVXLayerManagerList* history = view ? view->GetHistory() : nullptr;
    CQVXLayerManager* state = view ? view->GetWorkingPage() : nullptr;
    if (!book || !history || !state || !m_outputPrompts)
        return;
    const int savedStyle = book->saveStyle;
    TPageTemplateOutput output;
    if (!m_outputPrompts->AskPageTemplateOutput(*history, *state, &output)) {
        // Leaving the dialog also drops a pending organizer request, which the open command would
        // otherwise pass on to its dialog.
        if (m_session)
            m_session->organizerRequest = 0;
        return;
    }
    book->templateTitle = output.title;
    book->templateCheck = output.check;
    book->saveStyle = kPageTemplateStyle;

    const int page = view->GetPageIndex();
    std::unique_ptr<CQVXProgressDlg> progress = StartProgressRun(22105);
    int error = 0;
    const bool saved = book->SavePageDataFile(output.path, page, kPageTemplateStyle, &error) != 0;
    // The bar is filled and the window pumped so that the end is seen, then the window is closed
    // before a message box can appear on top of it.
    progress->m_progress->setValue(1000);
    progress->Pump();
    progress.reset();
    // Restored on success and failure alike, ahead of both ways out; otherwise a later save of the
    // book would use the template style.
    book->saveStyle = savedStyle;

    if (saved) {
        if (m_templatePanes)
            m_templatePanes->OnPageTemplateSaved(output.path);
        return;
    }
    // The reason for a failure is worked out afterwards: a missing image on this page is named in
    // the message, and any other cause gets the general one.
    const QString missing = book->FindMissingImageOnPage(page);
    if (missing.isEmpty())
        m_outputQuestions->ShowMessage(40008, QString(), MB_OK);
    else
        m_outputQuestions->ShowMessage(41017, missing, MB_OK);
}

void CMainFrame::OnOutputBox()
{
    CQVXImageWnd* view = GetActiveEditView();
    CQVXLayerManagerList* history = view ? view->GetHistory() : nullptr;
    CQVXLayerManager* state = view ? view->GetWorkingPage() : nullptr;
    if (!history || !state || !m_outputPrompts || !m_outputPrompts->RunOutputBox(*history, *state))
        return;
    // The box pane is told to list its boxes again only after an output that went through, and
    // only if the frame has such a pane.
    if (CBoxPane* pane = CFrameTemplatePanes::BoxPaneOf(*this))
        SendAppMessage(pane, WM_COMMAND, CBoxPane::ID_REFRESH);
}

void CMainFrame::OnOutputGuideLine()
{
    CProject* book = GetProject();
    CQVXImageWnd* view = GetActiveEditView();
    CQVXLayerManagerList* history = view ? view->GetHistory() : nullptr;
    CQVXLayerManager* state = view ? view->GetWorkingPage() : nullptr;
    // Without a view the page is -1, which the range test turns away.
    const int page = view ? view->GetPageIndex() : -1;
    // The tests run from left to right, so the range is checked before the list is indexed. With
    // three guide-line sets, pages 0 to 2 pass and page 3 is refused. The entry itself may be
    // empty and is tested last.
    if (!book || !history || !state || !m_outputPrompts || page < 0 || page >= int(book->guideLineSets.size()) ||
        !book->guideLineSets[size_t(page)])
        return;
    if (!m_outputPrompts->RunOutputGuideLine(*history, *state, *book->guideLineSets[size_t(page)]))
        return;
    // The pane is found by its type among the frame's direct children, so every guide-line pane
    // docked there is refreshed.
    for (QDockWidget* dock : findChildren<QDockWidget*>(Qt::FindDirectChildrenOnly))
        if (auto* pane = dynamic_cast<CGuideLinePane*>(dock))
            SendAppMessage(pane, WM_COMMAND, CGuideLinePane::ID_REFRESH);
}
