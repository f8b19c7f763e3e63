// make-srgb-profile FILE
// Writes the colour library's built-in sRGB profile to FILE: the profile the
// editor falls back on for pictures without one and for the display. Run it
// when the installed "sRGB Color Space Profile.icm" has to be made anew:
//   build/default/bin/make-srgb-profile "data/Data/root/Profile/sRGB Color Space Profile.icm"

#include <lcms2.h>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-srgb-profile FILE\n");
        return 2;
    }
    cmsHPROFILE profile = cmsCreate_sRGBProfile();
    if (profile == nullptr) {
        std::fprintf(stderr, "make-srgb-profile: the colour library made no sRGB profile\n");
        return 1;
    }
    cmsMLU* description = cmsMLUalloc(nullptr, 1);
    const bool described = description != nullptr && cmsMLUsetASCII(description, "en", "US", "sRGB Color Space Profile")
                           && cmsWriteTag(profile, cmsSigProfileDescriptionTag, description);
    cmsMLUfree(description);
    const bool saved = described && cmsSaveProfileToFile(profile, argv[1]);
    cmsCloseProfile(profile);
    if (!saved) {
        std::fprintf(stderr, "make-srgb-profile: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
