#pragma once
// Every user setting of the program lies in a registry key below
// "UserSetting" (platform/Registry); a setting's section is that key, a
// backslash and the setting's own name.

#include <QString>

inline constexpr const char16_t* kUserSettingKey = u"UserSetting";

// "UserSetting\<name>", or "UserSetting\<name>-<index>" for an index other
// than -1.
QString GetUserSettingSection(const QString& name, int index = -1);
