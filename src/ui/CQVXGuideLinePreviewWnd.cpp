/*
 * Paints a page preview with guide lines over it. DrawView composes background, page and lines in
 * an off-screen image and then copies that to the widget's painter; DrawGuideLines does the lines
 * at the given zoom. The page and the line list are borrowed pointers read on each paint, so they
 * must outlive the window.
 */
#include "ui/CQVXGuideLinePreviewWnd.h"

#include "platform/Geometry.h"
#include "shared/NumericUtils.h"

#include <QImage>
#include <QPainter>

namespace {

QColor ColorOf(COLORREF c)
{
    // A COLORREF holds red in its lowest byte, so 0xFF0000 is pure blue.
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

bool ListedBefore(const std::vector<TQVXGuideLine>& lines, size_t index)
{
    for (size_t i = 0; i < index; ++i)
        if (lines[i].orientation == lines[index].orientation && lines[i].position == lines[index].position)
            return true;
    return false;
}

} // namespace

CQVXGuideLinePreviewWnd::CQVXGuideLinePreviewWnd(const CKD_LayerManager* page, const std::vector<TQVXGuideLine>* lines,
                                                 QWidget* parent)
    : CKD_LayerImageWndOrg(parent), m_page(page), m_lines(lines)
{
}

void CQVXGuideLinePreviewWnd::SetGuideLineLook(COLORREF colour, bool inversion)
{
    m_colour = colour;
    m_inversion = inversion;
}

void CQVXGuideLinePreviewWnd::DrawView(QPainter* painter)
{
    if (!painter)
        return;
    RECT client;
    GetViewClientRect(&client, false);
    InflateRect(client, 1, 1);
    const QRect area = ToQRect(client);
    if (area.isEmpty())
        return;
    // Drawn off screen first: the XOR lines need pixels to work on.
    QImage canvas(area.size(), QImage::Format_RGB32);
    canvas.fill(ColorOf(m_crBackground));
    {
        // The inner scope ends this painter before the canvas is drawn.
        QPainter off(&canvas);
        // Shifts view coordinates so that the area's top left corner falls on canvas pixel 0, 0.
        off.translate(-area.topLeft());
        if (m_page) {
            const RECT page = m_rcPage;
            off.setPen(QPen(Qt::black, 2));
            off.setBrush(Qt::NoBrush);
            off.drawRect(QRect(QPoint(int(page.left), int(page.top)), QPoint(int(page.right) + 1, int(page.bottom) + 1)));
            // Filled after the frame, so the white covers whatever part of the 2 pixel pen falls
            // inside the page.
            off.fillRect(ToQRect(page), Qt::white);
            DrawGuideLines(off, page, m_dZoom);
        }
    }
    painter->drawImage(area.topLeft(), canvas);
}

void CQVXGuideLinePreviewWnd::DrawGuideLines(QPainter& painter, const RECT& page, double zoom) const
{
    if (!m_lines)
        return;
    painter.save();
    if (m_inversion) {
        // XOR with the inverse shows the set colour on white: 0xFF0000 inverts to 0x00FFFF, and
        // white XOR that is 0xFF0000 again.
        painter.setPen(QPen(ColorOf(m_colour ^ 0xFFFFFF), 1));
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    } else {
        painter.setPen(QPen(ColorOf(m_colour), 1));
    }
    const std::vector<TQVXGuideLine>& lines = *m_lines;
    for (size_t i = 0; i < lines.size(); ++i) {
        // Only the first of several equal lines is drawn.
        if (ListedBefore(lines, i))
            continue;
        const TQVXGuideLine& line = lines[i];
        if (line.orientation == 0) {
            // At zoom 0.5 with the page's left edge at 10, position 100 falls on x = 60.
            const int x = RoundToInt(zoom * line.position + page.left);
            painter.drawLine(x, int(page.top), x, int(page.bottom));
        } else if (line.orientation == 1) {
            const int y = RoundToInt(zoom * line.position + page.top);
            painter.drawLine(int(page.left), y, int(page.right), y);
        }
    }
    painter.restore();
}
