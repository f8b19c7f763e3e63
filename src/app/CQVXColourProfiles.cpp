/*
 * Picks the ICC profile file for a picture or the display, falling back to the installed sRGB
 * profile whenever the manager's answer is empty or not an existing file.
 */
#include "app/CQVXColourProfiles.h"

#include "foundation/AppFolders.h"
#include "shared/PathUtilities.h"

#include <QFileInfo>

namespace {

bool IsExistingFile(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

} // namespace

void CQVXColourProfiles::Initialize()
{
    m_manager.Initialize(GetAppFolderPath(APPFOLDER_PROFILE), true);
}

void CQVXColourProfiles::Release()
{
    m_manager.RemoveAll(true);
}

QString CQVXColourProfiles::GetSRGBProfilePath() const
{
    QString folder = GetAppFolderPath(APPFOLDER_INSTALLED_PROFILE);
    // The folder may come with or without its trailing separator, so one is added only when
    // missing.
    if (!HasTrailingBackslash(folder))
        folder += kPathSeparator;
    return folder + QStringLiteral("sRGB Color Space Profile.icm");
}

QString CQVXColourProfiles::GetImageProfilePath(const QString& imagePath)
{
    const QString path = m_manager.GetImageProfilePath(imagePath);
    return IsExistingFile(path) ? path : GetSRGBProfilePath();
}

QString CQVXColourProfiles::GetMonitorProfilePath() const
{
    QString path = m_manager.GetSystemProfilePath();
    if (path.contains(QLatin1String("CalibratedDisplayProfile")))
        path.clear();
    return IsExistingFile(path) ? path : GetSRGBProfilePath();
}
