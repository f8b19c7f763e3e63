#include "ModalAnswers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>

#include <algorithm>

namespace {

QString WithoutMnemonic(QString text)
{
    return text.remove(QLatin1Char('&'));
}

} // namespace

CModalAnswers::CModalAnswers()
{
    m_timer.setInterval(20);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
    m_timer.start();
}

CModalAnswers::~CModalAnswers() = default;

void CModalAnswers::Expect(QString what, Answer answer)
{
    m_answers.push_back({std::move(what), std::move(answer)});
}

void CModalAnswers::ExpectMessage(const QString& button)
{
    Expect(QStringLiteral("message box ") + button, [button](QWidget* window) {
        auto* box = qobject_cast<QMessageBox*>(window);
        if (!box)
            return false;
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
    parts.removeDuplicates();
    parts.removeAll(QString());
    return parts.join(QLatin1Char('\n'));
}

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
            return true;
        }
    }
    return false;
}

void CModalAnswers::Poll()
{
    QWidget* window = QApplication::activeModalWidget();
    if (!window || !window->isVisible())
        return;
    m_met.erase(std::remove_if(m_met.begin(), m_met.end(), [](const QPointer<QWidget>& met) { return met.isNull(); }),
                m_met.end());
    if (std::any_of(m_met.begin(), m_met.end(), [window](const QPointer<QWidget>& met) { return met == window; }))
        return;
    m_met.emplace_back(window);

    const QString text = WindowText(window);
    m_texts << text;
    // The answer may open the next modal window inside it; that one is
    // answered by a poll from that window's own event loop.
    bool answered = false;
    if (!m_answers.empty()) {
        SAnswer answer = std::move(m_answers.front());
        m_answers.pop_front();
        answered = answer.answer(window);
        if (!answered)
            m_answers.push_front(std::move(answer));
    }
    if (answered)
        return;
    m_unexpected << text;
    if (auto* dialog = qobject_cast<QDialog*>(window)) {
        dialog->reject();
        return;
    }
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(window, &escape);
}
