#pragma once
// What the start learns by comparing this program with what the previous run
// left in the registry: whether the program version changed (and from which
// version), the folder panes to reopen after a new pane layout, and whether
// this run wrote the start time that marks a run without its exit. Main
// thread only.

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

class CQVXVersionState {
public:
    using Clock = std::function<QDateTime()>; // local time; an invalid value is a failed reading

    int versionChanged = 0;     // 1 when the stored program version differed
    QString previousVersion;    // the stored version then; empty otherwise or when unreadable
    QStringList folderPanePaths; // folder panes to reopen
    bool wroteStartTime = false; // only then does the exit delete the start time
    Clock clock;                 // null: the system clock
};
