/*
 * Creates files named by a rising number. CreateNumberedFile picks the counter, the caller's own
 * or the shared one under its mutex, and CreateWithLastNumber tries names until an exclusive
 * create succeeds. The counter lives only in memory, so the file system decides whether a name is
 * free.
 */
#include "foundation/NumberedFiles.h"

#include "foundation/AppFolders.h"
#include "foundation/FolderOperations.h"

#include <QFile>

#include <algorithm>
#include <chrono>
#include <mutex>

namespace {

// Enough for any run of names that earlier runs left behind.
constexpr int kMaxNameAttempts = 10000;

std::mutex& SharedNumberMutex()
{
    static std::mutex mutex;
    return mutex;
}

quint64& SharedLastNumber()
{
    static quint64 last = 0;
    return last;
}

QString CreateWithLastNumber(const QString& folder, const QString& extension, const TNumberClock& clock,
                             quint64& lastNumber)
{
    for (int attempt = 0; attempt < kMaxNameAttempts; ++attempt) {
        // With a last number of 1000, a clock reading of 1000 gives 1001 and a reading of 5000
        // gives 5000.
        const quint64 number = std::max(clock ? clock() : MillisecondsSinceStart(), lastNumber + 1);
        lastNumber = number;
        const QString path = folder + u'/' + QString::number(number) + u'.' + extension;
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return path;
        if (!FileExists(path))
            return QString(); // the folder refuses new files
    }
    return QString();
}

} // namespace

quint64 MillisecondsSinceStart()
{
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return quint64(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

QString GetImageCopyFolder()
{
    const QString cache = GetAppFolderPath(APPFOLDER_CACHE);
    return cache.isEmpty() ? QString() : cache + QStringLiteral("/CopyImage");
}

QString CreateNumberedFile(const QString& folder, const QString& extension, const TNumberClock& clock,
                           quint64* lastNumber)
{
    if (folder.isEmpty())
        return QString();
    if (lastNumber)
        return CreateWithLastNumber(folder, extension, clock, *lastNumber);
    // Held through the clock call and the file creation, so a clock must not itself ask for a
    // number from the shared counter. A caller's own counter is not locked.
    std::lock_guard lock(SharedNumberMutex());
    return CreateWithLastNumber(folder, extension, clock, SharedLastNumber());
}
