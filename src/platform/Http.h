#pragma once
// Synchronous HTTPS requests for any thread: one GET or POST that blocks the
// calling thread until the reply has been read, failed, timed out or was
// stopped.
//
// Only https is spoken, for the address itself and for every redirect, and
// the peer's certificate and host name are always verified. The proxy comes
// from the environment (https_proxy, no_proxy). A request gives up when the
// connection is not made within the connect limit or when no byte moves for
// the stall limit. All requests of the process share one cookie store held
// in memory, so a session cookie set by a request on one thread goes with
// the requests of every other thread.

#include <QByteArray>
#include <QString>

#include <atomic>
#include <functional>

enum class EHttpResult {
    Ok,       // a reply was read whole (whatever its status)
    Refused,  // not an https address, or a redirect to one that is not: no exchange
    Failed,   // no connection, a TLS or protocol failure, a timeout
    Stopped,  // the stop flag was raised
    SinkFailed, // the body sink refused the bytes
};

struct THttpRequest {
    QByteArray url; // percent-encoded already
    bool post = false;
    QByteArray contentType; // POST only
    QByteArray body;        // POST only; may be empty
    // 0 takes the process's limits (SetHttpLimits).
    int connectLimitMs = 0;
    int stallLimitMs = 0;
    // The transfer ends at once when *stop equals stopValue; it rests
    // (keeping its connection, not counting as a stall) while *pause is not 0.
    const std::atomic<int>* stop = nullptr;
    int stopValue = 1;
    // A second stop, the program's own at its exit: any value but 0 ends the
    // transfer as the stop flag does.
    const std::atomic<int>* cancel = nullptr;
    const std::atomic<int>* pause = nullptr;
    // Receives the final reply's Content-Length (-1 when not given) before
    // its first body piece reaches the sink.
    std::atomic<qint64>* contentLength = nullptr;
};

struct THttpResponse {
    EHttpResult result = EHttpResult::Failed;
    int status = 0;              // of the final reply; 0 when none came
    qint64 contentLength = -1;   // its Content-Length; -1 when not given
    QString errorText;           // why it failed, for logs and tests
};

// Receives the body of the final reply in pieces, with its status; false
// stops the transfer (SinkFailed).
using HttpBodySink = std::function<bool(int status, const char* data, qint64 size)>;

THttpResponse HttpRequest(const THttpRequest& request, const HttpBodySink& sink);

// Process-wide settings, for the program's start-up and for tests: the
// default limits (10 s to connect, 30 s of stall) and a file of trusted
// certificate authorities used instead of the system's (empty: the system's).
void SetHttpLimits(int connectLimitMs, int stallLimitMs);
void SetHttpCaFile(const QString& path);
// Forgets every cookie.
void ClearHttpCookies();
