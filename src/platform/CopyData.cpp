/*
 * Carries framed messages over a Unix stream socket, with an event-driven receiving end and a
 * blocking sending end. A channel binds the socket file first, and Listen then passes its
 * descriptor to Qt's server. Both ends build frames with BuildMessage and cut them from their own
 * byte buffer with TakeMessage, since a stream keeps no message borders. The server looks its
 * connections up by serial number again after calls that may end one, such as handlers and socket
 * writes. The client has to Connect before it sends, and reads its answers and later replies
 * through the one loop in WaitForMessage.
 */
#include "platform/CopyData.h"

#include "platform/RuntimeFolder.h"
#include "platform/WinTypes.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

#include <algorithm>

#include <cstring>
#include <utility>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

constexpr int kHeaderSize = 12;
// Connections waiting to be taken, as Qt's own server keeps them.
constexpr int kListenBacklog = 50;

// The peer's process id goes to `processId` (may be null).
bool IsSameUserPeer(qintptr descriptor, qint64* processId = nullptr)
{
    // The kernel fills these in from the process at the other end, so nothing the peer writes on
    // the socket can change them.
    struct ucred credentials = {};
    socklen_t length = sizeof credentials;
    if (::getsockopt(int(descriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0)
        return false;
    if (processId)
        *processId = credentials.pid;
    // The length must match because a shorter result would leave uid at its initial 0, which
    // equals geteuid() in a process run as root.
    return length == sizeof credentials && credentials.uid == ::geteuid();
}

QByteArray BuildMessage(quint32 kind, quint32 requestId, const QByteArray& bytes)
{
    // An answer with its four bytes makes a frame of 16: kind at offset 0, id at 4, the count 4 at
    // 8 and the bytes from 12.
    QByteArray message(kHeaderSize, '\0');
    WriteLE<quint32>(message.data(), kind);
    WriteLE<quint32>(message.data() + 4, requestId);
    WriteLE<quint32>(message.data() + 8, quint32(bytes.size()));
    message.append(bytes);
    return message;
}

// Incomplete leaves the buffer as it is, to be tried again with more bytes. Broken is final:
// frames carry no marker from which reading could find its place again.
enum class EParse { Incomplete, Message, Broken };

// Takes one whole message off the front of the buffer.
EParse TakeMessage(QByteArray& buffer, quint32* kind, quint32* requestId, QByteArray* bytes,
                   quint32 maxBytes = kCopyDataMaxBytes)
{
    if (buffer.size() < kHeaderSize)
        return EParse::Incomplete;
    // The count is judged as soon as the header is there, so a message over the limit is refused
    // without collecting its bytes.
    const auto size = ReadLE<quint32>(buffer.constData() + 8);
    if (size > maxBytes)
        return EParse::Broken;
    if (buffer.size() < kHeaderSize + qsizetype(size))
        return EParse::Incomplete;
    *kind = ReadLE<quint32>(buffer.constData());
    *requestId = ReadLE<quint32>(buffer.constData() + 4);
    *bytes = buffer.mid(kHeaderSize, size);
    // Bytes after the message stay at the front: with a count of 4 and 20 bytes in the buffer, 16
    // go and the last 4 begin the next header.
    buffer.remove(0, kHeaderSize + size);
    return EParse::Message;
}

} // namespace

QString GetCopyDataChannelPath(const QString& name)
{
    // A slash would lead into another folder, and the test for a leading dot also rules out "."
    // and "..".
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.startsWith(QLatin1Char('.')))
        return QString();
    const QString folder = GetUserRuntimeFolder();
    return folder.isEmpty() ? QString() : folder + QLatin1Char('/') + name;
}

