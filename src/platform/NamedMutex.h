#pragma once
// A named, per-user lock that a process holds for its whole run, so a second
// copy of a program can see that the first one runs. It is a lock file in the
// runtime folder holding the owner's process id, locked with flock(): the
// kernel gives the lock up when its process ends, however it ends, so the
// lock of a process that died is taken over. Taking it writes nothing to the
// disk that must reach it (a start does not wait for the disk).

#include <QString>

class CNamedMutex {
public:
    explicit CNamedMutex(const QString& name);
    ~CNamedMutex();
    CNamedMutex(const CNamedMutex&) = delete;
    CNamedMutex& operator=(const CNamedMutex&) = delete;

    enum EResult { Acquired, AlreadyHeld, Failed };
    // Takes the lock without waiting. Two holders in one process exclude
    // each other as two processes do.
    EResult TryAcquire();
    // Gives the lock back and removes its file (also done by the destructor).
    void Release();

private:
    QString m_name;
    QString m_path;
    int m_fd = -1;
};
