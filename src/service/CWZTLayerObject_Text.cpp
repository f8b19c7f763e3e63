/*
 * Finds the point size at which a text fills its box, then measures and draws the text as
 * horizontal lines or vertical columns. GetTextLayoutRect supplies the block and size, running the
 * search in CalcTextLayout when the cached layout is stale. RenderTextToGraphics draws each line
 * through RenderTextStrips and places the resulting one-bit strips on the page; FitLineSpacing
 * calls the same method without strips to try spacings by size alone. Both pass the spacing of a
 * line through the member kerning, so they must put the old value back before returning.
 */
#include "service/CWZTLayerObject_Text.h"

#include "shared/GeometryUtils.h"
#include "shared/NumericUtils.h"
#include "shared/TextLayout.h"

#include <QPainter>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// The sizes of the search are tenths of a point: it starts at 72 points, takes steps of 20 points
// and then of 1 point.
constexpr int kStartSize = 720;
constexpr int kCoarseStep = 200;
constexpr int kFineStep = 10;
constexpr int kSmallestSize = 540;
constexpr int kLargestSize = 36000;
constexpr int kStripWidth = 32000;
constexpr qint64 kBandMegapixels = 96;

// Vertical columns draw these characters turned by 90 degrees. The lookup compares single UTF-16
// units, so an entry outside the basic plane would not work here.
const char16_t kRotatedSet[] = u"\u0022\u0027\u0028\u0029\u002D\u002F\u003C\u003D\u003E\u005B\u005C\u005D\u007B"
                               u"\u007D\u201D\u2019\uFF08\uFF09\uFF0D\uFF0F\uFF1C\uFF1E\uFF1D\uFF3B\uFF3D\uFF5B"
                               u"\uFF5D\uFF5E\u300C\u300D\uFFE5\u30FC\u226A\u226B\u300A\u300B\u005F\u007E";
// Vertical columns move these marks towards the upper right of their cell.
const char16_t kRaisedSet[] = u"\u3001\u3002\u002E\uFF0E";

bool IsMeasuredByHeight(char32_t c)
{
    return CWZTLayerObject_Text::IsRotatedCharacter(c) || CWZTLayerObject_Text::IsRaisedCharacter(c);
}

// Index 0 is black and index 1 white. The pixels are not initialised, and a failed allocation
// comes back as a null image for the caller to test.
QImage NewMonoImage(int width, int height)
{
    QImage image(width, height, QImage::Format_Mono);
    if (!image.isNull())
        image.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    return image;
}

} // namespace

// Cuts the line into bands by area and each band into strips by width, stored band after band. A
// 70000 x 3000 image has 200 megapixels: (200 + 95) / 96 gives 3 bands of 1000 rows, each with
// strips 32000, 32000 and 6000 wide.
SLineStrips CutLineStrips(const QImage& line)
{
    SLineStrips result;
    const qint64 w = line.width(), h = line.height();
    if (w <= 0 || h <= 0)
        return result;
    // Without the lower limit of 1, an image under one megapixel would get no bands, and the
    // height would be divided by zero.
    const qint64 megapixels = std::max<qint64>(1, (w * h) >> 20);
    const int bands = int((megapixels + kBandMegapixels - 1) / kBandMegapixels);
    const int bandHeight = int(h / bands);
    result.stripsPerBand = int((w + kStripWidth - 1) / kStripWidth);
    for (int band = 0; band < bands; ++band) {
        const int y = band * bandHeight;
        // The last band also takes the rows left over by the integer division.
        const int height = band == bands - 1 ? int(h) - y : bandHeight;
        result.bandHeights.push_back(height);
        for (int j = 0; j < result.stripsPerBand; ++j) {
            const int x = j * kStripWidth;
            result.strips.push_back(line.copy(x, y, std::min<int>(kStripWidth, int(w) - x), height));
        }
    }
    return result;
}

CWZTLayerObject_Text::CWZTLayerObject_Text() { CWZTLayerObject_Text::Reset(); }

