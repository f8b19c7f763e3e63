#pragma once
// The application's lists that the panes and page views add to through the
// frame: the folder history and the programs a picture was opened with, and
// the warning before a picture goes to another program. Implemented by the
// application; the lists are stored when the program ends.

#include <QString>

class IFrameUserLists {
public:
    virtual ~IFrameUserLists() = default;

    virtual void AddFolderHistory(const QString& folder) = 0;
    virtual void AddOpenWithProgram(const QString& program) = 0;
    // Asks, when the options want it, before a picture opens elsewhere.
    virtual void ConfirmOpenWithApplication() = 0;
};
