/*
 * Joins root and folder name, refusing a bare "/Cache" when the root is empty.
 */
#include "shared/WorkFolder.h"

#include "platform/UserRoot.h"

QString GetWorkFolderPath()
{
    const QString root = GetUserDataRoot();
    if (root.isEmpty())
        return QString();
    return root + QLatin1Char('/') + QLatin1String(kWorkFolderName);
}