void CWZTLayerObject_Text::Reset()
{
    CKD_LayerObject_TextKerning::Reset();
    smoothingMode = 4;
    interpolationMode = 7;
    // A negative size marks it as not yet known; the next GetTextLayoutRect fills it in from the
    // layout.
    size = -1.0;
    secondSize = 0.0;
    rotatedCharacters = QString::fromUtf16(kRotatedSet);
    raisedCharacters = QString::fromUtf16(kRaisedSet);
}

bool CWZTLayerObject_Text::IsRotatedCharacter(char32_t c)
{
    return c <= 0xFFFF && std::u16string_view(kRotatedSet).find(char16_t(c)) != std::u16string_view::npos;
}

bool CWZTLayerObject_Text::IsRaisedCharacter(char32_t c)
{
    // Without the range test the cast would drop the upper bits, and U+1002E would pass for the
    // full stop U+002E.
    return c <= 0xFFFF && std::u16string_view(kRaisedSet).find(char16_t(c)) != std::u16string_view::npos;
}

// Converts at 96 dots per inch: 720 tenths give 96 pixels, 10 give 1. The result stays at least 1
// because a font height of 0 asks for a default size.
LONG CWZTLayerObject_Text::PointSizeToPixels(int tenths) { return std::max(1, RoundToInt(tenths * 96.0 / 720.0)); }

// Underline and strike-out are taken off for measuring; RenderTextStrips puts them back on the
// font it draws with.
LOGFONTW CWZTLayerObject_Text::GetPointFont(int tenths) const
{
    LOGFONTW pointFont = font;
    pointFont.lfHeight = PointSizeToPixels(tenths);
    pointFont.lfUnderline = 0;
    pointFont.lfStrikeOut = 0;
    return pointFont;
}

SIZE CWZTLayerObject_Text::MeasureTextLine(const LOGFONTW& lineFont, const QString& line, int extra,
                                           UINT* charHeight) const
{
    return MeasureTextColumn(GetTextMetrics(), lineFont, line, extra, charHeight, &IsMeasuredByHeight);
}

SIZE CWZTLayerObject_Text::MeasureBlock(int tenths) const
{
    const LOGFONTW pointFont = GetPointFont(tenths);
    // The extra spacing depends on the pixel height, so it is worked out anew for each trial size.
    const int extra = GetKerningExtra(kerning, pointFont.lfHeight);
    return MeasureTextBlock(GetTextMetrics(), pointFont, SplitTextLines(text), extra, vertical != 0, true,
                            &IsMeasuredByHeight);
}

