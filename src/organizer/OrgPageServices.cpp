/*
 * Prepares a page's photos for the automatic layout, turns the layout's placed flags into marks
 * and checks that image files can be found. The functions keep no state; files are reached through
 * the callbacks passed in, except that image sizes come from GetImagePixelSize when no pixelSize
 * is given.
 */
#include "organizer/OrgPageServices.h"

#include "model/LengthUnits.h"
#include "shared/ImageFileLoad.h"

QString ChooseOrgBoxPicture(const TOrgPagePhoto& photo, const TOrgFileExists& exists)
{
    if (!photo.path.isEmpty() && exists(photo.path))
        return photo.path;
    if (!photo.workingCopy.isEmpty() && exists(photo.workingCopy))
        return photo.workingCopy;
    return {};
}

QSizeF GetOrgBoxSize(int pixelWidth, int pixelHeight, int unit, int dpi)
{
    // Pixels go in as thousandths, so 300 pixels become 300000, and pass through the internal
    // length into the unit. Both steps need the same dpi.
    const auto length = [&](int pixels) {
        return ConvertFromInternalLength(unit, ConvertToInternalLength(QVXUNIT_PIXEL, pixels / 0.001, dpi), dpi);
    };
    return QSizeF(length(pixelWidth), length(pixelHeight));
}

int PlanOrgPageBoxes(const std::vector<TOrgPagePhoto>& photos, int unit, int dpi, const TOrgFileExists& exists,
                     const TOrgPixelSize& pixelSize, std::vector<TOrgBoxPlan>& out)
{
    for (const TOrgPagePhoto& photo : photos) {
        TOrgBoxPlan plan;
        plan.picture = ChooseOrgBoxPicture(photo, exists);
        // The source stays the photo's own path even when the picture is its working copy.
        if (!plan.picture.isEmpty())
            plan.source = photo.path;
        plan.rotation = photo.rotation;
        int width = 0;
        int height = 0;
        // The size is asked for before the empty picture is ruled out, so a supplied pixelSize
        // must cope with an empty path.
        const bool read = pixelSize ? pixelSize(plan.picture, &width, &height)
                                    : GetImagePixelSize(plan.picture, &width, &height, true);
        // A skipped photo leaves no gap in out, so from there on box and photo indexes differ.
        if (!read || plan.picture.isEmpty())
            continue;
        plan.size = GetOrgBoxSize(width, height, unit, dpi);
        out.push_back(plan);
    }
    // With three photos and one unreadable, two plans are appended but 3 is returned; two placed
    // flags against that count give no marks.
    return int(photos.size());
}

std::vector<int> GetOrgNotPlacedMarks(const std::vector<bool>& placed, int photoCount)
{
    std::vector<int> marks;
    if (int(placed.size()) != photoCount)
        return marks;
    for (bool p : placed)
        marks.push_back(p ? 0 : 1);
    return marks;
}

bool CheckOrgImageFilesExist(const std::vector<std::vector<TOrgPagePhoto>>& pages, const TOrgFileExists& exists,
                             QString* missing)
{
    for (const std::vector<TOrgPagePhoto>& page : pages) {
        // Going on after a missing copy lets a later miss on the page replace the reported path.
        bool copyMissing = false;
        for (const TOrgPagePhoto& photo : page) {
            if (photo.workingCopy.isEmpty()) {
                if (!exists(photo.path)) {
                    if (missing)
                        *missing = photo.path;
                    return false;
                }
            } else if (!exists(photo.workingCopy)) {
                if (missing)
                    *missing = photo.workingCopy;
                copyMissing = true;
            }
        }
        if (copyMissing)
            return false;
    }
    return true;
}
