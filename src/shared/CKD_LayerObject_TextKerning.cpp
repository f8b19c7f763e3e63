/*
 * Lays text out in layout pixels, caches the result and paints it as rows or as columns. Draw
 * sizes an off-screen image from the scaled rectangle, lets DrawTextToDC write into it, then
 * stretches it to the zoom. DrawTextToDC writes the lines straight away or, for a gradient, turn
 * or mirror, goes through DrawContent, RenderTextToBitmap and DrawTurnedTextImage. Both routes get
 * size and extent from GetTextLayoutRect, which runs CalcTextLayout when the cached rectangle,
 * text or font no longer match. A change to the spacing, direction, fitting or scale alone
 * therefore needs InvalidateLayout or CalcTextLayout before the next drawing.
 */
#include "shared/CKD_LayerObject_TextKerning.h"

#include "shared/GeometryUtils.h"
#include "shared/LayerColor.h"
#include "shared/NumericUtils.h"
#include "shared/TextLayout.h"

#include "platform/PaintModes.h"

#include <QPainter>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// Compares the font fields that IsLayoutStale treats as affecting the layout; a difference in
// another LOGFONTW field does not cause a new layout.
bool SameLayoutFont(const LOGFONTW& a, const LOGFONTW& b)
{
    return a.lfHeight == b.lfHeight && a.lfWeight == b.lfWeight && a.lfItalic == b.lfItalic
           && a.lfUnderline == b.lfUnderline && a.lfStrikeOut == b.lfStrikeOut && a.lfCharSet == b.lfCharSet
           && GetFaceName(a) == GetFaceName(b);
}

// A bar of a decoration: a filled rectangle when thicker than a pixel, else a
// one-pixel line over the whole span.
void FillBar(QPainter& painter, const QRectF& thick, const QRectF& thin, int thickness, const QColor& colour)
{
    // A rounded thickness of 0 or 1 takes the thin rectangle, so a bar on small text never
    // vanishes.
    painter.fillRect(thickness > 1 ? thick : thin, colour);
}

} // namespace

CKD_LayerObject_TextKerning::CKD_LayerObject_TextKerning()
{
    typeCode = LAYEROBJ_TEXT;
    CKD_LayerObject_TextKerning::Reset();
}

std::unique_ptr<CKD_LayerObjBase> CKD_LayerObject_TextKerning::CreateNew() const
{
    return std::make_unique<CKD_LayerObject_TextKerning>();
}

void CKD_LayerObject_TextKerning::CopyFrom(const CKD_LayerObjBase* src, int flag)
{
    CKD_LayerObject_Text::CopyFrom(src, flag);
    // A source that is not a kerned text gives only its base settings; the spacing and the cache
    // here stay as they were, and IsLayoutStale then compares that old cache with the new values.
    const auto* source = dynamic_cast<const CKD_LayerObject_TextKerning*>(src);
    if (!source)
        return;
    kerning = source->kerning;
    // The cache keys travel together with fittedSize and layoutRect, because a key without its
    // result would make GetTextLayoutRect return a layout that belongs to other text.
    cacheRect = source->cacheRect;
    cacheText = source->cacheText;
    cachedKerning = source->cachedKerning;
    fittedSize = source->fittedSize;
    auxValue = source->auxValue;
    cacheFont = source->cacheFont;
    layoutRect = source->layoutRect;
}

void CKD_LayerObject_TextKerning::Reset()
{
    kerning = 0;
    cacheRect = CKD_RectW();
    cacheText.clear();
    cachedKerning = 0;
    auxValue = 0;
    fittedSize = 20;
    textScale = 1.0;
    layoutRect = CKD_RectW();
    CKD_LayerObject_Text::Reset();
}

void CKD_LayerObject_TextKerning::SetAutoFit(int value)
{
    if (autoFit != value)
        autoFit = value;
}

void CKD_LayerObject_TextKerning::InvalidateLayout()
{
    // Emptying the stored text is enough to make any non-empty text stale. The old layoutRect and
    // font stay, but are not used for such a text until CalcTextLayout has replaced them.
    cacheRect = CKD_RectW();
    cacheText.clear();
    cachedKerning = 0;
}

