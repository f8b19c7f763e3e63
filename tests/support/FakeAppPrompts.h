#pragma once
// Answers the application's questions as the test set them and records what
// was asked.

#include "app/IAppPrompts.h"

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

    bool m_tickCheckBox = false; // the state the user leaves the check box in
    std::vector<SConfirm> m_confirms;
    bool m_answerYes = false;
    std::vector<int> m_questions;
};
