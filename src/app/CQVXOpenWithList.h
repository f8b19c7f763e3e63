#pragma once
// The programs the user chose to open pictures with, at most five, the oldest
// first; the menus of the page view, the panes, the organizer and the
// automatic layout list them. Program paths are compared exactly.

#include <QString>
#include <QStringList>

class CQVXOpenWithList {
public:
    static constexpr int kMaxEntries = 5;

    const QStringList& Programs() const { return m_programs; }
    // Appends as loaded, without the adding rule.
    void Append(const QString& path) { m_programs.append(path); }
    void Clear() { m_programs.clear(); }

    // An empty or listed path changes nothing; a sixth program drops the
    // oldest and goes last.
    void Add(const QString& path);

private:
    QStringList m_programs;
};
