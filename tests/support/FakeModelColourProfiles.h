#pragma once
// Colour profiles for model tests: every answer is a field; the monitor and
// an image without an entry fall back to the sRGB profile.

#include "model/IModelColourProfiles.h"

#include <QHash>

class CFakeModelColourProfiles : public IModelColourProfiles {
public:
    QString GetSRGBProfilePath() const override { return srgbProfile; }
    QString GetMonitorProfilePath() const override { return monitorProfile.isEmpty() ? srgbProfile : monitorProfile; }
    QString GetImageProfilePath(const QString& imagePath) const override
    {
        return imageProfiles.value(imagePath, srgbProfile);
    }
    QString GetColorSpaceProfilePath() const override { return colorSpaceProfile; }

    QString srgbProfile;
    QString monitorProfile;
    QHash<QString, QString> imageProfiles;
    QString colorSpaceProfile;
};
