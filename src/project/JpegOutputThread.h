#pragma once
// The JPEG output of the open book: one JPEG file per page, named by the
// page's safe label, in the folder of the project's output path. Started by
// the PDF/JPEG progress dialog in place of the PDF worker and reporting with
// the same message: WM_QVX_OUTPUTPROGRESS wParam 0 with the progress in
// lParam, then exactly one of 1 done, 2 failed, 3 cancelled. A failed page
// ends the run and the files written before it stay; a cancelled run removes
// the files it wrote.

#include <memory>

struct TPdfOutputJob;

// The thread procedure: 0 after success, nonzero after failure or cancel.
int OutputJpegThread(std::shared_ptr<TPdfOutputJob> job);