// Searches for the largest step at which the block stays inside the box, first coarsely, then
// finely. If 720 and 920 fit and 1120 does not, the search goes back to 930 and climbs by 10; when
// 1010 is the first to reach the box, 1000 is accepted. If 720 overflows, it drops to 520 and
// either stops there or climbs from 540 by 10.
CKD_RectW CWZTLayerObject_Text::CalcTextLayout(int* pointSize)
{
    if (text.isEmpty()) {
        if (pointSize)
            *pointSize = 10;
        StoreLayoutCache();
        layoutTenths = 10;
        layoutRect = CKD_RectW();
        return layoutRect;
    }
    const double a = GetTextScale();
    const LONG boxWidth = RoundToInt(rect.Width() * a);
    const LONG boxHeight = RoundToInt(rect.Height() * a);
    const bool equal = equalSpacing != 0;
    // The sides on which a block overflows the box; `touching` also counts
    // a block exactly as large as the box on such a side.
    const auto overflows = [&](const SIZE& block, bool touching) {
        const auto beyond = [touching](LONG extent, LONG box) { return touching ? extent >= box : extent > box; };
        // With equal spacing only the extent across the lines limits the size, since the length of
        // each line is adjusted later through its spacing.
        if (equal)
            return vertical ? beyond(block.cx, boxWidth) : beyond(block.cy, boxHeight);
        return beyond(block.cx, boxWidth) || beyond(block.cy, boxHeight);
    };

    int s = kStartSize;
    int step = kCoarseStep;
    bool firstTry = true, fine = false, firstOverflowed = false;
    int accepted = 0;
    SIZE block{0, 0};
    for (;;) {
        block = MeasureBlock(s);
        // A block that matches the box on both sides ends the search at once; the touching test
        // further down would otherwise reject it.
        if (block.cx == boxWidth && block.cy == boxHeight) {
            accepted = s;
            break;
        }
        if (firstTry) {
            // While going down, a block exactly as large as the box does not count as overflowing;
            // the stricter test comes once a size has passed here.
            if (overflows(block, false)) {
                firstOverflowed = true;
                if (s <= kSmallestSize) {
                    accepted = s;
                    break;
                }
                s -= kCoarseStep;
                continue;
            }
            firstTry = false;
        }
        if (s >= kLargestSize) {
            accepted = kLargestSize;
            break;
        }
        if (overflows(block, true)) {
            if (fine) {
                // The size before this one was the last that fitted, so the block must be measured
                // again to belong to the accepted size.
                accepted = s - kFineStep;
                block = MeasureBlock(accepted);
                break;
            }
            // The previous coarse size is known to fit, so the fine search starts one small step
            // above it: from 1120 back to 930.
            s = std::min(s - step + kFineStep, kLargestSize);
            step = kFineStep;
            fine = true;
            continue;
        }
        // The search came down one coarse step, so the size above is known to overflow and fine
        // steps suffice from here.
        if (firstOverflowed && !fine) {
            s += kFineStep;
            step = kFineStep;
            fine = true;
        } else {
            s += step;
        }
        s = std::clamp(s, kSmallestSize, kLargestSize);
    }
    if (accepted == kLargestSize && s != kLargestSize)
        block = MeasureBlock(accepted);

    layoutTenths = std::max(accepted, 10);
    // The layout keeps tenths of a point, the fitted size whole points: 1000 becomes 100.
    fittedSize = accepted / 10;
    // Along the lines the block takes the full extent of the box, because the line spacings are
    // fitted to that extent.
    if (equal) {
        if (vertical)
            block.cy = boxHeight;
        else
            block.cx = boxWidth;
    }
    if (pointSize)
        *pointSize = layoutTenths;
    StoreLayoutCache();
    layoutRect = CKD_RectW(0, 0, block.cx, block.cy);
    return layoutRect;
}

// Returns the cached layout, or a new one when it is stale. While size is still negative, the font
// height and size are also set from the fit: 720 tenths give a height of 72 and a size of 8. A
// size already set is left as it is.
CKD_RectW CWZTLayerObject_Text::GetTextLayoutRect(int* pointSize)
{
    int tenths = layoutTenths;
    CKD_RectW result = layoutRect;
    if (IsLayoutStale())
        result = CalcTextLayout(&tenths);
    if (size < 0.0) {
        font.lfHeight = fittedSize;
        // The cache follows the new height: it changes nothing the layout measures.
        cacheFont.lfHeight = font.lfHeight;
        size = tenths * 0.01 * 1.1111111111111112;
    }
    if (pointSize)
        *pointSize = tenths;
    return result;
}

