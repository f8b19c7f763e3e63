#pragma once
// The text-render client's messages shown on the GUI thread: a request from a
// worker queues the message box and returns at once.

#include "app/ITextRenderMessages.h"

class CAppServiceMessages : public ITextRenderMessages {
public:
    void PostServiceMessage(int messageId) override;
};
