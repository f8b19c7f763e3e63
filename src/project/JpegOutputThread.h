#pragma once
// The JPEG output of the open book: one JPEG file per page, named by the
// page's safe label, in the folder of the project's output path. Started by
// the PDF/JPEG progress dialog in place of the PDF worker and reporting with
// the same message: WM_QVX_OUTPUTPROGRESS wParam 0 with the progress in
// lParam, then exactly one of 1 done, 2 failed, 3 cancelled. A failed page
// ends the run and the files written before it stay; a cancelled run removes
// the files it wrote.

#include <QString>
#include <QStringList>

#include <memory>

struct TPdfOutputJob;

// The thread procedure: 0 after success, nonzero after failure or cancel.
int OutputJpegThread(std::shared_ptr<TPdfOutputJob> job);

// The pages of the "all pages as JPEG" command: page i goes to the folder as
// titles[i] plus ".jpg", rendered at the export size of the quality.
struct TPageJpegExport {
    QString folder;
    QStringList titles;
    bool highQuality = true;
};

// The same reports as OutputJpegThread. A page without a title or whose
// file cannot be written is passed over and its page name added to `failed`
// (owned by the caller, read after the thread ended); the run still ends as
// done. Each page is written to a temporary file beside its place and renamed
// into it, so no half-written picture is ever left; a cancelled run removes
// the pages it wrote and reports no failures.
int ExportPagesJpegThread(std::shared_ptr<TPdfOutputJob> job, const TPageJpegExport& pages, QStringList* failed);
