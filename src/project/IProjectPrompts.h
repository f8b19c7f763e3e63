#pragma once
// Questions and notices of the book project to the user. They are shown on
// the GUI thread: a worker that calls them waits until the user answered
// (the application posts the request to the GUI thread and blocks the worker,
// never the other way round).

#include "platform/WinTypes.h"

#include <QString>

class IProjectPrompts {
public:
    virtual ~IProjectPrompts() = default;

    // A message box with the text of a message number, or with a ready text;
    // `type` carries the button and icon flags. Returns the button chosen.
    virtual int ShowMessage(int messageNumber, UINT type) = 0;
    virtual int ShowMessageText(const QString& text, UINT type) = 0;
};

IProjectPrompts& GetProjectPrompts();
