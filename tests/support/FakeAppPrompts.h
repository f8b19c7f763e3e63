#pragma once
// Answers the application's questions as the test set them and records what
// was asked.

#include "app/IAppPrompts.h"
#include "definitions/TQVXSystemSetting.h"

#include <QString>

#include <functional>
#include <vector>

class CFakeAppPrompts : public IAppPrompts {
public:
    struct SConfirm {
        int textMessage = 0;
        int checkMessage = 0;
        bool checked = false;
    };

    bool ConfirmWithCheckBox(int textMessage, int checkMessage, bool checked) override
    {
        m_confirms.push_back({textMessage, checkMessage, checked});
        return m_tickCheckBox;
    }

    bool AskYesNo(int message) override
    {
        m_questions.push_back(message);
        return m_answerYes;
    }

    void ShowMessage(int message) override { m_shown.push_back(message); }

    bool CheckStoredSelection(TQVXSystemSetting& setting, CQVXXmlCharaSet&, int* loadFailed) override
    {
        m_steps.push_back("check");
        *loadFailed = m_loadFailed ? 1 : 0;
        return m_storedValid && !setting.language.id.isEmpty();
    }

    // Cancels unless a choice is scripted; the choice is copied into the record.
    bool AskLanguageAndOffice(TQVXSystemSetting& setting, CQVXXmlCharaSet& charaSet) override
    {
        m_steps.push_back("language");
        if (m_seeCharaSet)
            m_seeCharaSet(charaSet);
        if (!m_chooseLanguage)
            return false;
        m_chooseLanguage(setting);
        return true;
    }

    bool AskUserIdentity(TQVXSystemSetting& setting, const QString& prefix) override
    {
        m_steps.push_back("identity");
        m_identityPrefixes.push_back(prefix);
        if (!m_identityOk)
            return false;
        setting.userId = m_identity.userId;
        setting.userName = m_identity.userName;
        setting.phoneNumber = m_identity.phoneNumber;
        return true;
    }

    // Message boxes with an OK button, in order.
    std::vector<int> m_shown;
    // The first-run dialogs: "check", "language" and "identity" in the order asked.
    std::vector<const char*> m_steps;
    bool m_loadFailed = false;
    bool m_storedValid = true;
    std::function<void(TQVXSystemSetting&)> m_chooseLanguage; // null: the dialog is cancelled
    std::function<void(const CQVXXmlCharaSet&)> m_seeCharaSet;  // the table the dialog is given, as it opens
    bool m_identityOk = true;
    TQVXSystemSetting m_identity; // what the identity dialog stores
    std::vector<QString> m_identityPrefixes;

    bool m_tickCheckBox = false; // the state the user leaves the check box in
    std::vector<SConfirm> m_confirms;
    bool m_answerYes = false;
    std::vector<int> m_questions;
};
