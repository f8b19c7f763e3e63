#pragma once
// What the update dialogs share: the download thread, the job record of
// atomic flags it shares with the dialog, its WM_QVX_DOWNLOADDONE report and
// the closing step. The thread never outlives the dialog: every end stops the
// transfer and joins the thread before the dialog's own files are removed.

#include "platform/AppMessage.h"
#include "ui/CQVXDialog.h"

#include <functional>
#include <memory>
#include <thread>

#include "web/WebServices.h"

class QPushButton;
struct TUpdateDownloadJob;

class CUpdateDownloadDialog : public CQVXDialog, public CAppMessageHandler {
public:
    // Each dialog's destructor calls DestroyWindow itself: its files step is
    // its own and no longer reachable here.
    ~CUpdateDownloadDialog() override;

    LRESULT OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    // The roles give the texts, the boxes and the user's settings.
    CUpdateDownloadDialog(const TWebRoles& roles, QWidget* parent);

    bool event(QEvent* event) override;
    void done(int result) override;

    // The worker's report, only while the dialog is open.
    virtual void OnDownloadDone(WPARAM wParam, LPARAM lParam) = 0;
    // Deletes what the download left, once the thread has stopped.
    virtual void RemoveDownloadFiles() = 0;

    // Joins a finished earlier worker, gives the new one a fresh job record
    // marked running and runs work on a thread of its own.
    void StartWorker(std::function<void(TUpdateDownloadJob& job)> work);
    // The closing step of every end.
    void DestroyWindow();
    // Ends the dialog once the current message has been handled.
    void PostEnd(int result);

    QString MessageText(int number) const;
    void ShowBox(const QString& text) const;
    QPushButton* MakeButton(const char* name, int text);
    // Opens the service's LINK page with the given page code.
    void OpenServiceLink(const QString& page) const;

    const TWebRoles m_roles;
    std::thread m_thread;
    std::shared_ptr<TUpdateDownloadJob> m_job;
    bool m_destroyed = false;
};
