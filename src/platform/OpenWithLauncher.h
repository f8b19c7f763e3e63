#pragma once
// Handing files to another program of the user's choice. The program runs on
// its own: nobody waits for it or watches it. Each file is one argument of
// the program, never part of a command text, so blanks, quotes or a leading
// "-" in a name cannot split it or turn it into something else.

#include <QString>
#include <QStringList>

class IOpenWithLauncher {
public:
    virtual ~IOpenWithLauncher() = default;
    // Starts the program with the arguments as they are; false when it could
    // not be started.
    virtual bool Start(const QString& program, const QStringList& arguments) = 0;
};

// The launcher of the running program (QProcess, detached).
IOpenWithLauncher& DefaultOpenWithLauncher();

// Whether the path names an existing executable file.
bool IsStartableProgram(const QString& program);

// Starts the program with the files, empty paths left out, when it is an
// existing executable file and some file remains; false otherwise.
bool StartOpenWith(IOpenWithLauncher& launcher, const QString& program, const QStringList& files);
