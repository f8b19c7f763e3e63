#include "model/CQVX_LayerObject_Text.h"

#include "model/LengthUnits.h"
#include "model/ObjectPage.h"
#include "model/VerticalTextMarks.h"

#include "shared/NumericUtils.h"
#include "shared/TextLayout.h"

#include "platform/PaintModes.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// The fit search runs between sizes 6 and 400, first in steps of about 2.2
// in size, then of about 0.11.
constexpr int kFitMinimumHeight = 540;
constexpr int kFitMaximumHeight = 36000;
constexpr int kCoarseStep = 200;
constexpr int kFineStep = 10;
// Far more trials than the search can take from 0 to the largest height.
constexpr int kMaxFitTrials = 4 * (kFitMaximumHeight / kFineStep);
// Fonts are never created smaller than this.
constexpr int kSmallestLayoutHeight = 10;
// A size (in points) is a layout height of 90.
constexpr double kLayoutHeightPerPoint = 90.0;
// Layout units are pixels at 800 dpi (a page's pixels, render copies
// included, are counted at 800 dpi too).
constexpr double kLayoutUnitsPerInch = 800.0;

// The page-data size of a layout height, computed as stored pages computed it.
double SizeOfLayoutHeight(int layoutHeight) { return layoutHeight * 0.01 * 1.1111111111111112; }

// Which extent counts in the fit: equal spacing stretches lines to the frame,
// so only the other direction can be too big.
enum class EFitAxes { Both, HeightOnly, WidthOnly };

struct SFitResult {
    int height = 0;
    SIZE extent{0, 0};
};

// The largest layout height between `minimum` and the maximum at which the
// text stays inside the frame: the text exactly as large as the frame ends
// the search; a text too big at the minimum stays there.
SFitResult SearchFitHeight(double frameWidth, double frameHeight, int minimum, EFitAxes axes,
                           const std::function<SIZE(int)>& measure)
{
    const auto wide = [&](SIZE e) { return e.cx >= frameWidth; };
    const auto high = [&](SIZE e) { return e.cy >= frameHeight; };
    const auto tooBig = [&](SIZE e) {
        return axes == EFitAxes::HeightOnly ? high(e) : axes == EFitAxes::WidthOnly ? wide(e) : wide(e) || high(e);
    };
    const auto inside = [&](SIZE e) {
        const bool w = e.cx <= frameWidth, h = e.cy <= frameHeight;
        return axes == EFitAxes::HeightOnly ? h : axes == EFitAxes::WidthOnly ? w : w && h;
    };
    const auto exact = [&](SIZE e) { return e.cx == frameWidth && e.cy == frameHeight; };

    SFitResult fitted{minimum, measure(minimum)};
    if (exact(fitted.extent) || !inside(fitted.extent))
        return fitted;
    int step = kCoarseStep;
    int next = std::max(minimum, std::min(minimum + step, kFitMaximumHeight));
    for (int trial = 0; trial < kMaxFitTrials; ++trial) {
        const int h = next;
        const SIZE e = measure(h);
        if (h >= kFitMaximumHeight)
            return SFitResult{kFitMaximumHeight, e};
        if (exact(e))
            return SFitResult{h, e};
        if (tooBig(e)) {
            if (step == kFineStep)
                return fitted;
            step = kFineStep;
            next = std::min(h - kCoarseStep + kFineStep, kFitMaximumHeight);
            continue;
        }
        fitted = SFitResult{h, e};
        next = std::max(minimum, std::min(h + step, kFitMaximumHeight));
    }
    return fitted;
}

// A corner of a rectangle turned by `degrees` about the rectangle's centre.
CKD_PointW TurnedCorner(const CKD_RectW& r, bool bottomRight, double degrees)
{
    const double cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    const double x = bottomRight ? r.right : r.left, y = bottomRight ? r.bottom : r.top;
    const double theta = DegreesToRadians(degrees);
    return CKD_PointW(cx + (x - cx) * std::cos(theta) - (y - cy) * std::sin(theta),
                      cy + (x - cx) * std::sin(theta) + (y - cy) * std::cos(theta));
}

} // namespace

CQVX_LayerObject_Text::CQVX_LayerObject_Text()
{
    typeCode = LAYEROBJ_TEXT;
    SetOwnDefaults();
}

std::unique_ptr<CKD_LayerObjBase> CQVX_LayerObject_Text::CreateNew() const
{
    return std::make_unique<CQVX_LayerObject_Text>();
}

void CQVX_LayerObject_Text::SetOwnDefaults()
{
    fontSize = -1.0;
    kerningLength = 0.0;
    editing = 0;
    locked = 0;
    description = 0;
    replacedDescription = 0;
    autoLayout = 0;
    equalSpacing = 0;
    fontSubstituted = 0;
    sizeBelowMinimum = 0;
    smoothingMode = SmoothingModeAntiAlias;
    interpolationMode = InterpolationModeHighQualityBicubic;
}

void CQVX_LayerObject_Text::Reset()
{
    CKD_LayerObject_TextKerning::Reset();
    SetOwnDefaults();
}

void CQVX_LayerObject_Text::CopyFrom(const CKD_LayerObjBase* src, int flag)
{
    CKD_LayerObject_TextKerning::CopyFrom(src, flag);
    const auto* source = dynamic_cast<const CQVX_LayerObject_Text*>(src);
    if (!source || source == this)
        return;
    fontSize = source->fontSize;
    kerningLength = source->kerningLength;
    fontSubstituted = source->fontSubstituted;
    locked = source->locked;
    description = source->description;
    replacedDescription = source->replacedDescription;
    sizeBelowMinimum = source->sizeBelowMinimum;
    equalSpacing = source->equalSpacing;
    autoLayout = source->autoLayout;
    lineKernings = source->lineKernings;
}

