#pragma once
// Questions the application object asks the user. The start-up installs the
// implementation over the program's dialogs; tests install a fake. Called on
// the main thread only.

class IAppPrompts {
public:
    virtual ~IAppPrompts() = default;

    // The confirmation box with a check box (dialog 930): caption message
    // 100, the text of `textMessage`, a check box labelled with
    // `checkMessage` in the state `checked`; it sounds the warning beep. Any
    // button closes it; returns the check box's state then.
    virtual bool ConfirmWithCheckBox(int textMessage, int checkMessage, bool checked) = 0;

    // The message of that number with the buttons Yes and No; true only for
    // Yes.
    virtual bool AskYesNo(int message) = 0;
};
