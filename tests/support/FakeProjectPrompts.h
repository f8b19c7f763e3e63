#pragma once
// The user for project tests: every question is recorded and answered with
// `answer`.

#include "project/IProjectPrompts.h"

#include <QStringList>

#include <vector>

class CFakeProjectPrompts : public IProjectPrompts {
public:
    int ShowMessage(int messageNumber, UINT) override
    {
        shownMessages.push_back(messageNumber);
        return answer;
    }
    int ShowMessageText(const QString& text, UINT) override
    {
        shownTexts << text;
        return answer;
    }

    int answer = 1;
    std::vector<int> shownMessages;
    QStringList shownTexts;
};
