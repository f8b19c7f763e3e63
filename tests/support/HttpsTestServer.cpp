/*
 * Runs a small TLS server on its own thread and answers from a table of routes. The constructor
 * loads a key pair, starts the thread and waits until the server there has tried to listen. A
 * connection's bytes are gathered until one whole request is present, which is then recorded and
 * matched to a route. Routes and records are shared between the test's thread and the server's
 * thread under the mutex in CState. The server object and its sockets are created and deleted on
 * the server thread, so the destructor hands the deletion over before it stops that thread.
 */
#include "HttpsTestServer.h"

#include <QFile>
#include <QHostAddress>
#include <QPointer>
#include <QProcess>
#include <QSemaphore>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <mutex>

namespace {

struct TCertificate {
    QString certFile;
    QString keyFile;
};

bool MakeCertificate(const QString& folder, const QString& name, TCertificate* out)
{
    out->certFile = folder + u'/' + name + QStringLiteral(".crt");
    out->keyFile = folder + u'/' + name + QStringLiteral(".key");
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
                   QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                   QStringLiteral("-keyout"), out->keyFile, QStringLiteral("-out"), out->certFile,
                   QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
                   QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1")});
    // waitForFinished also returns false when openssl could not be started or takes longer than 60
    // seconds.
    return openssl.waitForFinished(60000) && openssl.exitStatus() == QProcess::NormalExit && openssl.exitCode() == 0
           && QFile::exists(out->certFile) && QFile::exists(out->keyFile);
}

struct TCertificates {
    QTemporaryDir folder;
    bool made = false;
    TCertificate trusted;
    TCertificate untrusted;
};

// The first caller makes both pairs, and later callers get the same object with the same result,
// failure included. The object is not deleted, so the temporary folder outlasts any server that
// reads from it.
TCertificates& Certificates()
{
    static TCertificates* certificates = [] {
        auto* made = new TCertificates;
        made->made = made->folder.isValid() && MakeCertificate(made->folder.path(), QStringLiteral("trusted"), &made->trusted)
                     && MakeCertificate(made->folder.path(), QStringLiteral("untrusted"), &made->untrusted);
        return made;
    }();
    return *certificates;
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray ReasonOf(int status)
{
    switch (status) {
    case 200: return "OK";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}

} // namespace

// The mutex guards routes and requests. Certificate, key and port are written before the
// constructor returns and are read without the lock after that.
struct CHttpsTestServer::CState {
    mutable std::mutex mutex;
    QMap<QByteArray, THttpsRoute> routes;
    std::vector<THttpsRecord> requests;
    QSslCertificate certificate;
    QSslKey key;
    quint16 port = 0;
    QThread thread;
    QTcpServer* server = nullptr; // lives on `thread`
};

namespace {

class CServerCore : public QTcpServer {
public:
    explicit CServerCore(CHttpsTestServer::CState& state) : m_state(state) {}

protected:
    void incomingConnection(qintptr descriptor) override
    {
        // The server is the parent, so deleting it also deletes sockets that are still open, such
        // as those of silent routes.
        auto* socket = new QSslSocket(this);
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
        socket->setLocalCertificate(m_state.certificate);
        socket->setPrivateKey(m_state.key);
        // Shared by the successive readyRead calls of this connection, since a request may arrive
        // in several pieces.
        auto buffer = std::make_shared<QByteArray>();
        auto answered = std::make_shared<bool>(false);
        QObject::connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QSslSocket::sslErrors, socket, [socket](const QList<QSslError>&) {
            socket->abort();
        });
        QObject::connect(socket, &QSslSocket::readyRead, socket, [this, socket, buffer, answered] {
            buffer->append(socket->readAll());
            // One request is answered per connection; bytes that come after it are read and
            // dropped.
            if (*answered)
                return;
            const qsizetype end = buffer->indexOf("\r\n\r\n");
            if (end < 0)
                return;
            THttpsRecord record;
            // Splitting at the line feed leaves a carriage return at the end of the lines, which
            // trimmed() removes.
            const QList<QByteArray> lines = buffer->left(end).split('\n');
            const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
            record.method = first.value(0);
            // For "/a?CMD=x&n=1" the path becomes "/a" and the query "CMD=x&n=1", without the
            // question mark.
            const QByteArray target = first.value(1);
            const qsizetype question = target.indexOf('?');
            record.path = question < 0 ? target : target.left(question);
            record.query = question < 0 ? QByteArray() : target.mid(question + 1);
            for (qsizetype i = 1; i < lines.size(); ++i) {
                const QByteArray line = lines[i].trimmed();
                const qsizetype colon = line.indexOf(':');
                if (colon > 0)
                    record.headers.insert(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
            }
            // The body starts 4 bytes after end, past the blank line. With end at 100 and a
            // content length of 20, parsing is repeated on later reads until 124 bytes are there.
            // A missing header counts as 0.
            const qsizetype length = record.headers.value("content-length", "0").toLongLong();
            if (buffer->size() - (end + 4) < length)
                return;
            record.body = buffer->mid(end + 4, length);
            *answered = true;
            Answer(socket, record);
        });
        socket->startServerEncryption();
    }

private:
    // Returns the first CMD value as it was sent, without percent-decoding, or an empty array when
    // there is none.
    static QByteArray CommandOf(const QByteArray& query)
    {
        for (const QByteArray& pair : query.split('&'))
            if (pair.startsWith("CMD="))
                return pair.mid(4);
        return QByteArray();
    }

    void Answer(QSslSocket* socket, const THttpsRecord& record)
    {
        THttpsRoute route;
        {
            // The request is recorded before its answer goes out, so a client that has its answer
            // will find the request in Requests(). The route is copied, so the lock is not held
            // while answering.
            std::lock_guard lock(m_state.mutex);
            m_state.requests.push_back(record);
            // A route of the query's command comes before the route of the path.
            const QByteArray command = CommandOf(record.query);
            auto found = m_state.routes.constFind(record.path + "?CMD=" + command);
            if (command.isEmpty() || found == m_state.routes.constEnd())
                found = m_state.routes.constFind(record.path);
            if (found == m_state.routes.constEnd())
                route.status = 404;
            else
                route = found.value();
        }
        // Tested before drop and the delay, so silent wins over both.
        if (route.silent)
            return;
        if (route.drop) {
            socket->abort();
            return;
        }
        // The client may disconnect during a delay, and the socket then deletes itself; the
        // guarded pointer turns null in that case.
        QPointer<QSslSocket> target(socket);
        auto send = [target, route] {
            if (!target)
                return;
            QByteArray head = "HTTP/1.1 " + QByteArray::number(route.status) + ' ' + ReasonOf(route.status) + "\r\n";
            for (const auto& header : route.headers)
                head += header.first + ": " + header.second + "\r\n";
            if (!route.noLength)
                head += "Content-Length: " + QByteArray::number(route.body.size()) + "\r\n";
            head += "Connection: close\r\n\r\n";
            // The length header still gives the full size: for a 5-byte body it says 5 but 2 bytes
            // are sent. The connection stays open, so the client keeps waiting for the rest.
            if (route.halfBody) {
                target->write(head + route.body.left(route.body.size() / 2));
                target->flush();
                return;
            }
            target->write(head + route.body);
            // Closes after the pending bytes have been written, whereas abort() would discard
            // them.
            target->disconnectFromHost();
        };
        // The socket is the timer's context, so a delayed answer is cancelled when the socket is
        // deleted.
        if (route.delayMs > 0)
            QTimer::singleShot(route.delayMs, socket, send);
        else
            send();
    }

    CHttpsTestServer::CState& m_state;
};

} // namespace

// Without certificates the thread is not started and the port stays 0, which IsListening() reports
// as false.
CHttpsTestServer::CHttpsTestServer(bool trusted) : m_state(std::make_shared<CState>())
{
    TCertificates& certificates = Certificates();
    if (!certificates.made)
        return;
    const TCertificate& pair = trusted ? certificates.trusted : certificates.untrusted;
    m_state->certificate = QSslCertificate(ReadAll(pair.certFile), QSsl::Pem);
    m_state->key = QSslKey(ReadAll(pair.keyFile), QSsl::Ec, QSsl::Pem);
    m_state->thread.start();
    QSemaphore ready;
    CState* state = m_state.get();
    auto* starter = new QObject;
    // An object living on the new thread makes the call below queue there, so the server gets that
    // thread's event loop. Capturing the semaphore by reference works because this constructor
    // blocks until it is released.
    starter->moveToThread(&state->thread);
    QMetaObject::invokeMethod(starter, [state, starter, &ready] {
        state->server = new CServerCore(*state);
        // Port 0 lets the system pick a free port, so several servers can run side by side.
        if (state->server->listen(QHostAddress::LocalHost, 0))
            state->port = state->server->serverPort();
        delete starter;
        ready.release();
    });
    ready.acquire();
}

CHttpsTestServer::~CHttpsTestServer()
{
    CState* state = m_state.get();
    // The thread was not started if the certificates failed, and waiting for the stopper would
    // then block forever.
    if (!state->thread.isRunning())
        return;
    QSemaphore done;
    auto* stopper = new QObject;
    stopper->moveToThread(&state->thread);
    QMetaObject::invokeMethod(stopper, [state, stopper, &done] {
        // Must run while the event loop still does, before quit(), because sockets and their
        // timers belong to this thread.
        delete state->server;
        state->server = nullptr;
        delete stopper;
        done.release();
    });
    done.acquire();
    state->thread.quit();
    // A QThread must have finished before it is destroyed along with the state.
    state->thread.wait();
}

bool CHttpsTestServer::IsListening() const { return m_state->port != 0; }

QString CHttpsTestServer::Base() const { return QStringLiteral("https://127.0.0.1:%1").arg(m_state->port); }

// Replaces an earlier route of the same key. The change applies to requests not yet matched; an
// answer already being delayed keeps its own copy.
void CHttpsTestServer::SetRoute(const QByteArray& path, const THttpsRoute& route)
{
    std::lock_guard lock(m_state->mutex);
    m_state->routes.insert(path, route);
}

void CHttpsTestServer::SetBody(const QByteArray& path, const QByteArray& body)
{
    THttpsRoute route;
    route.body = body;
    SetRoute(path, route);
}

// Returns a copy, so the caller can go through it while the server records more.
std::vector<THttpsRecord> CHttpsTestServer::Requests() const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->requests;
}

QStringList CHttpsTestServer::Paths() const
{
    QStringList paths;
    for (const THttpsRecord& record : Requests())
        paths << QString::fromUtf8(record.path);
    return paths;
}

void CHttpsTestServer::ClearRequests()
{
    std::lock_guard lock(m_state->mutex);
    m_state->requests.clear();
}

// Makes the certificates if no server has done so yet, so it can be called before the first one is
// built.
QString CHttpsTestServer::TrustedCaFile()
{
    TCertificates& certificates = Certificates();
    return certificates.made ? certificates.trusted.certFile : QString();
}