void CKD_LayerObject_TextKerning::StoreLayoutCache()
{
    // Stores the keys that IsLayoutStale compares; the results, layoutRect and fittedSize, are set
    // by CalcTextLayout itself.
    cacheRect = rect;
    cacheText = text;
    cacheFont = font;
}

bool CKD_LayerObject_TextKerning::IsLayoutStale() const
{
    return !IsAlmostEqual(rect.Width(), cacheRect.Width(), 5) || !IsAlmostEqual(rect.Height(), cacheRect.Height(), 5)
           || text != cacheText || !SameLayoutFont(font, cacheFont);
}

LOGFONTW CKD_LayerObject_TextKerning::GetLayoutFont(int size, int minimumHeight) const
{
    LOGFONTW layout = font;
    // The size value times the scale is the pixel height: 200 at a scale of 0.1 gives 20. With a
    // minimum of 10, a size of 50 at that scale gives 10 instead of 5.
    layout.lfHeight = std::max(minimumHeight, RoundToInt(size * GetTextScale()));
    layout.lfUnderline = 0;
    layout.lfStrikeOut = 0;
    return layout;
}

int CKD_LayerObject_TextKerning::SplitLines(const QString& source, QStringList& lines, const LOGFONTW& lineFont) const
{
    // Missing glyphs are looked up with the bars off, as the lines are also written without them.
    LOGFONTW plain = lineFont;
    plain.lfUnderline = 0;
    plain.lfStrikeOut = 0;
    lines = SplitTextLines(source);
    for (QString& line : lines)
        line = ReplaceMissingGlyphs(line, GetTextMetrics(), plain);
    return int(lines.size());
}

CKD_LayerObject_TextKerning::LinePass CKD_LayerObject_TextKerning::PrepareLinePass(const LOGFONTW& lineFont,
                                                                                  COLORREF colour,
                                                                                  const QString& source) const
{
    LinePass pass;
    pass.font = lineFont;
    // A cell height is at least 10; an em height (negative) is taken as given.
    if (pass.font.lfHeight >= 0)
        pass.font.lfHeight = std::max<LONG>(10, pass.font.lfHeight);
    // Only the copy loses its bar flags. The drawing methods still read underline and strike-out
    // from the lineFont they were given, to decide which bars to paint.
    pass.font.lfUnderline = 0;
    pass.font.lfStrikeOut = 0;
    // Uses the magnitude of the height, so a negative em height yields the same spacing as a
    // positive one of that size.
    pass.extra = GetKerningExtra(kerning, std::abs(int(pass.font.lfHeight)));
    pass.ink = LayerColorToQColor(MakeOpaqueColor(colour));
    // Comes after the height is settled, so that glyphs are checked against the very font that is
    // drawn.
    SplitLines(source.isEmpty() ? text : source, pass.lines, pass.font);
    return pass;
}

SIZE CKD_LayerObject_TextKerning::MeasureTextLine(const LOGFONTW& lineFont, const QString& line, int extra,
                                                  UINT* charHeight) const
{
    return MeasureTextColumn(GetTextMetrics(), lineFont, line, extra, charHeight);
}

CKD_RectW CKD_LayerObject_TextKerning::CalcTextLayout(int* size)
{
    if (text.isEmpty()) {
        if (size)
            *size = 0;
        return CKD_RectW();
    }
    const double a = GetTextScale();
    // The edges are rounded before they are subtracted, so the box matches whole pixel positions:
    // edges 14 and 26 at a scale of 0.1 become 1 and 3, a width of 2, where rounding the width of
    // 1.2 would give 1.
    const int boxWidth = RoundToInt(rect.right * a) - RoundToInt(rect.left * a);
    const int boxHeight = RoundToInt(rect.bottom * a) - RoundToInt(rect.top * a);
    const QStringList lines = SplitTextLines(text);
    const ITextMetrics& metrics = GetTextMetrics();

    // Measures the whole block at one size. The kerning extra is worked out anew from the height
    // of that size, so the spacing grows and shrinks with the text while fitting.
    const auto measure = [&](int s, int minimumHeight, bool fitting) {
        const LOGFONTW layout = GetLayoutFont(s, minimumHeight);
        const int extra = GetKerningExtra(kerning, layout.lfHeight);
        return MeasureTextBlock(metrics, layout, lines, extra, vertical != 0, fitting);
    };

    int used = 0;
    SIZE extent{0, 0};
    if (autoFit) {
        // Sizes are tried without a lower limit on the height, so that small boxes can still be
        // fitted; the fixed size below is held to at least 10 pixels.
        const STextFit fit = FitTextSize(boxWidth, boxHeight, [&](int s) { return measure(s, 0, true); });
        used = fit.size;
        extent = fit.extent;
        fittedSize = fit.chosen / 10;
    } else {
        // The font's height is in whole units and sizes are in tenths, so a height of 20 becomes
        // 200.
        used = font.lfHeight * 10;
        extent = measure(used, 10, false);
    }
    if (size)
        *size = used;
    StoreLayoutCache();
    layoutRect = CKD_RectW(0, 0, extent.cx, extent.cy);
    return layoutRect;
}