CCopyDataChannel::CCopyDataChannel(const QString& name)
{
    const QString path = GetCopyDataChannelPath(name);
    if (path.isEmpty())
        return;
    const QByteArray native = QFile::encodeName(path);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    // The test is on encoded bytes, not characters, and equality fails too, which leaves room for
    // the closing zero that the zeroed address supplies.
    if (size_t(native.size()) >= sizeof address.sun_path)
        return;
    std::memcpy(address.sun_path, native.constData(), size_t(native.size()));
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (descriptor < 0)
        return;
    // bind fails on a path that exists, even when nobody listens there. The removal comes after
    // the checks above, so a path that is too long or a failed socket call leaves the old file
    // alone.
    QLocalServer::removeServer(path);
    // Nobody can connect before the listen, so the mode can follow the bind.
    if (::bind(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(descriptor);
        // m_descriptor is still -1 here, so the destructor will not unlink a path this object did
        // not bind.
        return;
    }
    // Both members are set before the chmod so that Drop can close the socket and remove its file
    // if the mode cannot be set.
    m_descriptor = descriptor;
    m_path = native;
    if (::chmod(native.constData(), S_IRWXU) != 0)
        Drop();
}

CCopyDataChannel::~CCopyDataChannel() { Drop(); }

// The source is left at -1, which makes its destructor do nothing; otherwise it would close the
// descriptor and unlink the file now held here.
CCopyDataChannel::CCopyDataChannel(CCopyDataChannel&& other) noexcept
    : m_descriptor(std::exchange(other.m_descriptor, -1)), m_path(std::move(other.m_path))
{
}

CCopyDataChannel& CCopyDataChannel::operator=(CCopyDataChannel&& other) noexcept
{
    if (this != &other) {
        Drop();
        m_descriptor = std::exchange(other.m_descriptor, -1);
        m_path = std::move(other.m_path);
    }
    return *this;
}

void CCopyDataChannel::Drop()
{
    // The descriptor alone tells whether the socket and its file are owned; m_path may still be
    // filled after a server has taken the socket.
    if (m_descriptor < 0)
        return;
    ::close(m_descriptor);
    ::unlink(m_path.constData());
    m_descriptor = -1;
    m_path.clear();
}

CCopyDataServer::CCopyDataServer(Handler handler, QObject* parent)
    : QObject(parent), m_handler(std::move(handler)), m_server(new QLocalServer(this))
{
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, [this] { OnNewConnection(); });
}

CCopyDataServer::~CCopyDataServer() = default;

void CCopyDataServer::SetLimits(quint32 maxMessageBytes, int maxConnections)
{
    // The limit can be lowered but not raised above kCopyDataMaxBytes. A maxConnections of 0 or
    // less means no cap.
    m_maxMessageBytes = std::min(maxMessageBytes, kCopyDataMaxBytes);
    m_maxConnections = maxConnections;
}

void CCopyDataServer::KeepConnectionsFor(qint64 processId, int count)
{
    m_keptProcess = processId > 0 ? processId : 0;
    m_keptConnections = m_keptProcess != 0 ? std::max(0, count) : 0;
}

bool CCopyDataServer::HasRoomFor(qint64 processId) const
{
    if (m_maxConnections <= 0)
        return true;
    // The connection being judged is not in the map yet, so the count covers those taken before
    // it.
    if (int(m_connections.size()) >= m_maxConnections)
        return false;
    if (m_keptProcess == 0 || processId == m_keptProcess)
        return true;
    // With a cap of 10 and 3 kept, other processes are refused once they hold 7, while the kept
    // process may go on until all 10 are in use.
    const auto others = std::count_if(m_connections.begin(), m_connections.end(),
                                      [this](const auto& entry) { return entry.second.processId != m_keptProcess; });
    return int(others) < m_maxConnections - m_keptConnections;
}

bool CCopyDataServer::Listen(const QString& name)
{
    return Listen(CCopyDataChannel(name));
}

bool CCopyDataServer::Listen(CCopyDataChannel channel)
{
    // The channel is taken by value, so each early return destroys it, which closes its socket and
    // removes its file.
    if (!channel.IsBound() || m_server->isListening() || ::listen(channel.m_descriptor, kListenBacklog) != 0)
        return false;
    // The server owns the socket from here, and removes its file when it closes.
    if (!m_server->listen(channel.m_descriptor))
        return false;
    channel.m_descriptor = -1;
    return true;
}

void CCopyDataServer::OnNewConnection()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        qint64 processId = 0;
        // The order matters: the user check also fills processId, which HasRoomFor needs.
        if (!IsSameUserPeer(socket->socketDescriptor(), &processId) || !HasRoomFor(processId)) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        const quint64 sender = m_nextSender++;
        SConnection& connection = m_connections[sender];
        connection.socket = socket;
        connection.processId = processId;
        // The timeout is read as a connection is taken, so a later SetIdleTimeout does not alter
        // those already open.
        if (m_idleMs > 0) {
            connection.idle = new QTimer(socket);
            connection.idle->setSingleShot(true);
            connection.idle->setInterval(m_idleMs);
            connect(connection.idle, &QTimer::timeout, this, [this, sender] { OnIdle(sender); });
            connection.idle->start();
        }
        // Qt's own buffer holds no more than one message and its header either.
        socket->setReadBufferSize(qint64(m_maxMessageBytes) + kHeaderSize);
        connect(socket, &QLocalSocket::readyRead, this, [this, sender] { OnReadyRead(sender); });
        connect(socket, &QLocalSocket::disconnected, this, [this, sender] { Drop(sender); });
        if (m_onConnection)
            m_onConnection(sender);
        // Bytes may have come before readyRead was connected and would raise no new signal, so
        // they are handled here, unless the connection handler has closed the connection.
        if (m_connections.count(sender) != 0 && socket->bytesAvailable() > 0)
            OnReadyRead(sender);
    }
}

