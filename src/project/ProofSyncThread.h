#pragma once
// The proof synchronisation: renders proof images of the chosen pages into the
// upload-image folder and sends them to the book queue of the maker's service
// (IBookQueueRequests). Started by the proof progress dialog; talks to it only
// by posted WM_QVX_PROOFPROGRESS messages: wParam 0 progress (lParam 0 to
// 1000), 5 and 6 the two status texts (a QString record travelling in the
// event), then exactly one of 1 done, 2 a service request failed, 3 a page
// image failed, 4 cancelled.
//
// The dialog sets the project's proof-running flag to 1 before the start and
// clears it to cancel. The project's proof lists change page by page after
// each upload, so a cancelled or failed run leaves the pages sent so far
// marked as sent.

#include "platform/AppMessage.h"
#include "shared/CKD_RectW.h"

#include <QPointer>
#include <QString>

#include <memory>
#include <vector>

class CProject;
class IBookQueueRequests;

constexpr UINT WM_QVX_PROOFPROGRESS = WM_APP + 0x50;

// A proof area the user chose for pages of a white base (by its display name).
struct TQVXSelectProofArea {
    QString pageName;
    CKD_RectW rect;
};

struct TProofSyncJob {
    QPointer<QObject> dialog;
    CProject* project = nullptr;       // not owned; outlives the run
    IBookQueueRequests* client = nullptr; // not owned
    std::vector<TQVXSelectProofArea> areas;
    bool pagesChosen = false;
    std::vector<int> pages;
    // The pause after each render and each upload, which lets the service and
    // the progress bar keep up.
    int pauseMilliseconds = 100;
};

// The pages a run sends: the dialog's own list when it chose them, else every
// page flagged for upload, else (when the run did not sort) every page whose
// white base has a proof area.
std::vector<int> ChooseProofPages(const TProofSyncJob& job, bool sorted);

// The thread procedure: 0 after success, nonzero otherwise.
int ProofSyncThread(std::shared_ptr<TProofSyncJob> job);
