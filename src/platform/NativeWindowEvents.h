#pragma once
// What the display server says of the program's native windows, read from
// the events Qt hands to native event filters. Only the X11 core protocol's
// events are known (Qt's event type "xcb_generic_event_t"); any other kind of
// event is none of these.

#include <QByteArray>
#include <QtGlobal>

// True for the display server's notice that `window` was destroyed (an X
// DestroyNotify for it): the window is gone whoever destroyed it, without
// the close request a window manager sends first.
bool IsNativeWindowDestroyed(const QByteArray& eventType, const void* message, quintptr window);
