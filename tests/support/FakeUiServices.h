#pragma once
// User-interface services for tests of controls and windows: message boxes
// are recorded and answered from a script, the colour picker answers with a
// prepared choice, the open-with list is a plain list. It installs itself for
// its lifetime.

#include "ui/UiServices.h"

#include <QList>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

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
        if (whileShowing)
            whileShowing();
        return m_answers.isEmpty() ? IDOK : m_answers.takeFirst();
    }

    // Answered from the same script; the texts are kept in m_texts.
    int ShowMessageText(const QString& text, UINT type) override
    {
        m_texts.append(text);
        m_textTypes.append(type);
        return m_answers.isEmpty() ? IDOK : m_answers.takeFirst();
    }

    // The boxes over a window that asks are answered as the others; the
    // widget each was asked over is kept in askers (null: the main window).
    int ShowMessageOver(QWidget* asker, int number, UINT type) override
    {
        askers.push_back(asker);
        return ShowMessage(number, type);
    }
    int ShowMessageTextOver(QWidget* asker, const QString& text, UINT type) override
    {
        textAskers.push_back(asker);
        return ShowMessageText(text, type);
    }

    bool SelectColor(COLORREF initial, QWidget* owner, int applyFlag, COLORREF* chosen) override
    {
        pickerInitial.push_back(initial);
        pickerOwners.push_back(owner);
        pickerApplyFlags.push_back(applyFlag);
        if (whilePicking)
            whilePicking();
        if (!pickerConfirms)
            return false;
        *chosen = pickerChoice;
        return true;
    }

    QStringList GetOpenWithPrograms() const override { return m_programs; }

    // The numbers of the message boxes shown, in order.
    std::vector<int> ShownNumbers() const
    {
        std::vector<int> numbers;
        for (const auto& shown : m_shown)
            numbers.push_back(shown.first);
        return numbers;
    }

    QList<std::pair<int, UINT>> m_shown; // (number, type) in the order shown
    std::vector<QWidget*> askers;     // the asker of each ShowMessageOver, in order
    std::vector<QWidget*> textAskers; // the asker of each ShowMessageTextOver, in order
    QStringList m_texts;       // texts of ShowMessageText, in the order shown
    QList<UINT> m_textTypes;
    QList<int> m_answers;
    QStringList m_programs;
    std::vector<COLORREF> pickerInitial;
    std::vector<QWidget*> pickerOwners; // as passed: null means the main window
    std::vector<int> pickerApplyFlags;
    bool pickerConfirms = false;
    // Runs while the picker is open (a colour picked in it, say).
    std::function<void()> whilePicking;
    // Runs while a numbered message box is open, as the box's own event loop
    // runs the events that arrive meanwhile.
    std::function<void()> whileShowing;
    COLORREF pickerChoice = 0;
};
