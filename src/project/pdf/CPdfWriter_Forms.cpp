// The drawings of the imprintable forms: the PDF shapes of a page's white base
// as one transparency-group form per page, each drawing with its own
// graphics states, written right away before the form.

#include "project/pdf/CPdfWriter.h"

#include "platform/CodePage.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <locale.h>

namespace {

constexpr double kHatchSpacing = 30.0;
constexpr int kSlantLeft = 2;
constexpr int kSlantRight = 3;

QByteArray Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Formats with a "C" locale set for the calling thread only, so %0.2f gives a full stop even where
// the user's locale has a decimal comma; a comma would break the PDF's operands. The locale object
// is created on the first call and kept. vsnprintf returns the length the whole text would need,
// so the result is cut to the 511 bytes that fit; longer content has to be joined from several
// calls.
QByteArray Format(const char* format, ...)
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    char buffer[512];
    va_list args;
    va_start(args, format);
    const locale_t previous = uselocale(c);
    const int written = std::vsnprintf(buffer, sizeof buffer, format, args);
    uselocale(previous);
    va_end(args);
    return written < 0 ? QByteArray() : QByteArray(buffer, std::min<int>(written, sizeof buffer - 1));
}

// Opens a saved state with "q", which the caller has to close with "Q". Width 0 is PDF's thinnest
// line the device can draw. Both colours are set here, so the same line serves stroking and
// filling.
QByteArray StateLine(int name, int stroke, int fill, bool leadingCr)
{
    return Format("%sq /GS%d gs\r%d w %0.2f %0.2f %0.2f RG %0.2f %0.2f %0.2f rg\r", leadingCr ? "\r" : "", name, 0,
                  PdfColorRed(stroke), PdfColorGreen(stroke), PdfColorBlue(stroke), PdfColorRed(fill),
                  PdfColorGreen(fill), PdfColorBlue(fill));
}

} // namespace

// Turns a comma-separated dash list into the PDF "d" operator; empty parts are dropped first. With
// two or three values the last one is the phase: "3,1" gives "[ 3 ] 1 d " and "3,2,0" gives "[ 3 2
// ] 0 d ". No values, or more than three, give a solid line. The parts are copied as text without
// a check that they are numbers.
QByteArray CPdfWriter::DashText(const QString& dash) const
{
    QStringList values;
    for (const QString& part : dash.split(u','))
        if (!part.isEmpty())
            values << part;
    const auto bytes = [&](int i) { return StringToCp932(values[i]); };
    switch (values.size()) {
    case 1:
        if (values[0].contains(u'0'))
            return "[ ] 0 d ";
        return "[ " + bytes(0) + " ] 0 d ";
    case 2:
        return "[ " + bytes(0) + " ] " + bytes(1) + " d ";
    case 3:
        return "[ " + bytes(0) + " " + bytes(1) + " ] " + bytes(2) + " d ";
    default:
        return "[ ] 0 d ";
    }
}

// Has to come before a page's first drawing, or the form would repeat the previous page's content
// and states. graphicsStateName is not reset, so state names go on counting from page to page.
void CPdfWriter::BeginForm()
{
    formContent.clear();
    formGraphicsStates = 0;
    formStates.clear();
}

void CPdfWriter::AppendFormContent(const QByteArray& text)
{
    formContent += text;
}

// Writes the state object at once, under a number from its own range: nextObject is lent to
// BeginObject and EndObject and then put back, so the planned numbers of the other objects stay as
// they are. Opacity is a percentage written with one decimal, 50 becoming 0.5. /CA acts on strokes
// and /ca on fills, so a drawing with both needs two states.
void CPdfWriter::WriteExtGState(int opacity, bool stroke)
{
    ++graphicsStateName;
    ++formGraphicsStates;
    const int saved = nextObject;
    nextObject = nextGraphicsStateObject;
    formStates.emplace_back(graphicsStateName, nextObject);
    BeginObject();
    Print(stroke ? "<< /CA %.1f >>" : "<< /ca %.1f >>", opacity / 100.0);
    EndObject();
    nextGraphicsStateObject = nextObject;
    nextObject = saved;
}