CKD_RectW CKD_LayerObject_TextKerning::GetTextLayoutRect(int* size)
{
    if (IsLayoutStale())
        return CalcTextLayout(size);
    if (size)
        *size = fittedSize * 10;
    return layoutRect;
}

bool CKD_LayerObject_TextKerning::DrawHorizontalLines(QPainter& painter, double, const RECT& textRect,
                                                      const LOGFONTW& lineFont, COLORREF colour,
                                                      const QString& source)
{
    const LinePass pass = PrepareLinePass(lineFont, colour, source);
    const LOGFONTW& drawing = pass.font;
    const int extra = pass.extra;
    const QColor& ink = pass.ink;
    const QStringList& lines = pass.lines;
    const int count = int(lines.size());
    const int width = textRect.right - textRect.left;
    // The even share of the height is only a fallback for a line whose measured height is 0; the
    // test on count avoids a division by zero.
    const int pitch = count > 0 ? (textRect.bottom - textRect.top) / count : 0;

    for (int i = 0; i < count; ++i) {
        SIZE extent{0, 0};
        const int w = MeasureLineWidth(GetTextMetrics(), drawing, lines[i], extra, &extent.cy);
        int t, b, x, x2;
        // Lines stack by their measured height: with a height of 24 and the top at 0, the third
        // line covers 48 to 72.
        if (extent.cy > 0) {
            t = textRect.top + i * extent.cy;
            b = t + extent.cy;
            if (alignment == 1) {
                // Both ends come from the same halved remainder, so an odd pixel goes to the bars:
                // a width of 101 and a line of 50 give 25 to 76.
                x = textRect.left + (width - w) / 2;
                x2 = textRect.right - (width - w) / 2;
            } else if (alignment == 2) {
                x = textRect.right - w;
                x2 = textRect.right;
            } else {
                x = textRect.left;
                x2 = textRect.left + w;
            }
            // A line wider than the rectangle starts at its left edge whatever the alignment:
            // right-aligned, 120 in 100 would start at -20 and is moved to 0. The bars are cut to
            // the rectangle as well.
            x = std::max<int>(x, textRect.left);
            x2 = std::min<int>(x2, textRect.right);
        } else {
            t = textRect.top + i * pitch;
            b = t + pitch;
            x = textRect.left;
            x2 = textRect.right;
        }
        GetTextMetrics().DrawTextLine(painter, drawing, x, t, lines[i], extra, ink);
        // A line of one space gets no bars, so a blank line shows no stray underline.
        if (lines[i] == QLatin1String(" "))
            continue;
        const int h = b - t;
        if (lineFont.lfStrikeOut) {
            // Five percent of the line height: 40 gives a bar of 2 around the middle, inset by a
            // pixel at both ends, while 24 rounds to 1 and takes the thin line.
            const int thickness = RoundToInt(h * 0.05);
            const int y = t + h / 2;
            FillBar(painter, QRectF(x + 1, y - thickness / 2, x2 - x - 2, thickness), QRectF(x, y, x2 - x, 1),
                    thickness, ink);
        }
        if (lineFont.lfUnderline) {
            // For a height of 40 the bar is 3 thick and ends one pixel above the line's bottom,
            // from b - 4 to b - 1.
            const int thickness = RoundToInt(h * 0.08);
            FillBar(painter, QRectF(x + 1, b - 1 - thickness, x2 - x - 2, thickness), QRectF(x, b - 1, x2 - x, 1),
                    thickness, ink);
        }
    }
    return true;
}

