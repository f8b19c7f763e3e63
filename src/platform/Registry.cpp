#include "platform/Registry.h"

#include "platform/ProfileFile.h"
#include "platform/RegistryChanges.h"
#include "platform/UserRoot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <limits>
#include <mutex>

namespace {

// How a value is kept on its line: "dword:0000002a", "sz:"text"" (backslash,
// line feed and carriage return escaped; the quotes keep outer blanks) and
// "hex:0a,ff". The type prefix tells the types apart whatever the text holds.
const QString kIntPrefix = QStringLiteral("dword:");
const QString kStringPrefix = QStringLiteral("sz:");
const QString kBinaryPrefix = QStringLiteral("hex:");

constexpr int kLockWaitMs = 10000;

QString NormalisedKey(const QString& key)
{
    QString result = key.trimmed();
    while (result.startsWith(u'\\'))
        result.remove(0, 1);
    while (result.endsWith(u'\\'))
        result.chop(1);
    return result;
}

bool IsInTree(const QString& section, const QString& key)
{
    if (key.isEmpty())
        return true;
    if (section.compare(key, Qt::CaseInsensitive) == 0)
        return true;
    return section.size() > key.size() && section.at(key.size()) == u'\\'
           && QStringView(section).left(key.size()).compare(key, Qt::CaseInsensitive) == 0;
}

bool HasValues(const CProfileFile& file, const QString& section)
{
    return !file.KeyNames(section).isEmpty();
}

QString EncodeString(const QString& value)
{
    QString text = kStringPrefix + u'"';
    text.reserve(value.size() + 6);
    for (const QChar c : value) {
        switch (c.unicode()) {
        case u'\\':
            text += QStringLiteral("\\\\");
            break;
        case u'\n':
            text += QStringLiteral("\\n");
            break;
        case u'\r':
            text += QStringLiteral("\\r");
            break;
        default:
            text += c;
        }
    }
    text += u'"';
    return text;
}

bool DecodeString(const QString& raw, QString& value)
{
    if (!raw.startsWith(kStringPrefix) || raw.size() < kStringPrefix.size() + 2
        || raw.at(kStringPrefix.size()) != u'"' || !raw.endsWith(u'"'))
        return false;
    const QStringView inner = QStringView(raw).mid(kStringPrefix.size() + 1, raw.size() - kStringPrefix.size() - 2);
    QString result;
    result.reserve(inner.size());
    for (qsizetype i = 0; i < inner.size(); ++i) {
        const QChar c = inner.at(i);
        if (c != u'\\') {
            result += c;
            continue;
        }
        if (++i >= inner.size())
            return false;
        switch (inner.at(i).unicode()) {
        case u'\\':
            result += u'\\';
            break;
        case u'n':
            result += u'\n';
            break;
        case u'r':
            result += u'\r';
            break;
        default:
            return false;
        }
    }
    value = result;
    return true;
}

QString EncodeInt(int value)
{
    return kIntPrefix + QStringLiteral("%1").arg(static_cast<quint32>(value), 8, 16, QLatin1Char('0'));
}

bool DecodeInt(const QString& raw, int& value)
{
    if (!raw.startsWith(kIntPrefix))
        return false;
    const QStringView digits = QStringView(raw).mid(kIntPrefix.size());
    if (digits.isEmpty() || digits.size() > 8)
        return false;
    bool ok = false;
    const quint32 number = digits.toUInt(&ok, 16);
    if (!ok)
        return false;
    value = static_cast<int>(number);
    return true;
}

QString EncodeBinary(const QByteArray& value)
{
    return kBinaryPrefix + QString::fromLatin1(value.toHex(','));
}

bool DecodeBinary(const QString& raw, QByteArray& value)
{
    if (!raw.startsWith(kBinaryPrefix))
        return false;
    const QStringView text = QStringView(raw).mid(kBinaryPrefix.size());
    QByteArray bytes;
    if (!text.isEmpty()) {
        for (const QStringView part : text.split(u',')) {
            bool ok = false;
            const uint byte = part.toUInt(&ok, 16);
            if (!ok || part.size() != 2 || byte > 0xFF)
                return false;
            bytes.append(static_cast<char>(byte));
        }
    }
    value = bytes;
    return true;
}

bool ReadRaw(const CProfileFile& file, const QString& key, const QString& name, QString& raw)
{
    const QString section = NormalisedKey(key);
    const QString trimmedName = name.trimmed();
    if (section.isEmpty() || !file.HasKey(section, trimmedName))
        return false;
    raw = file.GetString(section, trimmedName, QString(), std::numeric_limits<int>::max());
    return true;
}

CProfileFile LoadFile(const QString& path)
{
    CProfileFile file;
    file.Load(path);
    return file;
}

void DeleteTree(CProfileFile& file, const QString& key)
{
    for (;;) {
        bool removed = false;
        for (const QString& section : file.SectionNames()) {
            if (IsInTree(section, key)) {
                file.RemoveSection(section);
                removed = true;
            }
        }
        if (!removed)
            return;
    }
}

bool ApplyChange(CProfileFile& file, const CRegistryChanges::SChange& change)
{
    const QString key = NormalisedKey(change.key);
    // An empty key would name the whole program key.
    if (key.isEmpty())
        return false;
    if (change.kind == CRegistryChanges::EKind::DeleteKey) {
        DeleteTree(file, key);
        return true;
    }
    QString encoded;
    switch (change.kind) {
    case CRegistryChanges::EKind::Int:
        encoded = EncodeInt(change.intValue);
        break;
    case CRegistryChanges::EKind::String:
        encoded = EncodeString(change.stringValue);
        break;
    case CRegistryChanges::EKind::Binary:
        encoded = EncodeBinary(change.binaryValue);
        break;
    case CRegistryChanges::EKind::DeleteKey:
        break;
    }
    return file.SetString(key, change.name.trimmed(), encoded);
}

// The file holds the stored password: it is made owner-only before the new
// contents are written, and the replacement keeps the mode of the old file.
bool MakeOwnerOnly(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (::stat(name.constData(), &info) != 0) {
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0)
            return false;
        ::close(fd);
        return true;
    }
    if ((info.st_mode & 07777) == 0600)
        return true;
    return ::chmod(name.constData(), 0600) == 0;
}

