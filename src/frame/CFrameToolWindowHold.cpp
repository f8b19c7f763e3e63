#include "frame/CFrameToolWindowHold.h"

#include <QApplication>
#include <QDockWidget>
#include <QEvent>
#include <QToolBar>
#include <QWidget>

#include <algorithm>

CFrameToolWindowHold::CFrameToolWindowHold(QWidget& frame) : m_frame(frame) {}

void CFrameToolWindowHold::OnEvent(QObject* watched, const QEvent& event)
{
    if (event.type() != QEvent::Show || m_frame.isVisible())
        return;
    auto* window = qobject_cast<QWidget*>(watched);
    if (!window || !window->isWindow() || window->parentWidget() != &m_frame || window->windowType() != Qt::Tool
        || (!qobject_cast<QDockWidget*>(window) && !qobject_cast<QToolBar*>(window)))
        return;
    window->setAttribute(Qt::WA_DontShowOnScreen);
    if (std::find(m_held.begin(), m_held.end(), window) == m_held.end())
        m_held.emplace_back(window);
}

void CFrameToolWindowHold::Release()
{
    std::vector<QPointer<QWidget>> held;
    held.swap(m_held);
    // Where the platform gives a window the activation as it shows all the
    // same, the window that had it, or the frame just up, gets it back.
    QWidget* const active = QApplication::activeWindow() ? QApplication::activeWindow() : &m_frame;
    bool shown = false;
    for (const QPointer<QWidget>& window : held) {
        if (!window)
            continue;
        window->setAttribute(Qt::WA_DontShowOnScreen, false);
        if (!window->isVisible() || !window->isWindow())
            continue;
        // Its own window never went up: hidden, nothing leaves the screen,
        // and shown, it goes up as a window of the frame's.
        const bool quiet = window->testAttribute(Qt::WA_ShowWithoutActivating);
        window->setAttribute(Qt::WA_ShowWithoutActivating);
        window->hide();
        window->show();
        window->setAttribute(Qt::WA_ShowWithoutActivating, quiet);
        shown = true;
    }
    if (shown)
        active->activateWindow();
}
