/*
 * Stands in as the parent of a control under test and keeps a log of the messages it receives.
 * Sent messages reach OnAppMessage directly, while posted ones come in as events and are passed on
 * through event. Tests then pick records by message number with Of.
 */
#pragma once
// A parent window that records the program messages its controls send or
// post, copying what the pointers carried (they live only during the call).

#include "platform/AppMessageNumbers.h"
#include "ui/CTrackBarBase.h"

#include <QString>
#include <QWidget>

#include <vector>

struct TRecordedMessage {
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    UINT notifyCode = 0;        // WM_NOTIFY
    QObject* notifyFrom = nullptr;
    QString text;               // WM_QVX_COLORNAMECHANGED
    TQVXTrackBarNotify track{}; // WM_QVX_TRACKBARCHANGED
};

class CMessageRecorder : public QWidget, public CAppMessageHandler {
public:
    LRESULT OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The first three fields are plain values; what lParam points to is read by message number
        // below, since its type depends on that.
        TRecordedMessage record{message, wParam, lParam, 0, nullptr, {}, {}};
        if (message == WM_NOTIFY) {
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            record.notifyCode = header->code;
            record.notifyFrom = header->hwndFrom;
        } else if (message == WM_QVX_COLORNAMECHANGED) {
            // Reads up to the terminating null and makes an own copy.
            record.text = QString::fromUtf16(reinterpret_cast<const char16_t*>(lParam));
        } else if (message == WM_QVX_TRACKBARCHANGED) {
            record.track = *reinterpret_cast<const TQVXTrackBarNotify*>(lParam);
        }
        messages.push_back(record);
        return 0;
    }

    // Returns copies in order of arrival, so they stay valid when messages is cleared.
    std::vector<TRecordedMessage> Of(UINT message) const
    {
        std::vector<TRecordedMessage> found;
        for (const TRecordedMessage& record : messages) {
            if (record.message == message)
                found.push_back(record);
        }
        return found;
    }

    std::vector<TRecordedMessage> messages;

protected:
    bool event(QEvent* event) override
    {
        // Events that are not program messages keep their normal QWidget handling.
        if (HandleAppMessageEvent(event, this))
            return true;
        return QWidget::event(event);
    }
};
