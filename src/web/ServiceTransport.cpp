#include "web/ServiceTransport.h"

#include "foundation/ProgramMessages.h"
#include "web/ServiceQuery.h"
#include "web/WebServices.h"

#include "platform/FileReplacing.h"
#include "platform/Http.h"
#include "ui/UiServices.h"

#include <QFile>
#include <QFileInfo>

#include <map>
#include <memory>
#include <mutex>

namespace {


// Both the pointer and the value behind it are atomic. The flag's owner must set null or another
// flag before the flag goes away.
std::atomic<const std::atomic<int>*> g_cancel{nullptr};

// The key is the absolute path, so a relative and an absolute spelling share one lock. Entries are
// never erased, and mapMutex is held only for the lookup, so transfers to different files do not
// wait for each other.
std::shared_ptr<std::mutex> ReplyLock(const QString& path)
{
    static std::mutex mapMutex;
    static std::map<QString, std::shared_ptr<std::mutex>> locks;
    const QString key = QFileInfo(path).absoluteFilePath();
    std::lock_guard lock(mapMutex);
    std::shared_ptr<std::mutex>& entry = locks[key];
    if (!entry)
        entry = std::make_shared<std::mutex>();
    return entry;
}

} // namespace

void SetServiceCancelFlag(const std::atomic<int>* flag) { g_cancel = flag; }

const std::atomic<int>* GetServiceCancelFlag() { return g_cancel; }

bool IsServiceCancelled()
{
    // The pointer is loaded once, so it cannot become null between the test and the read.
    const std::atomic<int>* flag = g_cancel;
    return flag && flag->load() != 0;
}

QString ShowConnectionFailure(const TWebRoles& roles)
{
    if (IsServiceCancelled())
        return QString();
    IWebServices* services = roles.web;
    const QString text = services ? services->GetMessageText(kMsgConnectionError) : QString();
    if (text.isEmpty())
        return text;
    RunOnGuiThread([&text, ui = roles.ui] {
        return ui ? ui->ShowMessageText(text, MB_OK) : IDOK;
    });
    return text;
}

TServiceTransferResult ServiceTransfer(const TServiceTransfer& transfer, QString* messageText)
{
    TServiceTransferResult result;
    if (transfer.replyPath.isEmpty() || !IsServiceAddress(transfer.address))
        return result;
    // Here a stop counts only with the value 1, a cancel with any value but 0.
    if ((transfer.stop && transfer.stop->load() == 1) || IsServiceCancelled())
        return result;

    // The lock is still held while `read` runs, so `read` must not start a transfer to the same
    // reply file: it would wait for itself.
    const std::shared_ptr<std::mutex> replyLock = ReplyLock(transfer.replyPath);
    std::lock_guard lock(*replyLock);
    if (QFileInfo::exists(transfer.replyPath) && !QFile::remove(transfer.replyPath))
        return result;

    // A secret is never readable by others, not even in the moment between
    // its reply's arrival and its removal (or after a kill in that moment).
    CFileReplacement reply(transfer.replyPath, transfer.secret ? EFileAccess::OwnerOnly : EFileAccess::AsBefore);
    if (!reply.IsOpen())
        return result;

    THttpRequest request;
    request.url = EncodeRequestAddress(transfer.address);
    request.post = transfer.post;
    request.contentType = transfer.contentType;
    request.body = transfer.body;
    request.stop = transfer.stop;
    request.cancel = GetServiceCancelFlag();
    const THttpResponse response = HttpRequest(request, [&reply](int status, const char* data, qint64 size) {
        // Only a 200 reply is kept; other bodies are read and dropped.
        return status != 200 || reply.Write(data, size);
    });

    result.status = response.status;
    // A failure during a cancel is not reported as a network failure.
    if (response.result == EHttpResult::Failed && !IsServiceCancelled()) {
        result.networkFailure = true;
        if (!transfer.silent) {
            const QString text = ShowConnectionFailure(transfer.roles);
            if (messageText)
                *messageText = text;
        }
        return result;
    }
    if (response.result != EHttpResult::Ok)
        return result;
    if (response.status == 200 && !reply.Commit())
        return result;
    // A complete reply of another status also counts as exchanged, so callers must look at status
    // or replyRead as well.
    result.exchanged = true;
    if (response.status == 200 && transfer.read) {
        result.replyRead = true;
        result.readStatus = transfer.read();
    }
    if (transfer.secret)
        QFile::remove(transfer.replyPath);
    return result;
}
