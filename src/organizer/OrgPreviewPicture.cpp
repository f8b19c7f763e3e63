#include "organizer/OrgPreviewPicture.h"

#include "model/IModelColourProfiles.h"

#include "platform/ColorTransform.h"
#include "shared/CKD_DibBuffer.h"
#include "shared/DibOperations.h"
#include "shared/IccColorTransforms.h"
#include "shared/NumericUtils.h"

std::unique_ptr<CKD_DibBuffer> MakeOrgDisplayPicture(const CKD_DibBuffer* picture, const QString& path,
                                                     double rotation)
{
    if (!picture || !picture->header)
        return nullptr;
    const IModelColourProfiles& profiles = GetModelColourProfiles();
    const QString source = profiles.GetImageProfilePath(path);
    const QString target = profiles.GetMonitorProfilePath();
    if (IsAlmostZero(rotation, 5))
        return TransformDibByProfiles(picture, source, target, LCS_GM_IMAGES);
    const std::unique_ptr<CKD_DibBuffer> turned = RotateDibBuffer(int(rotation), picture);
    if (!turned)
        return nullptr;
    return TransformDibByProfiles(turned.get(), source, target, LCS_GM_IMAGES);
}
