/*
 * Creates ICC profiles in memory with LittleCMS and saves them to disk. Each writer builds a
 * profile and hands it to SaveAsVersion2, which labels, saves and closes it, so the writers never
 * close it themselves.
 */
#include "IccProfileFixture.h"

#include <QFile>

#include <lcms2.h>

namespace {

bool SaveAsVersion2(cmsHPROFILE profile, const QString& path, const QString& description)
{
    if (!profile)
        return false;
    // The version is set before the description, because LittleCMS picks the tag's type from it: a
    // plain text description below version 4, a multi-language one from 4 on.
    cmsSetProfileVersion(profile, 2.1);
    cmsMLU* text = cmsMLUalloc(nullptr, 1);
    cmsMLUsetASCII(text, "en", "US", description.toLatin1().constData());
    bool ok = cmsWriteTag(profile, cmsSigProfileDescriptionTag, text);
    cmsMLUfree(text);
    // A failed tag skips the save, yet the profile is still closed below.
    ok = ok && cmsSaveProfileToFile(profile, QFile::encodeName(path).constData());
    cmsCloseProfile(profile);
    return ok;
}

} // namespace

bool WriteSrgbProfile(const QString& path, const QString& description)
{
    return SaveAsVersion2(cmsCreate_sRGBProfile(), path, description);
}

bool WriteWideRgbProfile(const QString& path, const QString& description)
{
    cmsCIExyY white;
    cmsWhitePointFromTemp(&white, 6504);
    const cmsCIExyYTRIPLE primaries = {{0.7347, 0.2653, 1.0}, {0.1152, 0.8264, 1.0}, {0.1566, 0.0177, 1.0}};
    cmsToneCurve* gamma = cmsBuildGamma(nullptr, 2.2);
    cmsToneCurve* curves[3] = {gamma, gamma, gamma};
    cmsHPROFILE profile = cmsCreateRGBProfile(&white, &primaries, curves);
    // The profile holds its own copies of the curve, so the single one shared by the three
    // channels is freed once.
    cmsFreeToneCurve(gamma);
    return SaveAsVersion2(profile, path, description);
}

bool WriteGreyProfile(const QString& path, double gamma, const QString& description)
{
    cmsToneCurve* curve = cmsBuildGamma(nullptr, gamma);
    cmsHPROFILE profile = cmsCreateGrayProfile(cmsD50_xyY(), curve);
    cmsFreeToneCurve(curve);
    return SaveAsVersion2(profile, path, description);
}
