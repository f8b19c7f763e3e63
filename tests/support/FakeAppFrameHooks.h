#pragma once
// Stands in for the main window behind the application object: a book folder,
// the active book's product values and the finish handed to it, all visible
// to the test, and the organizer's originals of work-folder copies as the
// test sets them.

#include "app/IAppFrameHooks.h"

#include <QHash>
#include <QString>

class CFakeAppFrameHooks : public IAppFrameHooks {
public:
    QString GetProjectFolder() const override { return m_projectFolder; }
    void SetProjectFolder(const QString& folder) override { m_projectFolder = folder; }
    std::optional<TQVXBookSpecKey> GetActiveBookKey() const override { return m_activeBook; }
    // The book's finish changes with it, as the book's key then shows.
    void SetActiveBookFinish(const QString& value, const QString& text) override
    {
        if (!m_activeBook)
            return;
        m_activeBook->finish = value;
        m_finishValue = value;
        m_finishText = text;
        ++m_finishCalls;
    }

    QString GetOrganizerOriginalPath(const QString& copyPath) const override
    {
        return m_organizerOriginals.value(copyPath);
    }

    QString m_projectFolder;
    std::optional<TQVXBookSpecKey> m_activeBook;
    QHash<QString, QString> m_organizerOriginals;
    QString m_finishValue;
    QString m_finishText;
    int m_finishCalls = 0;
};
