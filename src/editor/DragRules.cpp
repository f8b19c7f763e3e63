/*
 * Decides crop or follow, page keeping and Shift stepping from plain numbers, without reading or
 * changing any object or view.
 */
#include "editor/DragRules.h"

#include "shared/NumericUtils.h"

#include <cmath>

EQVXResizedImage QVXResizedImageRule(int handle, bool shift, bool ctrl)
{
    const bool edge = handle >= 4 && handle <= 7;
    const bool corner = handle >= 0 && handle <= 3;
    if ((edge && !shift && !ctrl) || (corner && shift && ctrl))
        return EQVXResizedImage::Crop;
    // Handles outside 0 to 7 end here too.
    return EQVXResizedImage::Follow;
}

bool QVXDragKeepsOnPage(int handle) { return handle == 8 || handle == 2; }

// Returns a turn, not an angle: start 10 and turn 27 make 37, cut to 30, so 20 comes back.
double QVXStepTurn(double startAngle, double turn)
{
    const int whole = static_cast<int>(startAngle + turn);
    return static_cast<double>(whole / 15 * 15) - startAngle;
}

CKD_RectW QVXSquareFromTopLeft(const CKD_RectW& rect)
{
    CKD_RectW square = rect;
    if (rect.Width() > rect.Height())
        square.bottom = square.top + rect.Width();
    else
        square.right = square.left + rect.Height();
    return square;
}

CKD_PointW QVXStepLineEnd(CKD_PointW start, CKD_PointW point)
{
    const double dx = point.x - start.x;
    const double dy = point.y - start.y;
    const double length = std::sqrt(dx * dx + dy * dy);
    double degrees = std::atan2(dy, dx) * 360.0 / 6.283185307;
    if (degrees < 0.0)
        degrees += 360.0;
    // Rounds down, not to the nearest step: 50 degrees becomes 45, and so does 59.
    const double stepped = DegreesToRadians(std::floor(degrees / 15.0) * 15.0);
    return CKD_PointW(start.x + length * std::cos(stepped), start.y + length * std::sin(stepped));
}
