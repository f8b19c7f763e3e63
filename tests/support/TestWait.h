#pragma once
// The one way tests wait: until a condition holds, handling the Qt events that
// are on their way, with a generous limit. Tests never sleep for a fixed time;
// a check that nothing happened waits for a later event that must arrive.

#include <functional>

// Handles events until done() is true; false when the limit passed first.
bool WaitUntil(const std::function<bool()>& done, int limitMs = 10000);
