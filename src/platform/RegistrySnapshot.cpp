#include "platform/RegistrySnapshot.h"

#include "platform/ProfileFile.h"
#include "platform/RegistryValueText.h"

#include <limits>

CRegistrySnapshot::CRegistrySnapshot(const QString& filePath)
{
    auto file = std::make_shared<CProfileFile>();
    file->Load(filePath);
    m_file = std::move(file);
}

bool CRegistrySnapshot::KeyExists(const QString& key) const
{
    const QString normalised = NormalisedRegistryKey(key);
    for (const QString& section : m_file->SectionNames()) {
        if (IsInRegistryTree(section, normalised) && !m_file->KeyNames(section).isEmpty())
            return true;
    }
    return false;
}

QStringList CRegistrySnapshot::SubKeyNames(const QString& key) const
{
    const QString normalised = NormalisedRegistryKey(key);
    const qsizetype skip = normalised.isEmpty() ? 0 : normalised.size() + 1;
    QStringList names;
    for (const QString& section : m_file->SectionNames()) {
        if (section.size() <= skip || !IsInRegistryTree(section, normalised) || m_file->KeyNames(section).isEmpty())
            continue;
        QString child = section.mid(skip);
        const qsizetype separator = child.indexOf(u'\\');
        if (separator >= 0)
            child.truncate(separator);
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
    raw = m_file->GetString(section, trimmedName, QString(), std::numeric_limits<int>::max());
    return true;
}