// Measures one line and, if strips are asked for, draws it. The line size is in scaled pixels,
// while the ink box stays in unscaled layout units, relative to the bitmap's corner. False means
// an empty, too small or too large line, or a bitmap that could not be created.
bool CWZTLayerObject_Text::RenderTextStrips(const QString& line, double zoom, SLineStrips* strips, SIZE* lineSize,
                                            bool normalise, int* background, double scale, RECT* inkBox,
                                            int lineFlags)
{
    if (line.isEmpty())
        return false;
    int tenths = 10;
    GetTextLayoutRect(&tenths);
    tenths = std::max(tenths, 10);
    const LOGFONTW pointFont = GetPointFont(tenths);
    const int extra = GetKerningExtra(kerning, pointFont.lfHeight);
    qint64 width = 0, height = 0;
    if (!vertical) {
        LONG cell = 0;
        width = MeasureLineWidth(GetTextMetrics(), pointFont, line, extra, &cell);
        height = cell;
    } else {
        UINT cell = 0;
        const SIZE column = MeasureTextLine(pointFont, line, extra, &cell);
        width = column.cx;
        height = column.cy;
    }
    if (width < 1 || height < 1)
        return false;

    const bool first = (lineFlags & LINE_FIRST) != 0, last = (lineFlags & LINE_LAST) != 0;
    // The margins are 20% of the width and 25% of the height. Along the line both ends get one;
    // across the lines only the outer side of the first and last line does. A single horizontal
    // line of 500 x 100 gives a bitmap of 700 x 150 with its ink box at (100, 25).
    const qint64 mx = RoundToInt(width * 0.2), my = RoundToInt(height * 0.25);
    qint64 bitmapWidth = 0, bitmapHeight = 0;
    RECT ink{};
    if (!vertical) {
        bitmapWidth = width + 2 * mx;
        bitmapHeight = height + (first ? my : 0) + (last ? my : 0);
        ink.left = LONG(mx);
        ink.top = first ? LONG(my) : 0;
    } else {
        // Columns run from right to left, so the last column has the left margin and the first the
        // right one.
        bitmapWidth = width + (last ? mx : 0) + (first ? mx : 0);
        bitmapHeight = height + 2 * my;
        ink.left = last ? LONG(mx) : 0;
        ink.top = LONG(my);
    }
    const double exactWidth = bitmapWidth * scale, exactHeight = bitmapHeight * scale;
    // Also a line only measured: its size goes into sums that must not wrap.
    if (!(exactWidth * exactHeight <= double(kMaxLinePixels)) || exactWidth > INT_MAX / 2 || exactHeight > INT_MAX / 2)
        return false;
    ink.right = LONG(ink.left + width);
    ink.bottom = LONG(ink.top + height);
    const int scaledWidth = RoundToInt(exactWidth), scaledHeight = RoundToInt(exactHeight);
    if (lineSize)
        *lineSize = SIZE{scaledWidth, scaledHeight};
    if (inkBox)
        *inkBox = ink;
    // A caller that only measures stops here, before a bitmap is allocated.
    if (!strips)
        return true;
    if (scaledWidth < 1 || scaledHeight < 1)
        return false;

    QImage bitmap = NewMonoImage(scaledWidth, scaledHeight);
    if (bitmap.isNull())
        return false;
    bitmap.fill(1);
    {
        QPainter painter(&bitmap);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        // The painter does the scaling, so the ink box and the font are passed on in unscaled
        // units.
        painter.scale(scale, scale);
        LOGFONTW drawing = pointFont;
        drawing.lfUnderline = font.lfUnderline;
        drawing.lfStrikeOut = font.lfStrikeOut;
        if (!vertical)
            DrawHorizontalLines(painter, zoom, ink, drawing, RGB(0, 0, 0), line);
        else
            DrawVerticalLines(painter, zoom, ink, drawing, RGB(0, 0, 0), line);
    }
    // Both corners lie in a margin, since the ends of the line always have one, so they show the
    // paper and not the text. With the white fill this gives 1, and normalising then turns the
    // text to index 1 on a background of 0.
    const int bit = bitmap.pixelIndex(0, scaledHeight - 1) == 1 || bitmap.pixelIndex(0, 0) == 1 ? 1 : 0;
    if (background)
        *background = bit;
    if (normalise && bit == 1)
        bitmap.invertPixels();
    *strips = CutLineStrips(bitmap);
    return true;
}

