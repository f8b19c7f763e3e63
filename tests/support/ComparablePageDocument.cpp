#include "ComparablePageDocument.h"

#include <QList>

#include <map>

QByteArray ComparablePageDocument(const QByteArray& document)
{
    QList<QByteArray> lines = document.split('\n');
    lines.removeIf([](const QByteArray& line) { return line.contains("checksum="); });
    // The quoted value that follows `name` on the line: its offset and
    // length, or -1 when the line has none.
    const auto value = [](const QByteArray& line, const QByteArray& name) -> std::pair<qsizetype, qsizetype> {
        const qsizetype at = line.indexOf(name);
        if (at < 0)
            return {-1, 0};
        const qsizetype from = at + name.size();
        const qsizetype end = line.indexOf('"', from);
        return end < 0 ? std::pair<qsizetype, qsizetype>{-1, 0} : std::pair{from, end - from};
    };
    std::map<QByteArray, int> numbers;
    int position = 0;
    for (QByteArray& line : lines) {
        const auto [from, length] = value(line, QByteArrayLiteral("<object index=\""));
        if (from < 0)
            continue;
        const QByteArray written = line.mid(from, length);
        const bool first = numbers.emplace(written, position).second;
        line.replace(from, length, first ? QByteArray::number(position) : written + '?');
        ++position;
    }
    for (QByteArray& line : lines) {
        const auto [from, length] = value(line, QByteArrayLiteral("object-array=\""));
        if (from < 0)
            continue;
        QByteArrayList members = line.mid(from, length).split(',');
        for (QByteArray& member : members) {
            const auto found = numbers.find(member);
            member = found != numbers.end() ? QByteArray::number(found->second) : '?' + member;
        }
        line.replace(from, length, length == 0 ? QByteArray() : members.join(','));
    }
    return lines.join('\n');
}
