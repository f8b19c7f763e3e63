#pragma once
// The application's hooks into the main window while it exists. The book
// folder is kept here for the run; the active book (the automatic-layout
// window's while it exists, else the frame's) and the organizer pane's list
// are the main frame's, once the start-up has given it. Main thread only.

#include "app/IAppFrameHooks.h"

class CMainFrame;

class CAppFrameHooks : public IAppFrameHooks {
public:
    // The main frame (not owned; null detaches before it goes).
    void SetFrame(CMainFrame* frame) { m_frame = frame; }

    QString GetProjectFolder() const override { return m_projectFolder; }
    void SetProjectFolder(const QString& folder) override { m_projectFolder = folder; }
    std::optional<TQVXBookSpecKey> GetActiveBookKey() const override;
    void SetActiveBookFinish(const QString& value, const QString& text) override;
    QString GetOrganizerOriginalPath(const QString& copyPath) const override;

private:
    CMainFrame* m_frame = nullptr; // not owned
    QString m_projectFolder;
};
