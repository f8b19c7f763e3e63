#pragma once
// A message table for tests of the foundation and the layers above it. It
// installs itself for its lifetime.

#include "foundation/FoundationServices.h"

#include <QHash>

class CFakeFoundationServices : public IFoundationServices {
public:
    CFakeFoundationServices() { SetFoundationServices(this); }
    ~CFakeFoundationServices() override { SetFoundationServices(nullptr); }
    CFakeFoundationServices(const CFakeFoundationServices&) = delete;
    CFakeFoundationServices& operator=(const CFakeFoundationServices&) = delete;

    bool GetMessageText(int number, QString& text) const override
    {
        const auto found = m_messages.constFind(number);
        if (found == m_messages.constEnd())
            return false;
        text = found.value();
        return true;
    }

    QHash<int, QString> m_messages;
};
