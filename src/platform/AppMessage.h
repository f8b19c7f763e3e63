#pragma once
// The program's window messages as Qt events. A message (number, wParam,
// lParam) is posted to a QObject from any thread and handled on the thread the
// object lives in; a synchronous send is for the object's own thread only and
// returns the handler's result. Objects that take messages implement
// CAppMessageHandler and route their event() through HandleAppMessageEvent.

#include "platform/WinTypes.h"

#include <QEvent>
#include <QObject>

constexpr UINT WM_USER = 0x0400;
constexpr UINT WM_APP = 0x8000;

// Toolbar controls: a button's or field's command reaches the bar's owner as
// WM_COMMAND with the command number in wParam.
constexpr UINT WM_NOTIFY = 0x004E;
constexpr UINT WM_COMMAND = 0x0111;

class CAppMessageEvent : public QEvent {
public:
    CAppMessageEvent(UINT message, WPARAM wParam, LPARAM lParam);

    static QEvent::Type EventType();

    UINT message() const { return m_message; }
    WPARAM wParam() const { return m_wParam; }
    LPARAM lParam() const { return m_lParam; }

    LRESULT result() const { return m_result; }
    void setResult(LRESULT r) { m_result = r; }

private:
    UINT m_message;
    WPARAM m_wParam;
    LPARAM m_lParam;
    LRESULT m_result = 0;
};

class CAppMessageHandler {
public:
    virtual ~CAppMessageHandler() = default;
    virtual LRESULT OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;
};

// For event() overrides: handles the event when it is an application message.
bool HandleAppMessageEvent(QEvent* event, CAppMessageHandler* handler);

// Thread-safe. The event is dropped when the target is destroyed before it is
// delivered. Returns false for a null target.
bool PostAppMessage(QObject* target, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

// On the target's own thread only: delivers at once and returns the result.
LRESULT SendAppMessage(QObject* target, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

// A plain object that takes messages, for receivers that are not widgets.
class CAppMessageObject : public QObject, public CAppMessageHandler {
public:
    using QObject::QObject;

protected:
    bool event(QEvent* event) override;
};
