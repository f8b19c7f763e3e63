#pragma once
// Stands in for the main window behind the application object: a book folder
// and the finish handed to the active book, both visible to the test, and the
// organizer's originals of work-folder copies as the test sets them.

#include "app/IAppFrameHooks.h"

#include <QHash>
#include <QString>

class CFakeAppFrameHooks : public IAppFrameHooks {
public:
    QString GetProjectFolder() const override { return m_projectFolder; }
    void SetProjectFolder(const QString& folder) override { m_projectFolder = folder; }
    void SetActiveBookFinish(const QString& value, const QString& text) override
    {
        m_finishValue = value;
        m_finishText = text;
        ++m_finishCalls;
    }

    QString GetOrganizerOriginalPath(const QString& copyPath) const override
    {
        return m_organizerOriginals.value(copyPath);
    }

    QString m_projectFolder;
    QHash<QString, QString> m_organizerOriginals;
    QString m_finishValue;
    QString m_finishText;
    int m_finishCalls = 0;
};
