/*
 * Reads and edits INI-style text as a list of lines, so an edit leaves comments, blank lines and
 * the order of the other lines as they were. Loading detects the encoding and fills m_lines; a
 * lookup goes from FindSection to FindKeyLine to ValueOf, and Save joins the lines again. The free
 * functions load the file anew on each call, and the writing one holds a process-wide mutex from
 * its load to its save.
 */
#include "platform/ProfileFile.h"

#include "platform/CodePage.h"
#include "platform/FileReplacing.h"
#include "platform/Numbers.h"

#include <QFile>
#include <QStringDecoder>

#include <mutex>

namespace {

bool IsSectionHeader(QStringView trimmed)
{
    return trimmed.startsWith(u'[');
}

// Takes the text up to the first "]", or the rest of the line if there is none: "[ Main ] x" gives
// "Main".
QStringView SectionNameOf(QStringView trimmed)
{
    QStringView inner = trimmed.mid(1);
    const qsizetype close = inner.indexOf(u']');
    if (close >= 0)
        inner = inner.left(close);
    return inner.trimmed();
}

// The key of a key line, or an empty view for headers, comments and lines
// without "=".
QStringView KeyOf(QStringView line)
{
    const QStringView trimmed = line.trimmed();
    if (trimmed.isEmpty() || IsSectionHeader(trimmed) || trimmed.startsWith(u';'))
        return {};
    // The first "=" separates key and value, so "a=b=c" has the key "a" and the value "b=c".
    const qsizetype equals = line.indexOf(u'=');
    if (equals < 0)
        return {};
    return line.left(equals).trimmed();
}

// Expects a line for which KeyOf found a key. One pair of matching quotes is removed after
// trimming, so blanks inside the quotes survive; the size test keeps a single quote character from
// counting as both ends.
QString ValueOf(QStringView line)
{
    QStringView value = line.mid(line.indexOf(u'=') + 1).trimmed();
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
        value = value.mid(1, value.size() - 2);
    return value.toString();
}

bool SameName(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool HasLineBreak(QStringView text)
{
    return text.contains(u'\n') || text.contains(u'\r');
}

// One mutex serves every path, so writes to different files also wait for each other.
std::mutex& WriteMutex()
{
    static std::mutex mutex;
    return mutex;
}

} // namespace

bool CProfileFile::Load(const QString& path)
{
    // Cleared before the file is opened: after a failed load the object is empty and lookups give
    // their defaults.
    m_lines.clear();
    m_encoding = EEncoding::Utf8;
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return false;
    SetBytes(file.readAll());
    return true;
}

void CProfileFile::SetBytes(const QByteArray& bytes)
{
    m_encoding = EEncoding::Utf8;
    QString text;
    if (bytes.startsWith("\xFF\xFE")) {
        m_encoding = EEncoding::Utf16LE;
        // The length is in 16-bit units, so an odd last byte is dropped.
        text = QString(reinterpret_cast<const QChar*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
    } else if (bytes.startsWith("\xEF\xBB\xBF")) {
        m_encoding = EEncoding::Utf8WithBom;
        text = Utf8ToString(bytes.mid(3));
    } else {
        // Without a byte order mark the bytes are tried as UTF-8, and a single invalid sequence
        // makes the whole text Cp932. Stateless decoding also reports a sequence cut off at the
        // end as an error. Plain ASCII stays UTF-8.
        QStringDecoder strict(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        text = strict.decode(bytes);
        if (strict.hasError()) {
            m_encoding = EEncoding::Cp932;
            text = Cp932ToString(bytes);
        }
    }
    SetText(text);
}

void CProfileFile::SetText(QStringView text)
{
    m_lines.clear();
    const auto pieces = text.split(u'\n');
    for (QStringView piece : pieces) {
        // Both kinds of line end are accepted here, though Text writes "\r\n" after every line.
        if (piece.endsWith(u'\r'))
            piece.chop(1);
        m_lines.push_back(piece.toString());
    }
    // A final line end leaves one empty piece that is not a line.
    if (!m_lines.empty() && m_lines.back().isEmpty())
        m_lines.pop_back();
}

QString CProfileFile::Text() const
{
    QString text;
    for (const QString& line : m_lines) {
        text += line;
        text += QStringLiteral("\r\n");
    }
    return text;
}

bool CProfileFile::Save(const QString& path) const
{
    if (path.isEmpty())
        return false;
    const QString text = Text();
    QByteArray bytes;
    switch (m_encoding) {
    case EEncoding::Utf16LE:
        bytes = QByteArray("\xFF\xFE", 2)
                + QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
        break;
    case EEncoding::Utf8WithBom:
        bytes = QByteArray("\xEF\xBB\xBF") + StringToUtf8(text);
        break;
    case EEncoding::Utf8:
    // Cp932 is read but not written: such a file becomes UTF-8 without a mark when saved, and the
    // next load detects it as that.
    case EEncoding::Cp932:
        bytes = StringToUtf8(text);
        break;
    }
    return WriteFileReplacing(path, bytes);
}

// Finds the first section of that name. The range runs from the header's index up to, but not
// including, end, which is the next header or the line count. A negative header means there is no
// such section.
CProfileFile::SSectionRange CProfileFile::FindSection(QStringView section) const
{
    SSectionRange range;
    const int count = int(m_lines.size());
    for (int i = 0; i < count; ++i) {
        const QStringView trimmed = QStringView(m_lines[size_t(i)]).trimmed();
        if (!IsSectionHeader(trimmed))
            continue;
        // Tested before the name, so a second header of the same name ends the range too, and keys
        // below it are not found.
        if (range.header >= 0) {
            range.end = i;
            return range;
        }
        if (SameName(SectionNameOf(trimmed), section))
            range.header = i;
    }
    if (range.header >= 0)
        range.end = count;
    return range;
}

// Returns an index into m_lines, or -1 if the section or key is missing. Of several lines with the
// same key the first one counts.
int CProfileFile::FindKeyLine(const SSectionRange& range, QStringView key) const
{
    if (range.header < 0)
        return -1;
    for (int i = range.header + 1; i < range.end; ++i) {
        const QStringView lineKey = KeyOf(m_lines[size_t(i)]);
        if (!lineKey.isEmpty() && SameName(lineKey, key))
            return i;
    }
    return -1;
}

bool CProfileFile::HasKey(QStringView section, QStringView key) const
{
    return FindKeyLine(FindSection(section), key) >= 0;
}

QString CProfileFile::GetString(QStringView section, QStringView key, const QString& defaultValue,
                                int bufferLength) const
{
    if (bufferLength <= 0)
        return QString();
    const int line = FindKeyLine(FindSection(section), key);
    const QString value = line >= 0 ? ValueOf(m_lines[size_t(line)]) : defaultValue;
    // The length includes room for a terminating zero, as in the Windows call: 4 allows 3
    // characters. The default value is cut in the same way.
    return value.left(bufferLength - 1);
}

int CProfileFile::GetInt(QStringView section, QStringView key, int defaultValue) const
{
    const int line = FindKeyLine(FindSection(section), key);
    if (line < 0)
        return defaultValue;
    const QString value = ValueOf(m_lines[size_t(line)]);
    // An empty value counts as missing and gives the default, but text without a leading number
    // gives 0.
    if (value.isEmpty())
        return defaultValue;
    return Wtoi(value);
}

QStringList CProfileFile::SectionNames() const
{
    QStringList names;
    for (const QString& line : m_lines) {
        const QStringView trimmed = QStringView(line).trimmed();
        if (!IsSectionHeader(trimmed))
            continue;
        const QString name = SectionNameOf(trimmed).toString();
        bool seen = false;
        // Names that differ only in case are one section, listed once in its first spelling.
        for (const QString& known : names)
            seen = seen || SameName(known, name);
        if (!seen)
            names.append(name);
    }
    return names;
}

QStringList CProfileFile::KeyNames(QStringView section) const
{
    QStringList names;
    const SSectionRange range = FindSection(section);
    if (range.header < 0)
        return names;
    for (int i = range.header + 1; i < range.end; ++i) {
        const QStringView key = KeyOf(m_lines[size_t(i)]);
        if (key.isEmpty())
            continue;
        bool seen = false;
        for (const QString& known : names)
            seen = seen || SameName(known, key);
        if (!seen)
            names.append(key.toString());
    }
    return names;
}

bool CProfileFile::SetString(QStringView section, QStringView key, const QString& value)
{
    const QString trimmedKey = key.trimmed().toString();
    const QString trimmedSection = section.trimmed().toString();
    // Refuses what would not read back as the same entry: a line break would start another line,
    // "=" would cut the key short, and a leading "[" or ";" would make the line a header or a
    // comment.
    if (trimmedKey.isEmpty() || trimmedSection.isEmpty() || HasLineBreak(section) || HasLineBreak(key)
        || HasLineBreak(value) || trimmedKey.contains(u'=') || trimmedKey.startsWith(u'[')
        || trimmedKey.startsWith(u';') || trimmedSection.contains(u']'))
        return false;

    const SSectionRange range = FindSection(trimmedSection);
    if (range.header < 0) {
        // A blank line sets the new section off, unless the file is empty or already ends with
        // one.
        if (!m_lines.empty() && !m_lines.back().trimmed().isEmpty())
            m_lines.emplace_back();
        m_lines.push_back(QLatin1Char('[') + trimmedSection + QLatin1Char(']'));
        m_lines.push_back(trimmedKey + QLatin1Char('=') + value);
        return true;
    }
    const int line = FindKeyLine(range, trimmedKey);
    if (line >= 0) {
        // Keep the key as the file spells it.
        m_lines[size_t(line)] = KeyOf(m_lines[size_t(line)]).toString() + QLatin1Char('=') + value;
        return true;
    }
    // After the section's last non-blank line, so that a blank line before
    // the next section stays where it was.
    int insertAt = range.end;
    while (insertAt - 1 > range.header && m_lines[size_t(insertAt - 1)].trimmed().isEmpty())
        --insertAt;
    // For the lines "[A]", "x=1", "", "[B]" the range ends at 3, the loop steps back to 2, and the
    // new key goes directly below "x=1".
    m_lines.insert(m_lines.begin() + insertAt, trimmedKey + QLatin1Char('=') + value);
    return true;
}

void CProfileFile::RemoveKey(QStringView section, QStringView key)
{
    const int line = FindKeyLine(FindSection(section), key);
    // Only the first match goes; a later line with the same key in this section would be found
    // from then on.
    if (line >= 0)
        m_lines.erase(m_lines.begin() + line);
}

void CProfileFile::RemoveSection(QStringView section)
{
    const SSectionRange range = FindSection(section);
    // Comments and blank lines before the next header go with the section.
    if (range.header >= 0)
        m_lines.erase(m_lines.begin() + range.header, m_lines.begin() + range.end);
}

QString GetPrivateProfileString(QStringView section, QStringView key, const QString& defaultValue,
                                int bufferLength, const QString& path)
{
    CProfileFile file;
    file.Load(path);
    return file.GetString(section, key, defaultValue, bufferLength);
}

int GetPrivateProfileInt(QStringView section, QStringView key, int defaultValue, const QString& path)
{
    CProfileFile file;
    file.Load(path);
    return file.GetInt(section, key, defaultValue);
}

bool WritePrivateProfileString(QStringView section, QStringView key, const QString& value,
                               const QString& path)
{
    if (path.isEmpty())
        return false;
    // Held across load, change and save, so two threads that set different keys cannot overwrite
    // each other's result. It does not cover other processes.
    std::lock_guard lock(WriteMutex());
    CProfileFile file;
    if (!file.Load(path) && QFile::exists(path))
        return false; // unreadable: never replace it with a file of one key
    // A refused entry leaves the file untouched, since Save runs only after SetString succeeded.
    return file.SetString(section, key, value) && file.Save(path);
}