// Draws all lines and reports the area they cover, margins included. When the render is abandoned,
// the page state and kerning are restored but the bounds are not written.
bool CWZTLayerObject_Text::RenderTextToGraphics(QPainter& page, double zoom, double offsetX, double offsetY,
                                                double bounds[4], double scale)
{
    const double objectLeft = rect.left * zoom + offsetX, objectTop = rect.top * zoom + offsetY;
    const double objectRight = rect.right * zoom + offsetX, objectBottom = rect.bottom * zoom + offsetY;
    const double objectWidth = objectRight - objectLeft, objectHeight = objectBottom - objectTop;

    int tenths = 10;
    const CKD_RectW block = GetTextLayoutRect(&tenths);
    const double blockWidth = block.Width(), blockHeight = block.Height();

    QStringList lines;
    const int n = text.isEmpty() ? 0 : SplitLines(text, lines, font);
    // The spacings belong to lines by position, so a changed number of lines makes them useless
    // and they are fitted again.
    if (equalSpacing && n != int(lineSpacings.size())) {
        int margins[4] = {};
        FitLineSpacing(zoom, margins);
    }

    double left = objectLeft, top = objectTop;
    if (!vertical) {
        if (alignment == 1)
            left = objectLeft + (objectWidth - blockWidth) / 2;
        else if (alignment == 2)
            left = objectRight - blockWidth;
    } else {
        // A vertical block hangs from the object's right edge, and the alignment moves it up or
        // down instead of sideways.
        left = objectRight - blockWidth;
        if (alignment == 1)
            top = objectTop + (objectHeight - blockHeight) / 2;
        else if (alignment == 2)
            top = objectBottom - blockHeight;
    }
    const double right = left + blockWidth, bottom = top + blockHeight;
    const double cx = objectLeft + objectWidth / 2, cy = objectTop + objectHeight / 2;
    const bool turned = std::fabs(angle) >= 0.00001;

    page.save();
    page.setRenderHint(QPainter::SmoothPixmapTransform, false);
    if (turned) {
        // The turn is about the centre of the object, not of the block; the bounds below must use
        // the same centre.
        page.translate(cx, cy);
        page.rotate(angle);
        page.translate(-cx, -cy);
    }
    // Lines share the block, not the object: the block is what the bounds
    // (and so the mask) cover, and it is where the editor shows them.
    const double pitch = n > 0 ? (vertical ? blockWidth : blockHeight) / n : 0.0;
    const int savedKerning = kerning;
    bool abandoned = false;
    for (int i = 0; i < n; ++i) {
        if (IsAbandoned()) {
            abandoned = true;
            break;
        }
        if (equalSpacing && i < int(lineSpacings.size()))
            kerning = lineSpacings[size_t(i)];
        SLineStrips strips;
        SIZE lineSize{};
        RECT ink{};
        int background = 0;
        const int flags = (i == 0 ? LINE_FIRST : 0) | (i == n - 1 ? LINE_LAST : 0);
        // A line that gives no image, such as an empty one, still keeps its place, because
        // positions come from the index.
        if (!RenderTextStrips(lines[i], zoom, &strips, &lineSize, true, &background, scale, &ink, flags))
            continue;
        const double inkWidth = ink.right - ink.left, inkHeight = ink.bottom - ink.top;
        double x = 0.0, y = 0.0;
        if (!vertical) {
            y = i * pitch;
            if (equalSpacing || alignment == 1)
                x = (blockWidth - inkWidth) / 2;
            else if (alignment == 2)
                x = blockWidth - inkWidth;
        } else {
            // The first column is the rightmost: with three columns, index 0 starts at two
            // pitches, centred within its own.
            x = (n - i - 1) * pitch + (pitch - inkWidth) / 2;
            if (equalSpacing || alignment == 1)
                y = (blockHeight - inkHeight) / 2;
            else if (alignment == 2)
                y = blockHeight - inkHeight;
        }
        // Takes the bitmap's margin off again, so that the ink box and not the bitmap's corner
        // lands on the line's position.
        const double px = left - ink.left * zoom + x, py = top - ink.top * zoom + y;
        if (strips.strips.size() == 1) {
            page.drawImage(QRectF(px, py, lineSize.cx * zoom / scale, lineSize.cy * zoom / scale), strips.strips[0]);
            continue;
        }
        // Rounding once per line and adding whole sizes from there keeps neighbouring strips
        // joined without gaps.
        const int rx = RoundToInt(px);
        int bandTop = RoundToInt(py);
        for (size_t b = 0; b < strips.bandHeights.size(); ++b) {
            // The index follows the order in which CutLineStrips stores the strips, and the 32000
            // must stay equal to kStripWidth.
            for (int j = 0; j < strips.stripsPerBand; ++j)
                page.drawImage(QPoint(rx + j * 32000, bandTop), strips.strips[b * size_t(strips.stripsPerBand) + size_t(j)]);
            bandTop += strips.bandHeights[b];
        }
    }
    kerning = savedKerning;
    page.restore();
    if (abandoned)
        return false;

    double l = left, t = top, r = right, b = bottom;
    // Turns the four corners about the object's centre and takes the upright box around them; at
    // 90 degrees width and height swap.
    if (turned) {
        const double radians = angle * 3.1415926535 / 180.0;
        const double c = std::cos(radians), s = std::sin(radians);
        const double xs[4] = {left, right, right, left}, ys[4] = {top, top, bottom, bottom};
        l = t = 1e300;
        r = b = -1e300;
        for (int k = 0; k < 4; ++k) {
            const double x = c * (xs[k] - cx) - s * (ys[k] - cy) + cx;
            const double y = s * (xs[k] - cx) + c * (ys[k] - cy) + cy;
            l = std::min(l, x), r = std::max(r, x), t = std::min(t, y), b = std::max(b, y);
        }
    }
    const double w = r - l, h = b - t;
    // Uses the same shares as the line margins: a block of 500 x 100 at the origin gives the
    // bounds -100, -25, 600 and 125.
    bounds[0] = l - w * 0.2;
    bounds[1] = t - h * 0.25;
    bounds[2] = r + w * 0.2;
    bounds[3] = b + h * 0.25;
    return true;
}