void CCopyDataServer::OnReadyRead(quint64 sender)
{
    for (;;) {
        auto found = m_connections.find(sender);
        if (found == m_connections.end())
            return;
        SConnection& connection = found->second;
        // Never more than one message and a header: what follows waits in
        // the socket, bounded there by the read buffer size.
        const qint64 room = qint64(m_maxMessageBytes) + 2 * kHeaderSize - connection.buffer.size();
        // With a limit of 100, an unfinished message leaves at most 111 bytes, so room is at least
        // 13 and reading can go on. A buffer filled to 124 gives 0 and is parsed down first.
        if (room > 0)
            connection.buffer.append(connection.socket->read(room));
        quint32 kind = 0, requestId = 0;
        QByteArray bytes;
        const EParse parsed = TakeMessage(connection.buffer, &kind, &requestId, &bytes, m_maxMessageBytes);
        if (parsed == EParse::Incomplete)
            return;
        if (parsed == EParse::Broken) {
            connection.socket->abort();
            Drop(sender);
            return;
        }
        // The bytes are a local copy, so they stay valid if the handler closes the connection. The
        // reference into the map may not, and is not used after this call.
        const int answer = m_handler ? m_handler(sender, kind, requestId, bytes) : 0;
        // The handler may have ended the connection (or the server's life).
        found = m_connections.find(sender);
        if (found == m_connections.end())
            return;
        QByteArray answerBytes(4, '\0');
        WriteLE<qint32>(answerBytes.data(), answer);
        // Writing may find the peer gone and drop the connection at once; the
        // socket itself lives on until the event loop deletes it.
        QLocalSocket* socket = found->second.socket;
        socket->write(BuildMessage(kCopyDataAnswer, requestId, answerBytes));
        socket->flush();
    }
}

void CCopyDataServer::RestartIdleTimer(SConnection& connection)
{
    if (connection.idle && connection.held == 0)
        connection.idle->start();
}

void CCopyDataServer::HoldConnection(quint64 sender)
{
    const auto found = m_connections.find(sender);
    if (found == m_connections.end())
        return;
    // Holds add up: after two, the first Reply leaves one and the timer stopped, and the second
    // starts the timer anew.
    ++found->second.held;
    if (found->second.idle)
        found->second.idle->stop();
}

void CCopyDataServer::OnIdle(quint64 sender)
{
    const auto found = m_connections.find(sender);
    if (found == m_connections.end() || found->second.held > 0)
        return;
    Close(sender);
}

void CCopyDataServer::Close(quint64 sender)
{
    const auto found = m_connections.find(sender);
    if (found == m_connections.end())
        return;
    // The abort may drop the connection itself (its disconnected signal).
    QLocalSocket* socket = found->second.socket;
    socket->abort();
    Drop(sender);
}

void CCopyDataServer::Drop(quint64 sender)
{
    // A second call for the same number finds nothing and returns, so Close and the disconnected
    // signal can both end here.
    const auto found = m_connections.find(sender);
    if (found == m_connections.end())
        return;
    if (found->second.idle)
        found->second.idle->stop();
    QLocalSocket* socket = found->second.socket;
    m_connections.erase(found);
    // Cutting the signals keeps the socket from calling back for a number no longer in the map.
    // Deletion is put off because this can run inside one of the socket's own signals.
    socket->disconnect(this);
    socket->deleteLater();
}

bool CCopyDataServer::Reply(quint64 sender, quint32 kind, quint32 requestId, const QByteArray& bytes)
{
    const auto found = m_connections.find(sender);
    if (found == m_connections.end() || found->second.socket->state() != QLocalSocket::ConnectedState)
        return false;
    // A message sent while nothing is held leaves the count at 0. The hold ends even if the write
    // below fails.
    if (found->second.held > 0)
        --found->second.held;
    RestartIdleTimer(found->second);
    // As above: the write may drop the connection, the socket stays valid.
    QLocalSocket* socket = found->second.socket;
    if (socket->write(BuildMessage(kind, requestId, bytes)) < 0)
        return false;
    socket->flush();
    // True means the bytes were handed to the socket and the connection outlived the flush, not
    // that the peer has read them.
    return m_connections.count(sender) != 0;
}

