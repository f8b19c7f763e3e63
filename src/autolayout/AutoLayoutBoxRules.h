#pragma once
// The layout-box choice of the automatic layout's page strip, as free
// functions: which of the fitting layouts are shown for the photos already on
// the page area, and the mirror state the bar's two mirror buttons step.

#include "panes/BoxChoice.h"

#include <vector>

class CQVXLayoutBox;
class CQVXXmlBox;
struct CKD_RectW;
struct CPageWhiteBase;
struct TQVXLayoutBoxLocate;

// The dialog's toggles: A (photos only), B (by orientation), C (squares
// allowed); `photoAware` is the program setting for photo-aware box choice,
// `countSelection` the box-count list's choice (0 all).
struct TAutoBoxFilter {
    bool photoAware = true;
    bool photosOnly = false;
    bool byOrientation = false;
    bool allowSquare = false;
    int countSelection = 0;
};

// A layout location as the choice sees it: its rectangle (the width of one
// of kind "c" scaled by the page's width / height ratio) and its rotation.
TBoxShapeSample SampleOfAutoLocation(const TQVXLayoutBoxLocate& location, double pageRatio);
TBoxShapeCounts CountAutoLayoutShapes(const CQVXLayoutBox& layout, double pageRatio);

// The candidates shown, in order, for the photos of the area.
std::vector<const CQVXLayoutBox*> FilterAutoLayoutBoxes(const std::vector<const CQVXLayoutBox*>& candidates,
                                                        const TAutoBoxFilter& filter,
                                                        const std::vector<TBoxShapeSample>& photos,
                                                        double pageRatio);

// A layout fits area `area` of the page when the page accepts its box id and
// the area at that index carries it.
bool LayoutFitsArea(const CPageWhiteBase& whiteBase, const CQVXLayoutBox& layout, int area);
// The bounding rectangle of the area's rectangles in the page's unit (the
// rectangles the automatic layout replaces when it lays a layout there).
CKD_RectW AreaBoundsInPageUnits(const CQVXXmlBox& area, int unit, int dpi);
// Rectangle "a" (and its largest form) of the last area whose id contains
// "cover"; false, both empty, when there is none or that area has no "a".
bool FindCoverRects(const CPageWhiteBase& whiteBase, CKD_RectW* base, CKD_RectW* max);

// Mirror states: 0 none, 1 left-right, 16 top-bottom, 17 both.
inline constexpr int kMirrorLeftRight = 1;
inline constexpr int kMirrorTopBottom = 16;
inline int ToggleMirrorState(int state, int direction)
{
    return state ^ direction;
}

// What closing the layout-box choice does. With a photo box on the page it
// closes; otherwise the question's answer decides: No stays, Yes keeps the
// page as it is, Cancel puts back the page kept at opening (and plans the
// book again only when the automatic layout chose the pages itself, neither
// from the organizer nor for files).
struct TBoxDialogClose {
    bool ask = false;
    bool close = true;
    bool restorePage = false;
    bool planBook = false;
};
TBoxDialogClose DecideBoxDialogClose(bool hasPhotoBox, int answer, bool fromOrganizer, bool forFiles);
// Losing activation closes the choice, except while a layout is being
// dropped from it or the frame's progress window is up.
inline bool ClosesOnDeactivate(bool dropRunning, bool progressOpen)
{
    return !dropRunning && !progressOpen;
}
