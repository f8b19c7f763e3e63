#pragma once
// The questions and message boxes of the main frame's book commands. The
// program implements them over its message boxes; tests script the answers.
// GUI thread only.

#include "platform/WinTypes.h"
#include "ui/UiServices.h"

#include <QString>

// Box types beside MB_OK of ui/UiServices.h, with the program's values.
constexpr UINT kFrameBoxWarning = 0x30;       // warning icon
constexpr UINT kFrameBoxSecondDefault = 0x100; // the second button is the default

class IFrameQuestions {
public:
    virtual ~IFrameQuestions() = default;

    // The message in a Yes/No/Cancel box; IDYES, IDNO or IDCANCEL.
    virtual int AskYesNoCancel(int message) = 0;
    // The message (its "%s" filled with the argument when one is given) in a
    // box of that type; the button chosen.
    virtual int ShowMessage(int message, const QString& argument, UINT type) = 0;
    // The OK/Cancel question about a picture folder beside the book file
    // (dialog 494 with its check box): true for OK, with the box's state.
    virtual bool AskPictureFolderSave(int message, bool* checked) = 0;
};
