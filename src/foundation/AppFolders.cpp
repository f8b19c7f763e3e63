#include "foundation/AppFolders.h"

#include "platform/TextFormat.h"
#include "platform/UserRoot.h"
#include "shared/PathUtilities.h"
#include "shared/WorkFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#ifndef QVX_INSTALLED_DATA_FROM_BIN
#define QVX_INSTALLED_DATA_FROM_BIN "../share/quentariszuzav2"
#endif

namespace {

QString ExecutableFolder()
{
    if (QCoreApplication::instance() != nullptr)
        return QCoreApplication::applicationDirPath();
    const QFileInfo self(QStringLiteral("/proc/self/exe"));
    const QString target = self.symLinkTarget();
    return target.isEmpty() ? QString() : QFileInfo(target).absolutePath();
}

} // namespace

QString InstalledDataFolder(const QString& executableFolder)
{
    // A build keeps the data beside its programs; an installed program finds
    // it in the data folder of its prefix. The system settings file is there
    // in both, and the program cannot start without it.
    const auto holdsData = [](const QString& folder) {
        return QFileInfo::exists(folder + QStringLiteral("/QVXSystem_EN.qvx"));
    };
    if (executableFolder.isEmpty() || holdsData(executableFolder))
        return executableFolder;
    const QString installed =
        QDir::cleanPath(executableFolder + QLatin1Char('/') + QLatin1String(QVX_INSTALLED_DATA_FROM_BIN));
    return holdsData(installed) ? installed : executableFolder;
}

QString GetProgramFolderPath()
{
    static const QString folder = InstalledDataFolder(ExecutableFolder());
    return folder;
}

QString GetAppFolderPath(int id)
{
    // Folder below the per-user root (or, where marked, the program folder).
    struct SFolder {
        bool underProgram;
        const char* relative;
    };
    static constexpr SFolder folders[APPFOLDER_COUNT] = {
        {true, ""},                          // APPFOLDER_PROGRAM
        {false, "Data"},                     // APPFOLDER_DATA
        {false, "UserData"},                 // APPFOLDER_USERDATA
        {false, "Data/Mask"},                // APPFOLDER_MASK
        {false, "Data/SloppyBorders"},       // APPFOLDER_SLOPPYBORDERS
        {false, "Data/Template"},            // APPFOLDER_TEMPLATE
        {false, kWorkFolderName},            // APPFOLDER_CACHE
        {false, "Cache/Image"},              // APPFOLDER_CACHE_IMAGE
        {false, "Data/root"},                // APPFOLDER_DATA_ROOT
        {false, "UserData/Color"},           // APPFOLDER_COLOR
        {false, "UserData/DropShadow"},      // APPFOLDER_DROPSHADOW
        {false, "UserData/KeyLine"},         // APPFOLDER_KEYLINE
        {false, "UserData/Effect"},          // APPFOLDER_EFFECT
        {false, "UserData/Overlay"},         // APPFOLDER_OVERLAY
        {false, "UserData/Transparent"},     // APPFOLDER_TRANSPARENT
        {true, "Data/root/Profile"},         // APPFOLDER_INSTALLED_PROFILE
        {false, "AppCache/Profile"},         // APPFOLDER_PROFILE
        {false, "ISLCache"},                 // APPFOLDER_ISLCACHE
        {false, "OldCache"},                 // APPFOLDER_OLDCACHE
        {false, "Cache/PageData"},           // APPFOLDER_PAGEDATA
        {false, "AppCache/Preview"},         // APPFOLDER_PREVIEW
        {false, "DLCache"},                  // APPFOLDER_DLCACHE
        {false, "Cache/UploadImage"},        // APPFOLDER_UPLOADIMAGE
        {false, "LayoutSetCache"},           // APPFOLDER_LAYOUTSETCACHE
        {false, "Data/ProductImage"},        // APPFOLDER_PRODUCTIMAGE
        {false, "Data/LayoutSet"},           // APPFOLDER_LAYOUTSET
        {false, "UserData/LayoutSet"},       // APPFOLDER_USER_LAYOUTSET
        {false, "Data/TemplateAL"},          // APPFOLDER_TEMPLATEAL
        {false, "Data/Board"},               // APPFOLDER_BOARD
        {false, "AppCache/Board"},           // APPFOLDER_BOARD_CACHE
        {false, "AppCache/Board_Convert"},   // APPFOLDER_BOARD_CONVERT
        {false, "Data/Illust"},              // APPFOLDER_ILLUST
        {false, "Data/GuideLine"},           // APPFOLDER_GUIDELINE
        {false, "Data/PageTpl"},             // APPFOLDER_PAGETPL
    };
    if (id < 0 || id >= APPFOLDER_COUNT)
        return QString();
    // Without a per-user root no folder is named, the program's included, so
    // that a broken environment shows at once rather than in some ids only.
    const QString root = GetUserDataRoot();
    if (root.isEmpty())
        return QString();
    const SFolder& folder = folders[id];
    const QString base = folder.underProgram ? GetProgramFolderPath() : root;
    if (base.isEmpty())
        return QString();
    if (*folder.relative == '\0')
        return base;
    QString path = base;
    if (!HasTrailingBackslash(path))
        path += kPathSeparator;
    return path + QLatin1String(folder.relative);
}

QString GetPageThumbnailPath(int index)
{
    const QString folder = GetAppFolderPath(APPFOLDER_CACHE_IMAGE);
    if (folder.isEmpty())
        return QString();
    return folder + FormatText(u"/PageThumbnail_%04d.jpg", {index});
}

bool IsInCacheFolder(const QString& path)
{
    const QString cache = GetAppFolderPath(APPFOLDER_CACHE);
    if (cache.isEmpty() || path.isEmpty())
        return false;
    const QString cleaned = QDir::cleanPath(path);
    return cleaned == cache || cleaned.startsWith(cache + kPathSeparator);
}
