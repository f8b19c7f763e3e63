#include "model/ImageBoxPictures.h"

#include "model/ModelServices.h"

#include "foundation/CIslInterface.h"

#include <QFileInfo>

QString GetExistingProfileOrSrgb(const QString& profilePath)
{
    if (!profilePath.isEmpty() && QFileInfo(profilePath).isFile())
        return profilePath;
    return GetModelServices().GetSRGBProfilePath();
}

QString GetOutputProfilePath() { return GetExistingProfileOrSrgb(GetModelServices().GetColorSpaceProfilePath()); }

QSize GetPreviewLoadSize(int width, int height, int limit)
{
    if (width <= limit && height <= limit)
        return QSize(width, height);
    if (width >= height)
        return QSize(limit, int(qint64(height) * limit / width));
    return QSize(int(qint64(width) * limit / height), limit);
}

std::unique_ptr<CKD_DibBuffer> ApplyColorTone(const CKD_DibBuffer* picture, const CQVXFilterData& tone)
{
    if (!picture || !picture->bits)
        return nullptr;
    if (tone.enabled) {
        if (auto toned = CIslInterface::ApplyColorAdjustment(picture, &tone); toned && toned->bits)
            return toned;
    }
    return CloneDibBuffer(picture);
}
