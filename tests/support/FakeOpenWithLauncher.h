#pragma once
// Records the programs started and their arguments instead of starting them.
// A path that names no executable file cannot be started, as with a process.

#include "platform/OpenWithLauncher.h"

#include <utility>
#include <vector>

class CFakeOpenWithLauncher : public IOpenWithLauncher {
public:
    bool Start(const QString& program, const QStringList& arguments) override
    {
        if (!IsStartableProgram(program))
            return false;
        starts.emplace_back(program, arguments);
        return true;
    }
    std::vector<std::pair<QString, QStringList>> starts;
};
