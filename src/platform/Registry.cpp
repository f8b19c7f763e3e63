#include "platform/Registry.h"

#include "platform/ProfileFile.h"
#include "platform/RegistryChanges.h"
#include "platform/RegistryValueText.h"
#include "platform/UserRoot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <functional>
#include <deque>
#include <mutex>
#include <thread>

namespace {

constexpr int kLockWaitMs = 10000;

thread_local bool t_onLaterWriter = false;

// The thread of ApplyLater: started with the first write asked for, it
// writes in order and ends once the program's statics go, after the last.
class CLaterRegistryWriter {
public:
    ~CLaterRegistryWriter()
    {
        {
            std::lock_guard guard(m_lock);
            m_stopping = true;
        }
        m_changed.notify_all();
        if (m_thread.joinable())
            m_thread.join();
    }

    using Apply = std::function<void(const QString& path, const CRegistryChanges& changes)>;

    void Add(const QString& path, const CRegistryChanges& changes, Apply apply)
    {
        std::lock_guard guard(m_lock);
        m_queue.push_back(SWrite{path, changes, std::move(apply)});
        if (!m_thread.joinable())
            m_thread = std::thread([this] { Run(); });
        m_changed.notify_all();
    }

    // Waits for the writes of the file that touch a key the changes touch
    // (all of them without changes); other keys' writes commute with them.
    void WaitFor(const QString& path, const CRegistryChanges* changes)
    {
        if (t_onLaterWriter)
            return;
        std::unique_lock guard(m_lock);
        m_changed.wait(guard, [&] { return !IsPending(path, changes); });
    }

    // The changes waiting for the file, in the order they will be written
    // (the one being written first); none on the writer thread.
    std::vector<CRegistryChanges> PendingChanges(const QString& path)
    {
        std::vector<CRegistryChanges> pending;
        if (t_onLaterWriter)
            return pending;
        std::lock_guard guard(m_lock);
        if (m_writing == path)
            pending.push_back(m_writingChanges);
        for (const SWrite& write : m_queue)
            if (write.path == path)
                pending.push_back(write.changes);
        return pending;
    }

private:
    struct SWrite {
        QString path;
        CRegistryChanges changes;
        Apply apply;
    };

    static bool Overlap(const CRegistryChanges& a, const CRegistryChanges* b)
    {
        if (!b)
            return true;
        for (const CRegistryChanges::SChange& x : a.Changes())
            for (const CRegistryChanges::SChange& y : b->Changes()) {
                const QString left = NormalisedRegistryKey(x.key);
                const QString right = NormalisedRegistryKey(y.key);
                if (IsInRegistryTree(left, right) || IsInRegistryTree(right, left))
                    return true;
            }
        return false;
    }

    bool IsPending(const QString& path, const CRegistryChanges* changes) const
    {
        if (m_writing == path && Overlap(m_writingChanges, changes))
            return true;
        return std::any_of(m_queue.begin(), m_queue.end(), [&](const SWrite& write) {
            return write.path == path && Overlap(write.changes, changes);
        });
    }

    void Run()
    {
        t_onLaterWriter = true;
        std::unique_lock guard(m_lock);
        for (;;) {
            m_changed.wait(guard, [&] { return m_stopping || !m_queue.empty(); });
            if (m_queue.empty())
                return;
            SWrite write = std::move(m_queue.front());
            m_queue.pop_front();
            m_writing = write.path;
            m_writingChanges = write.changes;
            guard.unlock();
            write.apply(write.path, write.changes);
            guard.lock();
            m_writing.clear();
            m_writingChanges = CRegistryChanges();
            m_changed.notify_all();
        }
    }

