/*
 * Finds the services by scanning /proc for numbered directories and testing name, state and
 * environment. A process that ends during the scan reads as empty files and drops out.
 */
#include "ServiceProcesses.h"

#include "platform/UserRoot.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

namespace {

QByteArray ReadProcFile(qint64 pid, const char* name)
{
    QFile file(QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(name)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

QList<qint64> ServicesOf(const QString& root)
{
    const QByteArray variable = QByteArray(kUserRootVariable) + '=' + root.toLocal8Bit();
    QList<qint64> found;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (!number || ReadProcFile(pid, "comm").trimmed() != "QVXService")
            continue;
        // The name in parentheses may itself hold a ')', so the state letter is sought after the
        // last one.
        const QByteArray stat = ReadProcFile(pid, "stat");
        if (stat.mid(stat.lastIndexOf(')') + 2, 1) == "Z")
            continue;
        // Whole entries are compared: root /tmp/a does not match /tmp/ab.
        if (ReadProcFile(pid, "environ").split('\0').contains(variable))
            found << pid;
    }
    return found;
}
