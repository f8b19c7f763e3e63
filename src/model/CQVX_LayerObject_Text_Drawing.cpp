// The drawing half of CQVX_LayerObject_Text: the text image built line by
// line from 1-bit line images, equal spacing by a kerning searched per line,
// vertical columns with turned and moved marks, and the placement of the image
// by alignment, mirroring and angle.

#include "model/CQVX_LayerObject_Text.h"
#include "model/ModelResources.h"

#include "model/VerticalTextMarks.h"

#include "foundation/PlaneGeometry.h"

#include "shared/LayerColor.h"
#include "shared/NumericUtils.h"
#include "shared/TextLayout.h"

#include "platform/PaintModes.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace {

// Equal spacing squeezes a line to at most this kerning; a line still too wide
// there overflows.
constexpr int kTightestLineKerning = -30;
// Equal spacing widens a short line step by step; this many steps spread even
// two small characters far beyond any page.
constexpr int kWidestLineKerning = 100000;
// Line images are drawn in row chunks of at most this many pixels, so a long
// line at print resolution never needs a full-colour copy of itself.
constexpr qint64 kChunkPixels = 4 * 1024 * 1024;
// The description mark.
constexpr UINT kMarkIconId = 511;
// Size and inset are not multiplied by the zoom, so the mark stays equally large while the page is
// zoomed.
constexpr int kMarkSize = 18;
constexpr int kMarkInset = 6;
constexpr double kMarkOpacity = 0.7;
// A text image is kept for drawing again only up to this size.
constexpr qsizetype kMaxKeptImageBytes = 16 * 1024 * 1024;

// The resolution of the editor's line images, in layout pixels.
constexpr double kEditorRenderScale = 0.5;
// Sampling a 1-bit line image (even with filtering) reaches every pixel only
// down to half its size; smaller, thin strokes fall between the samples.
constexpr double kFinestSampledScale = 0.5;

