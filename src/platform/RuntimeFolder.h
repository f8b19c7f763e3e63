#pragma once
// The per-user runtime folder: where the programs' local channels and
// instance locks live. It is made with mode 0700 and used only when it belongs
// to this user with no access for anybody else, so only the same user can
// connect to a channel there. With QVX_USER_ROOT set (tests, separate
// profiles) it lies below that root, so such runs never meet each other.

#include <QString>

// The folder, created when missing; empty when it cannot be made safe.
QString GetUserRuntimeFolder();
