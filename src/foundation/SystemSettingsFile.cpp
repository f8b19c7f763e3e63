/*
 * Builds the path of a language's settings file from the program folder and the upper-cased id.
 * Ids are checked first, since a separator or a dot in one could lead to another folder, and each
 * failure gives the same empty string.
 */
#include "foundation/SystemSettingsFile.h"

#include "foundation/AppFolders.h"
#include "platform/TextFormat.h"
#include "shared/PathUtilities.h"

#include <QFileInfo>

bool IsPlainLanguageId(const QString& id)
{
    if (id.isEmpty())
        return false;
    for (const QChar c : id) {
        const char16_t u = c.unicode();
        const bool plain = (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9')
                           || u == u'_' || u == u'-';
        if (!plain)
            return false;
    }
    return true;
}

QString GetSystemFilePath(const QString& languageId)
{
    if (!IsPlainLanguageId(languageId))
        return QString();
    const QString folder = GetAppFolderPath(APPFOLDER_PROGRAM);
    if (folder.isEmpty())
        return QString();
    const QString path =
        folder + kPathSeparator + FormatText(u"QVXSystem_%s.qvx", {languageId.toUpper()});
    // Nothing is cached, so a file added or removed while the program runs counts at the next
    // call.
    return QFileInfo(path).isFile() ? path : QString();
}
