/*
 * Finds the program's data root and the user's folders, both moved below one root when the
 * override variable is set.
 */
#include "platform/UserRoot.h"

#include <QDir>
#include <QStandardPaths>

QString GetUserDataRoot()
{
    const QString overridden = qEnvironmentVariable(kUserRootVariable);
    if (!overridden.isEmpty())
        return QDir::cleanPath(QDir(overridden).absolutePath());
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // Without this test the path would start at the file system's root.
    if (base.isEmpty())
        return QString();
    return QDir::cleanPath(base + QStringLiteral("/Talvenor/QuentarisZuzav2"));
}

QString GetUserFolder(EUserFolder folder)
{
    struct SFolder {
        QStandardPaths::StandardLocation location;
        const char* name;
    };
    static constexpr SFolder folders[] = {
        {QStandardPaths::PicturesLocation, "Pictures"},
        {QStandardPaths::DesktopLocation, "Desktop"},
        {QStandardPaths::DocumentsLocation, "Documents"},
    };
    // The enum value is the index, so the rows above must keep the order of EUserFolder.
    const SFolder& chosen = folders[static_cast<int>(folder)];
    const QString overridden = qEnvironmentVariable(kUserRootVariable);
    // A relative root is resolved against the current directory.
    if (!overridden.isEmpty())
        return QDir::cleanPath(QDir(overridden).absoluteFilePath(QString::fromLatin1(chosen.name)));
    return QStandardPaths::writableLocation(chosen.location);
}
