#include "autolayout/AutoPoolBarRules.h"

#include <algorithm>

int GetStartThumbSliderPos(bool stored, int storedPos)
{
    if (!stored)
        return AUTO_THUMB_SLIDER_DEFAULT;
    // Setting the range first leaves the slider at its minimum, where an
    // out-of-range stored value then leaves it.
    if (storedPos < 0 || storedPos > AUTO_THUMB_SLIDER_MAX)
        return AUTO_THUMB_SLIDER_MIN;
    return std::max(storedPos, AUTO_THUMB_SLIDER_MIN);
}

int StepThumbSliderPos(int pos, int delta)
{
    return std::clamp(pos + delta, AUTO_THUMB_SLIDER_MIN, AUTO_THUMB_SLIDER_MAX);
}
