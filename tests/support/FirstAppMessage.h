#pragma once
// Fulfils its promise at the first app message of the given number it is
// handed, on whatever thread it lives; later ones are ignored. For checks that
// a report reaches an owner on a thread of its own.

#include "platform/AppMessage.h"

#include <future>

class CFirstAppMessage : public CAppMessageObject {
public:
    explicit CFirstAppMessage(UINT message) : m_message(message) {}

    LRESULT OnAppMessage(UINT message, WPARAM, LPARAM) override
    {
        if (message == m_message && !m_told) {
            m_told = true;
            m_seen.set_value();
        }
        return 0;
    }

    std::promise<void> m_seen;
    bool m_told = false;

private:
    UINT m_message;
};
