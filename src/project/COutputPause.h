#pragma once
// COutputPause: the pause channel of the output workers (JPEG pages, plain
// and order PDF). A worker calls AtCheck at each of its cancel checks, just
// before it reads the book's output-running flag. The output window never
// holds its worker (a stop question runs beside it); a holder that needs the
// run at a known step (a stop pressed mid-run, with pages or a temporary file
// written) lets it pass a number of checks and holds it at the next one.
//
// Thread rules: HoldAfter and Release from any thread; AtCheck on the
// worker's. A held worker waits until Release, whatever else happens, so a
// holder always releases.

#include <condition_variable>
#include <mutex>

class COutputPause {
public:
    // The worker passes `checks` more checks and waits at the one after.
    void HoldAfter(int checks);
    // Lets a held worker go on and holds no more.
    void Release();
    // True while a worker waits at a check.
    bool IsHolding() const;

    void AtCheck();

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_released;
    int m_checksLeft = -1; // -1: not holding
    bool m_waiting = false;
};
