/*
 * Fills a catalogue of layouts from a folder of text files and mirrors the stored percentages in
 * place when another mirror state is asked for. Since locations are overwritten, m_mirrorState is
 * the record of how they stand now, and SetMirrorState works from the difference between it and
 * the requested state. LoadFolder therefore goes through DeleteAll, which drops layouts and state
 * together, before it reads anything.
 */
#include "model/CQVXLayoutBoxArray.h"

#include "foundation/FoundationServices.h"
#include "foundation/ProgramMessages.h"
#include "model/ILayoutFolderProgress.h"
#include "shared/CKD_RectW.h"
#include "shared/ShellFileOperations.h"

#include <utility>

namespace {

// The edges trade places as they are mirrored, so the top stays above the bottom: 10 to 30 becomes
// 70 to 90.
void MirrorTopBottom(TQVXLayoutBoxLocate& location)
{
    const double y1 = location.y1;
    location.y1 = 100.0 - location.y2;
    location.y2 = 100.0 - y1;
}

// SetMirrorState asks this of both states before it compares them. Without it 2 and 3, which
// differ by bit 1, would pass for a left-right change.
bool IsKnownState(int state)
{
    return state == 0 || state == LAYOUTMIRROR_LEFTRIGHT || state == LAYOUTMIRROR_TOPBOTTOM
           || state == (LAYOUTMIRROR_LEFTRIGHT | LAYOUTMIRROR_TOPBOTTOM);
}

} // namespace

void CQVXLayoutBoxArray::LoadFolder(const QString& folder, ILayoutFolderProgress* progress)
{
    DeleteAll();
    QStringList files;
    ListFilesInFolder(folder, files, {QStringLiteral("*.txt")}, true, true);
    const int count = int(files.size());
    if (progress != nullptr) {
        progress->BeginProgress(GetFoundationMessageText(kMsgProgressReadingLayouts),
                                GetFoundationMessageText(kMsgProgressWait), count);
    }
    for (int i = 0; i < count; ++i) {
        auto layout = std::make_unique<CQVXLayoutBox>();
        if (!layout->LoadFromFile(files[i]))
            continue;
        // A refused file has already been skipped and its layout freed, and the progress position
        // stays put until the next file that reads.
        m_layouts.push_back(std::move(layout));
        if (progress != nullptr)
            progress->SetProgressPosition(i);
    }
    if (progress != nullptr) {
        // The loop reports count - 1 at most, and less when the last files are refused, so the end
        // position is set here.
        progress->SetProgressPosition(count);
        progress->EndProgress();
    }
}

void CQVXLayoutBoxArray::DeleteAll()
{
    m_layouts.clear();
    m_mirrorState = LAYOUTMIRROR_NONE;
}

bool CQVXLayoutBoxArray::SetMirrorState(int state, const CKD_RectW& coverBase, const CKD_RectW& coverMax)
{
    // Exactly one changed bit converts; both at once is left to two calls.
    const int changed = IsKnownState(m_mirrorState) && IsKnownState(state) ? m_mirrorState ^ state : 0;
    for (const std::unique_ptr<CQVXLayoutBox>& layout : m_layouts) {
        if (!layout)
            continue;
        for (TQVXLayoutBoxLocate& location : layout->locations) {
            if (changed == LAYOUTMIRROR_LEFTRIGHT)
                MirrorLocationLeftRight(location, *layout, coverBase, coverMax);
            else if (changed == LAYOUTMIRROR_TOPBOTTOM)
                MirrorTopBottom(location);
        }
    }
    // Stored even when nothing was converted; from 17 to 16 the difference is 1, so that call
    // mirrors left-right and keeps the top-bottom mirroring.
    m_mirrorState = state;
    return true;
}

void MirrorLocationLeftRight(TQVXLayoutBoxLocate& location, const CQVXLayoutBox& layout, const CKD_RectW& coverBase,
                             const CKD_RectW& coverMax)
{
    const double oldX1 = location.x1;
    const double oldX2 = location.x2;
    // Other kinds and areas only swap the edges.
    double x1 = oldX2;
    double x2 = oldX1;
    const QString& area = location.offset;
    const bool isA = area == QLatin1String("a");
    const bool isB = area == QLatin1String("b");
    const bool isC = area == QLatin1String("c");
    // The kinds are tested in order and with case, so an id holding both "spread" and "cover"
    // counts as a spread. Area "a" from 20 to 60 becomes 140 to 180 there, and area "b" from 140
    // to 180 becomes -180 to -140.
    if (layout.boxId.contains(QLatin1String("spread"))) {
        if (isA) {
            x1 = 200.0 - oldX2;
            x2 = oldX1 == 0.0 ? 201.0 : 200.0 - oldX1;
        } else if (isB) {
            x1 = oldX2 > 200.0 ? -101.0 : -oldX2;
            x2 = oldX1 == 100.0 ? -101.0 : -oldX1;
        } else if (isC) {
            x1 = 100.0 - oldX2;
            x2 = 100.0 - oldX1;
        }
    } else if (layout.boxId.contains(QLatin1String("cover"))) {
        // The spine and back cover lie beyond the cover's area "a"; without
        // such an area (no width) nothing is measured against it.
        const double width = coverBase.right - coverBase.left;
        // The margin right of the base rectangle in percent of its width: a base from 0 to 200
        // with a maximum right of 210 gives 5, so area "a" from 20 to 60 becomes 145 to 185.
        const double inset = width != 0.0 ? (coverMax.right - coverBase.right) * 100.0 / width : 0.0;
        if (isA) {
            x1 = width != 0.0 && oldX2 == 100.0 ? inset * 0.5 + 100.0 : inset + 200.0 - oldX2;
            x2 = width != 0.0 && oldX1 == 0.0 ? coverBase.left * 100.0 / width + inset + 200.0
                                              : inset + 200.0 - oldX1;
        } else if (isB) {
            x1 = oldX2 > 200.0 ? -100.0 - inset : -oldX2 - inset;
            x2 = oldX1 == 0.0 ? 0.0 : -oldX1 - inset;
        }
    } else if (layout.boxId.contains(QLatin1String("single"))) {
        x1 = 100.0 - oldX2;
        x2 = 100.0 - oldX1;
    }
    location.x1 = x1;
    location.x2 = x2;
}
