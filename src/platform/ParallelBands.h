#pragma once
// Spreading pixel work (rows of an image, columns of a pass) over the
// program's shared thread pool. Callers that already run several drawings at
// once (the output workers, one page each) open a CSerialPixelWorkScope on
// their threads so that each drawing keeps to its own thread and the threads
// are not multiplied.

#include <functional>
#include <memory>

// While alive, RunInBands called on this thread does all bands on it.
class CSerialPixelWorkScope {
public:
    CSerialPixelWorkScope();
    ~CSerialPixelWorkScope();
    CSerialPixelWorkScope(const CSerialPixelWorkScope&) = delete;
    CSerialPixelWorkScope& operator=(const CSerialPixelWorkScope&) = delete;

private:
    bool previous;
};

// Whether pixel work started on this thread may use other threads.
bool IsPixelWorkSerial();

// The queue priority of work this thread puts on the shared pool. Qt's own
// painting splits large fills and conversions into bands on the same pool
// (at priority 0) and waits for them; on a busy machine the bands of every
// worker's drawings fill the queue. The window thread's work goes ahead of
// everything, other threads' behind Qt's bands, so that a paint of the window
// thread never waits for the queue of pages drawn elsewhere.
int SharedPoolPriority();

// Calls work(begin, end) for consecutive bands covering 0..count, each of at
// least `minimumBand` items, possibly on several threads at once; returns when
// all have run. The calling thread takes bands too, so a busy pool only slows
// the work down. Bands must not depend on each other.
void RunInBands(int count, int minimumBand, const std::function<void(int begin, int end)>& work);

// Items of work begun on the shared pool ahead of the thread that needs their
// results one after another (a page's objects, drawn in order): Take(item)
// returns once the item has run, running it on the calling thread when no
// helper has begun it yet, so a busy pool costs no more than doing the items
// in turn. Every item has run when the object is destroyed. Under a
// CSerialPixelWorkScope nothing is begun ahead: each item runs when taken.
class CPixelWorkAhead {
public:
    CPixelWorkAhead(int count, std::function<void(int item)> work);
    ~CPixelWorkAhead();
    CPixelWorkAhead(const CPixelWorkAhead&) = delete;
    CPixelWorkAhead& operator=(const CPixelWorkAhead&) = delete;

    void Take(int item);

    struct SState;

private:
    std::shared_ptr<SState> state;
};
