/*
 * Reads the ReferenceFolder option, hands it to the paths object, and then collects the start
 * folders that the option lets through.
 */
#include "frame/FrameStartPaths.h"

#include "frame/IFrameUserPaths.h"
#include "platform/Registry.h"

namespace {

const QString kOptionKey = QStringLiteral("UserSetting\\Option");
const QString kReferenceFolder = QStringLiteral("ReferenceFolder");

} // namespace

TFrameStartPaths ReadFrameStartPaths(CRegistry& registry, IFrameUserPaths& paths)
{
    TFrameStartPaths result;
    if (!registry.KeyExists(kOptionKey)) {
        registry.SetInt(kOptionKey, kReferenceFolder, 0);
        result.referenceFolder = 0;
    } else {
        // Only the low 16 bits count, so a stored 0x10000 reads as 0 and leaves the option off.
        result.referenceFolder = registry.GetInt(kOptionKey, kReferenceFolder, 0) & 0xFFFF;
    }
    paths.SetReferenceFolderFlag(result.referenceFolder);
    if (result.referenceFolder != 0) {
        result.lastProjectPath = paths.GetLastProjectPath();
        result.lastPageDataPath = paths.GetLastPageDataPath();
    }
    result.lastOrgAutoPath = paths.GetLastOrgAutoPath();
    // With the option off, lastProjectPath stays empty while this field still gets the folder.
    result.storedProjectPath = paths.GetLastProjectPath();
    return result;
}