    std::mutex m_lock;
    std::condition_variable m_changed;
    std::deque<SWrite> m_queue;
    QString m_writing;
    CRegistryChanges m_writingChanges;
    bool m_stopping = false;
    std::thread m_thread;
};

CLaterRegistryWriter& LaterWriter()
{
    static CLaterRegistryWriter writer;
    return writer;
}

void DeleteTree(CProfileFile& file, const QString& key)
{
    for (;;) {
        bool removed = false;
        for (const QString& section : file.SectionNames()) {
            if (IsInRegistryTree(section, key)) {
                file.RemoveSection(section);
                removed = true;
            }
        }
        if (!removed)
            return;
    }
}

// Every line of the name: a hand-edited file may hold it twice.
void DeleteValue(CProfileFile& file, const QString& key, const QString& name)
{
    for (;;) {
        const QStringList names = file.KeyNames(key);
        if (!names.contains(name, Qt::CaseInsensitive))
            return;
        file.RemoveKey(key, name);
        if (file.KeyNames(key).size() == names.size())
            return;
    }
}

bool ApplyChange(CProfileFile& file, const CRegistryChanges::SChange& change)
{
    const QString key = NormalisedRegistryKey(change.key);
    // An empty key would name the whole program key.
    if (key.isEmpty())
        return false;
    QString encoded;
    switch (change.kind) {
    case CRegistryChanges::EKind::DeleteKey:
        DeleteTree(file, key);
        return true;
    case CRegistryChanges::EKind::DeleteValue:
        DeleteValue(file, key, change.name.trimmed());
        return true;
    case CRegistryChanges::EKind::Int:
        encoded = EncodeRegistryInt(change.intValue);
        break;
    case CRegistryChanges::EKind::String:
        encoded = EncodeRegistryString(change.stringValue);
        break;
    case CRegistryChanges::EKind::Binary:
        encoded = EncodeRegistryBinary(change.binaryValue);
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
    return Read().KeyExists(key);
}

QStringList CRegistry::SubKeyNames(const QString& key) const
{
    return Read().SubKeyNames(key);
}

bool CRegistry::HasValue(const QString& key, const QString& name) const
{
    return Read().HasValue(key, name);
}

int CRegistry::GetInt(const QString& key, const QString& name, int defaultValue) const
{
    return Read().GetInt(key, name, defaultValue);
}

QString CRegistry::GetString(const QString& key, const QString& name, const QString& defaultValue) const
{
    return Read().GetString(key, name, defaultValue);
}

bool CRegistry::GetBinary(const QString& key, const QString& name, QByteArray& value) const
{
    return Read().GetBinary(key, name, value);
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

bool CRegistry::DeleteValue(const QString& key, const QString& name)
{
    CRegistryChanges changes;
    changes.DeleteValue(key, name);
    return Apply(changes);
}

void WaitForLaterRegistryWrites(const QString& filePath)
{
    LaterWriter().WaitFor(filePath, nullptr);
}

bool AddLaterRegistryWrites(const QString& filePath, std::shared_ptr<const CProfileFile>& file)
{
    const std::vector<CRegistryChanges> pending = LaterWriter().PendingChanges(filePath);
    if (pending.empty())
        return false;
    auto changed = std::make_shared<CProfileFile>(file ? *file : CProfileFile());
    for (const CRegistryChanges& changes : pending)
        for (const CRegistryChanges::SChange& change : changes.Changes())
            ApplyChange(*changed, change);
    file = std::move(changed);
    return true;
}

void CRegistry::ApplyLater(const CRegistryChanges& changes)
{
    if (m_filePath.isEmpty())
        return;
    LaterWriter().Add(m_filePath, changes,
                      [](const QString& path, const CRegistryChanges& write) { CRegistry(path).ApplyNow(write); });
}

bool CRegistry::Apply(const CRegistryChanges& changes)
{
    LaterWriter().WaitFor(m_filePath, &changes);
    return ApplyNow(changes);
}

bool CRegistry::ApplyNow(const CRegistryChanges& changes)
{
    if (m_filePath.isEmpty())
        return false;
    const QFileInfo info(m_filePath);
    if (!QDir().mkpath(info.absolutePath()))
        return false;

    // Values already stored need no lock: the file is only ever replaced
    // whole, so a read without it sees one complete version. Settings are
    // stored again and again unchanged (every pane's state at each start),
    // and each taking of the lock waits for the disk.
    if (const CRegistrySnapshot snapshot = Read(); snapshot.m_read) {
        CProfileFile current = *snapshot.m_file;
        const QString stored = current.Text();
        bool applied = true;
        for (const CRegistryChanges::SChange& change : changes.Changes())
            applied = applied && ApplyChange(current, change);
        if (applied && current.Text() == stored)
            return true;
    }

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
