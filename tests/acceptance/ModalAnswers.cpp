/*
 * Windows are noticed in two ways: an application-wide event filter sees a modal window at the
 * moment it is shown, and a 20 ms timer looks for one that waits. Both take from the front of one
 * queue, so answers must be queued in the order their windows come. The filter uses only entries
 * marked onShow; the timer runs the front entry on whatever window waits, or the fallback once the
 * queue is empty. A list of windows already met, shared by both paths, keeps a window from being
 * handled twice.
 */
#include "ModalAnswers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>

#include <algorithm>

namespace {

QString WithoutMnemonic(QString text)
{
    return text.remove(QLatin1Char('&'));
}

} // namespace

class CModalAnswers::CShowWatch : public QObject {
public:
    // The filter is installed on the application object, which must exist before a CModalAnswers
    // is made.
    explicit CShowWatch(CModalAnswers& answers) : m_answers(answers) { qApp->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget->isWindow() && widget->isModal() && !qobject_cast<QMainWindow*>(widget))
                m_answers.Shown(widget);
        }
        // False lets the show event go on to its window; the watch only looks.
        return false;
    }

private:
    CModalAnswers& m_answers;
};

CModalAnswers::CModalAnswers() : m_showWatch(std::make_unique<CShowWatch>(*this))
{
    m_timer.setInterval(20);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
    m_timer.start();
}

// Defaulted here because the unique_ptr needs the complete CShowWatch to delete it.
CModalAnswers::~CModalAnswers() = default;

void CModalAnswers::Expect(QString what, Answer answer)
{
    m_answers.push_back({std::move(what), std::move(answer)});
}

void CModalAnswers::ExpectShown(QString what, Answer recognises)
{
    m_answers.push_back({std::move(what), std::move(recognises), true});
}

// Destroyed windows are dropped first, so the list doesn't grow with them. A window that is hidden
// and shown again is still the same object and stays met.
bool CModalAnswers::Met(QWidget* window)
{
    m_met.erase(std::remove_if(m_met.begin(), m_met.end(), [](const QPointer<QWidget>& met) { return met.isNull(); }),
                m_met.end());
    return std::any_of(m_met.begin(), m_met.end(), [window](const QPointer<QWidget>& met) { return met == window; });
}

// Only the front entry is tried, and a window it doesn't recognise is left unmarked for Poll to
// deal with. Marking a recognised one as met stops Poll from spending the next answer on it or
// dismissing it.
void CModalAnswers::Shown(QWidget* window)
{
    if (m_answers.empty() || !m_answers.front().onShow || Met(window) || !m_answers.front().answer(window))
        return;
    m_met.emplace_back(window);
    m_texts << WindowText(window);
    m_answers.pop_front();
}

void CModalAnswers::ExpectMessage(const QString& button)
{
    Expect(QStringLiteral("message box ") + button, [button](QWidget* window) {
        auto* box = qobject_cast<QMessageBox*>(window);
        if (!box)
            return false;
        // An empty name stands for the only button there is; with two or more buttons the text
        // decides.
        if (button.isEmpty() && box->buttons().size() == 1) {
            box->buttons().front()->click();
            return true;
        }
        return PressButton(box, button);
    });
}

QStringList CModalAnswers::PendingAnswers() const
{
    QStringList pending;
    for (const SAnswer& answer : m_answers)
        pending << answer.what;
    return pending;
}

QString CModalAnswers::WindowText(QWidget* window)
{
    QStringList parts{window->windowTitle()};
    if (auto* box = qobject_cast<QMessageBox*>(window))
        parts << box->text();
    for (QLabel* label : window->findChildren<QLabel*>())
        if (label->isVisibleTo(window) && !label->text().isEmpty())
            parts << label->text();
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
        if (button->isVisibleTo(window) && !button->text().isEmpty())
            parts << WithoutMnemonic(button->text());
    for (QComboBox* list : window->findChildren<QComboBox*>()) {
        if (!list->isVisibleTo(window))
            continue;
        for (int i = 0; i < list->count(); ++i)
            parts << list->itemText(i);
    }
    // A message box's text can be read twice, from the box and from its label, so repeats are
    // dropped.
    parts.removeDuplicates();
    parts.removeAll(QString());
    return parts.join(QLatin1Char('\n'));
}