void CQVX_LayerObject_Text::TakeAsUsersText()
{
    if (description != 0)
        replacedDescription = 1;
    description = 0;
    autoLayout = 0;
}

bool CQVX_LayerObject_Text::IsOnRenderCopy() const { return GetObjectPageFacts(*this).renderCopy; }

double CQVX_LayerObject_Text::GetTextScale() const
{
    if (!IsAlmostEqual(textScale, 1.0, 5))
        return textScale;
    if (!GetObjectPage(*this))
        return textScale;
    const SObjectPageFacts page = GetObjectPageFacts(*this);
    // Pixels at 800 dpi in one unit of the page; other pages than render
    // copies hold thousandths of their unit.
    const double v = ConvertFromInternalLength(QVXUNIT_PIXEL, ConvertToInternalLength(page.unit, 1.0, 800), 800);
    return page.renderCopy ? v : v * 0.001;
}

LOGFONTW CQVX_LayerObject_Text::GetLayoutFont(int layoutHeight) const
{
    LOGFONTW layout = font;
    const double points = std::max(layoutHeight, kSmallestLayoutHeight) / kLayoutHeightPerPoint;
    // A negative height is the em: the size of a font in points is its em.
    layout.lfHeight = -std::max(1, RoundToInt(points * kLayoutUnitsPerInch / 72.0));
    layout.lfUnderline = 0;
    layout.lfStrikeOut = 0;
    return layout;
}

SIZE CQVX_LayerObject_Text::MeasureTextLine(const LOGFONTW& lineFont, const QString& column, int extra,
                                            UINT* charHeight) const
{
    return MeasureTextColumn(GetTextMetrics(), lineFont, column, extra, charHeight, IsMeasuredByHeightInColumn);
}

CKD_RectW CQVX_LayerObject_Text::LayoutText(int* layoutHeight, bool noMinimum)
{
    if (text.isEmpty())
        return CKD_RectW();
    const double s = GetTextScale();
    const double frameWidth = rect.right * s - rect.left * s;
    const double frameHeight = rect.bottom * s - rect.top * s;
    const QStringList lines = SplitTextLines(text);
    const bool isVertical = vertical != 0;

    const auto measure = [&](int h, bool fitting) {
        const LOGFONTW measuring = GetLayoutFont(h);
        return MeasureTextBlock(GetTextMetrics(), measuring, lines, GetKerningExtra(kerning, -measuring.lfHeight),
                                isVertical, fitting, isVertical ? IsMeasuredByHeightInColumn : nullptr);
    };

    const bool fitting = autoFit && CanFitToFrame();
    SIZE extent{0, 0};
    double width = 0.0, height = 0.0;
    if (fitting) {
        const EFitAxes axes = !equalSpacing ? EFitAxes::Both : isVertical ? EFitAxes::WidthOnly : EFitAxes::HeightOnly;
        const SFitResult fit = SearchFitHeight(frameWidth, frameHeight, noMinimum ? 0 : kFitMinimumHeight, axes,
                                               [&](int h) { return measure(h, true); });
        extent = fit.extent;
        fittedSize = fit.height / 10;
        if (layoutHeight)
            *layoutHeight = std::max(fit.height, kSmallestLayoutHeight);
        width = extent.cx;
        height = extent.cy;
        if (equalSpacing) {
            if (isVertical)
                height = frameHeight;
            else
                width = frameWidth;
        }
    } else {
        const int h = int(font.lfHeight) * 10;
        if (layoutHeight)
            *layoutHeight = h;
        // The cache then answers with the height this layout used.
        fittedSize = int(font.lfHeight);
        extent = measure(std::max(h, kSmallestLayoutHeight), false);
        width = extent.cx;
        height = extent.cy;
    }
    StoreLayoutCache();
    layoutRect = CKD_RectW(0, 0, width, height);
    return layoutRect;
}

CKD_RectW CQVX_LayerObject_Text::GetTextLayoutRect(int* layoutHeight)
{
    int h = fittedSize * 10;
    const CKD_RectW laidOut = IsLayoutStale() ? LayoutText(&h, true) : layoutRect;
    // An empty text has no layout to take a size from.
    if (fontSize < 0 && !text.isEmpty()) {
        font.lfHeight = fittedSize;
        fontSize = SizeOfLayoutHeight(h);
    }
    if (layoutHeight)
        *layoutHeight = h;
    return laidOut;
}

void CQVX_LayerObject_Text::FitFrameToText()
{
    if (text.isEmpty())
        return;
    SetAutoFit(0);
    const LONG savedHeight = font.lfHeight;
    const int savedFit = autoFit;
    const int savedFitted = fittedSize;
    const CKD_RectW laidOut = LayoutText(nullptr, false);
    font.lfHeight = savedHeight;
    autoFit = savedFit;
    fittedSize = savedFitted;

    const double s = GetTextScale();
    const double w = laidOut.Width() / s, h = laidOut.Height() / s;
    const CKD_RectW old = rect;
    if (alignment == 1) {
        const CKD_PointW centre = old.CenterPoint();
        rect.left = centre.x - w / 2;
        rect.top = centre.y - h / 2;
    } else if (alignment == 2) {
        rect.left = old.right - w;
        rect.top = old.bottom - h;
    }
    rect.right = rect.left + w;
    rect.bottom = rect.top + h;

    // A turned frame keeps its anchor corner where it showed on the page.
    if (!IsAlmostZero(angle, 5) && alignment != 1) {
        const bool bottomRight = alignment == 2;
        const CKD_PointW before = TurnedCorner(old, bottomRight, angle);
        const CKD_PointW after = TurnedCorner(rect, bottomRight, angle);
        rect.Offset(before.x - after.x, before.y - after.y);
    }
    SetAutoFit(1);
}
