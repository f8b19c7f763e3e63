#include "frame/CFrameOutputPrompts.h"

#include "foundation/ProgramMessages.h"
#include "frame/OrderOutputFlow.h"

#include "dialogs/CDialogFileSelectWithThumb.h"
#include "dialogs/project/CDialogOutPutPDFGuide.h"
#include "dialogs/project/CDialogOutputPDF.h"
#include "dialogs/project/CDialogProgressPdf.h"
#include "dialogs/project/IOutputDialogFrame.h"
#include "foundation/FoundationServices.h"
#include "platform/WinTypes.h"
#include "project/CProject.h"
#include "project/PdfOutputThread.h"
#include "ui/UiServices.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QUrl>

#include <memory>
#include <optional>

bool CFrameOutputPrompts::AskThumbFile(const TThumbFileRequest& request, TThumbFileChoice* choice)
{
    CDialogFileSelectWithThumb dialog(request.open, request.showKinds, request.defaultExtension, request.patterns,
                                      GetFoundationMessageText(request.captionMessage),
                                      request.mode == 7 || request.mode == 9, request.startFolder, 0, request.mode,
                                      m_dialogFrame, m_parent);
    dialog.m_arrNames = request.names;
    dialog.m_strProposedName = request.proposedName;
    // An empty name is not passed on, so whatever text the dialog starts with stays.
    if (!request.fileName.isEmpty())
        dialog.SetPathText(request.fileName);
    if (dialog.DoModal() != IDOK)
        return false;
    choice->path = dialog.m_strResultPath;
    choice->folder = dialog.m_strFolder;
    choice->saveStyle = dialog.m_nFileFormat;
    // OK with neither a path nor a folder counts as no choice, so a caller that gets true has at
    // least one of them.
    return !choice->path.isEmpty() || !choice->folder.isEmpty();
}

bool CFrameOutputPrompts::AskPlainFile(const TPlainFileRequest& request, QString* path)
{
    QFileDialog dialog(m_parent, GetFoundationMessageText(request.captionMessage), request.startFolder,
                       request.filter);
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving accepts a name that does not exist yet, while opening insists on an existing file.
    dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(request.defaultSuffix);
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    *path = dialog.selectedFiles().first();
    return true;
}

namespace {

bool AskOrderPdfFile(QWidget* parent, const TPdfFileProposal& proposal, QString* path)
{
    QFileDialog files(parent, GetFoundationMessageText(kMsgFileSavePdf), proposal.startFolder,
                      QStringLiteral("PDF Files (*.pdf)"));
    files.setAcceptMode(QFileDialog::AcceptSave);
    files.setFileMode(QFileDialog::AnyFile);
    files.setDirectory(proposal.startFolder);
    if (!proposal.name.isEmpty())
        files.selectFile(proposal.name);
    if (files.exec() != QDialog::Accepted || files.selectedFiles().isEmpty())
        return false;
    *path = files.selectedFiles().first();
    return true;
}

// The order output's windows: the guide, the order form over it and the
// progress window over the form (the JPEG output's over the guide).
class COrderOutputWindows final : public IOrderOutputWindows {
public:
    COrderOutputWindows(const TOrderOutputRoles& roles, IDialogFrame* dialogFrame, int pdfVerticalLimit,
                        QWidget* parent)
        : m_roles(roles), m_dialogFrame(dialogFrame), m_pdfVerticalLimit(pdfVerticalLimit),
          m_guide(roles.frame, roles.messages, *roles.settings, parent)
    {
    }

    bool WaitForGuideChoice(TOutputChoice* choice) override
    {
        const std::optional<TOutputChoice> chosen = m_guide.WaitForChoice();
        if (chosen)
            *choice = *chosen;
        return chosen.has_value();
    }

