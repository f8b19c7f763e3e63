#pragma once
// Explorations run in a process of their own (the test program started again
// on its entry test CExplorer.Play), so that a crash or a sanitizer's abort
// is reported with its seed and its actions instead of ending the suite. A
// failed run is shrunk: its actions replayed with parts left out while the
// same fault still shows, down to a list that fits an ordinary test.

#include <QString>
#include <QStringList>

struct TExploreRun {
    bool failed = false;
    // What failed, in a form two runs of the same fault share (the kind of
    // crash and the first frame of the program, the invariant's name).
    QString signature;
    // What failed, for the reader: the explorer's failures, the sanitizer's
    // report, the end of the output.
    QString report;
    // The actions played, the failing one last.
    QStringList actions;
    double seconds = 0;
    // The number the run began from: its seed, whose remainder by five is
    // the kind of start (see CExplorer::StartFromTheRunsBeginning).
    int start = 1;
    // The known faults (filed, mended elsewhere) the run met and went past.
    QStringList known;
};

// Plays `count` actions from `seed` in a child process.
TExploreRun RunExploration(quint32 seed, int count, int limitSeconds);
// Replays `actions` in a child process.
TExploreRun RunReplay(const QStringList& actions, int limitSeconds, int start = 1);
// The shortest list found within `budgetSeconds` that still fails as `run` failed.
QStringList ShrinkActions(const TExploreRun& run, int budgetSeconds);
// The list as an ordinary test of tests/explore.
QString ReplayTestText(quint32 seed, const QStringList& actions, int start = 1);
