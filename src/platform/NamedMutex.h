#pragma once
// A named, per-user lock that a process holds for its whole run, so a second
// copy of a program can see that the first one runs. It is a lock file in the
// runtime folder; the lock of a process that died is taken over.

#include <QString>

#include <memory>

class QLockFile;

class CNamedMutex {
public:
    explicit CNamedMutex(const QString& name);
    ~CNamedMutex();
    CNamedMutex(const CNamedMutex&) = delete;
    CNamedMutex& operator=(const CNamedMutex&) = delete;

    enum EResult { Acquired, AlreadyHeld, Failed };
    // Takes the lock without waiting.
    EResult TryAcquire();
    // Gives the lock back (also done by the destructor).
    void Release();

private:
    QString m_name;
    std::unique_ptr<QLockFile> m_lock;
};
