#pragma once
// The program update dialog: tells the user that a newer program is offered,
// downloads its installer from the address of the program-update reply on a
// thread of its own, proves it with its SHA-256 checksum and hands it over:
// the proven installer moves from the download folder into the user's
// download folder, without permission to execute, and that folder is opened.
// The installer is never run. The dialog ends with IDOK only then, every
// other end is IDCANCEL; each end deletes the reply file.
//
// The download thread shares a job record of atomic flags with the dialog,
// reports by WM_QVX_DOWNLOADDONE and never outlives the dialog: every end
// stops the transfer and joins the thread.

#include "platform/AppMessage.h"
#include "ui/CQVXDialog.h"

#include <functional>
#include <memory>
#include <thread>

class QLabel;
class QProgressBar;
class QPushButton;
class CXmlDocument;
struct TUpdateDownloadJob;

class CDialogUpdate : public CQVXDialog, public CAppMessageHandler {
public:
    explicit CDialogUpdate(QWidget* parent = nullptr);
    ~CDialogUpdate() override;

    // Where a proven installer goes (the user's download folder) and how that
    // folder is opened; for tests.
    void SetInstallerFolder(const QString& folder) { m_installerFolder = folder; }
    void SetFolderOpener(std::function<void(const QString&)> opener) { m_openFolder = std::move(opener); }

    int DoModal();

    void OnUpdateButton();
    void OnWebButton();
    void OnCloseButton();
    void OnCancelButton();
    LRESULT OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The installer's path once it was handed over.
    QString GetInstallerPath() const { return m_installerPath; }

protected:
    bool event(QEvent* event) override;
    void done(int result) override;

private:
    HRESULT ReadUpdateCheck(CXmlDocument& document);
    void OnDownloadDone(WPARAM wParam, LPARAM lParam);
    void ShowOffer(bool statusToo);
    void ShowBox(const QString& text);
    bool HandOverInstaller(const QString& downloaded);
    // The closing step of every end.
    void DestroyWindow();

    QPushButton* m_update = nullptr;
    QPushButton* m_web = nullptr;
    QPushButton* m_close = nullptr;
    QPushButton* m_cancel = nullptr;
    QLabel* m_status = nullptr;
    QProgressBar* m_bar = nullptr;
    std::thread m_thread;
    std::shared_ptr<TUpdateDownloadJob> m_job;
    int m_verified = 0;
    bool m_destroyed = false;
    QString m_officeId;
    QString m_languageId;
    QString m_url;
    QString m_checksum;
    QString m_installerPath;
    QString m_installerFolder;
    std::function<void(const QString&)> m_openFolder;
};
