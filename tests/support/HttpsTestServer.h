#pragma once
// A scripted HTTPS server on 127.0.0.1 for tests of the service clients. It
// runs on a thread of its own, so a client may block the test's thread while
// it answers. Every request is recorded (method, path, query, headers, body)
// and answered by the route of its path: status, headers, body, a delay, no
// answer at all, half a body and then silence, or a dropped connection.
// Paths without a route get 404. A route set for "<path>?CMD=<command>"
// answers the requests of the path whose query carries that command, before
// the route of the path itself.
//
// The certificates are made once per test program with the openssl command
// in a temporary folder: the trusted one (install TrustedCaFile() with
// SetHttpCaFile) and a second one that nothing trusts.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

struct THttpsRoute {
    int status = 200;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    int delayMs = 0;       // before the answer
    bool silent = false;   // never answers, keeps the connection open
    bool halfBody = false; // sends the headers and half the body, then nothing
    bool drop = false;     // closes the connection without an answer
    bool noLength = false; // no Content-Length: the body ends when the connection closes
};

struct THttpsRecord {
    QByteArray method;
    QByteArray path;
    QByteArray query;
    QMap<QByteArray, QByteArray> headers; // names in lower case
    QByteArray body;
};

class CHttpsTestServer {
public:
    explicit CHttpsTestServer(bool trusted = true);
    ~CHttpsTestServer();
    CHttpsTestServer(const CHttpsTestServer&) = delete;
    CHttpsTestServer& operator=(const CHttpsTestServer&) = delete;

    bool IsListening() const;
    // "https://127.0.0.1:<port>"
    QString Base() const;
    void SetRoute(const QByteArray& path, const THttpsRoute& route);
    // A 200 answer with the body.
    void SetBody(const QByteArray& path, const QByteArray& body);
    std::vector<THttpsRecord> Requests() const;
    // The paths requested, in order.
    QStringList Paths() const;
    void ClearRequests();

    // The certificate file of the trusted server, empty when openssl failed.
    static QString TrustedCaFile();

    struct CState;

private:
    std::shared_ptr<CState> m_state;
};
