/*
 * Performs one blocking HTTPS request at a time per calling thread through libcurl, handing the
 * reply's bytes to the caller's sink as they arrive. HttpRequest drives a transfer of its own in a
 * polling loop, so that the stop, cancel and pause flags set by other threads take effect while it
 * runs. Limits, the CA file and the cookie share live in one process-wide object. Settings are
 * copied when a request starts, so changing them affects later requests only, while cookies are
 * shared live between requests.
 */
#include "platform/Http.h"

#include <curl/curl.h>

#include <array>
#include <memory>
#include <mutex>

namespace {

// Used until SetHttpLimits gives other values, and again when it is given zero or less.
constexpr int kDefaultConnectLimitMs = 10000;
constexpr int kDefaultStallLimitMs = 30000;
// How often a running transfer looks at its stop and pause flags.
constexpr int kPollMs = 50;

struct CHttpGlobals {
    std::mutex settingsMutex;
    int connectLimitMs = kDefaultConnectLimitMs;
    int stallLimitMs = kDefaultStallLimitMs;
    QByteArray caFile;

    // Cookies shared by all requests; libcurl calls LockShare and UnlockShare around its use of
    // them.
    CURLSH* share = nullptr;
    // One mutex for each kind of data libcurl can share, indexed by its curl_lock_data value.
    std::array<std::mutex, CURL_LOCK_DATA_LAST> locks;
};

// The access kind is ignored: readers lock exclusively as well, which a plain mutex requires and
// which is stricter than libcurl asks for.
void LockShare(CURL*, curl_lock_data data, curl_lock_access, void* user)
{
    static_cast<CHttpGlobals*>(user)->locks[size_t(data)].lock();
}

void UnlockShare(CURL*, curl_lock_data data, void* user)
{
    static_cast<CHttpGlobals*>(user)->locks[size_t(data)].unlock();
}

CHttpGlobals& Globals()
{
    // Made once and kept for the whole process: requests may still run on
    // worker threads while static objects are destroyed.
    static CHttpGlobals* globals = [] {
        // Runs before any other libcurl call here, since every user of the library in this code
        // goes through Globals() first. The static's initialisation makes other threads wait until
        // it is done.
        curl_global_init(CURL_GLOBAL_DEFAULT);
        auto* made = new CHttpGlobals;
        made->share = curl_share_init();
        curl_share_setopt(made->share, CURLSHOPT_LOCKFUNC, LockShare);
        curl_share_setopt(made->share, CURLSHOPT_UNLOCKFUNC, UnlockShare);
        curl_share_setopt(made->share, CURLSHOPT_USERDATA, made);
        curl_share_setopt(made->share, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
        return made;
    }();
    return *globals;
}

bool IsHttpsUrl(const QByteArray& url)
{
    static const QByteArray scheme("https://");
    return url.size() > scheme.size() && url.first(scheme.size()).toLower() == scheme;
}

// What WriteBody needs to reach from libcurl's callback, and the reason it broke off, which
// libcurl's own result code would not tell apart.
struct TTransfer {
    CURL* easy = nullptr;
    const HttpBodySink* sink = nullptr;
    const THttpRequest* request = nullptr;
    bool sinkFailed = false;
    bool stopped = false;
};

// Two independent signals, either of which may be null: `stop` counts only while it equals
// `stopValue`, `cancel` as soon as it is not zero.
bool StopRaised(const THttpRequest& request)
{
    return (request.stop && request.stop->load() == request.stopValue) ||
           (request.cancel && request.cancel->load() != 0);
}

// Returning fewer bytes than were offered makes libcurl abort the transfer with a write error; the
// flag set beforehand records whether a stop or the sink was the cause.
size_t WriteBody(char* data, size_t size, size_t count, void* user)
{
    auto* transfer = static_cast<TTransfer*>(user);
    const size_t bytes = size * count;
    if (StopRaised(*transfer->request)) {
        transfer->stopped = true;
        return 0;
    }
    long status = 0;
    curl_easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &status);
    if (transfer->request->contentLength) {
        curl_off_t length = -1;
        // Published before the sink sees the bytes, so progress can be shown from the first block
        // on; it stays -1 when the server gives no length.
        curl_easy_getinfo(transfer->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        transfer->request->contentLength->store(qint64(length));
    }
    if (*transfer->sink && !(*transfer->sink)(int(status), data, qint64(bytes))) {
        transfer->sinkFailed = true;
        return 0;
    }
    return bytes;
}

struct FreeEasy {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct FreeMulti {
    void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};
struct FreeList {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

} // namespace

THttpResponse HttpRequest(const THttpRequest& request, const HttpBodySink& sink)
{
    THttpResponse response;
    // Checked before any handle is made, so a refused address causes no network traffic.
    if (!IsHttpsUrl(request.url)) {
        response.result = EHttpResult::Refused;
        response.errorText = QStringLiteral("not an https address");
        return response;
    }
    CHttpGlobals& globals = Globals();
    int connectLimitMs = request.connectLimitMs;
    int stallLimitMs = request.stallLimitMs;
    QByteArray caFile;
    {
        std::lock_guard lock(globals.settingsMutex);
        if (connectLimitMs <= 0)
            connectLimitMs = globals.connectLimitMs;
        if (stallLimitMs <= 0)
            stallLimitMs = globals.stallLimitMs;
        // Copied under the lock, so the transfer itself runs without holding it and other requests
        // aren't blocked.
        caFile = globals.caFile;
    }

    std::unique_ptr<CURL, FreeEasy> easy(curl_easy_init());
    std::unique_ptr<CURLM, FreeMulti> multi(curl_multi_init());
    if (!easy || !multi) {
        response.errorText = QStringLiteral("no transfer handle");
        return response;
    }
    CURL* e = easy.get();
    char errorBuffer[CURL_ERROR_SIZE] = {};
    TTransfer transfer;
    transfer.easy = e;
    transfer.sink = &sink;
    transfer.request = &request;

    const QByteArray url = request.url;
    curl_easy_setopt(e, CURLOPT_URL, url.constData());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, errorBuffer);
    // Keeps libcurl from using signals for timeouts, which would be unsafe with requests on
    // several threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "https");
    // Applies to redirects as well, so a server can't lead the request away from https.
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile.isEmpty())
        curl_easy_setopt(e, CURLOPT_CAINFO, caFile.constData());
    curl_easy_setopt(e, CURLOPT_USERAGENT, "QuentarisZuzav2");
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, long(connectLimitMs));
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
    // Together with the limit of 1 byte per second this ends a stalled transfer. libcurl takes
    // whole seconds, so the value is rounded up: 1500 ms becomes 2 s, and 1 ms becomes 1 s rather
    // than 0, which would switch the check off.
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, long((stallLimitMs + 999) / 1000));
    curl_easy_setopt(e, CURLOPT_SHARE, globals.share);
    curl_easy_setopt(e, CURLOPT_COOKIEFILE, ""); // the cookie engine, in memory only
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &transfer);

    std::unique_ptr<curl_slist, FreeList> headers;
    if (request.post) {
        curl_slist* list = nullptr;
        if (!request.contentType.isEmpty())
            list = curl_slist_append(list, QByteArray("Content-Type: " + request.contentType).constData());
        // The body goes with the request, without waiting for a go-ahead.
        list = curl_slist_append(list, "Expect:");
        // libcurl keeps only the pointer to the list, so `headers` must own it until the transfer
        // is over.
        headers.reset(list);
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, list);
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        // The size has to be set before the body: COPYPOSTFIELDS copies that many bytes at once,
        // and would otherwise stop at the first zero byte.
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body.size()));
        curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, request.body.constData());
    } else {
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    }

    curl_multi_add_handle(multi.get(), e);
    // Starts at 1 so that the loop is entered; curl_multi_perform then sets it to 0 once the
    // transfer has ended, well or badly.
    int running = 1;
    bool paused = false;
    bool multiFailed = false;
    while (running) {
        if (StopRaised(request)) {
            transfer.stopped = true;
            break;
        }
        const bool wantPause = request.pause && request.pause->load() != 0;
        // Acts only when the flag changes, so libcurl isn't told to pause again on every round.
        if (wantPause != paused) {
            curl_easy_pause(e, wantPause ? CURLPAUSE_ALL : CURLPAUSE_CONT);
            paused = wantPause;
        }
        if (curl_multi_perform(multi.get(), &running) != CURLM_OK) {
            multiFailed = true;
            break;
        }
        // Returns early when the connection has something to do; otherwise the flags are looked at
        // again after at most 50 ms, also during a pause.
        if (running && curl_multi_poll(multi.get(), nullptr, 0, kPollMs, nullptr) != CURLM_OK) {
            multiFailed = true;
            break;
        }
    }

    CURLcode code = CURLE_OK;
    bool finished = false;
    int queued = 0;
    // Must come before the handle is removed, which would discard its message. When the loop above
    // was left early there is usually no such message, and `finished` stays false.
    while (CURLMsg* message = curl_multi_info_read(multi.get(), &queued)) {
        if (message->msg == CURLMSG_DONE && message->easy_handle == e) {
            code = message->data.result;
            finished = true;
        }
    }
    long status = 0;
    curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
    curl_off_t length = -1;
    curl_easy_getinfo(e, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    curl_multi_remove_handle(multi.get(), e);

    response.status = int(status);
    response.contentLength = qint64(length);
    // The order matters: a stop or a failing sink inside WriteBody also ends the transfer with an
    // error code, so these causes are tested before `code`.
    if (transfer.stopped) {
        response.result = EHttpResult::Stopped;
        response.errorText = QStringLiteral("stopped");
    } else if (transfer.sinkFailed) {
        response.result = EHttpResult::SinkFailed;
        response.errorText = QStringLiteral("the reply could not be stored");
    } else if (multiFailed || !finished) {
        response.result = EHttpResult::Failed;
        response.errorText = QStringLiteral("transfer failed");
    } else if (code == CURLE_OK) {
        // Ok means only that the transfer completed; an HTTP error such as 404 arrives here too
        // and shows in `status`.
        response.result = EHttpResult::Ok;
    } else {
        // A redirect to another scheme is refused like an address of one.
        response.result = code == CURLE_UNSUPPORTED_PROTOCOL ? EHttpResult::Refused : EHttpResult::Failed;
        // The buffer holds the more detailed message when libcurl wrote one; otherwise the general
        // text for the code is used.
        response.errorText = QString::fromUtf8(errorBuffer[0] ? errorBuffer : curl_easy_strerror(code));
    }
    return response;
}

void SetHttpLimits(int connectLimitMs, int stallLimitMs)
{
    CHttpGlobals& globals = Globals();
    std::lock_guard lock(globals.settingsMutex);
    globals.connectLimitMs = connectLimitMs > 0 ? connectLimitMs : kDefaultConnectLimitMs;
    globals.stallLimitMs = stallLimitMs > 0 ? stallLimitMs : kDefaultStallLimitMs;
}

void SetHttpCaFile(const QString& path)
{
    CHttpGlobals& globals = Globals();
    std::lock_guard lock(globals.settingsMutex);
    // An empty path makes later requests use libcurl's default certificates again.
    globals.caFile = path.toLocal8Bit();
}

void ClearHttpCookies()
{
    CHttpGlobals& globals = Globals();
    std::unique_ptr<CURL, FreeEasy> easy(curl_easy_init());
    if (!easy)
        return;
    // The cookies belong to the share, not to a handle, so a short-lived handle attached to it can
    // erase them for every request.
    curl_easy_setopt(easy.get(), CURLOPT_SHARE, globals.share);
    curl_easy_setopt(easy.get(), CURLOPT_COOKIEFILE, "");
    curl_easy_setopt(easy.get(), CURLOPT_COOKIELIST, "ALL");
}
