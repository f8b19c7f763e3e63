#pragma once
// The main frame's questions for tests: answers come from a script the test
// fills (IDCANCEL once it runs out); every question and message is recorded.
#include "frame/IFrameQuestions.h"

#include <QList>
#include <QMap>
#include <QPair>

#include <functional>

class CFakeFrameQuestions : public IFrameQuestions {
public:
    int AskYesNoCancel(int message) override
    {
        m_asked.append(message);
        return m_answers.isEmpty() ? IDCANCEL : m_answers.takeFirst();
    }
    int ShowMessage(int message, const QString& argument, UINT type) override
    {
        m_shown.append({message, argument});
        m_shownTypes.append(type);
        if (m_whileShown)
            m_whileShown(message);
        if (m_answersByMessage.contains(message))
            return m_answersByMessage.value(message);
        return m_messageAnswers.isEmpty() ? IDOK : m_messageAnswers.takeFirst();
    }
    bool AskPictureFolderSave(int message, bool* checked) override
    {
        m_asked.append(message);
        if (checked)
            *checked = m_folderCheck;
        return m_folderOk;
    }

    QList<int> m_answers;
    QList<int> m_asked;
    QList<QPair<int, QString>> m_shown;
    QList<UINT> m_shownTypes;
    // Answers of ShowMessage in turn; IDOK once they run out.
    QList<int> m_messageAnswers;
    // The button a message box ends with, by message; takes precedence over
    // the answers in turn.
    QMap<int, int> m_answersByMessage;
    // What happens while a message is up (a real box runs its own loop).
    std::function<void(int message)> m_whileShown;
    bool m_folderOk = true;
    bool m_folderCheck = false;
};
