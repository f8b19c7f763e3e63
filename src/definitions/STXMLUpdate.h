#pragma once
// An installed or offered definition file as the update check compares them:
// its id and its version split into numbers ("1.2.10" gives 1, 2, 10).

#include "platform/WinTypes.h"

#include <QString>

#include <vector>

struct STXMLUpdate {
    QString id;
    std::vector<DWORD> version;
};
