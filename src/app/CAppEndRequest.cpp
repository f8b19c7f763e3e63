#include "app/CAppEndRequest.h"

#include "platform/NativeWindowEvents.h"
#include "platform/TerminationSignal.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QThread>
#include <QTimer>

namespace {

// How soon the end is tried again after a window was sent away.
constexpr int kRetryMs = 50;

} // namespace

CAppEndRequest::CAppEndRequest(std::function<bool()> canEnd, std::function<void()> end)
    : m_canEnd(std::move(canEnd)), m_end(std::move(end)),
      m_signal(std::make_unique<CTerminationSignal>([this] { Request(); }))
{
}

CAppEndRequest::~CAppEndRequest()
{
    if (m_filtering)
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

void CAppEndRequest::WatchMainWindow(QWidget* window)
{
    m_window = window;
    if (!m_filtering && QCoreApplication::instance()) {
        QCoreApplication::instance()->installNativeEventFilter(this);
        m_filtering = true;
    }
}

void CAppEndRequest::Request()
{
    if (m_requested)
        return;
    m_requested = true;
    QTimer::singleShot(0, this, [this] { TryEnd(); });
}

bool CAppEndRequest::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    // The window's present native window: one made again (new flags) has
    // another id, and the old one's end is no loss.
    if (m_window && !m_requested && IsNativeWindowDestroyed(eventType, message, quintptr(m_window->internalWinId())))
        Request();
    return false;
}

void CAppEndRequest::TryEnd()
{
    if (m_ended)
        return;
    // Whoever waits for an answer is answered as by Cancel; the code that
    // asked goes on, and the end comes once its loop has returned.
    if (QWidget* popup = QApplication::activePopupWidget()) {
        popup->close();
    } else if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        dialog->reject();
    } else if (QThread::currentThread()->loopLevel() <= 1 && m_canEnd && m_canEnd()) {
        m_ended = true;
        if (m_end)
            m_end();
        return;
    }
    QTimer::singleShot(kRetryMs, this, [this] { TryEnd(); });
}
