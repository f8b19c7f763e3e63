/*
 * Takes the process's resident memory from the kernel's status text and holds it against a fixed
 * limit. Failures to open or parse become an empty optional, which IsWorkingSetWithinLimit lets
 * pass.
 */
#include "app/WorkingSet.h"

#include <QFile>
#include <QList>

namespace {

constexpr std::uint64_t kWorkingSetLimit = 0x100000000ull;

} // namespace

std::optional<std::uint64_t> ParseWorkingSetBytes(const QByteArray& status)
{
    const QList<QByteArray> lines = status.split('\n');
    for (const QByteArray& line : lines) {
        if (!line.startsWith("VmRSS:"))
            continue;
        // "VmRSS:   5120 kB" leaves the fields "5120" and "kB", which give 5242880 bytes.
        const QList<QByteArray> fields = line.mid(6).simplified().split(' ');
        if (fields.size() != 2 || fields[1] != "kB")
            return std::nullopt;
        bool ok = false;
        const qulonglong kilobytes = fields[0].toULongLong(&ok);
        // Tested before multiplying, since a wrapped product could look like a small figure.
        if (!ok || kilobytes > UINT64_MAX / 1024)
            return std::nullopt;
        return std::uint64_t(kilobytes) * 1024;
    }
    return std::nullopt;
}

std::optional<std::uint64_t> ReadWorkingSetBytes()
{
    QFile file(QStringLiteral("/proc/self/status"));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return ParseWorkingSetBytes(file.readAll());
}

bool IsWorkingSetWithinLimit(const WorkingSetReader& reader)
{
    const std::optional<std::uint64_t> bytes = reader ? reader() : std::nullopt;
    return !bytes || *bytes <= kWorkingSetLimit;
}
