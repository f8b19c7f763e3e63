/*
 * Polls the condition between event rounds of about 20 ms, testing it before the clock, so one
 * already true never times out.
 */
#include "TestWait.h"

#include <QCoreApplication>
#include <chrono>

bool WaitUntil(const std::function<bool()>& done, int limitMs)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}
