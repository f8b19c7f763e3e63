/*
 * Computes aspect fits and turned rectangles for integer RECT and floating-point CKD_RectW
 * callers. The fitting functions compare two side ratios, let one side fill the frame and centre
 * the other. The turning functions derive sizes from the absolute sine and cosine and place them
 * through CentredOn; GetRotatedRectCorners builds on those bounds, and AddRotatedRectToPath on the
 * corners. A rectangle result is finished before it is written to out, so out may be the same
 * object as an input.
 */
#include "shared/GeometryUtils.h"

#include "shared/NumericUtils.h"

#include <QPainterPath>
#include <QPolygonF>

#include <cmath>

// fmod keeps the sign of its first operand: 370 gives 10 at once, while -30 stays -30 and needs a
// full turn added to become 330.
double NormalizeDegrees(double degrees)
{
    double result = std::fmod(degrees, 360.0);
    if (result < 0.0)
        result += 360.0;
    // A tiny negative angle rounds up to exactly 360 when added.
    return result >= 360.0 ? 0.0 : result;
}

// The larger content/frame ratio decides which side fills the frame. For a 200x100 frame and
// 400x400 content the ratios are 2 and 4, so the height fills it, the shown width is 400 / 4 =
// 100, and the result runs from left + 50 to left + 150 with 4 stored in ratio.
RECT* FitRectKeepingAspect(RECT* out, const RECT* frame, const RECT* content, double* ratio)
{
    const LONG frameWidth = frame->right - frame->left;
    const LONG frameHeight = frame->bottom - frame->top;
    const LONG contentWidth = content->right - content->left;
    const LONG contentHeight = content->bottom - content->top;
    double widthRatio = 1.0;
    double heightRatio = 1.0;
    // An empty frame would be a zero divisor here. With both ratios left at 1 the second branch
    // below runs, which keeps the content's height unscaled.
    if (frameWidth > 0 && frameHeight > 0) {
        widthRatio = double(contentWidth) / frameWidth;
        heightRatio = double(contentHeight) / frameHeight;
    }
    RECT result;
    if (heightRatio > widthRatio) {
        const int shown = TruncateToInt(contentWidth / heightRatio);
        result.left = frame->left + (frameWidth - shown) / 2;
        result.right = result.left + shown;
        result.top = frame->top;
        result.bottom = frame->bottom;
        if (ratio)
            *ratio = heightRatio;
    } else {
        const int shown = TruncateToInt(contentHeight / widthRatio);
        result.left = frame->left;
        result.right = frame->right;
        result.top = frame->top + (frameHeight - shown) / 2;
        result.bottom = result.top + shown;
        if (ratio)
            *ratio = widthRatio;
    }
    *out = result;
    return out;
}

// Follows the rule of FitRectKeepingAspect but keeps fractions: 300x100 content in a 100x100 frame
// has the ratios 3 and 1, so the shown height is 33.33 with 33.33 above and below it.
CKD_RectW* FitDoubleRectKeepingAspect(CKD_RectW* out, const CKD_RectW* frame, const CKD_RectW* content,
                                      double* ratio)
{
    const double frameWidth = frame->Width();
    const double frameHeight = frame->Height();
    double widthRatio = 1.0;
    double heightRatio = 1.0;
    if (frameWidth > 0 && frameHeight > 0) {
        widthRatio = content->Width() / frameWidth;
        heightRatio = content->Height() / frameHeight;
    }
    CKD_RectW result;
    if (heightRatio > widthRatio) {
        const double shown = content->Width() / heightRatio;
        result.left = frame->left + (frameWidth - shown) * 0.5;
        result.right = result.left + shown;
        result.top = frame->top;
        result.bottom = frame->bottom;
        if (ratio)
            *ratio = heightRatio;
    } else {
        const double shown = content->Height() / widthRatio;
        result.left = frame->left;
        result.right = frame->right;
        result.top = frame->top + (frameHeight - shown) * 0.5;
        result.bottom = result.top + shown;
        if (ratio)
            *ratio = widthRatio;
    }
    *out = result;
    return out;
}

// Only the frame's size counts, its position is dropped. A 400x300 shape in a 200x200 frame has
// byHeight 0.667 and byWidth 0.5, so the width limits: the height becomes 200 * 0.75 = 150 and
// lies from 25 to 175. The shape's sides are divisors and must not be zero.
RECT* FitAspectRectInFrameInt(RECT* out, const RECT* shape, const RECT* frame, int* fit)
{
    const LONG width = frame->right - frame->left;
    const LONG height = frame->bottom - frame->top;
    const double shapeWidth = shape->right - shape->left;
    const double shapeHeight = shape->bottom - shape->top;
    const double byHeight = height / shapeHeight;
    const double byWidth = width / shapeWidth;
    // Equal factors mean equal aspects; neither branch runs and the whole area is the result.
    int limit = ASPECTFIT_EXACT;
    RECT result{0, 0, width, height};
    if (byHeight > byWidth) {
        const int shown = TruncateToInt(width * (shapeHeight / shapeWidth));
        result.top = (height - shown) / 2;
        result.bottom = result.top + shown;
        limit = ASPECTFIT_WIDTH;
    } else if (byHeight < byWidth) {
        const int shown = TruncateToInt(height / (shapeHeight / shapeWidth));
        result.left = (width - shown) / 2;
        result.right = result.left + shown;
        limit = ASPECTFIT_HEIGHT;
    }
    if (fit)
        *fit = limit;
    *out = result;
    return out;
}