bool CKD_LayerObject_TextKerning::DrawVerticalLines(QPainter& painter, double, const RECT& textRect,
                                                    const LOGFONTW& lineFont, COLORREF colour,
                                                    const QString& source)
{
    const LinePass pass = PrepareLinePass(lineFont, colour, source);
    const LOGFONTW& drawing = pass.font;
    const int extra = pass.extra;
    const QColor& ink = pass.ink;
    const QStringList& lines = pass.lines;
    const int count = int(lines.size());
    // Must come before the pitch, which divides by the number of lines.
    if (count == 0)
        return true;
    const int pitch = (textRect.right - textRect.left) / count;
    // Italic columns move left by a tenth of the pitch, 4 pixels for a pitch of 40.
    const int shift = drawing.lfItalic ? RoundToInt(pitch * 0.1) : 0;

    for (int i = 0; i < count; ++i) {
        // Columns are placed from the right edge: with a right edge of 120 and a pitch of 40,
        // three lines start at 80, 40 and 0.
        const int left = textRect.right - (i + 1) * pitch - shift;
        UINT charHeight = 0;
        const SIZE column = MeasureTextLine(drawing, lines[i], extra, &charHeight);
        int top = textRect.top;
        if (alignment == 1)
            top = textRect.top + (textRect.bottom - textRect.top - column.cy) / 2;
        else if (alignment == 2)
            top = textRect.bottom - column.cy;
        // Only the bars are cut to the rectangle; the glyphs start at the uncut top. A centred
        // column of 140 in a height of 100 writes from -20, while its bars cover 0 to 100.
        const int areaTop = std::max<int>(top, textRect.top);
        const int areaBottom = std::min<int>(top + column.cy, textRect.bottom);

        int y = top;
        // Going through UCS-4 keeps a surrogate pair together as one character, so it takes one
        // step down the column.
        for (char32_t c : lines[i].toUcs4()) {
            const QString one = QString::fromUcs4(&c, 1);
            const SIZE glyph = GetTextMetrics().GetTextExtent(drawing, one, 0);
            // The glyph is centred in its column by its own width. It is written with no extra,
            // since the spacing runs downwards and is added to y instead.
            GetTextMetrics().DrawTextLine(painter, drawing, left + (pitch - glyph.cx) / 2, y, one, 0, ink);
            y += int(charHeight) + extra;
        }
        if (lines[i] == QLatin1String(" ") || areaBottom <= areaTop)
            continue;
        const int span = areaBottom - areaTop;
        if (lineFont.lfStrikeOut) {
            const int thickness = RoundToInt(pitch * 0.05);
            const int middle = left + pitch / 2;
            FillBar(painter, QRectF(middle - thickness / 2, areaTop, thickness, span), QRectF(middle, areaTop, 1, span),
                    thickness, ink);
        }
        // In a column the underline runs down the right edge, and the strike-out above runs down
        // the middle.
        if (lineFont.lfUnderline) {
            const int thickness = RoundToInt(pitch * 0.08);
            const int right = left + pitch;
            FillBar(painter, QRectF(right - thickness, areaTop, thickness, span), QRectF(right - 1, areaTop, 1, span),
                    thickness, ink);
        }
    }
    return true;
}