// Threads of this process are serialised here; other processes by the lock file.
std::mutex& WriteMutex()
{
    static std::mutex mutex;
    return mutex;
}

} // namespace

CRegistry::CRegistry(QString filePath)
    : m_filePath(std::move(filePath))
{
}

bool CRegistry::KeyExists(const QString& key) const
{
    const QString normalised = NormalisedKey(key);
    const CProfileFile file = LoadFile(m_filePath);
    for (const QString& section : file.SectionNames()) {
        if (IsInTree(section, normalised) && HasValues(file, section))
            return true;
    }
    return false;
}

QStringList CRegistry::SubKeyNames(const QString& key) const
{
    const QString normalised = NormalisedKey(key);
    const qsizetype skip = normalised.isEmpty() ? 0 : normalised.size() + 1;
    const CProfileFile file = LoadFile(m_filePath);
    QStringList names;
    for (const QString& section : file.SectionNames()) {
        if (section.size() <= skip || !IsInTree(section, normalised) || !HasValues(file, section))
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

bool CRegistry::HasValue(const QString& key, const QString& name) const
{
    QString raw;
    return ReadRaw(LoadFile(m_filePath), key, name, raw);
}

int CRegistry::GetInt(const QString& key, const QString& name, int defaultValue) const
{
    QString raw;
    int value = defaultValue;
    if (ReadRaw(LoadFile(m_filePath), key, name, raw) && DecodeInt(raw, value))
        return value;
    return defaultValue;
}

QString CRegistry::GetString(const QString& key, const QString& name, const QString& defaultValue) const
{
    QString raw;
    QString value;
    if (ReadRaw(LoadFile(m_filePath), key, name, raw) && DecodeString(raw, value))
        return value;
    return defaultValue;
}

bool CRegistry::GetBinary(const QString& key, const QString& name, QByteArray& value) const
{
    QString raw;
    return ReadRaw(LoadFile(m_filePath), key, name, raw) && DecodeBinary(raw, value);
}

bool CRegistry::SetInt(const QString& key, const QString& name, int value)
{
    CRegistryChanges changes;
    changes.SetInt(key, name, value);
    return Apply(changes);
}

bool CRegistry::SetString(const QString& key, const QString& name, const QString& value)
{
    CRegistryChanges changes;
    changes.SetString(key, name, value);
    return Apply(changes);
}

bool CRegistry::SetBinary(const QString& key, const QString& name, const QByteArray& value)
{
    CRegistryChanges changes;
    changes.SetBinary(key, name, value);
    return Apply(changes);
}

bool CRegistry::DeleteKey(const QString& key)
{
    CRegistryChanges changes;
    changes.DeleteKey(key);
    return Apply(changes);
}

bool CRegistry::Apply(const CRegistryChanges& changes)
{
    if (m_filePath.isEmpty())
        return false;
    const QFileInfo info(m_filePath);
    if (!QDir().mkpath(info.absolutePath()))
        return false;

    std::lock_guard guard(WriteMutex());
    QLockFile lock(m_filePath + QStringLiteral(".lock"));
    if (!lock.tryLock(kLockWaitMs))
        return false;

    CProfileFile file;
    if (!file.Load(m_filePath) && QFile::exists(m_filePath))
        return false; // unreadable: never replace it with a file of these values alone
    const QString before = file.Text();
    for (const CRegistryChanges::SChange& change : changes.Changes()) {
        if (!ApplyChange(file, change))
            return false;
    }
    if (file.Text() == before)
        return true;
    return MakeOwnerOnly(m_filePath) && file.Save(m_filePath);
}

QString GetRegistryFilePath()
{
    const QString fileName = QStringLiteral("registry.ini");
    if (!qEnvironmentVariableIsEmpty(kUserRootVariable)) {
        const QString root = GetUserDataRoot();
        return root.isEmpty() ? QString() : root + u'/' + fileName;
    }
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (base.isEmpty())
        return QString();
    return QDir::cleanPath(base + QStringLiteral("/Talvenor/QuentarisZuzav2/") + fileName);
}
