#pragma once
// The root of the per-user data tree. It is ~/.local/share/Talvenor/QuentarisZuzav2
// unless the environment variable QVX_USER_ROOT names another folder (tests and
// separate profiles use that).

#include <QString>

inline constexpr const char* kUserRootVariable = "QVX_USER_ROOT";

QString GetUserDataRoot();

// The user's own folders that file choices start in and default outputs go
// to. Under a root named by QVX_USER_ROOT they are sub-folders of that root
// ("Pictures", "Desktop", "Documents"), so such a profile keeps everything it
// writes inside it. Not made here: callers that write make them.
enum class EUserFolder { Pictures, Desktop, Documents };
QString GetUserFolder(EUserFolder folder);
