#pragma once
// The client of the service's book queue, the online copy of a book whose
// pages the service keeps as JPEG pictures. Every request is a POST of a form
// to the proof address (the base) followed by its path, answered with an XML
// document whose "response" element carries "value", "0" for success and an
// error code otherwise. Replies are stored in the download folder under
// fixed names and read from there.
//
// A client serves one page-pane command: the command's thread sends the first
// requests, then the proof worker sends the rest through IBookQueueRequests
// while the command waits in the progress dialog. The book is the one the
// creator gives; the identity is read from the web services at each request.
// A refused reply asks the user (on the GUI thread) whether to check the
// user information; a connection failure shows message kMsgConnectionError once.

#include "project/IBookQueueClient.h"
#include "project/IBookQueueState.h"

#include "platform/WinTypes.h"
#include "web/WebServices.h"

#include <QString>

#include <atomic>
#include <memory>
#include <vector>

class CProject;
class CXmlDocument;
class CXmlElement;

enum EBookQueueRequest : int {
    BQREQ_NONE = -1,
    BQREQ_SESSION = 0,
    BQREQ_ACCOUNT_SHOW = 1,
    BQREQ_BOOKQUEUE_SHOW = 3,
    BQREQ_BOOKQUEUE_NEW = 4,
    BQREQ_BOOKQUEUE_UPDATE = 5,
    BQREQ_PAGE_SHOW = 6,
    BQREQ_PAGE_UPDATE = 7,
    BQREQ_PAGE_SORT = 8,
    BQREQ_SYSTEM_SHOW = 9,
};

// One page of the book queue as the service describes it.
struct TQVXPageInfo {
    int pageNo = 0;
    int commentCount = 0;
    QString createdAt;
    QString updatedAt;
};

class CQVXBookQueueClient : public IBookQueueClient, public IBookQueueState {
public:
    // The book the requests read (book-queue id, book type, path, pages); not owned.
    // The roles make the requests and show the boxes.
    CQVXBookQueueClient(const TWebRoles& roles, CProject* project);
    ~CQVXBookQueueClient() override;
    CQVXBookQueueClient(const CQVXBookQueueClient&) = delete;
    CQVXBookQueueClient& operator=(const CQVXBookQueueClient&) = delete;

    // Raised (value 1), every later transfer ends at once with false. Not owned.
    void SetStopFlag(const std::atomic<int>* stop) { m_stop = stop; }

    // The requests: true exactly when the reply was stored and read. The
    // ones without arguments take the book-queue id from the book.
    bool LoginProof() override;
    bool GetAccountInfo() override;
    bool NewBookQueue();
    bool GetPageInfo();
    bool GetSystemInfo() override;

    static HRESULT ReadServiceResponse(CXmlDocument& document, CQVXBookQueueClient* client);

    // IBookQueueRequests
    void GetUploadImageSize(double& width, double& height) const override;
    bool NewBookQueue(QString& bookQueueId) override;
    bool SortPages(const QString& bookQueueId, const std::vector<int>& pageNumbers) override;
    bool UpdatePage(const TBookQueuePage& page) override;
    bool UpdateBookQueue(const QString& bookQueueId) override;
    bool GetBookQueueInfo(const QString& bookQueueId) override;

    // IBookQueueFailure
    QString GetMessageText() const override { return messageText; }
    QString GetErrorCode() const override { return errorCode; }
    bool IsReplyNotRead() const override { return replyNotRead != 0; }

    // IBookQueueSession
    bool GetPageInfo(const QString& bookQueueId) override;
    void SetClientName(const QString& name) override { clientName = name; }
    QString GetSessionId() const override { return sessionId; }
    QString GetOwnerPageAddress() const override { return ownerPageUrl; }
    int GetRetryFlag() const override { return retryFlag; }

    // IBookQueueState
    const TQVXBookQueueInfo& GetBookQueue() const override { return bookQueue; }
    int Get9301Flag() const override { return flag9301; }

    // Empty, or the text of message kMsgConnectionError after a connection failure that was shown.
    QString messageText;
    // The proof address of the server information.
    QString baseUrl;
    QString sessionId;
    EBookQueueRequest requestKind = BQREQ_NONE;
    TQVXBookQueueInfo bookQueue;
    std::vector<std::unique_ptr<TQVXPageInfo>> pageList;
    QString ownerPageUrl;
    QString guestPageUrl;
    QString publicPageUrl;
    QString termOfValidity;
    double serviceUploadWidth = 0.0;
    double serviceUploadHeight = 0.0;
    double accountUploadWidth = 0.0;
    double accountUploadHeight = 0.0;
    // Set by the caller before "bookqueue/new".
    QString clientName;
    // Set by the caller before "page/update".
    int pageIndex = -1;
    QString pageTitle;
    QString pageJpegPath;
    QString pageJpegFileName;
    QString newBookQueueId;
    int flag9301 = 0;
    // 1 once the user, asked after a refused request, confirmed the options dialog.
    int retryFlag = 0;
    QString errorCode;
    int replyNotRead = 1;

private:
    bool Request(EBookQueueRequest kind, const char* path, const char* replyName);
    bool BuildBody(QByteArray* body, QByteArray* contentType) const;
    static HRESULT ReadSession(const CXmlElement& response, CQVXBookQueueClient* client);
    static HRESULT ReadAccountInfo(const CXmlElement& response, CQVXBookQueueClient* client);
    static HRESULT ReadBookQueueList(const CXmlElement& bookQueue, CQVXBookQueueClient* client);
    static HRESULT ReadNewBookQueue(const CXmlElement& response, CQVXBookQueueClient* client);
    static HRESULT ReadPageList(const CXmlElement& page, CQVXBookQueueClient* client);
    static HRESULT ReadSystemInfo(const CXmlElement& response, CQVXBookQueueClient* client);
    static HRESULT ReadList(const CXmlElement& response, const char* listName, const char* itemName,
                            HRESULT (*read)(const CXmlElement&, CQVXBookQueueClient*), CQVXBookQueueClient* client);
    static HRESULT RefusedReply(const QString& value, CQVXBookQueueClient* client);

    const TWebRoles m_roles;
    CProject* m_project = nullptr;
    const std::atomic<int>* m_stop = nullptr;
    // The values of the request being sent (book-queue id, page order).
    QString m_requestQueueId;
    std::vector<int> m_sortNumbers;
};