CCopyDataClient::CCopyDataClient() = default;

CCopyDataClient::~CCopyDataClient() { Disconnect(); }

bool CCopyDataClient::Connect(const QString& name, int timeoutMs)
{
    // This also empties m_buffer; half a message from an earlier connection would otherwise be
    // read as the start of the new one's.
    Disconnect();
    const QString path = GetCopyDataChannelPath(name);
    if (path.isEmpty())
        return false;
    m_socket = std::make_unique<QLocalSocket>();
    m_socket->connectToServer(path);
    if (!m_socket->waitForConnected(timeoutMs) || !IsSameUserPeer(m_socket->socketDescriptor())) {
        m_socket.reset();
        return false;
    }
    return true;
}

bool CCopyDataClient::IsConnected() const
{
    return m_socket && m_socket->state() == QLocalSocket::ConnectedState;
}

void CCopyDataClient::Disconnect()
{
    if (m_socket) {
        m_socket->abort();
        m_socket.reset();
    }
    m_buffer.clear();
}

bool CCopyDataClient::Write(quint32 kind, quint32 requestId, const QByteArray& bytes)
{
    // A receiver breaks the connection on a larger message, so it is refused here while the
    // connection can still be used.
    if (!IsConnected() || quint64(bytes.size()) > kCopyDataMaxBytes)
        return false;
    const QByteArray message = BuildMessage(kind, requestId, bytes);
    if (m_socket->write(message) != message.size())
        return false;
    // Without an event loop the bytes leave during these waits. The 30 seconds apply to each wait,
    // so a long message that keeps moving may take longer in all.
    while (m_socket->bytesToWrite() > 0) {
        if (!m_socket->waitForBytesWritten(30000))
            return false;
    }
    return true;
}

bool CCopyDataClient::Send(quint32 kind, quint32 requestId, const QByteArray& bytes, int* answer, int timeoutMs)
{
    if (!Write(kind, requestId, bytes))
        return false;
    QByteArray answerBytes;
    // timeoutMs covers this wait and not the write before it. A reply that arrives ahead of the
    // answer is dropped here, so a later wait for it would not find it.
    if (WaitForMessage(kCopyDataAnswer, requestId, timeoutMs, &answerBytes) != Received || answerBytes.size() != 4)
        return false;
    if (answer)
        *answer = ReadLE<qint32>(answerBytes.constData());
    return true;
}

bool CCopyDataClient::Post(quint32 kind, quint32 requestId, const QByteArray& bytes)
{
    // Write returns true once Qt has no bytes left to send, so letting the socket go does not cut
    // the message short. The client is unconnected afterwards, whether or not the write succeeded.
    const bool written = Write(kind, requestId, bytes);
    if (m_socket)
        m_socket->disconnectFromServer();
    m_socket.reset();
    m_buffer.clear();
    return written;
}

CCopyDataClient::EWaitResult CCopyDataClient::WaitForMessage(quint32 kind, quint32 requestId, int timeoutMs,
                                                             QByteArray* bytes)
{
    // One deadline spans all turns, so unrelated messages do not lengthen the wait. The buffer is
    // parsed before the connection and the time are checked, so a message already received is
    // returned even if the peer has closed.
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        // Bytes that came before a close are still read.
        if (m_socket)
            m_buffer.append(m_socket->readAll());
        quint32 gotKind = 0, gotId = 0;
        QByteArray got;
        EParse parsed = TakeMessage(m_buffer, &gotKind, &gotId, &got);
        while (parsed == EParse::Message) {
            // Both must match, because an answer and a later reply to the same request share the
            // id and differ in kind.
            if (gotKind == kind && gotId == requestId) {
                if (bytes)
                    *bytes = got;
                return Received;
            }
            parsed = TakeMessage(m_buffer, &gotKind, &gotId, &got);
        }
        if (parsed == EParse::Broken) {
            Disconnect();
            return Closed;
        }
        if (!IsConnected())
            return Closed;
        if (deadline.hasExpired())
            return TimedOut;
        // Bytes that came in since readAll skip the wait and are taken on the next turn. The least
        // wait is 1 ms, since the remaining time can reach 0 after the check above, and Qt would
        // take a negative value as no limit.
        if (m_socket->bytesAvailable() == 0 && !m_socket->waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())))) {
            if (!IsConnected() || m_socket->error() == QLocalSocket::PeerClosedError)
                return Closed;
            if (deadline.hasExpired())
                return TimedOut;
        }
    }
}