// Finds for each line the spacing at which it fills the block and also returns the margins, width
// and height of the block. Trials start at 0. A line too long goes down by 1 until it fits; a line
// too short goes up until it exceeds the target, then steps back once. If 5 still fits and 6 does
// not, 5 is kept.
bool CWZTLayerObject_Text::FitLineSpacing(double zoom, int margins[4])
{
    int tenths = 10;
    const CKD_RectW block = GetTextLayoutRect(&tenths);
    const double a = GetTextScale();
    const int left = RoundToInt(block.left / a * zoom), top = RoundToInt(block.top / a * zoom);
    const int width = RoundToInt(double(RoundToInt(block.right / a * zoom)) - left);
    const int height = RoundToInt(double(RoundToInt(block.bottom / a * zoom)) - top);
    const int mx = RoundToInt(width * 0.2), my = RoundToInt(height * 0.25);
    // The target includes both margins because the measured line size includes them as well.
    const qint64 targetWidth = qint64(width) + 2 * mx, targetHeight = qint64(height) + 2 * my;
    margins[0] = mx;
    margins[1] = my;
    margins[2] = width;
    margins[3] = height;

    QStringList lines;
    const int n = text.isEmpty() ? 0 : SplitLines(text, lines, font);
    if (n != int(lineSpacings.size()))
        lineSpacings.assign(size_t(n), 0);
    const int saved = kerning;
    for (int i = 0; i < n; ++i) {
        const int flags = (i == 0 ? LINE_FIRST : 0) | (i == n - 1 ? LINE_LAST : 0);
        const bool single = lines[i].toUcs4().size() == 1;
        int spacing = -1;
        bool up = true, wentDown = false, finalTrial = false, rendered = false;
        for (int trial = 0;; ++trial) {
            if (IsAbandoned()) {
                kerning = saved;
                return false;
            }
            spacing += up ? 1 : -1;
            // The limits end the search for lines that cannot reach the target; a single character
            // stops at 0, having no neighbour to be spaced from.
            const bool last = spacing <= -30 || spacing >= kMaxTextSpacing || finalTrial;
            kerning = spacing;
            SIZE lineSize{};
            RECT ink{};
            // Only the line's size decides here, so it is measured, not drawn.
            rendered = RenderTextStrips(lines[i], zoom, nullptr, &lineSize, true, nullptr, 2 * zoom / a, &ink, flags);
            if (!rendered)
                break;
            // The line is measured at twice the scale and halved here, which undoes the doubling
            // before the comparison.
            const qint64 m = vertical ? RoundToInt(lineSize.cy / 2.0) : RoundToInt(lineSize.cx / 2.0);
            const qint64 target = vertical ? targetHeight : targetWidth;
            if (single || last || m == target)
                break;
            if (m > target) {
                if (trial == 0) {
                    up = false;
                    wentDown = true;
                } else if (!wentDown) {
                    // The line has just outgrown the target on the way up, so one last trial
                    // returns to the spacing before it.
                    up = !up;
                    finalTrial = true;
                }
            } else if (wentDown) {
                break;
            }
        }
        if (rendered && equalSpacing == 1)
            lineSpacings[size_t(i)] = spacing;
        kerning = saved;
    }
    return true;
}

