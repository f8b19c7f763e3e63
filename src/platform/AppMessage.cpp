/*
 * Carries window-style messages through Qt's event system. Posting queues a heap event that Qt
 * then owns, while sending delivers a stack event at once and reads the result back from it. On
 * the receiving side, HandleAppMessageEvent recognises the event by its registered type and passes
 * it to the handler.
 */
#include "platform/AppMessage.h"

#include <QCoreApplication>
#include <QThread>

#include <memory>

CAppMessageEvent::CAppMessageEvent(UINT message, WPARAM wParam, LPARAM lParam)
    : QEvent(EventType()), m_message(message), m_wParam(wParam), m_lParam(lParam)
{
}

CAppMessageEvent::CAppMessageEvent(UINT message, WPARAM wParam, LPARAM lParam,
                                   std::unique_ptr<CAppMessageData> data)
    : QEvent(EventType()), m_message(message), m_wParam(wParam), m_lParam(lParam), m_data(std::move(data))
{
}

CAppMessageEvent::~CAppMessageEvent() = default;

QEvent::Type CAppMessageEvent::EventType()
{
    // Registered once, on first use; the sender and the receiver compare against this same number.
    static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

void CAppMessageEvent::setSource(QObject* source)
{
    m_source = source;
    // Kept apart from the pointer, so an event given a null source still counts as having one.
    m_hasSource = true;
}

bool HandleAppMessageEvent(QEvent* event, CAppMessageHandler* handler)
{
    // The type check must come before the static_cast below, which is valid only for this event
    // class.
    if (!handler || event->type() != CAppMessageEvent::EventType())
        return false;
    auto* message = static_cast<CAppMessageEvent*>(event);
    // The event counts as handled, but the handler does not run and the result is not set.
    if (message->isSourceGone())
        return true;
    message->setResult(handler->OnAppMessage(message->message(), message->wParam(), message->lParam()));
    return true;
}

bool PostAppMessage(QObject* target, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!target)
        return false;
    QCoreApplication::postEvent(target, new CAppMessageEvent(message, wParam, lParam));
    return true;
}

bool PostAppMessageData(QObject* target, UINT message, WPARAM wParam, LPARAM lParam,
                        std::unique_ptr<CAppMessageData> data)
{
    // On this way out the data is destroyed with the parameter that still owns it.
    if (!target)
        return false;
    QCoreApplication::postEvent(target, new CAppMessageEvent(message, wParam, lParam, std::move(data)));
    return true;
}

bool PostAppMessageFrom(QObject* source, QObject* target, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!target)
        return false;
    auto event = std::make_unique<CAppMessageEvent>(message, wParam, lParam);
    // Set before posting, because afterwards the target's thread may already have handled and
    // deleted the event.
    event->setSource(source);
    QCoreApplication::postEvent(target, event.release());
    return true;
}

LRESULT SendAppMessage(QObject* target, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!target)
        return 0;
    // sendEvent runs the handler in the calling thread, so the caller must be on the target's own;
    // release builds usually drop this check.
    Q_ASSERT(target->thread() == QThread::currentThread());
    CAppMessageEvent event(message, wParam, lParam);
    QCoreApplication::sendEvent(target, &event);
    return event.result();
}

bool CAppMessageObject::event(QEvent* event)
{
    if (HandleAppMessageEvent(event, this))
        return true;
    // Other events, such as timers and deferred deletion, still need QObject's own handling.
    return QObject::event(event);
}
