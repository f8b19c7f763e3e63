#include "editor/DragRules.h"

EQVXResizedImage QVXResizedImageRule(int handle, bool shift, bool ctrl)
{
    const bool edge = handle >= 4 && handle <= 7;
    const bool corner = handle >= 0 && handle <= 3;
    if ((edge && !shift && !ctrl) || (corner && shift && ctrl))
        return EQVXResizedImage::Crop;
    return EQVXResizedImage::Follow;
}

bool QVXDragKeepsOnPage(int handle) { return handle == 8 || handle == 2; }

double QVXStepTurn(double startAngle, double turn)
{
    const int whole = static_cast<int>(startAngle + turn);
    return static_cast<double>(whole / 15 * 15) - startAngle;
}
