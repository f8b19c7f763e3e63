#pragma once
// The user, where a page operation itself tells of a refusal (GUI thread).

#include <QString>

class IModelPrompts {
public:
    virtual ~IModelPrompts() = default;

    // A message box with the text of a message number, or with a ready text;
    // `type` carries the button and icon flags. Returns the button chosen.
    virtual int ShowMessage(int messageNumber, unsigned type) = 0;
    virtual int ShowMessageText(const QString& text, unsigned type) = 0;
};
