/*
 * Computes the rectangles, font and colours of the text-edit popup from a working copy of the text
 * object. GetInitialEditTextRect prepares the copy; after that MeasureEditText and
 * GetEditLineHeight can use it for sizes on the screen. GetEditWindowRect, FitEditWindowToView and
 * GrowEditWindow then work on plain rectangles and need no copy.
 */
#include "dialogs/EditTextGeometry.h"

#include "model/CQVX_LayerObject_Text.h"
#include "platform/Geometry.h"
#include "platform/TextMetrics.h"
#include "shared/NumericUtils.h"

#include <QFontMetricsF>

#include <algorithm>

namespace {

constexpr int WINDOW_MARGIN = 10;
constexpr int WINDOW_MINIMUM = 30;
constexpr double ROOM_FACTOR = 1.2;
// The pixel size at which a family's line height is measured.
constexpr int REFERENCE_PIXELS = 100;

} // namespace

void PrepareEditTextCopy(CQVX_LayerObject_Text& copy)
{
    // The layout is run before fittedSize is read, and both come before fitting is switched off,
    // or the size the text is shown at would be lost.
    if (copy.autoFit && !copy.text.isEmpty()) {
        copy.GetTextLayoutRect(nullptr);
        copy.font.lfHeight = copy.fittedSize;
    }
    copy.SetAutoFit(0);
    copy.vertical = 0;
    copy.kerning = 0;
    copy.equalSpacing = 0;
    copy.InvalidateLayout();
}

CKD_RectW MeasureEditText(CQVX_LayerObject_Text& copy, const QString& text, double zoom)
{
    copy.text = text.isEmpty() ? QStringLiteral("W") : text;
    const CKD_RectW laidOut = copy.GetTextLayoutRect(nullptr);
    const double scale = copy.GetTextScale();
    // Without a usable scale the result is an empty rectangle; the copy has taken the new text all
    // the same.
    if (scale <= 0)
        return {};
    // With zoom 2 and a text scale of 4 the factor is 0.5, so 300 layout units become 150 pixels.
    const double factor = zoom / scale;
    return CKD_RectW(laidOut.left * factor, laidOut.top * factor, laidOut.right * factor, laidOut.bottom * factor);
}

RECT GetInitialEditTextRect(CQVX_LayerObject_Text& copy, const RECT& textRect, double zoom)
{
    const QString text = copy.text;
    // Must be decided before PrepareEditTextCopy, which clears the vertical and kerning fields
    // tested here.
    const bool measured = copy.vertical == 1 || copy.kerning != 0 || text.isEmpty();
    PrepareEditTextCopy(copy);
    if (!measured) {
        copy.text = text;
        return textRect;
    }
    const CKD_RectW box = MeasureEditText(copy, text, zoom);
    // Puts back the real text, since measuring an empty one leaves "W" in the copy.
    copy.text = text;
    const double width = box.Width() * ROOM_FACTOR;
    const double height = box.Height() * ROOM_FACTOR;
    if (text.isEmpty())
        return RECT{textRect.left, textRect.top, textRect.left + RoundToInt(width), textRect.top + RoundToInt(height)};
    // A box of 100 x 20 grows to 120 x 24; centred on an area from (0, 0) to (200, 100) it runs
    // from about (40, 38) to (160, 62).
    const double cx = textRect.left + RectWidth(textRect) / 2.0;
    const double cy = textRect.top + RectHeight(textRect) / 2.0;
    return CKD_RectW(cx - width / 2, cy - height / 2, cx + width / 2, cy + height / 2).ToRect();
}

// Measures a single "W" so that the height doesn't depend on how many lines the text has, then
// restores the copy's text.
double GetEditLineHeight(CQVX_LayerObject_Text& copy, double zoom)
{
    const QString text = copy.text;
    const double height = MeasureEditText(copy, QStringLiteral("W"), zoom).Height();
    copy.text = text;
    return height;
}

QFont GetEditFont(const LOGFONTW& font, double lineHeight)
{
    QFont result(MapFaceName(GetFaceName(font), font.lfCharSet));
    result.setBold(font.lfWeight >= FW_BOLD);
    result.setItalic(font.lfItalic != 0);
    result.setUnderline(font.lfUnderline != 0);
    // A font's pixel size is its em; the page lays lines out by their cell.
    result.setPixelSize(REFERENCE_PIXELS);
    const QFontMetricsF reference(result);
    const double cell = reference.ascent() + reference.descent();
    // Scales from the reference size: if the cell is 125 high at 100 pixels, a line height of 50
    // needs an em of 40. A font without a measurable cell takes the line height itself.
    const double em = cell > 0 ? lineHeight * REFERENCE_PIXELS / cell : lineHeight;
    result.setPixelSize(std::max(1, RoundToInt(em)));
    return result;
}

RECT GetEditWindowRect(const RECT& textRect)
{
    RECT window{textRect.left, textRect.top, textRect.right + WINDOW_MARGIN, textRect.bottom + WINDOW_MARGIN};
    if (RectWidth(window) < WINDOW_MINIMUM)
        window.right = window.left + WINDOW_MINIMUM;
    if (RectHeight(window) < WINDOW_MINIMUM)
        window.bottom = window.top + WINDOW_MINIMUM;
    return window;
}

RECT FitEditWindowToView(const RECT& window, const RECT& viewArea, const RECT& viewClient, int alignment,
                         bool reachEdges)
{
    RECT fitted;
    IntersectRect(fitted, window, viewArea);
    // Only right and bottom are replaced, so left and top remain those of the cut window.
    if (alignment == 0 && reachEdges) {
        fitted.right = viewClient.right;
        fitted.bottom = viewClient.bottom;
    }
    return fitted;
}

RECT GrowEditWindow(const RECT& current, const CKD_RectW& measured, int alignment)
{
    const LONG width = std::max(RoundToInt(measured.Width() + WINDOW_MARGIN), WINDOW_MINIMUM);
    const LONG height = std::max(RoundToInt(measured.Height() + WINDOW_MARGIN), WINDOW_MINIMUM);
    RECT grown{current.left, current.top, current.left + width, current.top + height};
    if (alignment == 1) {
        // Half the difference goes to each side: growing from 100 to 140 wide gives dx = -20, so
        // the window gains 20 pixels left and right.
        const LONG dx = (RectWidth(current) - width) / 2;
        const LONG dy = (RectHeight(current) - height) / 2;
        OffsetRect(grown, dx, dy);
    } else if (alignment == 2) {
        grown = RECT{current.right - width, current.bottom - height, current.right, current.bottom};
    }
    return grown;
}

COLORREF GetEditKeyColour(COLORREF textColour)
{
    return (textColour & 0xFFFFFF) == 0xFFFFFF ? 0x000000 : 0xFFFFFF;
}

std::array<bool, 5> GetEditMenuEnabling(bool modified, bool hasSelection, bool clipboardHasText)
{
    return {modified, hasSelection, hasSelection, clipboardHasText, hasSelection};
}