CKD_RectW* FitAspectRectInFrame(CKD_RectW* out, const CKD_RectW* shape, const CKD_RectW* frame, int* fit)
{
    const double width = frame->Width();
    const double height = frame->Height();
    const double aspect = shape->Height() / shape->Width();
    const double byHeight = height / shape->Height();
    const double byWidth = width / shape->Width();
    int limit = ASPECTFIT_EXACT;
    CKD_RectW result(0, 0, width, height);
    if (byHeight > byWidth) {
        result.top = (height - aspect * width) * 0.5;
        result.bottom = result.top + aspect * width;
        limit = ASPECTFIT_WIDTH;
    } else if (byHeight < byWidth) {
        // The height limits here: a 400x300 shape in a 200x100 frame gets the width 100 / 0.75 =
        // 133.33 and starts at 33.33.
        result.left = (width - height / aspect) * 0.5;
        result.right = result.left + height / aspect;
        limit = ASPECTFIT_HEIGHT;
    }
    if (fit)
        *fit = limit;
    *out = result;
    return out;
}

namespace {

// Places a rectangle of the given size so that it keeps the centre of r.
CKD_RectW CentredOn(const CKD_RectW& r, double width, double height)
{
    CKD_RectW result;
    // Half of the growth goes to each side: a width of 100 starting at 10 and widened to 140 runs
    // from -10 to 130, so the centre stays at 60.
    result.left = r.left - (width - r.Width()) * 0.5;
    result.top = r.top - (height - r.Height()) * 0.5;
    result.right = result.left + width;
    result.bottom = result.top + height;
    return result;
}

} // namespace

CKD_RectW* GetRotatedBoundingRect(CKD_RectW* out, const CKD_RectW* r, double degrees)
{
    const double angle = DegreesToRadians(degrees);
    // Absolute values make one formula serve all quadrants. At 30 degrees 100x50 gets bounds of
    // 111.6x93.3, and at 150 degrees the same.
    const double c = std::fabs(std::cos(angle));
    const double s = std::fabs(std::sin(angle));
    const double w = r->Width();
    const double h = r->Height();
    *out = CentredOn(*r, w * c + h * s, w * s + h * c);
    return out;
}

CKD_RectW* GetUnrotatedRectFromBounds(CKD_RectW* out, const CKD_RectW* bounds, double degrees)
{
    const double angle = DegreesToRadians(degrees);
    const double c = std::fabs(std::cos(angle));
    const double s = std::fabs(std::sin(angle));
    // Solves W = w c + h s and H = w s + h c for w and h. This determinant equals cos(2a), which
    // is why it vanishes at 45 degrees. Bounds of 111.6x93.3 at 30 degrees lead back to 100x50.
    const double f = c * c - s * s;
    const double w = bounds->Width();
    const double h = bounds->Height();
    *out = CentredOn(*bounds, (w * c - h * s) / f, (h * c - w * s) / f);
    return out;
}

void GetRotatedRectCorners(const CKD_RectW* r, double degrees, std::vector<CKD_PointW>& out)
{
    if (std::fabs(degrees) < 1.0 / std::pow(10.0, 5)) {
        out.emplace_back(r->left, r->top);
        out.emplace_back(r->right, r->top);
        out.emplace_back(r->right, r->bottom);
        out.emplace_back(r->left, r->bottom);
        return;
    }
    // Whole quarter turns only exchange width and height; the rest angle lies in
    // [0, 90] and is turned with the bound formulas.
    double quarters = std::trunc(degrees / 90.0);
    // Truncation goes towards zero, so a negative angle needs one more quarter to leave a rest
    // that is not negative: -30 gives -1 quarter and a rest of 60, -90 gives -2 and a rest of 90.
    if (degrees < 0)
        quarters -= 1;
    const double rest = degrees - 90.0 * quarters;
    CKD_RectW turned = *r;
    // An odd number of quarters exchanges the sides about the same centre. fmod yields -1 for
    // negative odd counts, hence the test against 0 and not against 1.
    if (std::fmod(quarters, 2.0) != 0)
        GetRotatedBoundingRect(&turned, r, 90.0);

    const double t = DegreesToRadians(rest);
    const double sinT = std::sin(t);
    const double cosT = std::cos(t);
    const double w = turned.Width();
    const double h = turned.Height();
    const double boundWidth = std::fabs(sinT) * h + std::fabs(cosT) * w;
    const double boundHeight = std::fabs(cosT) * h + std::fabs(sinT) * w;
    const double left = turned.left - (boundWidth - w) * 0.5;
    const double top = turned.top - (boundHeight - h) * 0.5;
    // With the rest in [0, 90] each corner touches one side of the bounds, so one coordinate is a
    // bound and the other a projected side. These four run anticlockwise on the screen, whereas
    // the unturned list above runs clockwise.
    out.emplace_back(left + w * cosT, top + boundHeight);
    out.emplace_back(left + boundWidth, top + w * sinT);
    out.emplace_back(left + h * sinT, top);
    out.emplace_back(left, top + h * cosT);
}

void AddRotatedRectToPath(const CKD_RectW* r, double degrees, QPainterPath* path, const double offset[2])
{
    if (!path)
        return;
    // A fresh list is needed because GetRotatedRectCorners only appends.
    std::vector<CKD_PointW> corners;
    GetRotatedRectCorners(r, degrees, corners);
    QPolygonF polygon;
    for (const CKD_PointW& p : corners)
        polygon << QPointF(float(p.x + offset[0]), float(p.y + offset[1]));
    polygon << polygon.first();
    path->addPolygon(polygon);
    path->closeSubpath();
}