void CPdfWriter::DrawLine(double x0, double y0, double x1, double y1, const QString& dash, int colour, int opacity,
                          double pageHeight)
{
    // WriteExtGState raises the counter itself, so the name it is about to use has to be worked
    // out before the call.
    const int name = graphicsStateName + 1;
    WriteExtGState(opacity, true);
    QByteArray text = Format("\rq /GS%d gs\r%d w %0.2f %0.2f %0.2f RG ", name, 0, PdfColorRed(colour),
                             PdfColorGreen(colour), PdfColorBlue(colour));
    text += DashText(dash);
    text += Format("%0.2f %0.2f m %0.2f %0.2f l S Q", x0, pageHeight - y0, x1, pageHeight - y1);
    AppendFormContent(text);
}

void CPdfWriter::DrawRectangle(double left, double top, double width, double height, int hatchKind,
                               const QString& dash, int strokeColour, int strokeOpacity, int fillColour,
                               int fillOpacity, double pageHeight)
{
    const double x = left;
    const double w = width;
    const double h = height;
    // The lower edge in PDF coordinates: with a page height of 842, top 100 and height 50, y0 is
    // 692 and y1 is 742.
    const double y0 = pageHeight - (top + height);
    const double y1 = y0 + h;
    const QByteArray dashText = DashText(dash);
    const QByteArray quadrangle = Format(" %0.2f %0.2f m %0.2f %0.2f l %0.2f %0.2f l %0.2f %0.2f l f", x, y0, x, y1,
                                         x + w, y1, x + w, y0);
    // Names the state that the next WriteExtGState call creates. Each branch therefore has to make
    // that call before anything else raises the counter.
    QByteArray text = StateLine(graphicsStateName + 1, strokeColour, fillColour, true) + dashText;
    // Three cases: no fill leaves only the outline; equal colour and opacity need only the fill;
    // otherwise the area is filled and then outlined, each under its own state.
    if (fillOpacity == 0) {
        WriteExtGState(strokeOpacity, true);
        text += Format(" %0.2f %0.2f %0.2f %0.2f re S Q", x, y0, w, h);
    } else if (strokeColour == fillColour && strokeOpacity == fillOpacity) {
        WriteExtGState(fillOpacity, false);
        text += quadrangle + " Q";
    } else {
        WriteExtGState(fillOpacity, false);
        text += quadrangle;
        // mid(3) cuts off the leading CR, "q" and space, so the second state is set inside the "q"
        // already open and the single "Q" at the end closes both. The name is again read before
        // the call that creates the state.
        text += StateLine(graphicsStateName + 1, strokeColour, fillColour, true).mid(3).prepend("\r");
        WriteExtGState(strokeOpacity, true);
        text += dashText;
        text += Format("%0.2f %0.2f %0.2f %0.2f re S Q", x, y0, w, h);
    }
    AppendFormContent(text);
    // The hatch comes after the rectangle's "Q", so the colours, line width, dash and opacity set
    // above no longer apply to it. Its corners are passed in PDF coordinates, y0 being the lower
    // edge.
    if (hatchKind == kSlantLeft || hatchKind == kSlantRight) {
        MakeHatch(kHatchSpacing, hatchKind, x, y0, x + w, y1);
        AppendFormContent(hatch);
    }
}

// Even indexes of p are x values and odd ones y values; only the y values are turned over with the
// page height. The outline is one Bézier curve followed by two straight lines, through the corner
// and back to the start.
void CPdfWriter::DrawPath(const std::array<double, 12>& p, const QString& dash, int strokeColour, int strokeOpacity,
                          int fillColour, int fillOpacity, double pageHeight)
{
    const auto y = [&](int i) { return pageHeight - p[size_t(i)]; };
    const QByteArray dashText = DashText(dash);
    const QByteArray path =
        Format("%0.2f %0.2f m %0.2f %0.2f %0.2f %0.2f %0.2f %0.2f c %0.2f %0.2f l %0.2f %0.2f l ", p[0], y(1), p[2],
               y(3), p[4], y(5), p[6], y(7), p[8], y(9), p[10], y(11));
    QByteArray text = StateLine(graphicsStateName + 1, strokeColour, fillColour, true) + dashText + path;
    if (fillOpacity == 0) {
        WriteExtGState(strokeOpacity, true);
        text += "S Q";
    } else if (strokeColour == fillColour && strokeOpacity == fillOpacity) {
        WriteExtGState(fillOpacity, false);
        text += "f Q";
    } else {
        WriteExtGState(fillOpacity, false);
        // Painting ends the current path, and a graphics state may not be changed while a path is
        // being built. So the fill comes first, then the new state, and the path is written out
        // again for the stroke.
        text += "f";
        text += StateLine(graphicsStateName + 1, strokeColour, fillColour, true).mid(3).prepend("\r");
        WriteExtGState(strokeOpacity, true);
        text += dashText + path + "S Q";
    }
    AppendFormContent(text);
}

