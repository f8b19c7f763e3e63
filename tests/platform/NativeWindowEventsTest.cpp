/*
 * Checks which native events IsNativeWindowDestroyed takes as the end of a given window. Event
 * builds raw 32-byte records, and a table pairs each with a platform type name and the expected
 * answer; the first row alone expects true.
 */
#include "platform/NativeWindowEvents.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>

namespace {

// A 32-byte X event as xcb hands it over.
std::array<unsigned char, 32> Event(std::uint8_t code, std::uint32_t watched, std::uint32_t window)
{
    std::array<unsigned char, 32> event{};
    // The offsets follow xcb_destroy_notify_event_t: response type at byte 0, event window at 4,
    // destroyed window at 8, both ids in the machine's byte order.
    event[0] = code;
    std::memcpy(event.data() + 4, &watched, 4);
    std::memcpy(event.data() + 8, &window, 4);
    return event;
}

} // namespace

TEST(NativeWindowEvents, OnlyTheServersDestroyNoticeOfTheWindowItselfCounts)
{
    constexpr quintptr kWindow = 0x1e00007;
    const QByteArray xcb("xcb_generic_event_t");
    struct SCase {
        const char* what;
        QByteArray type;
        std::array<unsigned char, 32> event;
        bool destroyed;
    } cases[] = {
        {"its DestroyNotify", xcb, Event(17, kWindow, kWindow), true},
        {"one sent by a client", xcb, Event(17 | 0x80, kWindow, kWindow), false},
        {"another window's", xcb, Event(17, kWindow + 1, kWindow + 1), false},
        {"a child's, seen on the window", xcb, Event(17, kWindow, kWindow + 1), false},
        {"an UnmapNotify", xcb, Event(18, kWindow, kWindow), false},
        {"another platform's event", QByteArray("windows_generic_MSG"), Event(17, kWindow, kWindow), false},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(IsNativeWindowDestroyed(c.type, c.event.data(), kWindow), c.destroyed) << c.what;
    // With the right type name but no event, the answer must come without reading through the
    // pointer.
    EXPECT_FALSE(IsNativeWindowDestroyed(xcb, nullptr, kWindow));
}
