#pragma once
// The download of an update file that must arrive whole and proven: one GET
// of an https address whose reply of status 200 carries a Content-Length,
// stored in a file and hashed as it comes. The file is kept only when the
// body is complete and its SHA-256 (64 lower-case hexadecimal digits) equals
// the expected checksum exactly; every other end deletes it.

#include <QString>

#include <atomic>
#include <functional>

enum class EUpdateDownload {
    Verified,
    Failed,        // no or refused address, no length, file error, short body, checksum mismatch
    Refused,       // a reply of another status than 200
    NetworkFailed, // no connection, TLS failure or timeout before a reply came
    Stopped,       // the running flag was cleared
};

struct TUpdateDownload {
    QString url;
    QString path;     // its folder must exist
    QString checksum; // compared with its exact case
    // The transfer ends at once when *running becomes 0 and rests while
    // *pause is not 0.
    const std::atomic<int>* running = nullptr;
    const std::atomic<int>* pause = nullptr;
    // Bytes received of the total, on the transfer's thread.
    std::function<void(qint64 received, qint64 total)> progress;
};

EUpdateDownload DownloadVerifiedFile(const TUpdateDownload& download);


// Waits up to ms, returning early once *running is 0.
void WaitWhileRunning(int ms, const std::atomic<int>& running);
