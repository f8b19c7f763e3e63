#include "web/UpdateDownload.h"

#include "web/ServiceQuery.h"
#include "web/ServiceTransport.h"

#include "platform/Http.h"
#include "shared/Sha256Context.h"

#include <QFile>

#include <chrono>
#include <thread>

namespace {

QString DigestHex(Sha256Context& context)
{
    BYTE digest[32] = {};
    context.Final(digest);
    // toHex gives lower-case digits and the comparison is exact, so a checksum in upper case never
    // verifies.
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(digest), 32).toHex());
}

} // namespace

void WaitWhileRunning(int ms, const std::atomic<int>& running)
{
    // A steady clock keeps the wait right when the system time is changed. The short sleeps let a
    // cleared flag end it within about 10 ms.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (running.load() != 0 && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

EUpdateDownload DownloadVerifiedFile(const TUpdateDownload& download)
{
    if (download.path.isEmpty() || !IsServiceAddress(download.url))
        return EUpdateDownload::Failed;
    // An earlier file of the name is never taken for this download's.
    if (QFile::exists(download.path) && !QFile::remove(download.path))
        return EUpdateDownload::Failed;

    QFile file(download.path);
    Sha256Context digest;
    qint64 received = 0;
    std::atomic<qint64> length{-1};

    THttpRequest request;
    request.url = EncodeRequestAddress(download.url);
    request.stop = download.running;
    // The flag means "running", so the transfer stops at 0, not at a raised value.
    request.stopValue = 0;
    request.pause = download.pause;
    request.cancel = GetServiceCancelFlag();
    request.contentLength = &length;
    const THttpResponse response = HttpRequest(request, [&](int status, const char* data, qint64 size) {
        if (status != 200)
            return true;
        const qint64 total = length.load();
        // The length starts at -1 for unknown; a 200 reply without one is broken off at its first
        // data.
        if (total < 0)
            return false;
        if (!file.isOpen() && !file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        // Bytes beyond the announced length are not part of the file.
        size = qMin(size, total - received);
        // With 100 bytes announced and 90 received, a piece of 25 is cut to 10. Later pieces
        // shrink to 0 and are neither written nor hashed.
        if (size > 0) {
            if (file.write(data, size) != size)
                return false;
            digest.Update(data, int(size));
            received += size;
        }
        if (download.progress)
            download.progress(received, total);
        return true;
    });

    EUpdateDownload result = EUpdateDownload::Failed;
    if (response.result == EHttpResult::Stopped) {
        result = EUpdateDownload::Stopped;
    } else if (response.result == EHttpResult::Failed) {
        // Once the reply's head has come, a broken body is a short download.
        result = response.status == 0 ? EUpdateDownload::NetworkFailed : EUpdateDownload::Failed;
    } else if (response.result == EHttpResult::Ok) {
        if (response.status != 200) {
            result = EUpdateDownload::Refused;
        } else if (response.contentLength >= 0 && received == response.contentLength) {
            // An empty body may bring no data, so the file is created here. The flush comes before
            // the verdict so that a late write error is not taken for success.
            if (!file.isOpen() && !file.open(QIODevice::WriteOnly | QIODevice::Truncate))
                result = EUpdateDownload::Failed;
            else if (file.flush() && DigestHex(digest) == download.checksum)
                result = EUpdateDownload::Verified;
        }
    }
    // Closed before the removal below, since Windows does not delete a file that is still open
    // this way.
    if (file.isOpen())
        file.close();
    if (result != EUpdateDownload::Verified)
        QFile::remove(download.path);
    return result;
}
