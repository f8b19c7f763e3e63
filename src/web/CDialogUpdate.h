#pragma once
// The program update dialog: tells the user that a newer program is offered,
// downloads its installer from the address of the program-update reply on a
// thread of its own, proves it with its SHA-256 checksum and hands it over:
// the proven installer moves from the download folder into the user's
// download folder, without permission to execute, and that folder is opened.
// The installer is never run. The dialog ends with IDOK only then, every
// other end is IDCANCEL; each end deletes the reply file.

#include "web/CUpdateDownloadDialog.h"

#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;
class CXmlDocument;

class CDialogUpdate : public CUpdateDownloadDialog {
public:
    explicit CDialogUpdate(const TWebRoles& roles, QWidget* parent = nullptr);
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

    // The installer's path once it was handed over.
    QString GetInstallerPath() const { return m_installerPath; }

private:
    HRESULT ReadUpdateCheck(CXmlDocument& document);
    void OnDownloadDone(WPARAM wParam, LPARAM lParam) override;
    void RemoveDownloadFiles() override;
    void ShowOffer(bool statusToo);
    bool HandOverInstaller(const QString& downloaded);

    QPushButton* m_update = nullptr;
    QPushButton* m_web = nullptr;
    QPushButton* m_close = nullptr;
    QPushButton* m_cancel = nullptr;
    QLabel* m_status = nullptr;
    QProgressBar* m_bar = nullptr;
    int m_verified = 0;
    QString m_officeId;
    QString m_languageId;
    QString m_url;
    QString m_checksum;
    QString m_installerPath;
    QString m_installerFolder;
    std::function<void(const QString&)> m_openFolder;
};
