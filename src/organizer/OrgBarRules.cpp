/*
 * Works out the photo bars' slider positions, button states and tooltip numbers from plain values
 * alone, keeping nothing between calls. The slider functions share the range 15 to 200. The
 * tooltip lookup yields a message number, while CutOrgTooltip works on the finished text.
 */
#include "organizer/OrgBarRules.h"

#include "foundation/ProgramMessages.h"

#include <algorithm>

int GetOrgInitialSliderPos(int stored)
{
    if (stored == -1)
        return 50;
    // A stored 7 is raised to 15, while 201 or -5 counts as unusable and gives the smallest size,
    // not the nearest bound.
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
    // With a photo area but no view shown (-1), a selection count above 0 still enables nothing.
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
    // The two tables stay apart because an id can mean different things: 1083 adds a folder in the
    // top bar and makes thumbnails smaller in the bottom one.
    static const TEntry top[] = {{1083, kMsgOrgAddFolderPhotos},
                                 {1252, kMsgOrgAddPhotos},
                                 {1253, kMsgOrgRotateLeftTip},
                                 {1254, kMsgOrgRotateRightTip},
                                 {1255, kMsgOrgRemoveList},
                                 {1155, kMsgOrgSearch},
                                 {1037, kMsgOrgSort},
                                 {1257, kMsgOrgShowCaptions}};
    static const TEntry bottom[] = {{1038, kMsgOrgListView},          {1036, kMsgOrgByKeywordTip},
                                    {1051, kMsgOrgByFolderTip},       {1039, kMsgOrgEnlargedView},
                                    {1083, kMsgOrgSmallerThumbnails}, {1263, kMsgOrgLargerThumbnails}};
    // This button's text depends on its checked state, so it is answered before the fixed table.
    if (topBar && id == 1256)
        return checked ? kMsgOrgAscending : kMsgOrgDescending;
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
