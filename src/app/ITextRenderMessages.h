#pragma once
// How the text-render client reports to the user: it never shows a message
// box itself (requests run on workers), it hands the message number to the
// application, which shows the box on the GUI thread. Implemented by the
// application object; tests install a fake.

class ITextRenderMessages {
public:
    virtual ~ITextRenderMessages() = default;
    // Queues the message box of a message (kMsgTextsNotDrawn,
    // kMsgDefinitionStartFailed, kMsgDefinitionNoService) for the GUI thread
    // and returns at once. Any thread.
    virtual void PostServiceMessage(int messageId) = 0;
};
