#include "TestWait.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QTimer>

#include <chrono>

bool WaitUntil(const std::function<bool()>& done, int limitMs)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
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
        if (std::chrono::steady_clock::now() > end)
            return false;
        if (sleeps)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        else
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}
