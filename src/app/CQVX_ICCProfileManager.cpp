/*
 * Each override copies the path first, then passes the copy to the shared manager and returns its
 * result unchanged.
 */
#include "app/CQVX_ICCProfileManager.h"

QString CQVX_ICCProfileManager::GetImageProfilePath(const QString& imagePath)
{
    const QString path = imagePath;
    return CKD_ICCProfileManager::GetImageProfilePath(path);
}

bool CQVX_ICCProfileManager::ReadEmbeddedProfile(const QString& imagePath, QByteArray* profile)
{
    const QString path = imagePath;
    return CKD_ICCProfileManager::ReadEmbeddedProfile(path, profile);
}
