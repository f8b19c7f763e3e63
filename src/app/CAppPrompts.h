#pragma once
// The application's questions asked with the program's own dialogs and
// message boxes, over the main window when it exists.

#include "app/IAppPrompts.h"

#include <functional>

class QWidget;

class CAppPrompts : public IAppPrompts {
public:
    // The parent of the dialogs, asked each time (null before the main window
    // exists).
    explicit CAppPrompts(std::function<QWidget*()> parent) : m_parent(std::move(parent)) {}

    bool ConfirmWithCheckBox(int textMessage, int checkMessage, bool checked) override;
    bool AskYesNo(int message) override;
    void ShowMessage(int message) override;
    bool CheckStoredSelection(TQVXSystemSetting& setting, CQVXXmlCharaSet& charaSet, int* loadFailed) override;
    bool AskLanguageAndOffice(TQVXSystemSetting& setting, CQVXXmlCharaSet& charaSet) override;
    bool AskUserIdentity(TQVXSystemSetting& setting, const QString& prefix) override;

private:
    std::function<QWidget*()> m_parent;
};
