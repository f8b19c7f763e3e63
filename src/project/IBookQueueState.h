#pragma once
// What the proof-book dialog reads of the book-queue client after the caller
// has read the linked book's queue: the queue as the service described it and
// whether the service had no such queue (its "9301" answer). Implemented by
// the web layer's book-queue client beside IBookQueueClient, faked in tests.
// GUI thread, while no proof worker runs.

#include <QString>

// One book queue as the service describes it; texts empty and counts 0 until
// a queue was read.
struct TQVXBookQueueInfo {
    QString bookQueueId;
    int pageCount = 0;
    int approvedPageCount = 0;
    QString bookQueueKey;
    QString limitDate;
    QString createdAt;
    QString updatedAt;
    QString clientName;
    // UTC, "YYYY-MM-DDThh:mm:ss".
    QString lastSyncAt;
};

class IBookQueueState {
public:
    virtual ~IBookQueueState() = default;
    virtual const TQVXBookQueueInfo& GetBookQueue() const = 0;
    // 1 when a book-queue or page request was answered with "9301".
    virtual int Get9301Flag() const = 0;
};
