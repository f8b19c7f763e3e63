#pragma once
// The program's window messages as Qt events. A message (number, wParam,
// lParam) is posted to a QObject from any thread and handled on the thread the
// object lives in; a synchronous send is for the object's own thread only and
// returns the handler's result. Objects that take messages implement
// CAppMessageHandler and route their event() through HandleAppMessageEvent.
//
// A posted message never carries an address of the sender's: a record travels
// inside its event (PostAppMessageRecord), which frees it whether or not it is
// delivered, and an object is named by an index or a token.

#include "platform/WinTypes.h"

#include <QEvent>
#include <QObject>
#include <QPointer>

#include <memory>
#include <utility>

constexpr UINT WM_USER = 0x0400;
constexpr UINT WM_APP = 0x8000;

// What a posted message carries beyond its two numbers; owned by the event.
class CAppMessageData {
public:
    virtual ~CAppMessageData() = default;
};

template <class T>
class TAppMessageRecord final : public CAppMessageData {
public:
    explicit TAppMessageRecord(T record) : value(std::move(record)) {}
    T value;
};
// The splash window has ended; the frame deletes it. No parameters.
constexpr UINT WM_QVX_CLOSESPLASH = WM_APP + 0x16;

class CAppMessageEvent : public QEvent {
public:
    CAppMessageEvent(UINT message, WPARAM wParam, LPARAM lParam);
    // lParam points into data, which the event owns.
    CAppMessageEvent(UINT message, WPARAM wParam, LPARAM lParam, std::unique_ptr<CAppMessageData> data);
    ~CAppMessageEvent() override;

    static QEvent::Type EventType();

    UINT message() const { return m_message; }
    WPARAM wParam() const { return m_wParam; }
    LPARAM lParam() const { return m_lParam; }

    LRESULT result() const { return m_result; }
    void setResult(LRESULT r) { m_result = r; }

    // Ties the message to the object it speaks of: once that object is
    // destroyed, the message is dropped instead of handled.
    void setSource(QObject* source);
    bool isSourceGone() const { return m_hasSource && m_source.isNull(); }

private:
    UINT m_message;
    WPARAM m_wParam;
    LPARAM m_lParam;
    LRESULT m_result = 0;
    std::unique_ptr<CAppMessageData> m_data;
    QPointer<QObject> m_source; // only watched, never used
    bool m_hasSource = false;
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

// Posts a copy of the record: the handler's lParam points to the event's own
// copy, valid while the handler runs (it copies what it keeps). The copy is
// freed with the event, also when the target is gone before delivery.
// Thread-safe; false for a null target.
bool PostAppMessageData(QObject* target, UINT message, WPARAM wParam, LPARAM lParam,
                        std::unique_ptr<CAppMessageData> data);
template <class T>
bool PostAppMessageRecord(QObject* target, UINT message, WPARAM wParam, T record)
{
    auto data = std::make_unique<TAppMessageRecord<T>>(std::move(record));
    const LPARAM lParam = reinterpret_cast<LPARAM>(&data->value);
    return PostAppMessageData(target, message, wParam, lParam, std::move(data));
}
// The same for a message about `source` (a control telling its window of a
// change): it is also dropped when the source is destroyed before delivery.
// The source takes no part in the message; the data travels in wParam and
// lParam. Post from the source's thread.
bool PostAppMessageFrom(QObject* source, QObject* target, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

// On the target's own thread only: delivers at once and returns the result.
LRESULT SendAppMessage(QObject* target, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

// A plain object that takes messages, for receivers that are not widgets.
class CAppMessageObject : public QObject, public CAppMessageHandler {
public:
    using QObject::QObject;

protected:
    bool event(QEvent* event) override;
};
