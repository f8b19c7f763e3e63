#include "platform/NativeWindowEvents.h"

#include <cstdint>
#include <cstring>

namespace {

// The X11 core protocol's DestroyNotify: event code 17, then a sequence
// number, the window whose structure is watched and the destroyed window,
// each a 32-bit id in the host's order (xcb's record of the 32 bytes on the
// wire). The top bit of the code marks an event another client sent: any
// client may send one, so it proves nothing and is not taken.
constexpr std::uint8_t kDestroyNotify = 17;
constexpr size_t kEventOffset = 4;
constexpr size_t kWindowOffset = 8;

} // namespace

bool IsNativeWindowDestroyed(const QByteArray& eventType, const void* message, quintptr window)
{
    if (eventType != "xcb_generic_event_t" || !message || window == 0)
        return false;
    const auto* bytes = static_cast<const unsigned char*>(message);
    // A sent one carries the top bit and is not this code.
    if (bytes[0] != kDestroyNotify)
        return false;
    std::uint32_t watched = 0;
    std::uint32_t destroyed = 0;
    std::memcpy(&watched, bytes + kEventOffset, sizeof watched);
    std::memcpy(&destroyed, bytes + kWindowOffset, sizeof destroyed);
    return destroyed == window && watched == window;
}
