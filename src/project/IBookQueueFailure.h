#pragma once
// What the book-queue client tells of a failed request, read on the GUI
// thread once the thread that made the request has reported, so that a
// failure the client has already shown or asked about gets no second message.

#include <QString>

class IBookQueueFailure {
public:
    virtual ~IBookQueueFailure() = default;
    // The connection-failure text the client has shown (empty when none).
    virtual QString GetMessageText() const = 0;
    // The error code of the last refused reply (empty when none).
    virtual QString GetErrorCode() const = 0;
    // Whether the client has not read any reply of the service yet.
    virtual bool IsReplyNotRead() const = 0;
};
