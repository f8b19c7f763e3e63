#include "platform/NamedMutex.h"

#include "platform/RuntimeFolder.h"

#include <QLockFile>

CNamedMutex::CNamedMutex(const QString& name) : m_name(name) {}

CNamedMutex::~CNamedMutex() { Release(); }

CNamedMutex::EResult CNamedMutex::TryAcquire()
{
    if (m_lock && m_lock->isLocked())
        return Acquired;
    const QString folder = GetUserRuntimeFolder();
    if (folder.isEmpty() || m_name.isEmpty() || m_name.contains(QLatin1Char('/')))
        return Failed;
    m_lock = std::make_unique<QLockFile>(folder + QLatin1Char('/') + m_name + QStringLiteral(".lock"));
    // A lock is never stale by age: the service runs for as long as the editor.
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0))
        return Acquired;
    const QLockFile::LockError error = m_lock->error();
    m_lock.reset();
    return error == QLockFile::LockFailedError ? AlreadyHeld : Failed;
}

void CNamedMutex::Release()
{
    if (m_lock)
        m_lock->unlock();
    m_lock.reset();
}
