/*
 * Splits a photo window into two bars and the views between them, using fixed distances.
 */
#include "autolayout/PhotoWindowLayout.h"

#include <algorithm>

namespace {

constexpr int kBarMargin = 5;
constexpr int kTopBarHeight = 30;
constexpr int kBottomBarHeight = 28;
constexpr int kBottomBarOffset = 30;
constexpr int kViewsTop = 34;
constexpr int kViewsHeightLoss = 63;

} // namespace

SPhotoWindowLayout LayOutPhotoWindow(QSize size)
{
    const int width = std::max(0, size.width() - kBarMargin);
    SPhotoWindowLayout layout;
    layout.top = QRect(0, kBarMargin, width, kTopBarHeight);
    layout.bottom = QRect(0, size.height() - kBottomBarOffset, width, kBottomBarHeight);
    // The views share one pixel row with each bar: they start at 34 and end at height - 30.
    layout.views = QRect(0, kViewsTop, width, std::max(0, size.height() - kViewsHeightLoss));
    return layout;
}
