#include "platform/DetachedProcess.h"

#include <QFile>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <linux/close_range.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

// What the two forked processes tell the starter, one record per write (a
// write this small reaches a pipe whole).
struct SReport {
    int kind = 0; // kStarted: value is the program's pid; kExecFailed: value is errno
    int value = 0;
};
constexpr int kStarted = 1;
constexpr int kExecFailed = 2;

void WriteReport(int descriptor, int kind, int value)
{
    const SReport report{kind, value};
    while (::write(descriptor, &report, sizeof report) < 0 && errno == EINTR) {
    }
}

// Only async-signal-safe calls: the starter may run other threads.
void MarkInheritedDescriptorsCloseOnExec()
{
    if (::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) == 0)
        return;
    const long limit = ::sysconf(_SC_OPEN_MAX);
    for (int fd = 3; fd < (limit > 0 ? limit : 65536); ++fd) {
        const int flags = ::fcntl(fd, F_GETFD);
        if (flags >= 0 && (flags & FD_CLOEXEC) == 0)
            ::fcntl(fd, F_SETFD, flags | FD_CLOEXEC);
    }
}

[[noreturn]] void RunProgram(char* const* argv, int report)
{
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::signal(SIGPIPE, SIG_DFL);
    MarkInheritedDescriptorsCloseOnExec();
    ::execve(argv[0], argv, environ);
    WriteReport(report, kExecFailed, errno);
    ::_exit(127);
}

} // namespace

bool StartDetachedProcess(const QString& program, const QStringList& arguments, qint64* pid)
{
    if (pid)
        *pid = 0;
    // Everything the forked processes need is made before the fork.
    std::vector<QByteArray> words{QFile::encodeName(program)};
    for (const QString& argument : arguments)
        words.push_back(argument.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    int report[2] = {-1, -1};
    if (::pipe2(report, O_CLOEXEC) != 0)
        return false;
    const pid_t middle = ::fork();
    if (middle < 0) {
        ::close(report[0]);
        ::close(report[1]);
        return false;
    }
    if (middle == 0) {
        ::close(report[0]);
        ::setsid();
        const pid_t started = ::fork();
        if (started == 0)
            RunProgram(argv.data(), report[1]);
        if (started > 0)
            WriteReport(report[1], kStarted, int(started));
        // The program's parent becomes the system's reaper.
        ::_exit(started > 0 ? 0 : 1);
    }
    ::close(report[1]);
    qint64 startedPid = 0;
    bool failed = false;
    // The pipe ends when the middle process has gone and the program has
    // run its exec (or failed it).
    for (;;) {
        SReport record;
        const ssize_t got = ::read(report[0], &record, sizeof record);
        if (got < 0 && errno == EINTR)
            continue;
        if (got != ssize_t(sizeof record))
            break;
        if (record.kind == kStarted)
            startedPid = record.value;
        else if (record.kind == kExecFailed)
            failed = true;
    }
    ::close(report[0]);
    while (::waitpid(middle, nullptr, 0) < 0 && errno == EINTR) {
    }
    if (failed || startedPid <= 0)
        return false;
    if (pid)
        *pid = startedPid;
    return true;
}

CProcessEndWatch::CProcessEndWatch(qint64 pid, std::function<void()> gone, QObject* parent)
    : QObject(parent), m_gone(std::move(gone)), m_pid(pid)
{
    if (pid <= 0) {
        QTimer::singleShot(0, this, [this] { OnEnded(); });
        return;
    }
    m_descriptor = int(::syscall(SYS_pidfd_open, pid_t(pid), 0));
    if (m_descriptor >= 0) {
        // A process descriptor becomes readable when its process ends.
        m_notifier = std::make_unique<QSocketNotifier>(m_descriptor, QSocketNotifier::Read);
        connect(m_notifier.get(), &QSocketNotifier::activated, this, [this] { OnEnded(); });
        return;
    }
    if (errno == ESRCH) {
        QTimer::singleShot(0, this, [this] { OnEnded(); });
        return;
    }
    // A kernel without process descriptors: asked every half second.
    m_poll = std::make_unique<QTimer>();
    m_poll->setInterval(500);
    connect(m_poll.get(), &QTimer::timeout, this, [this] {
        if (::kill(pid_t(m_pid), 0) != 0 && errno == ESRCH)
            OnEnded();
    });
    m_poll->start();
}

CProcessEndWatch::~CProcessEndWatch()
{
    m_notifier.reset();
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

void CProcessEndWatch::OnEnded()
{
    if (!m_gone)
        return;
    if (m_notifier)
        m_notifier->setEnabled(false);
    if (m_poll)
        m_poll->stop();
    auto gone = std::move(m_gone);
    m_gone = nullptr;
    gone();
}
