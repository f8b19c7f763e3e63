#pragma once
// The one way tests wait: until a condition holds, handling the Qt events that
// are on their way, with a generous limit. Tests never sleep for a fixed time;
// a check that nothing happened waits for a later event that must arrive.

#include <QtGlobal>

#include <chrono>
#include <functional>

// Handles events until done() is true; false when the limit passed first.
// The limit counts the time the machine had to spare: on a machine loaded
// past its processors it stretches by the load's share, so that a wait that
// holds on an idle machine holds on a busy one.
bool WaitUntil(const std::function<bool()>& done, int limitMs = 10000);

// The time the machine had to spare since start(), counted as WaitUntil's
// limit counts it: for a watch that judges whether something took too long
// while the test goes on (a window left without an answer).
class CSpareClock {
public:
    void start();
    // Milliseconds; asked often, it follows the load as it changes.
    qint64 elapsed();

private:
    std::chrono::steady_clock::time_point m_last;
    std::chrono::steady_clock::time_point m_lastLook;
    double m_share = 1;
    double m_spent = 0;
};
