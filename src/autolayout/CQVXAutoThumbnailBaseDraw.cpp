// Drawing of the pool grid's cells.
#include "autolayout/CQVXAutoThumbnailBase.h"

#include "autolayout/AutoPoolGridRules.h"
#include "autolayout/CQVXAutoThumbnailData.h"
#include "autolayout/IAutoPoolPictures.h"

#include "platform/Geometry.h"
#include "shared/CKD_DibBuffer.h"
#include "shared/DrawingFunctions.h"
#include "shared/GeometryUtils.h"

#include <QPainter>

#include <algorithm>
#include <cstdlib>

namespace {

// Paints the grid from back to front. DrawItems fills the background, draws the cells from the
// first visible one on, and puts the border, rubber band and insertion marker over them. For each
// cell DrawItem copies the item's fields, has DescribeAutoCell decide what appears, and then
// paints surface, used frame, picture, captions and dimming, each over the one before. The picture
// is drawn under the pool lock, by which time the item lock has been released again.
QColor ColourOf(COLORREF c, int alpha = 255)
{
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c), alpha);
}

// A one-pixel pen paints one pixel more than the rectangle's size, hence the minus one: a RECT
// from 10 to 90 is outlined on pixels 10 to 89 and stays inside its exclusive right and bottom.
void DrawOutline(QPainter& painter, const RECT& r, COLORREF colour)
{
    painter.save();
    painter.setPen(QPen(ColourOf(colour), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(int(r.left), int(r.top), int(RectWidth(r)) - 1, int(RectHeight(r)) - 1));
    painter.restore();
}

} // namespace

void CQVXAutoThumbnailBase::DrawItems(QPainter& painter)
{
    const QRect client = ClientRect();
    painter.fillRect(client, ColourOf(IsStrip() ? kAutoStripBackground : kAutoGridBackground));
    if (m_initialized) {
        const int count = GetItemCount();
        for (int i = std::max(0, m_firstVisible); i < count; ++i) {
            RECT cell;
            GetItemRect(&cell, i);
            // Ending the loop here counts on cells running row by row downwards, so that no later
            // cell can be higher up.
            if (cell.top > client.height())
                break;
            // A cell partly scrolled out at the top is not drawn at all.
            if (cell.left >= 0 && cell.left <= client.width() && cell.top >= 0)
                DrawItem(painter, i, nullptr);
        }
    }
    // Comes after the cells because they would otherwise paint over the border, the band and the
    // marker.
    DrawBorderAndMarker(painter, IsStrip() || !m_vertShown);
}

void CQVXAutoThumbnailBase::DrawBorderAndMarker(QPainter& painter, bool wholeBorder)
{
    const QRect client = ClientRect();
    const int w = client.width();
    const int h = client.height();
    painter.save();
    painter.setPen(ColourOf(kAutoBorder));
    if (wholeBorder) {
        painter.drawRect(0, 0, w - 1, h - 1);
    } else {
        // The own bar closes the right side.
        painter.drawLine(0, 0, w - 1, 0);
        painter.drawLine(0, h - 1, w - 1, h - 1);
        painter.drawLine(0, 0, 0, h - 1);
    }
    if (m_bandShown) {
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        // A band dragged up or to the left can have its corners reversed; normalizing puts them in
        // order before the pen's extra pixel is taken off.
        painter.drawRect(ToQRect(m_band).normalized().adjusted(0, 0, -1, -1));
    }
    // The marker can equal the item count, meaning after the last item, so GetItemRect is also
    // asked for the place one past the end.
    if (m_insertMarker != -1 && GetItemCount() > 0) {
        RECT cell;
        GetItemRect(&cell, m_insertMarker);
        // White combined by exclusive-or inverts what lies beneath, so the marker shows on light
        // and dark cells alike. The restore below ends this mode.
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter.fillRect(QRect(int(cell.left), int(cell.top), 5, int(RectHeight(cell))),
                         QBrush(Qt::white, Qt::Dense4Pattern));
    }
    painter.restore();
}

