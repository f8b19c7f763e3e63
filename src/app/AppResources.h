#pragma once
// The application's own artwork: the program icon (icon 127).

#include <QIcon>

QIcon GetProgramIcon();