QImage CKD_LayerObject_TextKerning::RenderTextToBitmap(double zoom, const CKD_GradientFill* fill, COLORREF colour)
{
    if (text.isEmpty())
        return QImage();
    int size = 0;
    const CKD_RectW layout = GetTextLayoutRect(&size);
    const int w = RoundToInt(layout.Width()), h = RoundToInt(layout.Height());
    if (w <= 0 || h <= 0)
        return QImage();

    // Black on white, so that the red value of a pixel is its coverage.
    QImage rendered(w, h, QImage::Format_RGB32);
    rendered.fill(Qt::white);
    {
        QPainter painter(&rendered);
        LOGFONTW drawing = font;
        drawing.lfHeight = RoundToInt(size * GetTextScale());
        const RECT area{0, 0, w, h};
        // The empty string makes the line methods take the object's own text.
        if (vertical)
            DrawVerticalLines(painter, zoom, area, drawing, 0x000000, QString());
        else
            DrawHorizontalLines(painter, zoom, area, drawing, 0x000000, QString());
    }

    QImage bitmap(w, h, QImage::Format_ARGB32);
    if (fill && fill->enable) {
        CKD_GradientFill pattern = *fill;
        QImage patternImage(w, h, QImage::Format_ARGB32);
        patternImage.fill(Qt::transparent);
        const CKD_Brush* brush = pattern.CreateBrush(QRectF(0, 0, w, h), nullptr, true);
        bool filled = false;
        if (brush) {
            QPainter painter(&patternImage);
            filled = brush->FillRect(painter, QRectF(0, 0, w, h));
        }
        // Without a usable pattern the result is a transparent image of the layout's size, not a
        // null one, so DrawContent goes on and reports success.
        if (!filled) {
            bitmap.fill(Qt::transparent);
            return bitmap;
        }
        for (int y = 0; y < h; ++y) {
            const QRgb* source = reinterpret_cast<const QRgb*>(rendered.constScanLine(y));
            const QRgb* colours = reinterpret_cast<const QRgb*>(patternImage.constScanLine(y));
            QRgb* target = reinterpret_cast<QRgb*>(bitmap.scanLine(y));
            for (int x = 0; x < w; ++x) {
                // Limited at 0: a pattern fainter than the background leaves nothing.
                const int alpha = std::max(0, qAlpha(colours[x]) - qRed(source[x]));
                target[x] = (colours[x] & 0x00FFFFFFu) | (QRgb(alpha) << 24);
            }
        }
        return bitmap;
    }
    const QRgb rgb = LayerColorToArgb(GetColorRgb(colour));
    for (int y = 0; y < h; ++y) {
        const QRgb* source = reinterpret_cast<const QRgb*>(rendered.constScanLine(y));
        QRgb* target = reinterpret_cast<QRgb*>(bitmap.scanLine(y));
        // Colour is the same in every pixel and only alpha varies, which suits the unpremultiplied
        // format: black becomes alpha 255 and white 0.
        for (int x = 0; x < w; ++x)
            target[x] = (rgb & 0x00FFFFFFu) | (QRgb(255 - qRed(source[x])) << 24);
    }
    return bitmap;
}

bool CKD_LayerObject_TextKerning::DrawContent(QPainter& painter, double zoom, CKD_PointW origin, CKD_RectW,
                                              bool)
{
    const CKD_RectW device = DeviceRect(zoom, origin);
    const CKD_GradientFill managed = GetManagedGradientFill(textFill);
    // The image comes at the text scale and is not resized here, so it matches the device
    // rectangle when the zoom equals that scale, as it does when called by way of Draw.
    QImage bitmap = RenderTextToBitmap(zoom, &managed, GetColorRgb(GetManagedColor(textColor)));
    if (bitmap.isNull())
        return false;
    const double bw = bitmap.width(), bh = bitmap.height();

    double x = device.left, y = device.top;
    // Columns stay at the right edge and alignment moves them vertically; rows stay at the top and
    // alignment moves them sideways. A row image of 120 in a width of 200 starts at 40 centred or
    // 80 right-aligned.
    if (vertical) {
        x = device.right - bw;
        if (alignment == 1)
            y = device.top + (device.Height() - bh) / 2;
        else if (alignment == 2)
            y = device.bottom - bh;
    } else if (alignment == 1) {
        x = device.left + (device.Width() - bw) / 2;
    } else if (alignment == 2) {
        x = device.right - bw;
    }

    DrawTurnedTextImage(painter, bitmap, x, y, device);
    return true;
}

void CKD_LayerObject_TextKerning::DrawTurnedTextImage(QPainter& painter, QImage image, double x, double y,
                                                      const CKD_RectW& device) const
{
    const double bw = image.width(), bh = image.height();
    const STextTurn turn = MapMirrorAndAngle(mirror, angle);
    painter.save();
    ApplyPaintModes(painter, smoothingMode, interpolationMode);
    if (!IsAlmostZero(turn.angle, 5)) {
        const QPointF centre(device.left + device.Width() / 2, device.top + device.Height() / 2);
        // The painter applies the last transform first: the centre goes to the origin, is turned
        // there and is moved back. The flips below work in the unturned frame, so they take effect
        // before the turn.
        painter.translate(centre);
        painter.rotate(turn.angle);
        painter.translate(-centre);
    }
    if (turn.flipHorizontal) {
        image = image.mirrored(true, false);
        // Mirrors the position as well as the pixels: in a frame from 0 to 200, an image of 120 at
        // x = 0 moves to 80.
        x = device.left + device.right - x - bw;
    }
    if (turn.flipVertical) {
        image = image.mirrored(false, true);
        y = device.top + device.bottom - y - bh;
    }
    painter.drawImage(QPointF(x, y), image);
    painter.restore();
}

