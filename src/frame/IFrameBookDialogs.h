#pragma once
// The dialogs of other parts of the program that the frame's new and open
// commands show. The program implements them over the real dialogs; tests
// script the answers. GUI thread only.

#include <QString>

#include <memory>

class CProject;

class IFrameBookDialogs {
public:
    virtual ~IFrameBookDialogs() = default;

    // The new-book dialog over the definition data (mode 0): the book it
    // created, null when the user cancelled.
    virtual std::unique_ptr<CProject> AskNewProject(const QString& dataRoot) = 0;
};
