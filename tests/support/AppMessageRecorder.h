#pragma once
// The window messages sent and posted to the windows it is installed on,
// recorded before those windows see them (they still do).
#include "platform/AppMessage.h"
#include "platform/AppMessageNumbers.h"

#include <QObject>

#include <vector>

class CAppMessageRecorder : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == CAppMessageEvent::EventType()) {
            const auto* message = static_cast<CAppMessageEvent*>(event);
            m_posted.push_back({message->message(), message->wParam(), message->lParam()});
        }
        return false;
    }

    int Count(UINT message) const
    {
        int count = 0;
        for (const auto& posted : m_posted)
            count += posted.message == message ? 1 : 0;
        return count;
    }

    void Clear() { m_posted.clear(); }

    struct SPosted {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    std::vector<SPosted> m_posted;
};
