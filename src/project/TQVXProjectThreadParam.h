#pragma once
// The job record of the project workers (save, open, page-set page loading),
// shared (std::shared_ptr) between the project progress dialog that starts a
// worker and the worker itself, so that a dialog that closes early frees
// nothing the worker still reads.
//
// Talking to the dialog: the worker posts WM_QVX_PROJECTPROGRESS through
// Post(): wParam 0 with the position 0 to 1000 in lParam; 1 done, 2 failed,
// 3 cancelled (lParam 0: the dialog reads the result from its own record);
// 4 the page import's result (lParam 0 or 3); 5 done after page-set pages
// were loaded; 7 the worker's thread is through (after its last report).
// Once the dialog calls DetachReceiver, nothing more reaches it. A worker
// begun before its dialog (HoldReports) has its reports kept until the
// dialog names itself the receiver.
//
// Cancelling and pausing: the dialog clears the project's run flag
// (CProject::projectWorkerRunning) to cancel. While it asks the user whether
// to cancel it sets the pause flag; a worker waits in WaitWhilePaused at its
// next cancel check until the flag is cleared. No thread is ever suspended.

#include "foundation/SaveStyle.h"
#include "platform/AppMessage.h"

#include <QPointer>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

class CProject;

constexpr UINT WM_QVX_PROJECTPROGRESS = WM_APP + 0x29;

// The wParam kinds of WM_QVX_PROJECTPROGRESS.
enum : WPARAM {
    kProjectProgressPosition = 0,
    kProjectProgressDone = 1,
    kProjectProgressFailed = 2,
    kProjectProgressCancelled = 3,
    kProjectProgressImportResult = 4,
    kProjectProgressPagesLoaded = 5,
    kProjectProgressWorkerEnded = 7,
};

// The dialog's modes, which pick the worker.
enum : int {
    kProjectModeSave = 0,
    kProjectModeSaveAs = 1,
    kProjectModeOpen = 2,
    kProjectModeLoadAllPages = 3,
    kProjectModeLoadChosenPages = 4,
};

struct TQVXProjectThreadParam {
    CProject* project = nullptr; // not owned; outlives the worker
    int mode = kProjectModeSave;
    // The file saved to or opened.
    QString filePath;
    // The project's save style before this save (1 to 4).
    int previousStyle = QVXSAVESTYLE_INSIDE;
    // Written by the worker before its result is posted: 13 when the disk is
    // full, another non-zero value for other failures, 0 after success.
    std::atomic<int> errorCode{0};
    // The page indices that failed to load (modes 3 and 4); the worker fills
    // it before it posts its result, the dialog reads it after.
    std::vector<int> failedPages;
    // The chosen pages of mode 4.
    std::vector<int> chosenPages;
    // Runs on the worker's thread at each of its cancel checks, before the
    // run flag is read (tests cancel at a chosen check with it); may be empty.
    std::function<void()> onCancelCheck;
    // Mode 2: runs on the worker's thread once the book is read, before its
    // final report; may be empty.
    std::function<void(CProject&)> afterOpen;

    // The receiver of WM_QVX_PROJECTPROGRESS (not owned). The reports kept
    // since HoldReports reach it first, in the order posted.
    void SetReceiver(QObject* receiver);
    // Until a receiver is set, what is posted is kept for it (of the
    // positions only the last) rather than dropped.
    void HoldReports();
    // From here on nothing is posted; returns once no post is under way.
    void DetachReceiver();
    // Posts to the receiver; false when there is none (any more).
    bool Post(WPARAM kind, LPARAM value = 0);

    void SetPaused(bool paused);
    bool IsPaused() const { return m_paused.load(); }
    // Returns at once unless the pause flag is set; else waits until it is cleared.
    void WaitWhilePaused();
    // Whether a worker is waiting in WaitWhilePaused now.
    bool IsWorkerWaiting() const { return m_waiting.load() > 0; }

private:
    std::mutex m_receiverMutex;
    QPointer<QObject> m_receiver;
    bool m_holding = false;
    std::vector<std::pair<WPARAM, LPARAM>> m_held;
    std::mutex m_pauseMutex;
    std::condition_variable m_pauseChanged;
    std::atomic<bool> m_paused{false};
    std::atomic<int> m_waiting{0};
};
