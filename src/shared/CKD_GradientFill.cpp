#include "shared/CKD_GradientFill.h"

#include "shared/LayerColor.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRectF>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Qt keeps only the last of several stops at one position, so the sharp edge
// between the gradient and the plain part is made of two stops a hair apart.
QGradientStops DistinctStops(QGradientStops stops)
{
    constexpr double kHair = 1e-6;
    for (qsizetype i = 1; i < stops.size(); ++i) {
        if (stops[i].first <= stops[i - 1].first)
            stops[i].first = stops[i - 1].first + kHair;
    }
    for (qsizetype i = stops.size() - 1; i > 0; --i) {
        stops[i].first = std::min(stops[i].first, 1.0);
        if (stops[i - 1].first >= stops[i].first)
            stops[i - 1].first = stops[i].first - kHair;
    }
    return stops;
}

// The direction of each fixed linear kind, in degrees clockwise on screen.
constexpr double kKindAngles[] = {0.0, 90.0, 45.0, 135.0};

// A linear gradient whose angle is laid out in the unit square and then
// stretched over `rc`: the start colour touches the corner where the direction
// begins and the end colour the opposite corner, whatever the aspect of `rc`.
QBrush LinearBrush(const QRectF& rc, double degreesClockwise, const QGradientStops& stops)
{
    const double radians = degreesClockwise * std::numbers::pi / 180.0;
    const QPointF direction(std::cos(radians), std::sin(radians));
    const double reach = 0.5 * (std::abs(direction.x()) + std::abs(direction.y()));
    const QPointF centre(0.5, 0.5);
    QLinearGradient gradient(centre - direction * reach, centre + direction * reach);
    gradient.setStops(DistinctStops(stops));
    gradient.setSpread(QGradient::RepeatSpread);
    QBrush brush(gradient);
    brush.setTransform(QTransform(rc.width(), 0, 0, rc.height(), rc.x(), rc.y()));
    return brush;
}

} // namespace

CKD_GradientFill::CKD_GradientFill(const CKD_GradientFill& other)
    : enable(other.enable), kind(other.kind), strength(other.strength), angle(other.angle),
      coverage(other.coverage), startColor(other.startColor), endColor(other.endColor)
{
}

CKD_GradientFill& CKD_GradientFill::operator=(const CKD_GradientFill& other)
{
    if (this != &other) {
        ReleaseBrush();
        enable = other.enable;
        kind = other.kind;
        strength = other.strength;
        angle = other.angle;
        coverage = other.coverage;
        startColor = other.startColor;
        endColor = other.endColor;
    }
    return *this;
}

void CKD_GradientFill::Reset()
{
    enable = 0;
    strength = 0;
    angle = 0.0;
    coverage = 1.0;
    startColor = 0xFF000000;
    endColor = 0xFF000000;
    ReleaseBrush();
}

void CKD_GradientFill::ReleaseBrush() { brush.reset(); }

bool CKD_GradientFill::SameSettings(const CKD_GradientFill& other) const
{
    return enable == other.enable && kind == other.kind && strength == other.strength && angle == other.angle &&
           coverage == other.coverage && startColor == other.startColor && endColor == other.endColor;
}

const CKD_Brush* CKD_GradientFill::CreateBrush(const QRectF& rc, const QPainterPath* path, bool opaqueEnds)
{
    ReleaseBrush();
    const QColor start = LayerColorToQColor(startColor);
    const QColor end = LayerColorToQColor(endColor);
    const QColor plain = opaqueEnds ? QColor(0, 0, 0, 255) : QColor(0, 0, 0, 0);

    if (kind == Solid) {
        brush = std::make_unique<CKD_Brush>(QBrush(end));
    } else if (kind == PathGradient) {
        if (!path)
            return nullptr;
        const int surroundAlpha = std::clamp(int(GetAValue(endColor)) - strength * 255 / 100, 0, 255);
        const QRgb surround = (LayerColorToArgb(endColor) & 0x00FFFFFFu) | (QRgb(surroundAlpha) << 24);
        brush = std::make_unique<CKD_Brush>(*path, LayerColorToArgb(startColor), surround);
    } else if (kind >= Horizontal && kind <= Angle) {
        if (!(rc.width() > 0 && rc.height() > 0)) {
            brush = std::make_unique<CKD_Brush>(); // no gradient over an empty span
        } else {
            QGradientStops stops;
            const bool partial = coverage < 1.0;
            const double share = std::clamp(coverage, 0.0, 1.0);
            if (kind == Angle) {
                if (partial)
                    stops = {{0.0, plain}, {1.0 - share, plain}, {1.0 - share, start}, {1.0, end}};
                else
                    stops = {{0.0, start}, {1.0, end}};
                brush = std::make_unique<CKD_Brush>(LinearBrush(rc, -angle, stops));
            } else {
                if (partial)
                    stops = {{0.0, start}, {share, end}, {share, plain}, {1.0, plain}};
                else
                    stops = {{0.0, start}, {1.0, end}};
                brush = std::make_unique<CKD_Brush>(LinearBrush(rc, kKindAngles[kind], stops));
            }
        }
    } else {
        brush = std::make_unique<CKD_Brush>(); // an unknown kind makes a brush that paints nothing
    }
    return brush.get();
}
