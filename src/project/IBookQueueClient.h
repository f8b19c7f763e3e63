#pragma once
// The book-queue requests of the maker's proof service that the proof
// synchronisation makes. Implemented by the web layer's book-queue client,
// faked in tests. Called on the proof worker's thread; each request blocks
// until the service answered and is true when the reply's value is "0".

#include <QString>

#include <vector>

// One page upload: the caller fills it before UpdatePage.
struct TBookQueuePage {
    QString bookQueueId;
    int pageNumber = 0; // the page's index, from 0
    QString pageTitle;
    QString imagePath;
    QString fileName;
};

class IBookQueueClient {
public:
    virtual ~IBookQueueClient() = default;
    // On success the client holds the system's, then the account's upload
    // image size (the account's 0 when not given).
    virtual bool GetSystemInfo() = 0;
    virtual bool GetAccountInfo() = 0;
    // The largest upload image: the account's size where it is not zero,
    // else the system's; pixels.
    virtual void GetUploadImageSize(double& width, double& height) const = 0;
    // A new book queue; its id on success.
    virtual bool NewBookQueue(QString& bookQueueId) = 0;
    // The pages' order: entry k is the number page k had at the last sync.
    virtual bool SortPages(const QString& bookQueueId, const std::vector<int>& pageNumbers) = 0;
    virtual bool UpdatePage(const TBookQueuePage& page) = 0;
    virtual bool UpdateBookQueue(const QString& bookQueueId) = 0;
    virtual bool GetBookQueueInfo(const QString& bookQueueId) = 0;
    // The client's state after a failed request, GUI thread, once the worker
    // has reported: the connection-failure text it has shown (empty when
    // none), the error code of the last refused reply (empty when none), and
    // whether it has not read any reply of the service yet.
    virtual QString GetMessageText() const = 0;
    virtual QString GetErrorCode() const = 0;
    virtual bool IsReplyNotRead() const = 0;

    // What the page pane's synchronisation commands ask before and after the
    // worker: the sign-in (the session id then kept), the service's page
    // list of a queue, the client name "bookqueue/new" sends, the owner page
    // address of GetSystemInfo, and whether the user, asked after a refused
    // reply, confirmed the options (the command then runs again).
    virtual bool LoginProof() = 0;
    virtual bool GetPageInfo(const QString& bookQueueId) = 0;
    virtual void SetClientName(const QString& clientName) = 0;
    virtual QString GetSessionId() const = 0;
    virtual QString GetOwnerPageAddress() const = 0;
    virtual int GetRetryFlag() const = 0;
};
