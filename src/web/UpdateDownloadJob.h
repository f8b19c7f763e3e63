#pragma once
// What an update dialog and its download thread share: the flags the dialog
// sets and the thread polls between reads, and the error text the thread
// leaves before it reports. Shared by both, so either may end first.

#include <QString>

#include <atomic>

struct TUpdateDownloadJob {
    std::atomic<int> running{0}; // cleared by the dialog: the transfer stops
    std::atomic<int> pause{0};   // set while the dialog asks whether to stop
    QString errorText;           // written by the thread before its report
};
