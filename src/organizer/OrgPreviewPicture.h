#pragma once
// The organizer's current photo in display colours: the picture the preview
// loader read, turned by the photo's organizer rotation and converted from
// the photo's own profile (sRGB when it has none) to the display profile.
// The enlarged view and the information pane's image tab show it alike.

#include <QString>

#include <memory>

struct CKD_DibBuffer;
class IModelColourProfiles;

// Null when there is no picture, the turn is not a quarter turn or the
// conversion fails. A rotation below 0.00001 degrees counts as none; any
// other is turned by its whole degrees.
std::unique_ptr<CKD_DibBuffer> MakeOrgDisplayPicture(const IModelColourProfiles& profiles, const CKD_DibBuffer* picture,
                                                     const QString& path, double rotation);
