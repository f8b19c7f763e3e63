#pragma once
// Saved guide-line sets: one INI-form text file per set under the guide-line
// folder, naming the page kind it was made for (its guide-line type), the
// unit of its positions and its vertical and horizontal lines.
//
// A set read from a file keeps the file's unit and values, so a set saved and
// read back is unmoved (positions are rounded to the nearest thousandth of
// the unit; negative positions stay). Whoever draws or applies a set works on
// a converted copy (ConvertedForPage), never on the set itself.
#include "model/TQVXGuideLineSet.h"

#include <QString>

#include <memory>
#include <vector>

// Unit codes of a set file: "mm", "inch", "pixel" and "%" (compared exactly);
// any other word leaves 0.
int GuideLineUnitFromWord(const QString& word);

class CQVXLayoutGuideLine {
public:
    // False when a required value is missing or empty, a count is above
    // kMaxLinesPerAxis or a position does not fit the position range; the
    // lines read so far stay.
    bool ReadFile(const QString& path);

    // The set as a page of `dpi` takes it: in millimetres, inches, pixels or
    // an unknown unit the positions become thousandths of a millimetre
    // (unit 1) at that resolution; a set in percent comes as it is. Origin 0, 0.
    TQVXGuideLineSet ConvertedForPage(int dpi) const;

    static constexpr int kMaxLinesPerAxis = 30000;

    TQVXGuideLineSet set;
    QString name;          // the file's title
    QString guideLineType; // the page kind's type id
    QString spare;         // always empty
    QString path;
};

// The sets of a folder and its subfolders, owned.
class CQVXLayoutGuideLineArray {
public:
    // Every ".txt" file under the folder, depth first; files that do not read
    // are left out. With uniqueNames a name already listed (without case)
    // keeps the first set read.
    void LoadFolder(const QString& folder, bool uniqueNames);
    void RemoveAll() { m_sets.clear(); }
    int GetSize() const { return int(m_sets.size()); }
    CQVXLayoutGuideLine* GetAt(int index) const
    {
        return index >= 0 && index < GetSize() ? m_sets[size_t(index)].get() : nullptr;
    }
    void Add(std::unique_ptr<CQVXLayoutGuideLine> set) { m_sets.push_back(std::move(set)); }

private:
    std::vector<std::unique_ptr<CQVXLayoutGuideLine>> m_sets;
};
