#include "platform/NamedMutex.h"

#include "platform/RuntimeFolder.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The file still names the locked one: a holder that released its lock
// removes the file, and a lock taken on a file removed meanwhile guards
// nothing (the next taker makes a new file).
bool StillNamed(int fd, const QByteArray& path)
{
    struct stat open {};
    struct stat named {};
    return ::fstat(fd, &open) == 0 && ::stat(path.constData(), &named) == 0 && open.st_dev == named.st_dev &&
           open.st_ino == named.st_ino;
}

} // namespace

CNamedMutex::CNamedMutex(const QString& name) : m_name(name) {}

CNamedMutex::~CNamedMutex() { Release(); }

CNamedMutex::EResult CNamedMutex::TryAcquire()
{
    if (m_fd >= 0)
        return Acquired;
    const QString folder = GetUserRuntimeFolder();
    if (folder.isEmpty() || m_name.isEmpty() || m_name.contains(QLatin1Char('/')))
        return Failed;
    const QString path = folder + QLatin1Char('/') + m_name + QStringLiteral(".lock");
    const QByteArray name = QFile::encodeName(path);
    for (int attempt = 0; attempt < 8; ++attempt) {
        const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0)
            return Failed;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(fd);
            return error == EWOULDBLOCK ? AlreadyHeld : Failed;
        }
        if (!StillNamed(fd, name)) {
            ::close(fd);
            continue;
        }
        // Who holds it, for a person looking: process id, program, host.
        const QString program =
            QCoreApplication::instance() ? QFileInfo(QCoreApplication::applicationFilePath()).fileName() : QString();
        const QByteArray owner = QByteArray::number(qint64(::getpid())) + '\n' + program.toUtf8() + '\n' +
                                 QSysInfo::machineHostName().toUtf8() + '\n';
        if (::ftruncate(fd, 0) == 0) {
            const ssize_t written = ::pwrite(fd, owner.constData(), size_t(owner.size()), 0);
            (void)written; // the lock is the flock; the text only informs
        }
        m_fd = fd;
        m_path = path;
        return Acquired;
    }
    return Failed;
}

void CNamedMutex::Release()
{
    if (m_fd < 0)
        return;
    // Removed while still locked, so nobody takes a lock on a file about to go.
    ::unlink(QFile::encodeName(m_path).constData());
    ::close(m_fd);
    m_fd = -1;
    m_path.clear();
}
