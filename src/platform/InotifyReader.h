#pragma once
// The program's one inotify instance and the one thread that reads it, shared
// by every folder watch (CDirWatch). A user may hold only a few inotify
// instances in all (and every other program of the user takes from the same
// allowance), so the program never opens more than one, however many folders
// it follows.
//
// Each watch registers its folder (and, when asked, every folder below it) and
// hears only of its own paths. Two watches of one folder share the kernel's
// descriptor for it; the descriptor is given back when its last user goes.
// When the kernel reports lost events, every watch is told of a change of
// every kind and its folders are looked at anew.
//
// Thread rules:
//  - Add and Remove may be called from any thread, also from inside a sink
//    call.
//  - Sinks are called on the reader thread, one call at a time, never under the
//    reader's lock, so a sink may add and remove watches. A sink must not wait
//    for a thread that adds or removes watches.
//  - Remove returns only when no call to that watch's sink runs or will follow;
//    called from inside a sink, it cannot wait for the running call (its own)
//    but still no call follows.
//  - The reader thread runs while at least one watch is registered and ends,
//    closing the instance, with the last one.

#include <QString>

#include <cstdint>

enum class EWatchResult {
    Watching,
    FolderRefused,     // missing, not a folder, no access
    NoNotifications,   // no inotify instance (or no reader thread) to be had
    WatchLimitReached, // the kernel refused a watch: the user's watch limit
};

class CInotifyReader {
public:
    class ISink {
    public:
        virtual ~ISink() = default;
        // The kinds of one burst of events, as CDirWatch::Bit flags.
        virtual void Changed(int kinds) = 0;
        // The watched folder was deleted or moved away; no change follows.
        virtual void Gone() = 0;
    };

    // Watches the folder (and every folder below it when subtree is set, not
    // following symbolic links). Returns the watch's id, or 0 with the reason
    // in result; a start that fails leaves nothing registered. The sink is not
    // owned; it must stay until Remove returns.
    static std::uint64_t Add(const QString& folder, bool subtree, ISink* sink, EWatchResult& result);
    static void Remove(std::uint64_t id);

    // For tests: makes the reader act as on an overflow of the kernel's event
    // queue; from now on at most count descriptors may be held (-1: no limit
    // but the kernel's); the number of registered watches.
    static void SimulateOverflowForTesting();
    static void LimitWatchesForTesting(int count);
    static int WatchCountForTesting();
};
