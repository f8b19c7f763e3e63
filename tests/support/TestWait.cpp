#include "TestWait.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include <sched.h>

namespace {

// The share of a processor that the machine has to spare for the work
// waited for: 1 while the load is at most the processors this process may
// use, less on a busy machine (a load of twice the processors gives half).
double SpareShare()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    const int processors = sched_getaffinity(0, sizeof(set), &set) == 0 ? std::max(1, CPU_COUNT(&set)) : 1;
    double load = 0;
    if (FILE* file = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(file, "%lf", &load) != 1)
            load = 0;
        std::fclose(file);
    }
    return load <= processors ? 1.0 : double(processors) / load;
}

} // namespace

void CSpareClock::start()
{
    m_last = m_lastLook = std::chrono::steady_clock::now();
    m_share = SpareShare();
    m_spent = 0;
}

qint64 CSpareClock::elapsed()
{
    const auto now = std::chrono::steady_clock::now();
    m_spent += std::chrono::duration<double, std::milli>(now - m_last).count() * m_share;
    m_last = now;
    if (now - m_lastLook > std::chrono::milliseconds(500)) {
        m_share = SpareShare();
        m_lastLook = now;
    }
    return qint64(m_spent);
}

bool WaitUntil(const std::function<bool()>& done, int limitMs)
{
    // The limit counts the time the machine had to spare, so that the same
    // wait holds on a loaded machine, however many tests share it.
    CSpareClock clock;
    clock.start();
    // Asleep between events, woken at least every few milliseconds for a
    // condition that no event of this thread announces (a child process, a
    // file): a waiting test leaves the processor to the work it waits for.
    QTimer tick;
    const bool sleeps = QAbstractEventDispatcher::instance() != nullptr;
    if (sleeps) {
        tick.setInterval(5);
        tick.start();
    }
    while (!done()) {
        if (clock.elapsed() > limitMs)
            return false;
        if (sleeps)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        else
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}