// Draws the columns from right to left at equal pitch, each character in a cell of its own. Turned
// characters, raised marks and all others are placed differently within the cell, but each moves
// the pen down by the same amount.
bool CWZTLayerObject_Text::DrawVerticalLines(QPainter& painter, double, const RECT& area, const LOGFONTW& lineFont,
                                             COLORREF colour, const QString& source)
{
    const LinePass pass = PrepareLinePass(lineFont, colour, source);
    const LOGFONTW& drawing = pass.font;
    const int extra = pass.extra;
    const QColor& ink = pass.ink;
    const int count = int(pass.lines.size());
    if (count == 0)
        return true;
    const ITextMetrics& metrics = GetTextMetrics();
    // Turned characters are drawn without italics, since the slant would be turned along with
    // them.
    LOGFONTW upright = drawing;
    upright.lfItalic = 0;
    const int pitch = (area.right - area.left) / count;
    const int areaHeight = area.bottom - area.top;

    for (int k = 0; k < count; ++k) {
        const QString& column = pass.lines[k];
        const int columnRight = area.right - k * pitch;
        UINT cellHeight = 0;
        const SIZE measured = MeasureTextLine(drawing, column, extra, &cellHeight);
        // Half of the free height: an area of 400 with a column of 300 gives 50. For a column
        // taller than its area this is negative, and the limits below keep the decoration's ends
        // within the area.
        const int h = (areaHeight - int(measured.cy)) / 2;
        int top = area.top, bottom = area.top + measured.cy;
        if (alignment == 1) {
            top = std::max<int>(area.top + h, area.top);
            bottom = std::min<int>(area.bottom - h, area.bottom);
        } else if (alignment == 2) {
            top = std::max<int>(area.bottom - measured.cy, area.top);
            bottom = area.bottom;
        }
        const int shift = drawing.lfItalic ? RoundToInt(measured.cx * 0.1) : 0;
        const int cellLeft = columnRight - pitch - shift, cellRight = columnRight - shift;
        const int cellWidth = cellRight - cellLeft;

        int y = top;
        // Going by code points keeps a surrogate pair together as one character in one cell.
        for (char32_t c : column.toUcs4()) {
            const QString one = QString::fromUcs4(&c, 1);
            const int characterWidth = metrics.GetTextExtent(drawing, one, 0).cx;
            if (IsRotatedCharacter(c)) {
                const double step = drawing.lfItalic ? 0.2 : 0.1;
                // After the quarter turn the glyph extends to the left of its origin, so the
                // origin sits near the right edge of the column.
                const int x = cellLeft + int(measured.cx) - RoundToInt(characterWidth * step);
                // Once turned, the character's width runs downwards and is centred in the cell: a
                // width of 12 in a cell of 40 starts 14 lower.
                const int down = (int(cellHeight) - characterWidth) / 2;
                painter.save();
                painter.translate(x, y + down);
                painter.rotate(90.0);
                metrics.DrawTextLine(painter, upright, 0, 0, one, 0, ink);
                painter.restore();
            } else if (IsRaisedCharacter(c)) {
                // Half a cell to the right and half a cell up from the usual corner.
                metrics.DrawTextLine(painter, drawing, cellLeft + cellWidth / 2, y - int(cellHeight) / 2, one, 0, ink);
            } else {
                metrics.DrawTextLine(painter, drawing, cellLeft + (cellWidth - characterWidth) / 2, y, one, 0, ink);
            }
            y += int(cellHeight) + extra;
        }
        if (column == QLatin1String(" ") || bottom <= top)
            continue;
        const int middle = (cellLeft + cellRight) / 2;
        // In a column the strike-out runs down the middle and the underline along the right edge.
        // For a width of 100 they are 5 and 8 pixels thick; a thickness of 1 or less becomes a
        // line of one pixel.
        if (lineFont.lfStrikeOut) {
            const int thickness = RoundToInt(measured.cx * 0.05);
            if (thickness <= 1)
                painter.fillRect(QRect(middle, top, 1, bottom - top), ink);
            else
                painter.fillRect(QRect(middle, top + 1, thickness, bottom - top - 2), ink);
        }
        if (lineFont.lfUnderline) {
            const int thickness = RoundToInt(measured.cx * 0.08);
            if (thickness <= 1)
                painter.fillRect(QRect(cellRight - 1, top, 1, bottom - top), ink);
            else
                painter.fillRect(QRect(cellRight - thickness - 1, top + 1, thickness, bottom - top - 2), ink);
        }
    }
    return true;
}
