#pragma once
// Copy-data between processes of the same user: a local-socket channel named
// in the per-user runtime folder. A sender sends (kind, request id, bytes)
// and gets the receiver's integer answer at once; the receiver may later send
// messages back on the same connection (a reply carries the request id it
// answers). Both ends check that the peer runs as the same user and drop the
// connection otherwise.
//
// On the wire every message is kind, id and byte count (uint32 each,
// little-endian) followed by the bytes; the answer is a message of kind
// kCopyDataAnswer with four bytes.
//
// CCopyDataServer lives on a thread with an event loop. CCopyDataClient is
// blocking and needs no event loop: it is made and used on one thread (a
// worker waiting for its reply reads it itself).

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <memory>

class QLocalServer;
class QLocalSocket;
class QTimer;

constexpr quint32 kCopyDataAnswer = 0xFFFFFFFFu;
// Larger messages break the connection: no copy-data record comes near it.
constexpr quint32 kCopyDataMaxBytes = 16u * 1024u * 1024u;

// The socket path of a channel name, in the runtime folder; empty when the
// folder is not usable or the name is not a plain file name.
QString GetCopyDataChannelPath(const QString& name);

// A channel's socket made ahead of the server that takes it: bound at the
// channel's path (a socket file an earlier run left is removed first, so the
// maker must hold the program's instance lock), open to its user alone, and
// not yet listening, so that a sender finds nobody there until a server has
// taken it. It does the disk's share of a listen (a busy disk can hold that
// up), and may be made on any thread. One that no server took is closed and
// its file removed as it goes.
class CCopyDataChannel {
public:
    CCopyDataChannel() = default;
    // Unbound when the name has no path or the socket cannot be bound.
    explicit CCopyDataChannel(const QString& name);
    ~CCopyDataChannel();
    CCopyDataChannel(CCopyDataChannel&& other) noexcept;
    CCopyDataChannel& operator=(CCopyDataChannel&& other) noexcept;
    CCopyDataChannel(const CCopyDataChannel&) = delete;
    CCopyDataChannel& operator=(const CCopyDataChannel&) = delete;

    bool IsBound() const { return m_descriptor >= 0; }

private:
    friend class CCopyDataServer;
    void Drop();

    int m_descriptor = -1;
    QByteArray m_path; // as the system names it
};

class CCopyDataServer : public QObject {
public:
    // The handler runs on the server's thread for every message and returns
    // the answer; `sender` names the connection for Reply (a serial number,
    // never reused).
    using Handler = std::function<int(quint64 sender, quint32 kind, quint32 requestId, const QByteArray& bytes)>;

    explicit CCopyDataServer(Handler handler, QObject* parent = nullptr);
    ~CCopyDataServer() override;

    // Takes the channel's name; a socket file left by an earlier run is
    // removed first, so the caller must hold the program's instance lock.
    bool Listen(const QString& name);
    // Listens on a channel made beforehand; false (and the channel dropped)
    // when it is unbound.
    bool Listen(CCopyDataChannel channel);
    // False when the sender's connection is gone.
    bool Reply(quint64 sender, quint32 kind, quint32 requestId, const QByteArray& bytes);
    int GetConnectionCount() const { return int(m_connections.size()); }
    // Caps what one peer can make the server hold: a larger message breaks
    // its connection, and connections beyond the count are closed as they
    // come. Defaults: kCopyDataMaxBytes and no cap on the count.
    void SetLimits(quint32 maxMessageBytes, int maxConnections);
    // Keeps `count` of the capped connections for the peer process
    // `processId` (as the system names the process that connected): other
    // processes' connections are closed as they come once they hold the
    // rest, so that one process always gets through whatever the others do.
    void KeepConnectionsFor(qint64 processId, int count);
    // Closes a connection with nothing held that long (milliseconds; 0, the
    // default: never), counted from when it came and from each Reply to it:
    // the messages a peer sends do not keep it, so that peers cannot hold
    // the connections up to the cap by chatter. A connection the receiver
    // holds a request of is kept until the request is answered.
    void SetIdleTimeout(int idleMs) { m_idleMs = idleMs; }
    // The receiver took a request of the sender to answer later by Reply:
    // the connection is not idle until then (each Reply ends one hold).
    void HoldConnection(quint64 sender);
    // Closes the sender's connection at once (from the handler too: the
    // message it runs for then gets no answer).
    void Close(quint64 sender);
    // Runs for every connection of a peer of this user as it is taken, before
    // any of its messages; a connection alone can be a request.
    void SetConnectionHandler(std::function<void(quint64 sender)> handler) { m_onConnection = std::move(handler); }

private:
    struct SConnection {
        QLocalSocket* socket = nullptr; // owned by the server object (Qt parent)
        QByteArray buffer;
        QTimer* idle = nullptr; // a child of the socket; null without a timeout
        int held = 0;           // requests taken and not yet answered
        qint64 processId = 0;   // the peer's, as it connected
    };
    bool HasRoomFor(qint64 processId) const;
    void RestartIdleTimer(SConnection& connection);
    void OnIdle(quint64 sender);
    void OnNewConnection();
    void OnReadyRead(quint64 sender);
    void Drop(quint64 sender);

    Handler m_handler;
    std::function<void(quint64 sender)> m_onConnection;
    QLocalServer* m_server = nullptr; // Qt child
    std::map<quint64, SConnection> m_connections;
    quint64 m_nextSender = 1;
    quint32 m_maxMessageBytes = kCopyDataMaxBytes;
    int m_maxConnections = 0;
    qint64 m_keptProcess = 0;
    int m_keptConnections = 0;
    int m_idleMs = 0;
};

class CCopyDataClient {
public:
    CCopyDataClient();
    ~CCopyDataClient();
    CCopyDataClient(const CCopyDataClient&) = delete;
    CCopyDataClient& operator=(const CCopyDataClient&) = delete;

    // False when nobody listens on the channel (or another user does).
    bool Connect(const QString& name, int timeoutMs);
    bool IsConnected() const;
    void Disconnect();

    // Sends and reads the answer; false when the channel broke or no answer
    // came in time.
    bool Send(quint32 kind, quint32 requestId, const QByteArray& bytes, int* answer, int timeoutMs);
    // Sends without waiting for the answer, then lets the connection go.
    bool Post(quint32 kind, quint32 requestId, const QByteArray& bytes);

    enum EWaitResult { Received, TimedOut, Closed };
    // Waits for a message of that kind and id; every other message is dropped.
    EWaitResult WaitForMessage(quint32 kind, quint32 requestId, int timeoutMs, QByteArray* bytes);

private:
    bool Write(quint32 kind, quint32 requestId, const QByteArray& bytes);

    std::unique_ptr<QLocalSocket> m_socket;
    QByteArray m_buffer;
};
