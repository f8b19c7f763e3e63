// The pictures of CQVX_LayerObject_Box: the image converted from its own
// profile to the book's colour space, the colour tone, and for the screen the
// display's profile; and the page template's image file of a box.

#include "model/CQVX_LayerObject_Box.h"

#include "model/ImageBoxPictures.h"
#include "model/ModelServices.h"

#include "shared/IccColorTransforms.h"

#include "platform/ColorTransform.h"

namespace {

// The three profiles a box's pictures pass through.
struct BoxProfiles {
    QString image;
    QString colorSpace;
    QString display;
};

BoxProfiles FindProfiles(const QString& imagePath)
{
    IModelServices& services = GetModelServices();
    return BoxProfiles{GetExistingProfileOrSrgb(services.GetImageProfilePath(imagePath)), GetOutputProfilePath(),
                       GetExistingProfileOrSrgb(services.GetMonitorProfilePath())};
}

// A picture converted between two profiles; a copy when they are one file or
// the conversion fails.
std::unique_ptr<CKD_DibBuffer> ConvertOrCopy(const CKD_DibBuffer* dib, const QString& from, const QString& to)
{
    if (from != to) {
        if (auto converted = TransformDibByProfiles(dib, from, to, LCS_GM_IMAGES); converted && converted->bits)
            return converted;
    }
    return CloneDibBuffer(dib);
}

} // namespace

void CQVX_LayerObject_Box::SetPicture(const CKD_DibBuffer* source)
{
    if (!source)
        return;
    colorSpacePicture.reset();
    picture.reset();
    if (!source->bits)
        return;
    const BoxProfiles profiles = FindProfiles(path);
    colorSpacePicture = ConvertOrCopy(source, profiles.image, profiles.colorSpace);
    std::unique_ptr<CKD_DibBuffer> toned;
    if (colorTone)
        toned = ApplyColorTone(colorSpacePicture.get(), *colorTone);
    const CKD_DibBuffer* shown = toned ? toned.get() : colorSpacePicture.get();
    picture = ConvertOrCopy(shown, profiles.colorSpace, profiles.display);
}
