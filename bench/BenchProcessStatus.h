#pragma once
// The process's own memory figures, read from the kernel's status file.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdio>

// A field of the process's status file in MB (VmHWM: the peak resident set,
// VmRSS: the resident set now); negative when it is not there.
inline double ProcessStatusMegabytes(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray name = QByteArray(field) + ':';
    for (QByteArray line; !(line = status.readLine()).isEmpty();) {
        if (line.startsWith(name))
            return line.mid(name.size()).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return -1;
}

// The kernel's peak resident set of this process (VmHWM) starts again from
// what it holds now.
inline void ResetPeakMemory()
{
    if (FILE* file = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", file);
        std::fclose(file);
    }
}
