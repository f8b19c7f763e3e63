#pragma once
// The application's hooks into the main window while it exists. The book
// folder is kept here for the run; the active book and the organizer's list
// answer "none" until the main window keeps a book.

#include "app/IAppFrameHooks.h"

class CAppFrameHooks : public IAppFrameHooks {
public:
    QString GetProjectFolder() const override { return m_projectFolder; }
    void SetProjectFolder(const QString& folder) override { m_projectFolder = folder; }
    void SetActiveBookFinish(const QString&, const QString&) override {}
    QString GetOrganizerOriginalPath(const QString&) const override { return QString(); }

private:
    QString m_projectFolder;
};
