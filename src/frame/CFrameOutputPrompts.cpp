#include "frame/CFrameOutputPrompts.h"

#include "dialogs/CDialogFileSelectWithThumb.h"
#include "dialogs/project/CDialogOutPutPDFGuide.h"
#include "dialogs/project/CDialogOutputPDF.h"
#include "dialogs/project/CDialogProgressPdf.h"
#include "dialogs/project/IOutputDialogFrame.h"
#include "foundation/FoundationServices.h"
#include "platform/WinTypes.h"
#include "project/CProject.h"
#include "ui/UiServices.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QUrl>

bool CFrameOutputPrompts::AskThumbFile(const TThumbFileRequest& request, TThumbFileChoice* choice)
{
    CDialogFileSelectWithThumb dialog(request.open, request.showKinds, request.defaultExtension, request.patterns,
                                      GetFoundationMessageText(request.captionMessage),
                                      request.mode == 7 || request.mode == 9, request.startFolder, 0, request.mode,
                                      m_dialogFrame, m_parent);
    dialog.m_arrNames = request.names;
    dialog.m_strProposedName = request.proposedName;
    if (!request.fileName.isEmpty())
        dialog.SetPathText(request.fileName);
    if (dialog.DoModal() != IDOK)
        return false;
    choice->path = dialog.m_strResultPath;
    choice->folder = dialog.m_strFolder;
    choice->saveStyle = dialog.m_nFileFormat;
    return !choice->path.isEmpty() || !choice->folder.isEmpty();
}

bool CFrameOutputPrompts::AskPlainFile(const TPlainFileRequest& request, QString* path)
{
    QFileDialog dialog(m_parent, GetFoundationMessageText(request.captionMessage), request.startFolder,
                       request.filter);
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(request.defaultSuffix);
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    *path = dialog.selectedFiles().first();
    return true;
}

void CFrameOutputPrompts::RunOrderPdfGuide(CProject&)
{
    if (!m_outputFrame)
        return;
    CDialogOutPutPDFGuide guide(m_outputFrame, m_parent);
    CDialogOutPutPDFGuide::TSteps steps;
    steps.runPdfDialog = [this, &guide](CProject& project) {
        CDialogOutputPDF dialog(&project.optionForm, m_outputFrame, &guide);
        dialog.SetVerticalLimit(m_pdfVerticalLimit);
        TPdfFormSteps formSteps;
        formSteps.askSaveFile = [&dialog](const QString& start, const QString& proposed, QString* path) {
            QFileDialog files(&dialog, GetFoundationMessageText(21006), start, QStringLiteral("PDF Files (*.pdf)"));
            files.setAcceptMode(QFileDialog::AcceptSave);
            files.setFileMode(QFileDialog::AnyFile);
            files.setDirectory(start);
            if (!proposed.isEmpty())
                files.selectFile(proposed);
            if (files.exec() != QDialog::Accepted || files.selectedFiles().isEmpty())
                return false;
            *path = files.selectedFiles().first();
            return true;
        };
        formSteps.runProgress = [this, &dialog](CProject& book, const QString& path) {
            CDialogProgressPdf progress(&dialog);
            progress.SetProject(&book);
            progress.SetPath(path);
            progress.SetOrderPage(m_outputFrame, m_orderService);
            return progress.DoModal();
        };
        formSteps.openFile = [](const QString& path) { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };
        dialog.SetSteps(std::move(formSteps));
        return dialog.DoModal();
    };
    steps.chooseFolder = [this, &guide](const QString& startFolder, QString* path, QString* shownFolder) {
        CDialogFileSelectWithThumb dialog(false, false, QStringLiteral("jpg"),
                                          {QStringLiteral("*.jpg"), QStringLiteral("*.jpeg")},
                                          GetFoundationMessageText(1350), true, startFolder, 1, 8, m_dialogFrame,
                                          &guide);
        if (dialog.DoModal() != IDOK)
            return false;
        // The name field holds the output folder; a bare name is meant in
        // the folder on show.
        const QString typed = dialog.m_strFileName;
        *path = QDir::isRelativePath(typed) ? QDir::cleanPath(QDir(dialog.m_strFolder).filePath(typed)) : typed;
        *shownFolder = dialog.m_strFolder;
        return true;
    };
    steps.runJpegOutput = [this, &guide](CProject& project, const QString& folder) {
        CDialogProgressPdf progress(&guide);
        progress.SetProject(&project);
        progress.SetPath(folder);
        progress.SetJpeg(true);
        progress.SetOrderPage(m_outputFrame, m_orderService);
        return progress.DoModal();
    };
    guide.SetSteps(std::move(steps));
    guide.DoModal();
}

bool CFrameOutputPrompts::RunOutputProgress(CProject& book, const TOutputProgressRun& run)
{
    CDialogProgressPdf progress(m_parent);
    progress.SetProject(&book);
    progress.SetPath(run.path);
    // Neither output goes to the order page.
    progress.SetPlainPdf(true);
    progress.SetJpeg(run.jpeg);
    if (run.worker)
        progress.SetWorker(run.worker);
    return progress.DoModal() == IDOK;
}
