/*
 * Plays the proof service without any network. Each request ends in one place that notes its name
 * under a lock and returns false when the name is in `failing`. Page uploads and sort orders are
 * kept with their contents. Answers that are not requests come straight from fields without the
 * lock, so a test sets these before the worker starts.
 */
#pragma once
// The proof service for proof-run tests: every request is recorded by name
// (from the worker's thread) and answered from `failing` (names that fail);
// a hook may run inside UpdatePage. The read book queue and the 9301 flag
// are plain members.

#include "project/IBookQueueClient.h"
#include "project/IBookQueueState.h"

#include <QSet>
#include <QStringList>

#include <functional>
#include <mutex>
#include <vector>

class CFakeBookQueueClient : public IBookQueueClient, public IBookQueueState {
public:
    // IBookQueueRequests
    bool GetSystemInfo() override { return Answer(QStringLiteral("GetSystemInfo")); }
    bool GetAccountInfo() override { return Answer(QStringLiteral("GetAccountInfo")); }
    void GetUploadImageSize(double& width, double& height) const override
    {
        width = uploadWidth;
        height = uploadHeight;
    }
    bool NewBookQueue(QString& bookQueueId) override
    {
        const bool ok = Answer(QStringLiteral("NewBookQueue"));
        // The caller's id is written only on success and keeps its old value on failure.
        if (ok)
            bookQueueId = newBookQueueId;
        return ok;
    }
    bool SortPages(const QString& bookQueueId, const std::vector<int>& pageNumbers) override
    {
        // Held over both fields and the answer, which is why AnswerLocked is called: Answer would
        // lock the same non-recursive mutex again.
        std::lock_guard lock(m_mutex);
        sortedQueue = bookQueueId;
        sortedNumbers = pageNumbers;
        return AnswerLocked(QStringLiteral("SortPages"));
    }
    bool UpdatePage(const TBookQueuePage& page) override
    {
        {
            // Released before the hook runs, so the hook may call requests of this client without
            // blocking itself.
            std::lock_guard lock(m_mutex);
            uploads.push_back(page);
        }
        if (onUpdatePage)
            onUpdatePage(page);
        // Comes last, so the page is stored and the hook has run even when the upload then fails.
        // Inside the hook, `uploads` already holds this page but `calls` does not yet name this
        // request.
        return Answer(QStringLiteral("UpdatePage"));
    }
    bool UpdateBookQueue(const QString&) override { return Answer(QStringLiteral("UpdateBookQueue")); }
    bool GetBookQueueInfo(const QString&) override { return Answer(QStringLiteral("GetBookQueueInfo")); }

    // IBookQueueFailure
    QString GetMessageText() const override { return messageText; }
    QString GetErrorCode() const override { return errorCode; }
    bool IsReplyNotRead() const override { return replyNotRead; }

    // IBookQueueSession
    bool LoginProof() override { return Answer(QStringLiteral("LoginProof")); }
    bool GetPageInfo(const QString&) override { return Answer(QStringLiteral("GetPageInfo")); }
    void SetClientName(const QString& name) override { clientName = name; }
    QString GetSessionId() const override { return sessionId; }
    QString GetOwnerPageAddress() const override { return ownerPageAddress; }
    int GetRetryFlag() const override { return retryFlag; }
    const TQVXBookQueueInfo& GetBookQueue() const override { return bookQueue; }
    int Get9301Flag() const override { return flag9301; }

    // Empty means that all requests succeed. With "UpdatePage" in it, each upload is still
    // recorded but reports failure.
    QSet<QString> failing;
    QString newBookQueueId = QStringLiteral("BQ1");
    double uploadWidth = 200.0;
    double uploadHeight = 200.0;
    std::function<void(const TBookQueuePage&)> onUpdatePage;
    QString messageText;
    QString errorCode;
    bool replyNotRead = true;
    TQVXBookQueueInfo bookQueue;
    int flag9301 = 0;
    QString clientName;
    QString sessionId;
    QString ownerPageAddress;
    int retryFlag = 0;

    // Holds failed requests too, in the order in which they took the lock.
    QStringList calls;
    std::vector<TBookQueuePage> uploads;
    QString sortedQueue;
    std::vector<int> sortedNumbers;

private:
    bool Answer(const QString& name)
    {
        std::lock_guard lock(m_mutex);
        return AnswerLocked(name);
    }
    // The caller must hold `m_mutex`.
    bool AnswerLocked(const QString& name)
    {
        calls << name;
        return !failing.contains(name);
    }

    // Guards the recorded calls, uploads and sort order while requests run; read these after the
    // worker has finished.
    std::mutex m_mutex;
};
