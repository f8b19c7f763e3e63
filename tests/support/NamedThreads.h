#pragma once
// The threads of this process that run under one name now. Other threads
// (thread pools, a finished std::async) come and go as they please, so a
// check on a worker of ours counts it by its name.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

inline int NamedThreadCount(const QByteArray& name)
{
    int count = 0;
    for (const QString& task : QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(QStringLiteral("/proc/self/task/%1/comm").arg(task));
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == name)
            ++count;
    }
    return count;
}
