#pragma once
// Answers the program's modal windows as a user would. A scenario queues what
// it expects to be asked, in order; each time a new modal window becomes the
// active modal widget, the next answer runs on it. A modal window nobody
// expected is recorded and closed with Escape, so the scenario fails on it
// instead of hanging; that holds too for a window opened from inside an
// answer (the window it answered is then closed as well). A window that
// wants no answer (a progress window that closes itself) is recognised the
// moment it is shown, so one that is gone before the next look still counts.
// The texts of every window answered are kept, for the scenario's checks and
// its output folder.

#include <QComboBox>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

class CModalAnswers {
public:
    // Returns false when the window is not the one it expected (the window
    // then counts as unexpected).
    using Answer = std::function<bool(QWidget* window)>;

    CModalAnswers();
    ~CModalAnswers();

    void Expect(QString what, Answer answer);
    // Expects a message box and presses the button with that text (ignoring
    // '&'), or its only button when `button` is empty.
    void ExpectMessage(const QString& button = QString());
    // Expects a modal window that closes by itself; `recognises` only tells
    // whether the window is the one meant and must not act on it.
    void ExpectShown(QString what, Answer recognises);
    // Answers the windows met while no queued answer is waiting (the
    // explorer's answers); a window it refuses counts as unexpected.
    void SetFallback(Answer answer) { m_fallback = std::move(answer); }
    // Looks at every modal window met that waits for an answer, before the
    // answer acts on it (a scenario's check of each window as it comes).
    void SetObserver(std::function<void(QWidget* window)> observe) { m_observe = std::move(observe); }

    // True once every queued answer has run.
    bool AllAnswered() const { return m_answers.empty(); }
    QStringList PendingAnswers() const;
    // The texts of every modal window met, answered or not, in order.
    const QStringList& Texts() const { return m_texts; }
    // The texts of the windows nobody expected.
    const QStringList& Unexpected() const { return m_unexpected; }
    // Forgets the unexpected windows met so far (after the scenario looked at them).
    void ClearUnexpected() { m_unexpected.clear(); }

    // The modal window that waits for an answer, or null: the active modal
    // widget unless it is a window to work in (a main window, such as the
    // organizer or the automatic layout, modal for the window it was
    // opened from), which no answer ends; then a modal dialog still shown
    // beside it.
    static QWidget* WaitingWindow();
    // Everything a user reads in a window: its title, the texts of its
    // labels, buttons, lists and message box.
    static QString WindowText(QWidget* window);
    // Picks entry `index` of a drop-down list as a user does.
    static void ChooseInList(QComboBox* list, int index);
    // Clicks the button of `window` whose text (without '&') is `text`.
    static bool PressButton(QWidget* window, const QString& text);

private:
    struct SAnswer {
        QString what;
        Answer answer;
        bool onShow = false;
    };
    class CShowWatch;

    void Poll();
    // A modal window was just shown: a waiting answer that only recognises
    // its window takes it now.
    void Shown(QWidget* window);
    bool Met(QWidget* window);
    // Closes the window as Cancel or Escape would.
    static void Dismiss(QWidget* window);

    QTimer m_timer;
    std::unique_ptr<CShowWatch> m_showWatch;
    std::deque<SAnswer> m_answers;
    Answer m_fallback;
    std::function<void(QWidget* window)> m_observe;
    std::vector<QPointer<QWidget>> m_met;
    QStringList m_texts;
    QStringList m_unexpected;
};
