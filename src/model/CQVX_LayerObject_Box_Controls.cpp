// The controls and marks that the page editor draws on image boxes: the
// trimming controls with their hit test, the placeholder of an empty box, the
// description mark and the caution marks. Everything here is in device pixels
// and, apart from the marks turned with the box, ignores the box's rotation.

#include "foundation/ProgramMessages.h"
#include "model/CQVX_LayerObject_Box.h"

#include "foundation/FoundationServices.h"
#include "model/ModelResources.h"
#include "shared/CKD_LayerManager.h"
#include "shared/NumericUtils.h"

#include "platform/TextMetrics.h"

#include <QPainter>
#include <QStringList>

#include <algorithm>

namespace {

// Icon numbers.
constexpr UINT kIconKnob = 436, kIconKnobHot = 437;
constexpr UINT kIconPlaceholder = 438;
constexpr UINT kIconMove = 439, kIconMoveHot = 440;
constexpr UINT kIconTurnLeft = 441, kIconTurnLeftHot = 442;
constexpr UINT kIconTurnRight = 443, kIconTurnRightHot = 444;
constexpr UINT kIconSlider = 445, kIconSliderHot = 446;
constexpr UINT kIconDescription = 511;
constexpr UINT kIconCaution = 822;

// Below this size on screen the controls would cover the whole box.
constexpr double kMinTrimBoxPixels = 75.0;
constexpr int kPlaceholderSide = 75;
// The knob travels this many pixels per unit of the slider value.
constexpr double kKnobTravel = 19.0;

enum ETrimControl : int { TRIM_MOVE = 0, TRIM_TURN_RIGHT = 1, TRIM_TURN_LEFT = 2, TRIM_SLIDER = 3 };

// A control relative to the box centre: its icon's centre and size; the hit
// area is the icon's rectangle, edges included.
struct TrimControl {
    double dx, dy;
    int width, height;
};
constexpr TrimControl kControls[4] = {
    {0.0, -6.0, 42, 42},    // move button
    {25.0, -25.0, 22, 22},  // right turn handle
    {-25.0, -25.0, 22, 22}, // left turn handle
    {0.0, 26.5, 75, 14},    // magnification slider
};
constexpr int kKnobSize = 12;

bool ContainsInclusive(double left, double top, double right, double bottom, CKD_PointW p)
{
    return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom;
}

// Draws the icon with its size centred on the point, at whole pixels.
void DrawIconCentred(QPainter& painter, UINT id, int width, int height, double cx, double cy)
{
    const QImage icon = LoadModelIcon(id, width, height);
    if (icon.isNull())
        return;
    painter.drawImage(QPoint(int(cx - width / 2.0), int(cy - height / 2.0)), icon);
}

// Draws an icon at (x, y) turned by the angle about the centre (device pixels).
void DrawTurnedIcon(QPainter& painter, UINT id, int size, double x, double y, double degrees, CKD_PointW centre,
                    double opacity)
{
    const QImage icon = LoadModelIcon(id, size, size);
    if (icon.isNull())
        return;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.translate(centre.x, centre.y);
    painter.rotate(degrees);
    painter.translate(-centre.x, -centre.y);
    painter.setOpacity(opacity);
    painter.drawImage(QRectF(x, y, size, size), icon);
    painter.restore();
}

} // namespace

bool CQVX_LayerObject_Box::CanShowTrimControls(double zoom, CKD_PointW point, CKD_PointW origin) const
{
    if (hasImage == 0)
        return false;
    const CKD_RectW box = DeviceRect(zoom, origin);
    if (box.Width() < kMinTrimBoxPixels || box.Height() < kMinTrimBoxPixels)
        return false;
    return ContainsInclusive(box.left, box.top, box.right, box.bottom, point);
}

int CQVX_LayerObject_Box::HitTestTrimControls(double zoom, CKD_PointW point, CKD_PointW origin) const
{
    const CKD_PointW c = DeviceRect(zoom, origin).CenterPoint();
    // The move button wins where it overlaps a turn handle.
    for (const int index : {TRIM_MOVE, TRIM_SLIDER, TRIM_TURN_LEFT, TRIM_TURN_RIGHT}) {
        const TrimControl& k = kControls[index];
        const double x = c.x + k.dx, y = c.y + k.dy;
        if (ContainsInclusive(x - k.width / 2.0, y - k.height / 2.0, x + k.width / 2.0, y + k.height / 2.0, point))
            return index;
    }
    return -1;
}

