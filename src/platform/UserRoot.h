#pragma once
// The root of the per-user data tree. It is ~/.local/share/Talvenor/QuentarisZuzav2
// unless the environment variable QVX_USER_ROOT names another folder (tests and
// separate profiles use that).

#include <QString>

inline constexpr const char* kUserRootVariable = "QVX_USER_ROOT";

QString GetUserDataRoot();
