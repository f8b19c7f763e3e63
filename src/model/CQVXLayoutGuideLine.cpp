/*
 * Reads guide-line sets from INI-form text files and turns their positions into the millimetre
 * form a page works with. LoadFolder empties the list, gives each file found a new object and
 * keeps it only when ReadFile succeeds. ReadFile settles the type, unit and counts before
 * ReadLines adds the X and then the Y positions, in thousandths of the file's unit.
 * ConvertedForPage works on a copy, so the values read stay as they were.
 */
#include "model/CQVXLayoutGuideLine.h"

#include "model/LengthUnits.h"
#include "platform/Numbers.h"
#include "platform/ProfileFile.h"
#include "shared/ShellFileOperations.h"

#include <QFileInfo>

#include <climits>
#include <cmath>

namespace {

constexpr int kValueLength = 1024;

// An empty value counts as missing.
bool ReadValue(const CProfileFile& file, const QString& section, const QString& key, QString& out)
{
    out = file.GetString(section, key, QString(), kValueLength);
    return !out.isEmpty();
}

// Keys are numbered from 1 without gaps: a count of 3 with prefix x needs x1, x2 and x3, and one
// missing or empty value fails the read. A count of zero or below reads nothing and succeeds.
// Lines are appended to whatever the set already holds.
bool ReadLines(const CProfileFile& file, const QString& section, QChar prefix, int count, int orientation,
               TQVXGuideLineSet& set)
{
    for (int i = 1; i <= count; ++i) {
        QString value;
        if (!ReadValue(file, section, prefix + QString::number(i), value))
            return false;
        // Thousandths of the unit, rounded: 0.7 stays 700, not 699.
        const double thousandths = std::round(Wtof(value) * 1000.0);
        // Tested while still a double, because converting a value outside the int range to int is
        // undefined.
        if (!std::isfinite(thousandths) || thousandths > INT_MAX || thousandths < INT_MIN)
            return false;
        set.lines.push_back(TQVXGuideLine{orientation, int(thousandths)});
    }
    return true;
}

} // namespace

int GuideLineUnitFromWord(const QString& word)
{
    if (word == QLatin1String("mm"))
        return QVXUNIT_MILLIMETER;
    if (word == QLatin1String("inch"))
        return QVXUNIT_INCH;
    if (word == QLatin1String("pixel"))
        return QVXUNIT_PIXEL;
    if (word == QLatin1String("%"))
        return QVXUNIT_PERCENT;
    return 0;
}

bool CQVXLayoutGuideLine::ReadFile(const QString& filePath)
{
    // Filled in before the load, so a failed read still leaves them set. Only the last suffix is
    // cut: "a.b.txt" is named "a.b".
    name = QFileInfo(filePath).completeBaseName();
    path = filePath;
    CProfileFile file;
    if (!file.Load(filePath))
        return false;
    const QString information = QStringLiteral("information");
    const QString counts = QStringLiteral("guideline-count");
    QString unitWord;
    QString xCount;
    QString yCount;
    if (!ReadValue(file, information, QStringLiteral("guidelinetype"), guideLineType)
        || !ReadValue(file, information, QStringLiteral("unit"), unitWord)
        || !ReadValue(file, counts, QStringLiteral("x"), xCount) || !ReadValue(file, counts, QStringLiteral("y"), yCount))
        return false;
    // An unknown word gives 0 here and does not fail the read.
    set.unit = GuideLineUnitFromWord(unitWord);
    const int xs = Wtoi(xCount);
    const int ys = Wtoi(yCount);
    // A count beyond any page's lines is a damaged file, refused before
    // anything is read.
    if (xs > kMaxLinesPerAxis || ys > kMaxLinesPerAxis)
        return false;
    // Orientation 0 marks the X lines and 1 the Y lines; a failure among the X lines leaves the Y
    // section unread.
    return ReadLines(file, QStringLiteral("X-guideline"), QLatin1Char('x'), xs, 0, set)
        && ReadLines(file, QStringLiteral("Y-guideline"), QLatin1Char('y'), ys, 1, set);
}

TQVXGuideLineSet CQVXLayoutGuideLine::ConvertedForPage(int dpi) const
{
    TQVXGuideLineSet out;
    out.unit = set.unit;
    out.lines = set.lines;
    // Percentages depend on the page's size, not its resolution, so they pass through with their
    // unit.
    if (set.unit == QVXUNIT_PERCENT)
        return out;
    for (TQVXGuideLine& line : out.lines) {
        const double internal = ConvertToInternalLength(set.unit, double(line.position), dpi);
        // Both units count in thousandths: one inch, held as 1000, is 25.4 mm and comes out as
        // 25400.
        const double value = std::round(ConvertFromInternalLength(QVXUNIT_MILLIMETER, internal, dpi));
        line.position = std::isfinite(value) && value <= INT_MAX && value >= INT_MIN ? int(value) : 0;
    }
    out.unit = QVXUNIT_MILLIMETER;
    return out;
}

void CQVXLayoutGuideLineArray::LoadFolder(const QString& folder, bool uniqueNames)
{
    // Destroys the sets held so far, so pointers taken from GetAt before this call are no longer
    // valid.
    RemoveAll();
    QStringList files;
    ListFilesInFolder(folder, files, {QStringLiteral("*.txt")}, true, true);
    for (const QString& file : files) {
        auto set = std::make_unique<CQVXLayoutGuideLine>();
        if (!set->ReadFile(file))
            continue;
        set->spare.clear();
        if (uniqueNames) {
            bool listed = false;
            // Files from different subfolders can share a name, so the order of the file list
            // decides which one stays.
            for (const auto& other : m_sets)
                if (other->name.compare(set->name, Qt::CaseInsensitive) == 0) {
                    listed = true;
                    break;
                }
            if (listed)
                continue;
        }
        m_sets.push_back(std::move(set));
    }
}
