#pragma once
// The PDF output of the open book: the order PDF (information page, order-form
// fonts, MD5 stamp, read-only result) or a plain PDF. Runs on a worker thread
// that the PDF/JPEG progress dialog starts; talks to the dialog only by posted
// WM_QVX_OUTPUTPROGRESS messages: wParam 0 with the progress (0 to 1000) in
// lParam, then exactly one of 1 done, 2 failed, 3 cancelled (lParam 0; the
// job record is shared, nothing travels for the dialog to free).
//
// The dialog sets the project's output-running flag to 1 before the start and
// clears it to cancel; the worker reads it between steps and before each page.
// The project is read without a lock while the modal dialog runs.
//
// Work files (page JPEGs, text masks, their compressed copies, the temporary
// PDF) live in a uniquely named folder of the run inside the image cache
// folder, removed on every way out. The output file is replaced only at the
// end, so a failed or cancelled run leaves an earlier file as it was.

#include "platform/WinTypes.h"

#include "platform/AppMessage.h"

#include <QPointer>

#include <memory>

class CProject;
class CQVXXmlDrawObjBase;
class CPdfWriter;

constexpr UINT WM_QVX_OUTPUTPROGRESS = WM_APP + 0x15;

// One output run as its progress window hands it to the worker: where it
// goes and what it writes. The book is read, never told where its output went.
struct TPdfOutputJob {
    QPointer<QObject> dialog; // receives the messages
    CProject* project = nullptr; // not owned; outlives the run
    int plain = 0;               // 0 order PDF, 1 plain PDF
    // The PDF file, or the folder of the JPEG pages.
    QString outputPath;
};

// The thread procedure: 0 after success, nonzero after failure or cancel.
int OutputPdfThread(std::shared_ptr<TPdfOutputJob> job);

// Draws one PDF shape of a white base (pixels at `dpi`) into the writer's
// current form; a corner path that is not two edges and a curve meeting at a
// corner is passed over. False when passed over.
bool DrawPdfShape(CPdfWriter& writer, const CQVXXmlDrawObjBase& shape, int dpi, double pageHeight);
