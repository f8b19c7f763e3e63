/*
 * Answers a dialog's questions from public fields and keeps what it sends back: the image folder
 * is overwritten, while page reloads and view changes are appended in call order.
 */
#pragma once
// A frame for the file, page and link dialogs that records what they ask.
#include "dialogs/IDialogFrame.h"

#include <QStringList>

#include <vector>

class CFakeDialogFrame : public IDialogFrame {
public:
    CProject* GetDialogProject() const override { return m_project; }
    int GetBookFormat() const override { return m_format; }
    int GetDefaultSaveStyle() const override { return m_saveStyle; }
    bool IsOrganizerRequest() const override { return m_organizerRequest; }
    QString GetLastImageFolder() const override { return m_lastImageFolder; }
    void SetLastImageFolder(const QString& folder) override { m_lastImageFolder = folder; }
    void ReloadPageWindow(const QString& pageName) override { m_reloaded << pageName; }
    void PostViewChanged(int pageIndex) override { m_viewChanged.push_back(pageIndex); }

    // Not owned; a dialog gets null from GetDialogProject until the test sets a project.
    CProject* m_project = nullptr;
    int m_format = 1;
    int m_saveStyle = 0;
    bool m_organizerRequest = false;
    QString m_lastImageFolder;
    QStringList m_reloaded;
    std::vector<int> m_viewChanged;
};
