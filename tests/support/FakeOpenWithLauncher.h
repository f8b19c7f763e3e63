#pragma once
// Records the programs started and their arguments instead of starting them.

#include "platform/OpenWithLauncher.h"

#include <utility>
#include <vector>

class CFakeOpenWithLauncher : public IOpenWithLauncher {
public:
    bool Start(const QString& program, const QStringList& arguments) override
    {
        starts.emplace_back(program, arguments);
        return true;
    }
    std::vector<std::pair<QString, QStringList>> starts;
};
