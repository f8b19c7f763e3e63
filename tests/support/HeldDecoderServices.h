#pragma once
// The project's fake services with a seam on the page import's decoder
// threads: each decoder reads the block-size setting before it decodes, and
// here it is held there until the test releases it. Installed for this
// object's lifetime in place of any other services.

#include "support/FakeProjectServices.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

class CDecoderHoldSettings : public CFakeProjectSettings {
public:
    int GetLimitNum() const override
    {
        std::unique_lock lock(m_mutex);
        m_entered = true;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return m_released; });
        return limitNum;
    }
    // True once a decoder is held; false when none came within 10 s.
    bool WaitForDecoder() const
    {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(10), [this] { return m_entered; });
    }
    void Release()
    {
        std::lock_guard lock(m_mutex);
        m_released = true;
        m_changed.notify_all();
    }

private:
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    mutable bool m_entered = false;
    bool m_released = false;
};

class CHeldDecoderServices : public CFakeProjectServices {
public:
    IProjectSettings& GetSettings() override { return hold; }

    CDecoderHoldSettings hold;
};
