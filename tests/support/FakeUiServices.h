#pragma once
// User-interface services for tests of controls and windows: message boxes
// are recorded and answered from a script, the open-with list is a plain
// list. It installs itself for its lifetime.

#include "ui/UiServices.h"

#include <QList>
#include <QStringList>

#include <utility>

class CFakeUiServices : public IUiServices {
public:
    CFakeUiServices() { SetUiServices(this); }
    ~CFakeUiServices() override { SetUiServices(nullptr); }
    CFakeUiServices(const CFakeUiServices&) = delete;
    CFakeUiServices& operator=(const CFakeUiServices&) = delete;

    // Answers the next message box with the first scripted answer, or IDOK
    // when the script is empty.
    int ShowMessage(int number, UINT type) override
    {
        m_shown.append({number, type});
        return m_answers.isEmpty() ? IDOK : m_answers.takeFirst();
    }

    QStringList GetOpenWithPrograms() const override { return m_programs; }

    QList<std::pair<int, UINT>> m_shown; // (number, type) in the order shown
    QList<int> m_answers;
    QStringList m_programs;
};
