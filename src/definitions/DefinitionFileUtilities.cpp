#include "definitions/DefinitionFileUtilities.h"

#include "platform/CodePage.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <algorithm>
#include <string_view>

namespace {

// The sniff reads the head in blocks of this size; the last byte of a block
// is never searched, as the program has always done.
constexpr qsizetype kSniffBlockSize = 256;

// Searches like the C string functions: the text of a block ends at its first
// zero byte (a UTF-16 file therefore yields nothing).
std::string_view SearchableText(const char* data, qsizetype count)
{
    const std::string_view block(data, size_t(count));
    const size_t end = block.find('\0');
    return end == std::string_view::npos ? block : block.substr(0, end);
}

enum class QuotedResult { Found, NoOpeningQuote, NoClosingQuote };

// The text between the first two double quotes at or after `from`; `start`
// receives the offset of the text's first byte.
QuotedResult FindQuotedValue(std::string_view text, size_t from, std::string_view* value, size_t* start)
{
    const size_t open = text.find('"', from);
    if (open == std::string_view::npos)
        return QuotedResult::NoOpeningQuote;
    const size_t close = text.find('"', open + 1);
    if (close == std::string_view::npos)
        return QuotedResult::NoClosingQuote;
    *start = open + 1;
    *value = text.substr(open + 1, close - open - 1);
    return QuotedResult::Found;
}

bool IsCSpace(QChar c)
{
    switch (c.unicode()) {
    case ' ': case '\t': case '\n': case '\v': case '\f': case '\r':
        return true;
    default:
        return false;
    }
}

QString TrimCSpace(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && IsCSpace(text[begin]))
        ++begin;
    while (end > begin && IsCSpace(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

} // namespace

bool ReadXmlFileIdAndVersion(const QString& path, QString* id, QString* version)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;

    QByteArray foundId;
    QByteArray foundVersion;
    bool haveId = false;
    bool haveVersion = false;
    char buffer[kSniffBlockSize];
    bool stop = false;
    while (!stop && !(haveId && haveVersion)) {
        const qint64 count = file.read(buffer, kSniffBlockSize);
        if (count <= 0)
            break;
        const std::string_view text = SearchableText(buffer, std::min<qsizetype>(count, kSniffBlockSize - 1));

        const size_t idAt = text.find("id");
        if (idAt == std::string_view::npos)
            continue;
        std::string_view value;
        size_t valueStart = 0;
        const QuotedResult idResult = FindQuotedValue(text, idAt + 2, &value, &valueStart);
        if (idResult == QuotedResult::NoOpeningQuote)
            continue;
        if (idResult == QuotedResult::NoClosingQuote)
            break;
        foundId = QByteArray(value.data(), qsizetype(value.size()));
        haveId = true;

        // The version is looked for only after the id, so the version of the
        // XML declaration is never taken.
        const size_t versionAt = text.find("version", valueStart);
        if (versionAt == std::string_view::npos)
            continue;
        const QuotedResult versionResult = FindQuotedValue(text, versionAt + 7, &value, &valueStart);
        if (versionResult != QuotedResult::Found) {
            stop = true;
            continue;
        }
        foundVersion = QByteArray(value.data(), qsizetype(value.size()));
        haveVersion = true;
    }
    if (!haveId || !haveVersion)
        return false;
    *id = Cp932ToString(foundId);
    *version = Cp932ToString(foundVersion);
    return true;
}

bool MatchListOrAll(const QString& value, const QString& list)
{
    const QStringList items = list.split(QLatin1Char(','));
    for (const QString& raw : items) {
        const QString item = TrimCSpace(raw);
        if (item == value || item == QLatin1String("ALL"))
            return true;
    }
    return false;
}

bool BuildDefinitionFilePath(const QString& definitionFolder, const QString& relativePath, QString* path)
{
    if (definitionFolder.isEmpty())
        return false;
    const QString folder = QDir::cleanPath(definitionFolder);
    QString relative = relativePath;
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString joined = QDir::cleanPath(folder + QLatin1Char('/') + relative);
    const QString prefix = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    if (!joined.startsWith(prefix) || joined.size() == prefix.size())
        return false;
    *path = joined;
    return true;
}