// Returns true only when a picture was really painted, and only then is the drawn rectangle set.
// No parent interface, no picture or an empty one all give false, and the caller draws a
// placeholder outline.
bool CQVXAutoThumbnailBase::DrawPoolPicture(QPainter& painter, int index, const QString& path, const RECT& area,
                                            RECT* drawn)
{
    IAutoPoolPictures* pictures = GetPictures();
    if (!pictures)
        return false;
    bool done = false;
    // Held until the picture is drawn: the pool's loader replaces pictures.
    LockPoolData();
    // The picture belongs to the pool and may be used only until UnlockPoolData. No guard object
    // frees the lock, so a return added between here and there would leave it held.
    const CKD_DibBuffer* picture = pictures->GetPoolPicture(index, path);
    const int w = GetDibWidth(picture);
    // A DIB stored top-down has a negative height, so the sign is dropped before the size is
    // tested and used.
    const int h = std::abs(GetDibHeight(picture));
    if (picture && w > 0 && h > 0) {
        const RECT source{0, 0, w, h};
        FitRectKeepingAspect(drawn, &area, &source, nullptr);
        DrawDibStretched(&painter, picture, drawn, &source);
        done = true;
    }
    UnlockPoolData();
    return done;
}

// DrawItems passes no position, which leaves the cell at its place in the grid; a given position
// goes on to GetItemDrawRects. Nothing is painted when the item is missing, the grid has no parent
// or the description says the cell is not drawn.
void CQVXAutoThumbnailBase::DrawItem(QPainter& painter, int index, const POINT* position)
{
    CQVXAutoThumbnailData item;
    if (!ReadItem(index, item) || !parentWidget())
        return;
    TAutoCellStyle style;
    style.strip = IsStrip();
    style.captions = m_showCaptions;
    style.showExtension = m_showExtension;
    TAutoCellContent content = DescribeAutoCell(item, false, style);
    if (!content.drawn)
        return;
    RECT cell;
    RECT image;
    RECT text;
    GetItemDrawRects(index, position, &cell, &image, &text);
    // DrawItemFrame is virtual and need not cover the whole cell, so this fill lies under whatever
    // it leaves bare.
    painter.fillRect(ToQRect(cell), ColourOf(content.background));
    DrawItemFrame(painter, cell, content.selected);
    if (content.usedFrame)
        DrawUsedFrame(painter, cell);
    RECT drawn{};
    // With a picture the outline hugs the area it really covers; without one it marks the whole
    // picture area, in the strip 2 pixels larger on each side, so 80 becomes 84.
    if (DrawPoolPicture(painter, index, item.m_path, image, &drawn)) {
        DrawOutline(painter, drawn, kAutoOutline);
    } else {
        RECT outline = image;
        if (style.strip)
            InflateRect(outline, 2, 2);
        DrawOutline(painter, outline, kAutoOutline);
    }
    if (content.captions) {
        painter.save();
        RECT label = ThumbLabelArea(text);
        if (content.pill) {
            InflateRect(label, 2, 0);
            // DrawColorLabel changes the rectangle it is given, so it gets a copy and the text
            // below still uses the label area.
            RECT pill = label;
            DrawColorLabel(painter, pill, item.m_label);
        }
        painter.setFont(m_captionFont);
        painter.setPen(ColourOf(m_textColour));
        const QFontMetrics metrics = painter.fontMetrics();
        if (!content.pillText.isEmpty()) {
            const QRect r = ToQRect(label);
            painter.drawText(r, Qt::AlignCenter | Qt::TextSingleLine,
                             metrics.elidedText(content.pillText, Qt::ElideRight, r.width()));
        }
        const QRect name = ToQRect(text);
        // The name may wrap, so it is shortened to twice the width, roughly two lines: an area 90
        // wide allows 180 pixels of text before the ellipsis.
        painter.drawText(name, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                         metrics.elidedText(content.caption, Qt::ElideRight, name.width() * 2));
        if (!content.keywords.isEmpty()) {
            RECT box = ThumbKeywordArea(text);
            InflateRect(box, 2, 0);
            DrawKeywordBackground(painter, box);
            const QRect r = ToQRect(box);
            painter.drawText(r, Qt::AlignCenter | Qt::TextSingleLine,
                             metrics.elidedText(content.keywords, Qt::ElideRight, r.width()));
        }
        painter.restore();
    }
    // Has to come last, so that the picture and captions are darkened together with the cell.
    if (content.dimmed)
        DrawDimming(painter, cell);
}

