/*
 * Runs the order output as two nested loops: the outer one waits on the guide, the inner one on
 * the order form. A true result from either kind of output closes the guide and ends the run,
 * while false returns to the guide for another choice.
 */
#include "frame/OrderOutputFlow.h"

#include "dialogs/project/CDialogOutPutPDFGuide.h"
#include "dialogs/project/IOutputDialogFrame.h"
#include "project/PdfOutputThread.h"

namespace {

// True once the order PDF is written (or the user chose no file, which ends
// the output as well); false after the form was cancelled.
bool RunOrderPdf(IOrderOutputWindows& windows, CProject& book)
{
    for (;;) {
        TPdfOutputJob job;
        switch (windows.WaitForOrderJob(book, &job)) {
        case EOrderFormAnswer::Cancelled:
            return false;
        case EOrderFormAnswer::NoFile:
            windows.EndForm();
            return true;
        case EOrderFormAnswer::Job:
            break;
        }
        // The break above leaves only the switch. When the progress fails, the loop waits on the
        // form again with a fresh job, so nothing of the failed one carries over.
        if (windows.RunProgress(job, false)) {
            windows.OpenPdf(job.outputPath);
            windows.EndForm();
            return true;
        }
    }
}

bool RunJpeg(IOrderOutputWindows& windows, IOutputDialogFrame& frame, CProject& book)
{
    TPdfOutputJob job;
    QString shownFolder;
    // A refused folder skips the progress window, and the shown folder is remembered only after
    // success.
    if (!windows.AskJpegJob(book, &job, &shownFolder) || !windows.RunProgress(job, true))
        return false;
    frame.SetPdfOutputFolder(shownFolder);
    return true;
}

} // namespace

void RunOrderOutput(IOrderOutputWindows& windows, IOutputDialogFrame& frame)
{
    TOutputChoice choice;
    while (windows.WaitForGuideChoice(&choice)) {
        if (!choice.book)
            continue;
        const bool done = choice.jpeg ? RunJpeg(windows, frame, *choice.book) : RunOrderPdf(windows, *choice.book);
        if (done) {
            windows.EndGuide();
            return;
        }
    }
}
