#pragma once
// The user for model tests: what the model tells is recorded and every
// question gets messageAnswer.

#include "model/IModelPrompts.h"

#include <QStringList>

#include <vector>

class CFakeModelPrompts : public IModelPrompts {
public:
    int ShowMessage(int messageNumber, unsigned) override
    {
        shownMessages.push_back(messageNumber);
        return messageAnswer;
    }
    int ShowMessageText(const QString& text, unsigned) override
    {
        shownTexts << text;
        return messageAnswer;
    }

    int messageAnswer = 1;
    std::vector<int> shownMessages;
    QStringList shownTexts;
};
