/*
 * Filters a list of files and checks the program before starting it through the launcher the
 * caller supplies, the default one being a detached QProcess.
 */
#include "platform/OpenWithLauncher.h"

#include <QFileInfo>
#include <QProcess>

namespace {

class CProcessLauncher final : public IOpenWithLauncher {
public:
    bool Start(const QString& program, const QStringList& arguments) override
    {
        return QProcess::startDetached(program, arguments);
    }
};

} // namespace

IOpenWithLauncher& DefaultOpenWithLauncher()
{
    static CProcessLauncher launcher;
    return launcher;
}

bool IsStartableProgram(const QString& program)
{
    if (program.isEmpty())
        return false;
    const QFileInfo info(program);
    // Folders often carry the execute permission too, so that test alone would accept them.
    return info.isFile() && info.isExecutable();
}

bool StartOpenWith(IOpenWithLauncher& launcher, const QString& program, const QStringList& files)
{
    QStringList arguments;
    for (const QString& file : files) {
        if (!file.isEmpty())
            arguments.append(file);
    }
    // A list of only empty paths starts nothing, rather than the program without a file.
    if (arguments.isEmpty() || !IsStartableProgram(program))
        return false;
    return launcher.Start(program, arguments);
}
