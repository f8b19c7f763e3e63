#pragma once
// What the page pane's synchronisation commands ask of the book-queue client
// before and after the proof worker: the sign-in (on the command's thread)
// and the page list of a queue, then on the GUI thread the values the sign-in
// and the requests left.

#include <QString>

class IBookQueueSession {
public:
    virtual ~IBookQueueSession() = default;
    // The sign-in; the session id is then kept.
    virtual bool LoginProof() = 0;
    // The service's page list of the queue.
    virtual bool GetPageInfo(const QString& bookQueueId) = 0;
    // The client name "bookqueue/new" sends.
    virtual void SetClientName(const QString& clientName) = 0;
    virtual QString GetSessionId() const = 0;
    // The owner page address of GetSystemInfo.
    virtual QString GetOwnerPageAddress() const = 0;
    // Whether the user, asked after a refused reply, confirmed the options
    // (the command then runs again).
    virtual int GetRetryFlag() const = 0;
};
