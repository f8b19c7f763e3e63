#pragma once
// The book-queue requests of the maker's proof service that the proof
// synchronisation makes. Called on the proof worker's thread; each request
// blocks until the service answered and is true when the reply's value is
// "0".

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

class IBookQueueRequests {
public:
    virtual ~IBookQueueRequests() = default;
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
};
