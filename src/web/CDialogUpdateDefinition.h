#pragma once
// The definition-file update dialog: fetches the newer or missing definition
// files named in the definition-update reply, proves each with its SHA-256
// checksum and stages them below the download folder; once every file has
// arrived intact the staged files replace those of the definition folder,
// all or nothing. It starts working as it opens; the user only confirms.
// IDOK after a complete update (OK, the web button, or by itself when the
// office or language files were fewer than expected); IDCANCEL when a file
// failed or the user pressed Escape. Every end deletes the staging folder.

#include "web/CUpdateDownloadDialog.h"

#include "definitions/STXMLUpdate.h"

#include <QStringList>

#include <vector>

class QLabel;
class QProgressBar;
class QPushButton;
class CXmlDocument;

// One file to fetch: its id, address, path below the definition folder and
// SHA-256 (64 lower-case hexadecimal digits).
struct TDefinitionDownload {
    QString id;
    QString url;
    QString target;
    QString checksum;
};

class CDialogUpdateDefinition : public CUpdateDownloadDialog {
public:
    explicit CDialogUpdateDefinition(const TWebRoles& roles, QWidget* parent = nullptr);
    ~CDialogUpdateDefinition() override;

    // Set before the dialog starts.
    void SetCandidates(std::vector<STXMLUpdate> candidates) { m_candidates = std::move(candidates); }
    void SetInstalled(std::vector<STXMLUpdate> installed) { m_installed = std::move(installed); }
    void SetKind(int kind) { m_kind = kind; }
    void SetExpectedCount(int count) { m_expectedCount = count; }
    // The thread's wait before its first request (half a second); for tests.
    void SetStartWait(int ms) { m_startWait = ms; }

    // The ids to fetch and, from the reply file, their downloads. True when
    // there is nothing to fetch or the reply was read.
    bool PrepareDownloads(const QString& replyPath);
    const QStringList& GetFetchIds() const { return m_fetchIds; }
    const std::vector<TDefinitionDownload>& GetDownloads() const { return m_downloads; }

    // Sets the texts, prepares the downloads and starts the thread; DoModal
    // does this and runs the window.
    void Start();
    int DoModal();

    void OnWebButton();

    static QString StagingFolder();

private:
    HRESULT ReadUpdateCheck(CXmlDocument& document);
    void OnDownloadDone(WPARAM wParam, LPARAM lParam) override;
    void RemoveDownloadFiles() override;

    QPushButton* m_ok = nullptr;
    QPushButton* m_web = nullptr;
    QProgressBar* m_bar = nullptr;
    QLabel* m_status = nullptr;
    int m_done = 0;
    int m_kind = -1;
    QString m_officeId;
    QString m_languageId;
    QStringList m_fetchIds;
    std::vector<STXMLUpdate> m_candidates;
    std::vector<STXMLUpdate> m_installed;
    std::vector<TDefinitionDownload> m_downloads;
    int m_expectedCount = 0;
    int m_startWait = 500;
};
