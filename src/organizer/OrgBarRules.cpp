/*
 * Turns plain values into decisions for the photo area's bars and keeps no state: sizes end up
 * within 15 to 200, flags say which commands work, and a control id becomes a message number.
 */
#include "organizer/OrgBarRules.h"

#include <algorithm>

int GetOrgInitialSliderPos(int stored)
{
    if (stored == -1)
        return 50;
    // A stored 10 starts at 15 and 120 stays 120; a value above 200, such as 250, falls through to
    // 15.
    if (stored >= 0 && stored <= kOrgMaxThumbSize)
        return std::max(kOrgMinThumbSize, stored);
    return kOrgMinThumbSize;
}

int GetOrgSteppedSize(int position, int step)
{
    return std::clamp(position + step, kOrgMinThumbSize, kOrgMaxThumbSize);
}

TOrgTopBarState GetOrgTopBarState(bool selvaro, bool areaFound, int currentView, int selected, int photos)
{
    TOrgTopBarState state;
    state.takeIn = !selvaro;
    state.change = !areaFound || (currentView != -1 && selected > 0);
    state.captions = photos > 0;
    return state;
}

int GetOrgBarTooltipMessage(bool topBar, int id, bool checked)
{
    struct TEntry {
        int id;
        int message;
    };
    // The id 1083 stands in both tables with different messages, so the bar has to be chosen
    // before the search.
    static const TEntry top[] = {{1083, 26010}, {1252, 26011}, {1253, 26012}, {1254, 26013},
                                 {1255, 26019}, {1155, 26014}, {1037, 26015}, {1257, 26018}};
    static const TEntry bottom[]
        = {{1038, 26006}, {1036, 26007}, {1051, 26008}, {1039, 26009}, {1083, 26020}, {1263, 26021}};
    if (topBar && id == 1256)
        return checked ? 26016 : 26017;
    if (topBar) {
        for (const TEntry& e : top) {
            if (e.id == id)
                return e.message;
        }
    } else {
        for (const TEntry& e : bottom) {
            if (e.id == id)
                return e.message;
        }
    }
    return 0;
}

QString CutOrgTooltip(const QString& text)
{
    return text.left(79);
}