// The line image's coverage averaged over the pixels of its reduced size, so
// every stroke leaves its share of ink.
QImage AreaReduced(const QImage& tile, const QSizeF& size)
{
    // Rounded up and at least 1, so a target of 0.4 by 7.2 becomes 1 by 8 and a very thin line
    // never asks for an empty image.
    const QSize reduced(std::max(1, int(std::ceil(size.width()))), std::max(1, int(std::ceil(size.height()))));
    // A 1-bit image has no greys, so the tile goes to 32 bits before its pixels are averaged.
    return tile.convertToFormat(QImage::Format_RGB32).scaled(reduced, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// Text pixels (dark on the white chunk) become 1 in the tile's rows from `row`.
void ThresholdIntoTile(const QImage& chunk, QImage& tile, int row)
{
    // The chunk must be as wide as the tile, and `row` plus its height must stay within the tile;
    // neither is checked here.
    const int width = chunk.width(), height = chunk.height();
    const std::size_t rowBytes = std::size_t(tile.bytesPerLine());
    for (int y = 0; y < height; ++y) {
        const auto* source = reinterpret_cast<const QRgb*>(chunk.constScanLine(y));
        uchar* bits = tile.scanLine(row + y);
        // A new QImage has undefined pixels. The loops below only set bits or skip white bytes, so
        // the row must be zero first.
        std::memset(bits, 0, rowBytes);
        // Eight pixels to a byte, the first in the high bit; most of a line
        // image is untouched white, which leaves its byte 0.
        int x = 0;
        for (; x + 8 <= width; x += 8) {
            const QRgb* p = source + x;
            // The AND of eight pixels is all ones only when every one of them is opaque white.
            if ((p[0] & p[1] & p[2] & p[3] & p[4] & p[5] & p[6] & p[7]) == 0xFFFFFFFFu)
                continue;
            unsigned byte = 0;
            // Dark pixels at positions 0 and 3 give 0x80 | 0x10 = 0x90.
            for (int b = 0; b < 8; ++b)
                byte |= unsigned(qGray(p[b]) < 128) << (7 - b);
            bits[x >> 3] = uchar(byte);
        }
        // The last width % 8 pixels: at a width of 10, pixels 8 and 9 go to byte 1 with the masks
        // 0x80 and 0x40.
        for (; x < width; ++x) {
            if (qGray(source[x]) < 128)
                bits[x >> 3] |= uchar(0x80 >> (x & 7));
        }
    }
}

QImage NewTileImage(int width, int height)
{
    // Bit 0 is black and bit 1 white, so the set text bits show as white on black, which is what
    // the Lighten drawing in RenderTextImage needs. A failed allocation comes back as a null image
    // for the caller to test.
    QImage tile(width, height, QImage::Format_Mono);
    if (!tile.isNull())
        tile.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    return tile;
}

} // namespace

bool CQVX_LayerObject_Text::Draw(QPainter& painter, double zoom, CKD_PointW origin, CKD_RectW clip)
{
    // Tested before the empty text, so an empty text that is being edited also returns TRUE.
    if (editing)
        return true;
    if (text.isEmpty())
        return false;
    painter.save();
    ApplyPaintModes(painter, smoothingMode, interpolationMode);
    DrawContent(painter, zoom, origin, clip, false);
    painter.restore();
    return true;
}

bool CQVX_LayerObject_Text::DrawContent(QPainter& painter, double zoom, CKD_PointW origin, CKD_RectW /*clip*/,
                                        bool /*forShadow*/)
{
    const CKD_RectW device = DeviceRect(zoom, origin);
    const CKD_GradientFill fill = GetManagedGradientFill(textFill);
    int margins[4] = {0, 0, 0, 0};
    const QImage image = RenderTextImage(zoom, &fill, GetTextImageColour(), margins);
    if (image.isNull())
        return false;
    const double mx = margins[0], my = margins[1];
    const double iw = image.width(), ih = image.height();
    // The margins fall outside the frame: the text itself touches the edge
    // that the alignment names.
    double x = device.left - mx, y = device.top - my;
    // Columns start at the right edge. With a text 100 wide, margins of 20 and a frame ending at
    // 500, the image is 140 wide and x is 500 - 140 + 20 = 380, so the text itself ends at 500.
    if (vertical) {
        x = device.right - iw + mx;
        if (alignment == 1)
            y = device.top + (device.Height() - ih) * 0.5;
        else if (alignment == 2)
            y = device.bottom - ih + my;
    } else if (alignment == 1) {
        // Both side margins are equal, so centring the whole image centres the text too.
        x = device.left + (device.Width() - iw) * 0.5;
    } else if (alignment == 2) {
        x = device.right - iw + mx;
    }
    // x and y describe the upright image; mirror and angle have not entered them so far.
    DrawTurnedTextImage(painter, image, x, y, device);
    return true;
}

COLORREF CQVX_LayerObject_Text::GetTextImageColour() const { return GetColorRgb(GetManagedColor(textColor)); }

// Getting the geometry also lays the text out when its layout is stale, so this call can change
// the text's layout cache and its size fields. It answers FALSE for an image too big to be kept,
// because making that one beforehand would be wasted.
bool CQVX_LayerObject_Text::NeedsTextImage(double zoom, COLORREF colour)
{
    if (editing || text.isEmpty())
        return false;
    const SImageGeometry g = GetImageGeometry(zoom);
    // Multiplied in 64 bits, since the size grows with the zoom. At four bytes a pixel, 2048 by
    // 2048 is the largest square that is still kept.
    const qint64 pixels = qint64(g.width + 2 * g.marginX) * (g.height + 2 * g.marginY);
    if (pixels <= 0 || pixels * 4 > kMaxKeptImageBytes)
        return false;
    return keptImage.isNull() || !(MakeImageKey(zoom, colour, g) == keptImageKey);
}

CQVX_LayerObject_Text::SImageGeometry CQVX_LayerObject_Text::GetImageGeometry(double zoom)
{
    SImageGeometry geometry;
    const double s = GetTextScale();
    const CKD_RectW laidOut = GetTextLayoutRect(nullptr);
    // A layout 800 by 200 with text scale 1 at zoom 0.5 gives a text of 400 by 100 pixels and
    // margins of 80 and 25, so the image becomes 560 by 150.
    geometry.width = RoundToInt(laidOut.Width() / s * zoom);
    geometry.height = RoundToInt(laidOut.Height() / s * zoom);
    geometry.marginX = RoundToInt(geometry.width * 0.2);
    geometry.marginY = RoundToInt(geometry.height * 0.25);
    // Output renders lines at twice its resolution and reduces them; the
    // editor renders at half the layout resolution and enlarges. Small
    // renders of a page (previews, fitted images) render no coarser than the
    // editor: 1-bit glyphs of a few pixels lose their strokes.
    const double d = 2 * zoom / s;
    // In both branches renderScale times drawScale is zoom / s, so the choice changes the
    // sharpness and not the size. At s = 1 a render copy at zoom 1 gets 2 and 0.5; at zoom 0.1 the
    // lower bound applies and it gets 0.5 and 0.2, the same as the editor.
    if (IsOnRenderCopy()) {
        geometry.renderScale = std::max(d, kEditorRenderScale);
        geometry.drawScale = d * 0.5 / geometry.renderScale;
    } else {
        geometry.renderScale = kEditorRenderScale;
        geometry.drawScale = d;
    }
    return geometry;
}

// Finds the kerning by trial: each step measures the line again through RenderLineImages, without
// drawing. That method reads the kerning from the object, so the trial value is written into the
// member and put back at the end. For this reason one text must not be rendered on two threads at
// once.
int CQVX_LayerObject_Text::SearchLineKerning(const QString& line, int flags, const SImageGeometry& geometry)
{
    // Counted in code points, so a character stored as a surrogate pair is one character as well.
    // A single character has no gap to spread.
    if (line.toUcs4().size() == 1)
        return 0;
    const bool isVertical = vertical != 0;
    // The target includes the margins because the measured line image does too. Both use the same
    // shares of 20 % and 25 %, so equal image sizes mean equal text sizes, apart from rounding.
    const int target = isVertical ? geometry.height + 2 * geometry.marginY : geometry.width + 2 * geometry.marginX;
    const int saved = kerning;
    // The width (column: height) of the line image at a kerning on the text image.
    const auto measure = [&](int k, int* extent) {
        kerning = k;
        SIZE size{0, 0};
        RECT glyph{};
        if (!RenderLineImages(line, nullptr, &size, geometry.renderScale, &glyph, flags, false))
            return false;
        *extent = RoundToInt((isVertical ? size.cy : size.cx) * geometry.drawScale);
        return true;
    };

    int k = 0;
    int extent = 0;
    if (measure(k, &extent) && extent != target) {
        if (extent > target) {
            // Tightens until the line first fits, or stops at the limit.
            while (k > kTightestLineKerning) {
                --k;
                if (!measure(k, &extent) || extent <= target)
                    break;
            }
        } else {
            while (k < kWidestLineKerning) {
                ++k;
                if (!measure(k, &extent) || extent == target)
                    break;
                // One step too far is taken back, so a widened line stays inside: with a target of
                // 560 and extents of 556 at kerning 4 and 563 at 5, the result is 4.
                if (extent > target) {
                    --k;
                    break;
                }
            }
        }
    }
    // The loops above leave with break and not with return, so the text's own kerning is restored
    // on every path.
    kerning = saved;
    return k;
}

CQVX_LayerObject_Text::SImageKey CQVX_LayerObject_Text::MakeImageKey(double zoom, COLORREF colour,
                                                                     const SImageGeometry& geometry)
{
    // Whatever changes the look of the image has to be part of the key. A new property that is
    // missing here and in SImageKey would let RenderTextImage hand out the old image.
    SImageKey key;
    key.zoom = zoom;
    key.colour = colour;
    key.geometry = geometry;
    GetTextLayoutRect(&key.layoutHeight);
    key.text = text;
    // Compared byte by byte, including what follows the end of the face name; a difference there
    // costs only a new drawing.
    std::memcpy(key.font.data(), &font, sizeof(LOGFONTW));
    key.kerning = kerning;
    key.equalSpacing = equalSpacing;
    key.lineKernings = lineKernings;
    key.vertical = vertical;
    key.alignment = alignment;
    key.interpolationMode = interpolationMode;
    key.metrics = &GetTextMetrics();
    key.fontGeneration = FontDatabaseGeneration();
    return key;
}

// Draws each line as 1-bit tiles, collects them in white on a black canvas, and turns the
// brightness of the canvas into the alpha of the result. It changes the kept image, the line
// kernings and, for a while, the kerning of the text.
QImage CQVX_LayerObject_Text::RenderTextImage(double zoom, const CKD_GradientFill* /*fill*/, COLORREF colour,
                                              int margins[4])
{
    if (text.isEmpty())
        return QImage();
    const SImageGeometry g = GetImageGeometry(zoom);
    // Filled before the kept image is tested, so a caller gets the margins also when nothing is
    // drawn anew.
    if (margins) {
        margins[0] = g.marginX;
        margins[1] = g.marginY;
        margins[2] = g.width;
        margins[3] = g.height;
    }
    if (!keptImage.isNull() && MakeImageKey(zoom, colour, g) == keptImageKey)
        return keptImage;
    // Dropped before drawing, so a failed allocation further down leaves no outdated image behind.
    keptImage = QImage();
    // White text on black while the lines are put together; the coverage
    // becomes the alpha at the end.
    QImage canvas(g.width + 2 * g.marginX, g.height + 2 * g.marginY, QImage::Format_RGB32);
    if (canvas.isNull())
        return QImage();
    canvas.fill(Qt::black);

    QStringList lines;
    const int count = SplitLines(text, lines, font);
    const bool isVertical = vertical != 0;
    // Kept as a fraction so that rounding does not add up: three lines in a height of 100 are
    // 33.33 apart.
    const double pitch = double(isVertical ? g.width : g.height) / std::max(1, count);
    // A list of another length belongs to another division into lines; it is cleared and searched
    // again line by line.
    const bool cached = equalSpacing && int(lineKernings.size()) == count;
    if (!cached)
        lineKernings.clear();
    // Turns layout units into pixels of the canvas; the product is zoom / text scale.
    const double rq = g.renderScale * g.drawScale;

    QPainter painter(&canvas);
    ApplyPaintModes(painter, SmoothingModeDefault, interpolationMode);
    // Lines never darken what other lines wrote.
    painter.setCompositionMode(QPainter::CompositionMode_Lighten);
    for (int i = 0; i < count; ++i) {
        // A single line is first and last at once and gets both outer margins.
        const int flags = (i == 0 ? LINE_FIRST : 0) | (i == count - 1 ? LINE_LAST : 0);
        const int saved = kerning;
        if (equalSpacing) {
            const int k = cached ? lineKernings[std::size_t(i)] : SearchLineKerning(lines[i], flags, g);
            // Stored before an empty line can be skipped below, because the list counts only with
            // one entry per line.
            if (!cached)
                lineKernings.push_back(k);
            kerning = k;
        }
        std::vector<SLineTile> tiles;
        SIZE size{0, 0};
        RECT glyph{};
        const bool rendered = RenderLineImages(lines[i], &tiles, &size, g.renderScale, &glyph, flags, true) != 0;
        // Restored before the skip, so the next line and the image key see the text's own kerning.
        kerning = saved;
        if (!rendered)
            continue;
        const double gw = (glyph.right - glyph.left) * rq, gh = (glyph.bottom - glyph.top) * rq;
        double x = 0.0, y = 0.0;
        if (isVertical) {
            // The first column is the rightmost: with three columns and a pitch of 40 they start
            // at 80, 40 and 0, each centred in its pitch.
            x = (count - i - 1) * pitch + (pitch - gw) * 0.5;
            if (equalSpacing || alignment == 1)
                y = (g.height - gh) * 0.5;
            else if (alignment == 2)
                y = g.height - gh;
        } else {
            y = i * pitch;
            // Equal spacing works in whole kerning steps and may miss the width slightly; centring
            // shares the rest between both sides.
            if (equalSpacing || alignment == 1)
                x = (g.width - gw) * 0.5;
            else if (alignment == 2)
                x = g.width - gw;
        }
        // The tiles hold the whole cell, margins included. Taking off the glyph's offset puts the
        // text, not the cell, at the place found above: with a glyph offset of 160 and rq 0.5, 80
        // pixels come off.
        x += g.marginX - glyph.left * rq;
        y += g.marginY - glyph.top * rq;
        const double q = g.drawScale;
        for (const SLineTile& tile : tiles) {
            const QRectF target(x + tile.x * q, y + tile.y * q, tile.image.width() * q, tile.image.height() * q);
            // Output at full resolution has q = 0.5 and is drawn directly; a small preview with q
            // = 0.2 is averaged first.
            if (q < kFinestSampledScale)
                painter.drawImage(target, AreaReduced(tile.image, target.size()));
            else
                painter.drawImage(target, tile.image);
        }
    }
    painter.end();

    QImage image(canvas.size(), QImage::Format_ARGB32);
    if (image.isNull())
        return QImage();
    // The canvas holds only greys, so the blue channel alone gives the coverage: 128 becomes alpha
    // 0x80. ARGB32 is not premultiplied, so the colour stays at full strength in half-covered
    // pixels.
    const QRgb rgb = LayerColorToArgb(colour) & 0x00FFFFFFu;
    const int width = canvas.width(), height = canvas.height();
    for (int y = 0; y < height; ++y) {
        const auto* source = reinterpret_cast<const QRgb*>(canvas.constScanLine(y));
        auto* target = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            target[x] = rgb | (QRgb(qBlue(source[x])) << 24);
    }
    // Kept as the state after drawing: a searched equal spacing is part of it.
    if (image.sizeInBytes() <= kMaxKeptImageBytes) {
        keptImageKey = MakeImageKey(zoom, colour, g);
        keptImage = image;
    }
    return image;
}

bool CQVX_LayerObject_Text::CalcLineKerning(double zoom, int margins[4])
{
    const SImageGeometry g = GetImageGeometry(zoom);
    if (margins) {
        margins[0] = g.marginX;
        margins[1] = g.marginY;
        margins[2] = g.width;
        margins[3] = g.height;
    }
    QStringList lines;
    const int count = SplitLines(text, lines, font);
    lineKernings.clear();
    for (int i = 0; i < count; ++i) {
        const int flags = (i == 0 ? LINE_FIRST : 0) | (i == count - 1 ? LINE_LAST : 0);
        const int k = SearchLineKerning(lines[i], flags, g);
        // Without equal spacing the list stays empty, as RenderTextImage leaves it too.
        if (equalSpacing)
            lineKernings.push_back(k);
    }
    return true;
}

int CQVX_LayerObject_Text::RenderLineImages(const QString& line, std::vector<SLineTile>* tiles, SIZE* size,
                                            double renderScale, RECT* glyph, int flags, bool render)
{
    if (line.isEmpty())
        return 0;
    int h = 0;
    // The layout height comes from the whole text, so all lines share one font size.
    GetTextLayoutRect(&h);
    const LOGFONTW lineFont = GetLayoutFont(h);
    const int extra = GetKerningExtra(kerning, -lineFont.lfHeight);
    SIZE extent{0, 0};
    if (vertical) {
        extent = MeasureTextLine(lineFont, line, extra, nullptr);
    } else {
        extent.cx = MeasureLineWidth(GetTextMetrics(), lineFont, line, extra, &extent.cy);
    }
    if (extent.cx <= 0 || extent.cy <= 0)
        return 0;

    const int cx = extent.cx, cy = extent.cy;
    // The margins follow this line's own extent, not that of the whole text.
    const int mh = RoundToInt(cx * 0.2), mv = RoundToInt(cy * 0.25);
    RECT cellGlyph{};
    int cellWidth = 0, cellHeight = 0;
    if (!vertical) {
        const int top = flags & LINE_FIRST ? mv : 0;
        cellWidth = cx + 2 * mh;
        cellHeight = cy + top + (flags & LINE_LAST ? mv : 0);
        cellGlyph = RECT{mh, top, mh + cx, top + cy};
    } else {
        // Columns run from right to left: the first is the rightmost.
        const int left = flags & LINE_LAST ? mh : 0;
        // A single column 40 wide gets 8 on each side and a cell of 56; a column between others
        // stays 40 wide.
        cellWidth = cx + left + (flags & LINE_FIRST ? mh : 0);
        cellHeight = cy + 2 * mv;
        cellGlyph = RECT{left, mv, left + cx, mv + cy};
    }
    const int width = RoundToInt(cellWidth * renderScale), height = RoundToInt(cellHeight * renderScale);
    if (size)
        *size = SIZE{width, height};
    if (!render) {
        if (glyph)
            *glyph = RECT{0, 0, cx, cy};
        return 1;
    }
    if (glyph)
        *glyph = cellGlyph;
    if (width <= 0 || height <= 0)
        return 0;

    // GetLayoutFont switches both decorations off for measuring; for drawing they come back from
    // the text's font.
    LOGFONTW drawing = lineFont;
    drawing.lfUnderline = font.lfUnderline;
    drawing.lfStrikeOut = font.lfStrikeOut;
    std::vector<SLineTile> pieces;
    for (const QRect& piece : SplitLineImage(width, height)) {
        SLineTile tile;
        tile.x = piece.x();
        tile.y = piece.y();
        tile.image = NewTileImage(piece.width(), piece.height());
        if (tile.image.isNull())
            return 0;
        // At a width of 6000 pixels a chunk has 699 rows; an extremely wide piece still gets one
        // row.
        const int chunkRows = int(std::max<qint64>(1, kChunkPixels / piece.width()));
        for (int row = 0; row < piece.height(); row += chunkRows) {
            QImage chunk(piece.width(), std::min(chunkRows, piece.height() - row), QImage::Format_RGB32);
            if (chunk.isNull())
                return 0;
            chunk.fill(Qt::white);
            QPainter painter(&chunk);
            // The result has one bit per pixel, so smoothed edges would only be cut off at the
            // threshold.
            painter.setRenderHint(QPainter::TextAntialiasing, false);
            // Set before the scaling, so the shift counts in pixels of the line image. Each chunk
            // draws the whole line at the same coordinates and keeps its own strip, which lets the
            // strokes meet at the seams.
            painter.translate(-piece.x(), -(piece.y() + row));
            painter.scale(renderScale, renderScale);
            if (vertical)
                DrawVerticalLines(painter, renderScale, cellGlyph, drawing, 0x000000, line);
            else
                DrawHorizontalLines(painter, renderScale, cellGlyph, drawing, 0x000000, line);
            painter.end();
            ThresholdIntoTile(chunk, tile.image, row);
        }
        pieces.push_back(std::move(tile));
    }
    // Handed over only when every piece succeeded; after a failure the caller's list is unchanged.
    if (tiles)
        *tiles = std::move(pieces);
    return 1;
}

bool CQVX_LayerObject_Text::DrawVerticalLines(QPainter& painter, double /*zoom*/, const RECT& area,
                                              const LOGFONTW& lineFont, COLORREF colour, const QString& source)
{
    const LinePass pass = PrepareLinePass(lineFont, colour, source);
    const int count = int(pass.lines.size());
    if (count == 0)
        return true;
    const ITextMetrics& metrics = GetTextMetrics();
    const bool italic = pass.font.lfItalic != 0;
    LOGFONTW turnedFont = pass.font;
    turnedFont.lfItalic = 0;
    // Whole units per column: a width of 100 with three columns gives 33. Columns are counted from
    // the right, so the spare unit remains at the left.
    const int cw = (area.right - area.left) / count;
    // Slanted glyphs lean to the right, so their cells move left by a tenth of the column: 4 at a
    // width of 40.
    const int shift = italic ? RoundToInt(cw * 0.1) : 0;

    for (int i = 0; i < count; ++i) {
        const QString& column = pass.lines[i];
        const int columnLeft = area.right - (i + 1) * cw, columnRight = area.right - i * cw;
        UINT charHeight = 0;
        const SIZE measured = MeasureTextLine(pass.font, column, pass.extra, &charHeight);
        const int ch = int(charHeight);
        int y0 = area.top, y1 = area.top + measured.cy;
        if (alignment == 1) {
            const int d = (area.bottom - measured.cy - area.top) / 2;
            y0 = area.top + d;
            y1 = area.bottom - d;
        } else if (alignment == 2) {
            y0 = area.bottom - measured.cy;
            y1 = area.bottom;
        }
        // A column higher than the area would start above it when centred or aligned to the
        // bottom; it starts at the top instead. The lower limit bounds only the decorations, not
        // the characters.
        const int yTop = std::max<int>(y0, area.top), yBottom = std::min<int>(y1, area.bottom);

        const int cellLeft = columnLeft - shift, cellRight = columnRight - shift;
        int cellTop = yTop;
        for (char32_t c : column.toUcs4()) {
            const QString one = QString::fromUcs4(&c, 1);
            if (IsTurnedVerticalMark(c)) {
                const SIZE extent = metrics.GetTextExtent(pass.font, one, 0);
                const int p = RoundToInt(extent.cx * (italic ? 0.2 : 0.1));
                // A quarter turn clockwise: the text runs down, its top to the right.
                painter.save();
                // After the quarter turn the text's height extends to the left of the origin, so
                // the origin lies near the right side of the column. Down the column the mark is
                // centred by its width: 30 in a step of 40 starts 5 lower.
                painter.translate(cellLeft + measured.cx - p, cellTop + (ch - int(extent.cx)) / 2);
                painter.rotate(90);
                metrics.DrawTextLine(painter, turnedFont, 0, 0, one, 0, pass.ink);
                painter.restore();
            } else if (IsShiftedVerticalMark(c)) {
                // Moved half a cell to the right and half a character up: 20 and 20 in a cell of
                // 40 by 40.
                const int w = cellRight - cellLeft;
                metrics.DrawTextLine(painter, pass.font, cellLeft + w / 2, cellTop - ch / 2, one, 0, pass.ink);
            } else {
                const SIZE extent = metrics.GetTextExtent(pass.font, one, 0);
                metrics.DrawTextLine(painter, pass.font, cellLeft + (cellRight - cellLeft - int(extent.cx)) / 2,
                                     cellTop, one, 0, pass.ink);
            }
            // Turned and moved marks take the same step as any other character.
            cellTop += pass.extra + ch;
        }

        // Decorations of a column: the strike-out through its middle, the
        // underline as a bar at its right.
        if (column == QLatin1String(" "))
            continue;
        // The bar is 5 % of the column's width, 3 at 60. Where that rounds to 1 or less, a line
        // one unit wide is drawn over the full height.
        if (lineFont.lfStrikeOut) {
            const int t = RoundToInt(cw * 0.05);
            const int x = columnLeft + cw / 2;
            if (t > 1)
                painter.fillRect(QRect(x, yTop + 1, t, yBottom - 1 - (yTop + 1)), pass.ink);
            else
                painter.fillRect(QRect(x, yTop, 1, yBottom - yTop), pass.ink);
        }
        // At a column width of 50 the bar is 4 wide and ends one unit before the column's right
        // edge.
        if (lineFont.lfUnderline) {
            const int t = RoundToInt(cw * 0.08);
            if (t > 1)
                painter.fillRect(QRect(columnRight - t - 1, yTop + 1, t, yBottom - 1 - (yTop + 1)), pass.ink);
            else
                painter.fillRect(QRect(columnRight - 1, yTop, 1, yBottom - yTop), pass.ink);
        }
    }
    return true;
}

// Follows the text in the order in which it is placed: upright by alignment, mirrored in the
// frame, turned about the frame's centre, then widened by the margins. A stale layout is renewed
// on the way.
CKD_RectW CQVX_LayerObject_Text::GetRenderRect()
{
    const CKD_RectW laidOut = GetTextLayoutRect(nullptr);
    const double w = laidOut.Width(), h = laidOut.Height();
    double x0 = rect.left, y0 = rect.top;
    if (!vertical) {
        if (alignment == 1)
            x0 = rect.left + (rect.right - rect.left - w) * 0.5;
        else if (alignment == 2)
            x0 = rect.right - w;
    } else {
        x0 = rect.right - w;
        if (alignment == 1)
            y0 = rect.top + (rect.bottom - rect.top - h) * 0.5;
        else if (alignment == 2)
            y0 = rect.bottom - h;
    }
    CKD_RectW covered(x0, y0, x0 + w, y0 + h);
    const STextTurn turn = MapMirrorAndAngle(mirror, angle);
    // Mirrored about the frame's middle, not the text's: in a frame from 0 to 200, a text from 20
    // to 80 moves to 120 to 180.
    if (turn.flipHorizontal) {
        covered.left = rect.left + rect.right - covered.right;
        covered.right = covered.left + w;
    }
    if (turn.flipVertical) {
        covered.top = rect.top + rect.bottom - covered.bottom;
        covered.bottom = covered.top + h;
    }
    if (!IsAlmostZero(turn.angle, 5)) {
        const std::array<CKD_PointW, 4> corners = {
            CKD_PointW(covered.left, covered.top), CKD_PointW(covered.right, covered.top),
            CKD_PointW(covered.right, covered.bottom), CKD_PointW(covered.left, covered.bottom)};
        std::array<CKD_PointW, 4> turned;
        RotatePoints(corners.data(), turned.data(), 4, turn.angle, rect.CenterPoint());
        // Starts as a single point at the first corner and grows to the upright box around all
        // four.
        covered = CKD_RectW(turned[0].x, turned[0].y, turned[0].x, turned[0].y);
        for (const CKD_PointW& p : turned) {
            covered.left = std::min(covered.left, p.x);
            covered.top = std::min(covered.top, p.y);
            covered.right = std::max(covered.right, p.x);
            covered.bottom = std::max(covered.bottom, p.y);
        }
    }
    // The margins of the text image.
    const double mx = covered.Width() * 0.2, my = covered.Height() * 0.25;
    covered.Inflate(mx, my, mx, my);
    return covered;
}

void CQVX_LayerObject_Text::DrawTemplateFixedMark(QPainter& painter, double zoom, CKD_PointW origin)
{
    const CKD_RectW device = DeviceRect(zoom, origin);
    const CKD_PointW centre = device.CenterPoint();
    painter.save();
    // Turning about the frame's centre keeps the mark in the corner of a turned frame; the mirror
    // flags play no part.
    painter.translate(centre.x, centre.y);
    painter.rotate(angle);
    painter.translate(-centre.x, -centre.y);
    // Multiplied with the painter's opacity, so a painter already at 0.5 draws the mark at 0.35.
    painter.setOpacity(painter.opacity() * kMarkOpacity);
    DrawModelIcon(kMarkIconId, painter, QRectF(device.left + kMarkInset, device.top + kMarkInset, kMarkSize, kMarkSize));
    painter.restore();
}
