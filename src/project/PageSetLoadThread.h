#pragma once
// Loading the page objects of a page-set book (saved in style 4) from the
// page-data files beside its project file, one "<page label>.qvpage" per
// page: all pages (mode 3) or the chosen ones (mode 4, the job record's
// chosen pages). Runs on a worker thread; reports to the progress dialog as
// WM_QVX_PROJECTPROGRESS (positions, then 5 done, 2 failed or 3 cancelled).
// Pages that failed go into the job record's failed pages and are reported
// once with message kMsgPageDataUnusable, asked on the GUI thread through the project's
// prompts after the other pages were loaded. A cancel keeps the book: the
// pages loaded stay, the others keep their unloaded mark.

#include <memory>

struct TQVXProjectThreadParam;


// 0 after success, -1 otherwise; the posted result is what counts.
int LoadMultiProjectPagesThreadProc(const std::shared_ptr<TQVXProjectThreadParam>& param);