// Setting the index never emits activated, which Qt keeps for a user's choice, so it is emitted by
// hand. Handlers of activated thus run even when the entry was already current.
void CModalAnswers::ChooseInList(QComboBox* list, int index)
{
    list->setCurrentIndex(index);
    emit list->activated(index);
}

bool CModalAnswers::PressButton(QWidget* window, const QString& text)
{
    const QString wanted = WithoutMnemonic(text);
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (button->isVisibleTo(window) && button->isEnabled() && WithoutMnemonic(button->text()) == wanted) {
            button->click();
            // Returns at once: the click may have closed the window and deleted the buttons still
            // in the list.
            return true;
        }
    }
    return false;
}

QWidget* CModalAnswers::WaitingWindow()
{
    QWidget* window = QApplication::activeModalWidget();
    if (!qobject_cast<QMainWindow*>(window))
        return window;
    // A window to work in that was shown while a dialog already waited
    // stands first among the modal windows; the dialog waits on. Of the
    // dialogs that wait, the one no other was opened over.
    QList<QDialog*> waiting;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QDialog*>(top); dialog && dialog->isVisible() && dialog->isModal())
            waiting << dialog;
    for (QDialog* dialog : waiting) {
        // A dialog is under another when it is found among that one's parents. With options open
        // and a message box whose parent is options, options is under and the message box is
        // returned.
        const bool under = std::any_of(waiting.begin(), waiting.end(), [dialog](QDialog* other) {
            for (QWidget* up = other->parentWidget(); up; up = up->parentWidget())
                if (up == dialog)
                    return true;
            return false;
        });
        if (!under)
            return dialog;
    }
    return nullptr;
}

void CModalAnswers::Poll()
{
    QWidget* window = WaitingWindow();
    if (!window || !window->isVisible() || Met(window))
        return;
    // Marked before the answer runs, so a nested Poll that finds this same window still active
    // leaves it alone.
    m_met.emplace_back(window);

    const QString text = WindowText(window);
    m_texts << text;
    if (m_observe)
        m_observe(window);
    bool answered = false;
    // The answer may delete the window; the pointer then turns null and nothing below touches it.
    const QPointer<QWidget> answering(window);
    if (!m_answers.empty()) {
        // Taken off the queue before it runs, so a window opened inside the answer gets the next
        // entry. If refused, it goes back to the front and is still listed as pending.
        SAnswer answer = std::move(m_answers.front());
        m_answers.pop_front();
        const qsizetype unexpectedBefore = m_unexpected.size();
        {
            // A window the answer opens (a message box raised by a dialog's
            // OK) runs its own event loop inside the answer, where the timer
            // that runs this poll does not fire again: a timer of the
            // answer's own watches for it meanwhile.
            QTimer inside;
            inside.setInterval(m_timer.interval());
            QObject::connect(&inside, &QTimer::timeout, [this] { Poll(); });
            inside.start();
            answered = answer.answer(window);
        }
        if (!answered)
            m_answers.push_front(std::move(answer));
        // The answer met a window nobody expected: the one it answered may
        // wait for something that now never comes, so it is closed too.
        if (answered && m_unexpected.size() > unexpectedBefore && answering && answering->isVisible()) {
            m_unexpected << QStringLiteral("left open by its answer \"%1\" after the window above:\n%2")
                                .arg(answer.what, text);
            Dismiss(answering);
        }
    } else if (m_fallback) {
        answered = m_fallback(window);
    }
    // A window that vanished without being answered isn't recorded as unexpected.
    if (answered || !answering)
        return;
    m_unexpected << text;
    Dismiss(answering);
}

void CModalAnswers::Dismiss(QWidget* window)
{
    if (auto* dialog = qobject_cast<QDialog*>(window)) {
        dialog->reject();
        return;
    }
    // The event can live on the stack because sendEvent returns only after it is handled.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(window, &escape);
}
