#include "platform/TerminationSignal.h"

#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The handler's one piece of state: the write end of the watch's pair, or
// -1. An atomic int of this size is lock-free, as a handler needs.
std::atomic<int> g_writeEnd{-1};
static_assert(std::atomic<int>::is_always_lock_free);

extern "C" void OnTerminationSignal(int)
{
    const int saved = errno;
    const int fd = g_writeEnd.load();
    if (fd >= 0) {
        const char byte = 1;
        // A full pipe already holds a request that the loop will see.
        [[maybe_unused]] const ssize_t written = ::write(fd, &byte, 1);
    }
    errno = saved;
}

bool SetNonBlocking(int fd)
{
    const int flags = ::fcntl(fd, F_GETFL);
    return flags >= 0 && ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0
        && ::fcntl(fd, F_SETFD, FD_CLOEXEC) == 0;
}

} // namespace

struct CTerminationSignal::SPrevious {
    struct sigaction action = {};
};

CTerminationSignal::CTerminationSignal(std::function<void()> onRequest) : m_onRequest(std::move(onRequest))
{
    if (g_writeEnd.load() >= 0)
        return;
    int pair[2] = {-1, -1};
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, pair) != 0)
        return;
    if (!SetNonBlocking(pair[0]) || !SetNonBlocking(pair[1])) {
        ::close(pair[0]);
        ::close(pair[1]);
        return;
    }
    m_readEnd = pair[0];
    m_writeEnd = pair[1];
    g_writeEnd.store(m_writeEnd);

    struct sigaction action = {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    // System calls the signal interrupts go on, so no reader elsewhere in
    // the program sees EINTR because of it.
    action.sa_flags = SA_RESTART;
    auto previous = std::make_unique<SPrevious>();
    if (::sigaction(SIGTERM, &action, &previous->action) != 0) {
        g_writeEnd.store(-1);
        ::close(m_readEnd);
        ::close(m_writeEnd);
        m_readEnd = m_writeEnd = -1;
        return;
    }
    m_previous = std::move(previous);
    m_notifier = std::make_unique<QSocketNotifier>(m_readEnd, QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, [this] { OnReadable(); });
}

CTerminationSignal::~CTerminationSignal()
{
    if (!m_previous)
        return;
    ::sigaction(SIGTERM, &m_previous->action, nullptr);
    g_writeEnd.store(-1);
    m_notifier.reset();
    ::close(m_readEnd);
    ::close(m_writeEnd);
}

void CTerminationSignal::OnReadable()
{
    char bytes[64];
    bool any = false;
    ssize_t read = 0;
    while ((read = ::read(m_readEnd, bytes, sizeof bytes)) > 0)
        any = true;
    if (any && m_onRequest)
        m_onRequest();
}
