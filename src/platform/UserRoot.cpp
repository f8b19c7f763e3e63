#include "platform/UserRoot.h"

#include <QDir>
#include <QStandardPaths>

QString GetUserDataRoot()
{
    const QString overridden = qEnvironmentVariable(kUserRootVariable);
    if (!overridden.isEmpty())
        return QDir::cleanPath(QDir(overridden).absolutePath());
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty())
        return QString();
    return QDir::cleanPath(base + QStringLiteral("/Talvenor/QuentarisZuzav2"));
}
