#pragma once
// Questions the application object asks the user. The start-up installs the
// implementation over the program's dialogs; tests install a fake. Called on
// the main thread only.

class CQVXXmlCharaSet;
class QString;
struct TQVXSystemSetting;

class IAppPrompts {
public:
    virtual ~IAppPrompts() = default;

    // The confirmation box with a check box (dialog 930): caption message
    // kMsgProgramName, the text of `textMessage`, a check box labelled with
    // `checkMessage` in the state `checked`; it sounds the warning beep. Any
    // button closes it; returns the check box's state then.
    virtual bool ConfirmWithCheckBox(int textMessage, int checkMessage, bool checked) = 0;

    // The message of that number with the buttons Yes and No; true only for
    // Yes.
    virtual bool AskYesNo(int message) = 0;

    // The message of that number with an OK button.
    virtual void ShowMessage(int message) = 0;

    // The first-run dialogs. Whether the stored language and office (in
    // `setting`) still match the definition files; loadFailed is 1 when those
    // could not be read (their message has been shown), else 0. A match may
    // fill the language's PDF code page and replace the character-set table.
    virtual bool CheckStoredSelection(TQVXSystemSetting& setting, CQVXXmlCharaSet& charaSet, int* loadFailed) = 0;
    // The language and office dialog: true only once `setting` holds the
    // chosen language and office.
    virtual bool AskLanguageAndOffice(TQVXSystemSetting& setting, CQVXXmlCharaSet& charaSet) = 0;
    // The identity dialog for an office of the first type, with the office's
    // user-ID prefix; true when it ended with OK (it stores only a confirmed
    // entry).
    virtual bool AskUserIdentity(TQVXSystemSetting& setting, const QString& prefix) = 0;
};
