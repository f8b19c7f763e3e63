#include "ui/CModalWindowOrder.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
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

namespace {

// A shown window modal for `owner` alone (a window of work opened from it),
// other than `except`; null with none.
QWindow* WindowModalFor(const QWindow* owner, const QWindow* except)
{
    for (QWindow* window : QGuiApplication::topLevelWindows())
        if (window != except && window->isVisible() && window->modality() == Qt::WindowModal
            && window->transientParent() == owner)
            return window;
    return nullptr;
}

} // namespace

void CModalWindowOrder::StandOverWindowOfWork(QWidget& modal)
{
    QWindow* native = modal.windowHandle();
    if (!native)
        return;
    QWindow* owner = native->transientParent();
    if (!owner && modal.parentWidget())
        owner = modal.parentWidget()->window()->windowHandle();
    if (!owner)
        return;
    QWindow* over = owner;
    // A chain of windows of work is short; the bound keeps a cycle finite.
    for (int depth = 0; depth < 8; ++depth) {
        QWindow* next = WindowModalFor(over, native);
        if (!next)
            break;
        over = next;
    }
    if (over != owner)
        native->setTransientParent(over);
}

void CModalWindowOrder::OnModalShown(QWidget* modal)
{
    // The window is shown on screen after this event, as transient for
    // the window it says now.
    StandOverWindowOfWork(*modal);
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
