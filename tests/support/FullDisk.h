#pragma once
// A full disk for one scope, made with the file-size limit so that it works
// for any user: while the object lives, no regular file of the process may
// grow past a few bytes, and writes beyond that fail (the signal the kernel
// would send is ignored meanwhile). Pipes and terminals are not limited.

#include <csignal>
#include <sys/resource.h>

class CFullDisk {
public:
    CFullDisk()
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        limit.rlim_cur = 16;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~CFullDisk()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