bool CKD_LayerObject_TextKerning::DrawTextToDC(QPainter& painter, double zoom, CKD_PointW origin, CKD_RectW clip)
{
    if (text.isEmpty())
        return false;
    const CKD_RectW device = DeviceRect(zoom, origin);
    // The direct route can neither turn, mirror nor fill with a pattern, so any one of these sends
    // the text through an image.
    if (GetManagedGradientFill(textFill).enable || !IsAlmostZero(angle, 5) || mirror != 0)
        return DrawContent(painter, zoom, origin, clip, false);

    int size = 0;
    const CKD_RectW layout = GetTextLayoutRect(&size);
    const double w = layout.Width(), h = layout.Height();
    LOGFONTW drawing = font;
    drawing.lfHeight = RoundToInt(size * GetTextScale());
    const COLORREF colour = GetColorRgb(GetManagedColor(textColor));
    painter.save();
    ApplyPaintModes(painter, smoothingMode, interpolationMode);
    if (!vertical) {
        double x = device.left;
        if (alignment == 1)
            x = device.left + (device.Width() - w) / 2;
        else if (alignment == 2)
            x = device.right - w;
        // The block is aligned in the device rectangle here, and the line method then aligns the
        // single lines within the block.
        DrawHorizontalLines(painter, zoom, CKD_RectW(x, device.top, x + w, device.top + h).ToRect(), drawing,
                            colour, QString());
    } else {
        const double x = device.right - w;
        double y = device.top;
        if (alignment == 1)
            y = device.top + (device.Height() - h) / 2;
        else if (alignment == 2)
            y = device.bottom - h;
        DrawVerticalLines(painter, zoom, CKD_RectW(x, y, x + w, y + h).ToRect(), drawing, colour, QString());
    }
    painter.restore();
    return true;
}

bool CKD_LayerObject_TextKerning::Draw(QPainter& painter, double zoom, CKD_PointW origin, CKD_RectW)
{
    if (text.isEmpty())
        return false;
    const double b = GetTextScale();
    // Also protects the division by the scale further down.
    if (b <= 0.0)
        return false;
    CKD_RectW box(rect.left * b, rect.top * b, rect.right * b, rect.bottom * b);
    if (!IsAlmostZero(angle, 5)) {
        const CKD_RectW straight = box;
        // The unturned box is passed as a separate copy because box itself receives the result.
        // The larger bounds keep the corners of the turned text inside the image.
        GetRotatedBoundingRect(&box, &straight, angle);
    }
    const int wl = RoundToInt(box.Width()), hl = RoundToInt(box.Height());
    if (wl <= 0 || hl <= 0)
        return false;

    // The layout pixels with a pixel of room on each side, on a transparent
    // image: the glyphs' own coverage blends them onto the page.
    QImage offscreen(wl + 2, hl + 2, QImage::Format_ARGB32_Premultiplied);
    offscreen.fill(Qt::transparent);
    bool result = false;
    {
        QPainter layoutPainter(&offscreen);
        layoutPainter.translate(1, 1);
        // The negated corner as origin brings the box to the start of the image, and the
        // translation before it leaves the one-pixel margin free.
        result = DrawTextToDC(layoutPainter, b, CKD_PointW(-box.left, -box.top), CKD_RectW());
    }
    // The box (the rectangle, or its turned bounds) in device pixels, and the
    // room around it.
    const double k = zoom / b;
    const QRectF target(box.left * k + origin.x - k, box.top * k + origin.y - k, (wl + 2) * k, (hl + 2) * k);
    painter.save();
    ApplyPaintModes(painter, smoothingMode, interpolationMode);
    painter.drawImage(target, offscreen);
    painter.restore();
    return result;
}
