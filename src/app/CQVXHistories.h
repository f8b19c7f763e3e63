#pragma once
// The folder history (folders the panes showed) and the project history
// (books the user opened), each at most ten paths, the oldest first. Filled at
// start-up and written at exit by the application; the book-open command adds
// to the project history, the folder panes to the folder history. Paths are
// compared exactly (two paths differing in case are two folders).

#include <QString>
#include <QStringList>

class CQVXHistories {
public:
    static constexpr int kMaxEntries = 10;

    QStringList& FolderHistory() { return m_folders; }
    const QStringList& FolderHistory() const { return m_folders; }
    QStringList& ProjectHistory() { return m_projects; }
    const QStringList& ProjectHistory() const { return m_projects; }

    // An empty path is ignored. A full list loses its oldest entry first, so
    // adding a listed path to a full list leaves nine entries; a listed path
    // keeps its place, a new one goes last.
    void AddFolder(const QString& path);

private:
    QStringList m_folders;
    QStringList m_projects;
};
