#include "platform/RegistrySnapshot.h"

#include "platform/Registry.h"

#include "platform/ProfileFile.h"
#include "platform/RegistryValueText.h"

#include <QFile>
#include <QHash>

#include <limits>
#include <mutex>

namespace {

// The last version of each registry file read, by path. A read finding the
// bytes of the last one shares its lines instead of splitting them again:
// the start reads the file for nearly every setting it takes.
struct SLastRead {
    QByteArray bytes;
    std::shared_ptr<const CProfileFile> file;
};

std::mutex& LastReadMutex()
{
    static std::mutex mutex;
    return mutex;
}

QHash<QString, SLastRead>& LastReads()
{
    static QHash<QString, SLastRead> reads;
    return reads;
}

} // namespace

CRegistrySnapshot::CRegistrySnapshot(const QString& filePath)
{
    ReadFile(filePath);
    // What this process asked to be written but is not yet in the file is
    // read as if it were.
    if (AddLaterRegistryWrites(filePath, m_file))
        m_read = true;
}

void CRegistrySnapshot::ReadFile(const QString& filePath)
{
    QFile source(filePath);
    if (filePath.isEmpty() || !source.open(QIODevice::ReadOnly)) {
        m_file = std::make_shared<CProfileFile>();
        return;
    }
    const QByteArray bytes = source.readAll();
    source.close();
    m_read = true;
    {
        std::lock_guard guard(LastReadMutex());
        const auto found = LastReads().constFind(filePath);
        if (found != LastReads().constEnd() && found->bytes == bytes) {
            m_file = found->file;
            return;
        }
    }
    auto file = std::make_shared<CProfileFile>();
    file->SetBytes(bytes);
    m_file = file;
    std::lock_guard guard(LastReadMutex());
    LastReads().insert(filePath, {bytes, std::move(file)});
}

bool CRegistrySnapshot::KeyExists(const QString& key) const
{
    const QString normalised = NormalisedRegistryKey(key);
    for (const QString& section : m_file->SectionNames()) {
        // A section with a header but no values does not make its key exist.
        if (IsInRegistryTree(section, normalised) && !m_file->KeyNames(section).isEmpty())
            return true;
    }
    return false;
}

QStringList CRegistrySnapshot::SubKeyNames(const QString& key) const
{
    const QString normalised = NormalisedRegistryKey(key);
    // One more for the separator: "UserSetting" gives 12, so "UserSetting\DocumentWnd\X" leaves
    // "DocumentWnd\X", cut below to "DocumentWnd".
    const qsizetype skip = normalised.isEmpty() ? 0 : normalised.size() + 1;
    QStringList names;
    for (const QString& section : m_file->SectionNames()) {
        if (section.size() <= skip || !IsInRegistryTree(section, normalised) || m_file->KeyNames(section).isEmpty())
            continue;
        QString child = section.mid(skip);
        const qsizetype separator = child.indexOf(u'\\');
        if (separator >= 0)
            child.truncate(separator);
        // Several sections can share a child; the first spelling found is kept.
        if (child.isEmpty() || names.contains(child, Qt::CaseInsensitive))
            continue;
        names.append(child);
    }
    return names;
}

QStringList CRegistrySnapshot::ValueNames(const QString& key) const
{
    const QString section = NormalisedRegistryKey(key);
    return section.isEmpty() ? QStringList() : m_file->KeyNames(section);
}

bool CRegistrySnapshot::HasValue(const QString& key, const QString& name) const
{
    QString raw;
    return ReadRaw(key, name, raw);
}

int CRegistrySnapshot::GetInt(const QString& key, const QString& name, int defaultValue) const
{
    QString raw;
    int value = defaultValue;
    if (ReadRaw(key, name, raw) && DecodeRegistryInt(raw, value))
        return value;
    return defaultValue;
}

QString CRegistrySnapshot::GetString(const QString& key, const QString& name, const QString& defaultValue) const
{
    QString raw;
    QString value;
    if (ReadRaw(key, name, raw) && DecodeRegistryString(raw, value))
        return value;
    return defaultValue;
}

bool CRegistrySnapshot::GetBinary(const QString& key, const QString& name, QByteArray& value) const
{
    QString raw;
    return ReadRaw(key, name, raw) && DecodeRegistryBinary(raw, value);
}

bool CRegistrySnapshot::ReadRaw(const QString& key, const QString& name, QString& raw) const
{
    const QString section = NormalisedRegistryKey(key);
    const QString trimmedName = name.trimmed();
    if (section.isEmpty() || !m_file->HasKey(section, trimmedName))
        return false;
    // HasKey has already told an absent value from an empty one, and the maximum length keeps long
    // values from being cut.
    raw = m_file->GetString(section, trimmedName, QString(), std::numeric_limits<int>::max());
    return true;
}
