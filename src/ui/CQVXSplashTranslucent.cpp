/*
 * Ends a splash picture on its first timer tick, whichever timer that is, and tells the window to
 * notify if it still exists.
 */
#include "ui/CQVXSplashTranslucent.h"

#include "ui/CQVXSplash.h"

#include "platform/AppMessage.h"

#include <QTimerEvent>

CQVXSplashTranslucent::CQVXSplashTranslucent(UINT templateId, std::unique_ptr<QImage> image, QWidget* parent,
                                             QObject* notify)
    : CTranslucentDialog(templateId, std::move(image), parent), m_notify(notify)
{
}

std::unique_ptr<CStandardDialog> CQVXSplashTranslucent::CreateControlDialog()
{
    return std::make_unique<CQVXSplash>(this);
}

void CQVXSplashTranslucent::OnTranslucentInit()
{
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
}

void CQVXSplashTranslucent::timerEvent(QTimerEvent* event)
{
    OnTimer(event->timerId());
}

void CQVXSplashTranslucent::OnTimer(int timerId)
{
    killTimer(timerId);
    // The close is queued, so it runs only after this timer handler has returned and not in the
    // middle of it.
    QMetaObject::invokeMethod(this, [this] { close(); }, Qt::QueuedConnection);
    if (m_notify)
        PostAppMessage(m_notify, WM_QVX_CLOSESPLASH);
}