    // Shows the form, then asks for the file, until a job is made or the user backs out.
    // Cancelling the form destroys it, so the next call starts with a fresh one. Backing out of
    // the file dialog answers NoFile and keeps the form, so a later call shows it again instead of
    // building a new one.
    EOrderFormAnswer WaitForOrderJob(CProject& book, TPdfOutputJob* job) override
    {
        if (!m_form) {
            m_form = std::make_unique<CDialogOutputPDF>(&book.optionForm, m_roles.frame, m_roles.messages,
                                                        m_roles.definitions, &m_guide);
            m_form->SetVerticalLimit(m_pdfVerticalLimit);
        }
        // False for the first round; only a refused file turns it on.
        bool checkAgain = false;
        for (;;) {
            if (!m_form->WaitForValues(checkAgain)) {
                m_form.reset();
                return EOrderFormAnswer::Cancelled;
            }
            CDialogOutputPDFSld& page = *m_form->FormPage();
            const TPdfFileProposal proposal = page.FileProposal();
            QString chosen;
            if (!AskOrderPdfFile(m_form.get(), proposal, &chosen) || chosen.isEmpty())
                return EOrderFormAnswer::NoFile;
            // The page fills the job itself and may refuse the file, in which case the loop goes
            // round again.
            if (page.TakeFile(chosen, proposal.startFolder, job))
                return EOrderFormAnswer::Job;
            // A refused file: the values are checked again and the file asked anew.
            checkAgain = true;
        }
    }

    bool AskJpegJob(CProject& book, TPdfOutputJob* job, QString* shownFolder) override
    {
        CDialogFileSelectWithThumb dialog(false, false, QStringLiteral("jpg"),
                                          {QStringLiteral("*.jpg"), QStringLiteral("*.jpeg")},
                                          GetFoundationMessageText(kMsgChooseFolderJpegFiles), true,
                                          OutputStartFolder(m_roles.frame->GetPdfOutputFolder()), 1, 8,
                                          m_dialogFrame, &m_guide);
        if (dialog.DoModal() != IDOK)
            return false;
        // The name field holds the output folder; a bare name is meant in
        // the folder on show.
        const QString typed = dialog.m_strFileName;
        const QString path =
            QDir::isRelativePath(typed) ? QDir::cleanPath(QDir(dialog.m_strFolder).filePath(typed)) : typed;
        if (!m_guide.PrepareJpegFolder(path))
            return false;
        job->project = &book;
        job->outputPath = path;
        *shownFolder = dialog.m_strFolder;
        return true;
    }

    bool RunProgress(const TPdfOutputJob& job, bool jpeg) override
    {
        // Without a form, PDF progress also falls back to the guide as the window beneath it.
        QWidget* over = jpeg || !m_form ? static_cast<QWidget*>(&m_guide) : m_form.get();
        CDialogProgressPdf progress(m_roles.messages, over);
        progress.SetJob(job);
        progress.SetJpeg(jpeg);
        progress.SetOrderPage(m_roles.frame, m_roles.orderService);
        return progress.DoModal() == IDOK;
    }

    void OpenPdf(const QString& path) override { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }

    // Closes the form as accepted before destroying it; calling this with no form open is
    // harmless.
    void EndForm() override
    {
        if (m_form)
            m_form->done(IDOK);
        m_form.reset();
    }

    void EndGuide() override { m_guide.done(IDOK); }

private:
    // Kept by reference, so the roles must outlive this object. The constructor also dereferences
    // their settings, which have to be non-null by then.
    const TOrderOutputRoles& m_roles;
    IDialogFrame* m_dialogFrame;
    int m_pdfVerticalLimit;
    CDialogOutPutPDFGuide m_guide;
    // Built over the guide and declared after it, so that it is destroyed first.
    std::unique_ptr<CDialogOutputPDF> m_form;
};

} // namespace

// The book argument is not used. The check has to come before the windows are built, because their
// constructor reads through the settings pointer.
void CFrameOutputPrompts::RunOrderPdfGuide(CProject&)
{
    if (!m_order.frame || !m_order.settings)
        return;
    COrderOutputWindows windows(m_order, m_dialogFrame, m_pdfVerticalLimit, m_parent);
    RunOrderOutput(windows, *m_order.frame);
}

// Runs a single output without guide or form, and answers true only if the progress window ends
// with OK.
bool CFrameOutputPrompts::RunOutputProgress(CProject& book, const TOutputProgressRun& run)
{
    CDialogProgressPdf progress(m_order.messages, m_parent);
    TPdfOutputJob job;
    job.project = &book;
    job.outputPath = run.path;
    // Neither output goes to the order page.
    job.plain = 1;
    progress.SetJob(job);
    progress.SetJpeg(run.jpeg);
    // Without a worker in the request, the window keeps the one it has by default.
    if (run.worker)
        progress.SetWorker(run.worker);
    return progress.DoModal() == IDOK;
}
