#pragma once
// The window messages sent and posted to the windows it is installed on,
// recorded before those windows see them (they still do). The page indices of
// a page-window request are copied: its list lives only through the send.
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
            if (message->message() == WM_QVX_PAGEWINDOWS && message->lParam())
                m_pageWindows.push_back(*reinterpret_cast<const std::vector<DWORD>*>(message->lParam()));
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

    void Clear()
    {
        m_posted.clear();
        m_pageWindows.clear();
    }

    struct SPosted {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    std::vector<SPosted> m_posted;
    // The pages of each page-window request, in order.
    std::vector<std::vector<DWORD>> m_pageWindows;
};
