#pragma once
// Collects the message numbers the text-render client asks to show; any thread.

#include "app/ITextRenderMessages.h"

#include <mutex>
#include <vector>

class CFakeTextRenderMessages : public ITextRenderMessages {
public:
    void PostServiceMessage(int messageId) override
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_posted.push_back(messageId);
    }

    std::vector<int> Posted() const
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_posted;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<int> m_posted;
};
