#pragma once
// Smart guides: the lines through points of a tracked outline (a shape being
// drawn, an object dragged or resized) that line up, within half a pixel,
// with points of the page's other objects, its groups or the white base's
// stop lines. Collecting is kept apart from painting so that it runs without
// a window: points and the page go in, line segments and circle centres come
// out. Everything is in client pixels and computed anew for every outline.

#include "platform/WinTypes.h"
#include "shared/CKD_LayerSelection.h"
#include "shared/CKD_PointW.h"

#include <vector>

class CKD_LayerObjBase;
class CQVXLayerManager;
struct TQVXGuideLineSet;

// One candidate line: vertical lines are keyed by x, horizontal ones by y.
struct TQVXSmartGuideLine {
    double position = 0.0;
    // Smallest and largest other coordinate of the points on the line.
    double min = 0.0;
    double max = 0.0;
    // 1 while only points of the tracked outline lie on the line.
    int ownOnly = 1;
    // 1 for a white-base stop line: drawn across the view, without circles.
    int fullLength = 0;
    // The other coordinate of each distinct point on the line (none within
    // 0.5 of another).
    std::vector<double> marks;
};

// Enters the points into the two arrays. Only points of the tracked outline
// (own) make new lines; other points can only join a line already there.
void AddSmartGuidePoints(const std::vector<CKD_PointW>& points, std::vector<TQVXSmartGuideLine>& vertical,
                         std::vector<TQVXSmartGuideLine>& horizontal, bool own);

// The points of a page object or group that smart guides align by: a line
// object's start, midpoint and end; otherwise the corners of its rectangle
// turned by its angle about the centre (left-top, right-top, left-bottom,
// right-bottom), then the centre. The rectangle is mapped to client pixels
// (zoom, origin) first.
std::vector<CKD_PointW> SmartGuideOutlinePoints(const CKD_LayerObjBase& object, double zoom, CKD_PointW origin);

// What the collection reads beside the tracked points.
struct SQVXSmartGuidePage {
    const CQVXLayerManager* page = nullptr;  // the working copy; not owned
    // The objects being moved or drawn; they and their groups give nothing.
    CKD_LayerSelection moving;
    double zoom = 0.0;
    CKD_PointW origin;
    // The whole client rectangle: the extent of stop lines.
    RECT client{};
    // Explanation objects count only while they are shown.
    bool showDescription = true;
    // The shown guide lines (null while hidden): a stop line on one of them
    // is not repeated.
    const TQVXGuideLineSet* shownGuides = nullptr;
    // Circles on the aligned points.
    bool showPointer = true;
};

struct SQVXSmartGuideSegment {
    POINT from{};
    POINT to{};
};

struct SQVXSmartGuides {
    std::vector<TQVXSmartGuideLine> vertical;
    std::vector<TQVXSmartGuideLine> horizontal;
    // What is drawn: the lines and the centres of the circles, in drawing order.
    std::vector<SQVXSmartGuideSegment> segments;
    std::vector<POINT> circles;
};

SQVXSmartGuides CollectSmartGuides(const std::vector<CKD_PointW>& tracked, const SQVXSmartGuidePage& input);