void CQVXAutoThumbnailBase::DrawDimming(QPainter& painter, const RECT& cell)
{
    // Alpha 128 of 255 is about half, so white turns to mid grey. A cell of 100 by 135 is covered
    // over 99 by 134 pixels.
    painter.fillRect(QRect(int(cell.left), int(cell.top), int(RectWidth(cell)) - 1, int(RectHeight(cell)) - 1),
                     QColor(0, 0, 0, 128));
}

// Both branches paint the cell's surface, so this must run before the used frame, the picture and
// the captions, which it would cover.
void CQVXAutoThumbnailBase::DrawItemFrame(QPainter& painter, const RECT& cell, bool selected)
{
    if (!selected) {
        painter.fillRect(ToQRect(cell), ColourOf(kAutoGridBackground));
        return;
    }
    DrawCutCornerPanel(painter, cell, kAutoGridSelected);
}

void CQVXAutoThumbnailBase::DrawUsedFrame(QPainter& painter, const RECT& cell)
{
    const QColor c = ColourOf(kAutoUsedFrame);
    const QColor soft = ColourOf(kAutoUsedFrame, 150);
    const int l = int(cell.left);
    const int t = int(cell.top);
    const int r = int(cell.right) - 1;
    const int b = int(cell.bottom) - 1;
    const int w = int(RectWidth(cell));
    const int h = int(RectHeight(cell));
    // The edges are 6 pixels shorter than the cell, so a smaller cell would give them negative
    // lengths.
    if (w < 6 || h < 6)
        return;
    // Each edge leaves 3 pixels free at both ends for the corners: on a cell from 0 to 100 the top
    // edge runs from 3 to 96.
    painter.fillRect(QRect(l + 3, t, w - 6, 1), c);
    painter.fillRect(QRect(l + 3, b, w - 6, 1), c);
    painter.fillRect(QRect(l, t + 3, 1, h - 6), c);
    painter.fillRect(QRect(r, t + 3, 1, h - 6), c);
    // Chamfered corners: a diagonal whose ends blend into the edges.
    const struct {
        int x, y, dx, dy;
    } corners[] = {{l, t, 1, 1}, {r, t, -1, 1}, {l, b, 1, -1}, {r, b, -1, -1}};
    // The signs in dx and dy point into the cell, so one pattern serves all four corners. At the
    // top left of a cell at 0, 0 it sets a soft pixel at 0, 2, a full one at 1, 1 and a soft one
    // at 2, 0.
    for (const auto& k : corners) {
        painter.fillRect(QRect(k.x, k.y + 2 * k.dy, 1, 1), soft);
        painter.fillRect(QRect(k.x + k.dx, k.y + k.dy, 1, 1), c);
        painter.fillRect(QRect(k.x + 2 * k.dx, k.y, 1, 1), soft);
    }
}

void CQVXAutoThumbnailBase::DrawColorLabel(QPainter& painter, RECT& rect, int label)
{
    // The caller's rectangle is replaced even when the label has no colour and nothing is painted.
    rect = AutoPillRect(rect);
    COLORREF colour = 0;
    if (!GetThumbLabelColour(label, &colour))
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ColourOf(colour));
    // Half-rounded caps 10 wide and 20 high stand 5 pixels out at each end.
    const QRectF pill(double(rect.left) - 5, double(rect.top), double(RectWidth(rect)) + 10, 20.0);
    painter.drawRoundedRect(pill, 5, 10);
    painter.restore();
}

void CQVXAutoThumbnailBase::DrawKeywordBackground(QPainter& painter, const RECT& rect)
{
    DrawCutCornerPanel(painter, rect, kAutoKeywordBox);
}
