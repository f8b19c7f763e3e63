/*
 * Picks a base folder, from the override variable or the system's runtime location, and makes one
 * private folder in it.
 */
#include "platform/RuntimeFolder.h"

#include "platform/UserRoot.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

namespace {

bool MakePrivateFolder(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    // A folder that exists already is no failure here; the checks below decide whether it is used.
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat info = {};
    // A link or somebody else's folder is never taken.
    if (::lstat(native.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
        return false;
    // An older folder with mode 0755 has the bits 0055 set here and is narrowed to 0700.
    if ((info.st_mode & 0077) != 0 && ::chmod(native.constData(), 0700) != 0)
        return false;
    return true;
}

} // namespace

QString GetUserRuntimeFolder()
{
    QString base;
    const QString overridden = qEnvironmentVariable(kUserRootVariable);
    if (!overridden.isEmpty()) {
        base = GetUserDataRoot();
        QDir().mkpath(base);
        const QString folder = base + QStringLiteral("/Runtime");
        return MakePrivateFolder(folder) ? folder : QString();
    }
    base = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (base.isEmpty())
        return QString();
    // mkdir makes just the last level, so the base must exist first.
    QDir().mkpath(base);
    const QString folder = QDir::cleanPath(base + QStringLiteral("/Talvenor-QuentarisZuzav2"));
    return MakePrivateFolder(folder) ? folder : QString();
}