// Fills hatch with parallel lines for the box, y0 being its lower edge. Spacing is measured along
// the edge the lines start from, not at right angles to them. A spacing of zero or less leaves
// hatch empty, which also avoids dividing by it.
void CPdfWriter::MakeHatch(double s, int kind, double x0, double y0, double x1, double y1)
{
    hatch.clear();
    if (s <= 0.0)
        return;
    const double w = x1 - x0;
    const double h = y1 - y0;
    const double run = h / std::tan(60.0 * M_PI / 180.0);
    const double rise = w * std::tan(30.0 * M_PI / 180.0);
    // A wide box gets lines at 60 degrees from the bottom edge to the top. For 100 by 50 with
    // spacing 30, run is 28.87: lines start at 0, 30 and 60, and the one at 90 would end at
    // 118.87, past the right edge, so the loop stops.
    if (w > h) {
        const double count = w / s;
        for (int i = 0; i < count; ++i) {
            double fromX, toX;
            if (kind == kSlantRight) {
                fromX = x0 + i * s;
                toX = x0 + run + i * s;
                if (i > 0 && !(fromX < x1 && toX <= x1))
                    break;
            } else {
                fromX = x1 - i * s;
                toX = x1 - run - i * s;
                if (i > 0 && !(fromX >= x0 && toX > x0))
                    break;
            }
            hatch += Format(" %0.2f %0.2f m %0.2f %0.2f l S", fromX, y0, toX, y1);
        }
        return;
    }
    // A box at least as tall as wide gets lines at 30 degrees from side to side. Taking rise off
    // the height keeps the upper ends inside: for 60 by 100, rise is 34.64 and count 2.18, so
    // three lines start at 0, 30 and 60, the last ending at 94.64.
    const double count = (h - rise) / s;
    for (int i = 0; i < count; ++i) {
        const double fromY = y0 + i * s;
        const double toY = y0 + rise + i * s;
        if (i > 0 && !(fromY <= y1))
            break;
        const double fromX = kind == kSlantRight ? x0 : x1;
        const double toX = kind == kSlantRight ? x1 : x0;
        if (i == 0)
            hatch += Format(" %0.2f %0.2f m %0.2f %0.2f l S", fromX, fromY, toX, toY);
        else
            hatch += Format(" %0.2f %0.2f m ", fromX, fromY) + Format(" %0.2f %0.2f l S", toX, toY);
    }
}

// Call it after the page's drawings, since it writes out the content and states gathered since
// BeginForm. The object number comes from the zero-based page, not from the running counter. A
// page outside the table gets a box of zero size.
void CPdfWriter::WriteImprintableForm(int page)
{
    const CPageInfo info = page >= 0 && page < int(pages.size()) ? pages[size_t(page)] : CPageInfo();
    const int saved = nextObject;
    nextObject = firstFormObject + page;
    BeginObject();
    Write("<<\r/Group << /S /Transparency >>\r/Type /XObject\r/Subtype /Form\r/Resources << /ProcSet [ /PDF /Text "
          "/ImageB /ImageC ]\r/ExtGState <<");
    for (const auto& [name, object] : formStates)
        Print(" /GS%d %d 0 R", name, object);
    Write(" >>\r>>\r");
    Print("/BBox [ 0.00 0.00 %.2f %.2f ]\r", info.width, info.height);
    // The length counts the drawings alone, without the line end after "stream" or the CR before
    // "endstream".
    Print("/Length %lld\r>>\r", qint64(formContent.size()));
    // The drawings begin with CR; after the keyword's own line end they are
    // all stream data.
    Write("stream\r\n");
    Write(formContent);
    Write("\rendstream");
    EndObject();
    // Keeps the counter from falling back when the form's number lies below the one already
    // reached.
    nextObject = std::max(saved, nextObject);
}
