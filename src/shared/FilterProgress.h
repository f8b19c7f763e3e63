#pragma once
// Progress reporting of the pixel filters: the caller's function gets counts
// that rise towards 100 and can cancel by returning false. A filter that runs
// after another one in the same job is "continued": it starts at 50 and
// reports half as often, so the two together fill one progress bar.

using FilterProgressProc = bool (*)(unsigned count, void* user);

class FilterProgress {
public:
    // `interval` is the number of steps between reports (at least 1).
    FilterProgress(FilterProgressProc proc, void* user, long long interval, bool continued)
        : m_proc(proc), m_user(user), m_interval(interval < 1 ? 1 : interval)
    {
        if (continued) {
            m_interval *= 2;
            m_count = 50;
            Report(50);
        }
        m_untilReport = m_interval;
    }

    // One step done; false once the caller cancelled.
    bool Step()
    {
        if (--m_untilReport > 0)
            return !m_cancelled;
        m_untilReport = m_interval;
        if (m_cancelled)
            return false;
        return m_count < 99 ? Report(++m_count) : true;
    }

    // The closing report of 100.
    bool Finish() { return !m_cancelled && Report(100); }

    bool Cancelled() const { return m_cancelled; }

private:
    bool Report(unsigned count)
    {
        if (m_proc && !m_proc(count, m_user))
            m_cancelled = true;
        return !m_cancelled;
    }

    FilterProgressProc m_proc;
    void* m_user;
    long long m_interval;
    long long m_untilReport = 0;
    unsigned m_count = 0;
    bool m_cancelled = false;
};
