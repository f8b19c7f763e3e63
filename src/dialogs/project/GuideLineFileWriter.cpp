/*
 * Converts guide lines and the page origin into one chosen unit and records their differences in a
 * profile. FillGuideLineFile checks its input, sorts the lines by axis, and passes both lines and
 * origin through ConvertGuidePosition, which goes by way of an internal length. Saving to disk is
 * left to the caller.
 */
#include "dialogs/project/GuideLineFileWriter.h"

#include "model/CPageWhiteBase.h"
#include "model/LengthUnits.h"
#include "model/TQVXGuideLineSet.h"
#include "platform/ProfileFile.h"
#include "shared/NumericUtils.h"

#include <vector>

int GuideLineUnitRow(int unitCode)
{
    // The -1 for an unlisted unit is refused by FillGuideLineFile if passed on as its row.
    for (int row = 0; row < int(std::size(kGuideLineUnits)); ++row)
        if (kGuideLineUnits[row].code == unitCode)
            return row;
    return -1;
}

double ConvertGuidePosition(double p, int setUnit, int code, bool yAxis, const CPageWhiteBase& spec)
{
    // The internal length is the common step between units: 25400 in a millimetre set is 25.4 mm
    // and comes out as 1 for inch.
    const double internal = ConvertToInternalLength(setUnit, p, spec.dpi);
    if (code != QVXUNIT_PERCENT)
        return ConvertFromInternalLength(code, internal, spec.dpi) * 0.001;
    const double extent = yAxis ? spec.finishArea.bottom - spec.finishArea.top
                                : spec.finishArea.right - spec.finishArea.left;
    if (extent == 0.0)
        return 0.0;
    // Both lengths are in thousandths of a millimetre, so 50000 on an extent of 200000 gives 25
    // percent. An extent of zero has returned 0 above, which avoids the division.
    return ConvertFromInternalLength(QVXUNIT_MILLIMETER, internal, spec.dpi) / extent * 100.0;
}

bool FillGuideLineFile(const CPageWhiteBase& spec, const TQVXGuideLineSet& set, int row, CProfileFile& file)
{
    // Checked before the first SetString, so a refusal leaves the file untouched.
    if (row < 0 || row >= int(std::size(kGuideLineUnits)) || spec.boxAreas.empty() || !spec.boxAreas.front())
        return false;
    const TGuideLineUnit& unit = kGuideLineUnits[row];
    file.SetString(u"information", u"guidelinetype", spec.boxAreas.front()->boxId);
    file.SetString(u"information", u"unit", QString::fromUtf16(unit.name));
    std::vector<double> xs;
    std::vector<double> ys;
    // Orientation 0 goes to x and 1 to y; a line with another value is left out of lists and
    // counts.
    for (const TQVXGuideLine& line : set.lines) {
        if (line.orientation == 0)
            xs.push_back(ConvertGuidePosition(line.position, set.unit, unit.code, false, spec));
        else if (line.orientation == 1)
            ys.push_back(ConvertGuidePosition(line.position, set.unit, unit.code, true, spec));
    }
    // The origin in thousandths of a millimetre, then in the chosen unit.
    const int ox = spec.dpi > 0 ? TruncateToInt(double(spec.originX) / spec.dpi * 25.4 / 0.001) : 0;
    const int oy = spec.dpi > 0 ? TruncateToInt(double(spec.originY) / spec.dpi * 25.4 / 0.001) : 0;
    // The origin takes the same unit and axis as the lines, so the subtraction below is valid for
    // percent too: a line at 25 with an origin at 5 is stored as 20.00000.
    const double xOffset = ConvertGuidePosition(ox, QVXUNIT_INTERNAL, unit.code, false, spec);
    const double yOffset = ConvertGuidePosition(oy, QVXUNIT_INTERNAL, unit.code, true, spec);
    file.SetString(u"guideline-count", u"x", QString::number(xs.size()));
    file.SetString(u"guideline-count", u"y", QString::number(ys.size()));
    // QString::number ignores the locale: a point under every language.
    for (size_t k = 0; k < xs.size(); ++k)
        file.SetString(u"X-guideline", QStringLiteral("x%1").arg(k + 1), QString::number(xs[k] - xOffset, 'f', 5));
    for (size_t k = 0; k < ys.size(); ++k)
        file.SetString(u"Y-guideline", QStringLiteral("y%1").arg(k + 1), QString::number(ys[k] - yOffset, 'f', 5));
    return true;
}
