#include "ui/CModalWindowOrder.h"

#include <QApplication>
#include <QEvent>
#include <QWindow>

#include <algorithm>

CModalWindowOrder::CModalWindowOrder(QObject* parent) : QObject(parent)
{
}

CModalWindowOrder::~CModalWindowOrder()
{
    for (TModal& modal : m_modals)
        StepUp(modal);
}

bool CModalWindowOrder::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::Show && type != QEvent::Hide)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || !widget->isWindow())
        return false;
    if (type == QEvent::Show && widget->isModal())
        OnModalShown(widget);
    else if (type == QEvent::Hide)
        OnWindowHidden(widget);
    return false;
}

void CModalWindowOrder::OnModalShown(QWidget* modal)
{
    TModal entry;
    entry.window = modal;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window == modal || !window->isVisible() || !window->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
            continue;
        SetStaysOnTop(*window, false);
        entry.steppedDown.emplace_back(window);
    }
    m_modals.push_back(std::move(entry));
}

void CModalWindowOrder::OnWindowHidden(const QWidget* window)
{
    // A modal window deleted unseen leaves its entry without a window: its
    // windows step up with the next one that closes.
    for (auto it = m_modals.begin(); it != m_modals.end();) {
        if (it->window == window || it->window.isNull()) {
            StepUp(*it);
            it = m_modals.erase(it);
        } else {
            ++it;
        }
    }
}

void CModalWindowOrder::StepUp(TModal& modal)
{
    for (const QPointer<QWidget>& window : modal.steppedDown)
        if (window)
            SetStaysOnTop(*window, true);
    modal.steppedDown.clear();
}

void CModalWindowOrder::SetStaysOnTop(QWidget& window, bool on)
{
    // Through the native window: changing the widget's flags would hide and
    // show it again, and a progress window must stay where it is.
    Qt::WindowFlags flags = window.windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, on);
    window.overrideWindowFlags(flags);
    if (QWindow* native = window.windowHandle())
        native->setFlags(flags);
}