bool CQVX_LayerObject_Box::DrawTrimControls(QPainter& painter, double zoom, CKD_PointW point, CKD_PointW origin)
{
    const int hit = HitTestTrimControls(zoom, point, origin);
    const CKD_PointW c = DeviceRect(zoom, origin).CenterPoint();
    // Both turn handles do the same, so they light up together.
    const bool turnHot = hit == TRIM_TURN_LEFT || hit == TRIM_TURN_RIGHT;
    auto draw = [&](int index, UINT id) {
        const TrimControl& k = kControls[index];
        DrawIconCentred(painter, id, k.width, k.height, c.x + k.dx, c.y + k.dy);
    };
    painter.save();
    draw(TRIM_MOVE, hit == TRIM_MOVE ? kIconMoveHot : kIconMove);
    draw(TRIM_TURN_LEFT, turnHot ? kIconTurnLeftHot : kIconTurnLeft);
    draw(TRIM_TURN_RIGHT, turnHot ? kIconTurnRightHot : kIconTurnRight);
    draw(TRIM_SLIDER, hit == TRIM_SLIDER ? kIconSliderHot : kIconSlider);
    const TrimControl& slider = kControls[TRIM_SLIDER];
    DrawIconCentred(painter, hit == TRIM_SLIDER ? kIconKnobHot : kIconKnob, kKnobSize, kKnobSize,
                    c.x + kKnobTravel * trimSliderValue, c.y + slider.dy);
    painter.restore();
    return true;
}

bool CQVX_LayerObject_Box::DrawPlaceholderMark(QPainter& painter, double zoom, CKD_PointW /*point*/,
                                               CKD_PointW origin, bool shiftKeyDown)
{
    // Holding Shift lets the user see the page under the marks.
    if (shiftKeyDown)
        return false;

    const CKD_RectW box = DeviceRect(zoom, origin);
    CKD_RectW mark = box;
    if (!templateBox || hasImage != 0) {
        // The same size on screen whatever the page is zoomed to.
        const double pageZoom = owner && owner->GetZoom() > 0.0 ? owner->GetZoom() : 1.0;
        const double half = kPlaceholderSide / pageZoom * zoom / 2.0;
        const CKD_PointW c = box.CenterPoint();
        mark = CKD_RectW(c.x - half, c.y - half, c.x + half, c.y + half);
    }
    const int left = RoundToInt(mark.left), top = RoundToInt(mark.top);
    const QRect area(left, top, RoundToInt(mark.right) - left, RoundToInt(mark.bottom) - top);

    painter.save();
    const QImage icon = LoadModelIcon(kIconPlaceholder, kPlaceholderSide, kPlaceholderSide);
    if (!icon.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.drawImage(QRectF(mark.left, mark.top, mark.Width(), mark.Height()), icon);
    }

    // The caption: each line centred, the block centred vertically when it fits.
    const QString caption = GetFoundationMessageText(kMsgPlaceholderCaption);
    if (!caption.isEmpty() && area.width() > 0 && area.height() > 0) {
        const LOGFONTW font = GetDefaultGuiFont();
        const ITextMetrics& metrics = DefaultTextMetrics();
        QString text = caption;
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        const QStringList lines = text.split(u'\n');
        const int lineHeight = metrics.GetTextExtent(font, QStringLiteral(" "), 0).cy;
        const int textHeight = lineHeight * int(lines.size());
        const int textTop = area.height() > textHeight ? top + (area.height() - textHeight) / 2 : top;
        painter.setClipRect(QRect(left, textTop, area.width(), top + area.height() - textTop), Qt::IntersectClip);
        int y = textTop;
        for (const QString& line : lines) {
            const int width = metrics.GetTextExtent(font, line, 0).cx;
            metrics.DrawTextLine(painter, font, left + (area.width() - width) / 2, y, line, 0, Qt::black);
            y += lineHeight;
        }
    }
    painter.restore();
    return true;
}

void CQVX_LayerObject_Box::DrawTemplateFixedMark(QPainter& painter, double zoom, CKD_PointW origin)
{
    if (hasImage == 0)
        return;
    const CKD_RectW box = DeviceRect(zoom, origin);
    DrawTurnedIcon(painter, kIconDescription, 18, box.left + 6, box.top + 6, angle, box.CenterPoint(), 0.7);
}

void CQVX_LayerObject_Box::DrawCautionMark(QPainter& painter, double zoom, int corner, CKD_PointW origin)
{
    if (hasImage == 0)
        return;
    const CKD_RectW box = DeviceRect(zoom, origin);
    constexpr int kSize = 30;
    const double x = corner == 0 ? box.left : box.right - kSize;
    DrawTurnedIcon(painter, kIconCaution, kSize, x, box.top, angle, box.CenterPoint(), 1.0);
}
