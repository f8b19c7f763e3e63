/*
 * Lays out text as glyph outlines and paints them as filled paths. Draw first settles the em size,
 * by search when autoFit is set and from the font height otherwise, then uses the measured bounds
 * for alignment, and finally paints shadow and glyphs. Measuring and painting go through the same
 * ITextMetrics and outline font, so the bounds match what is drawn.
 */
#include "shared/CKD_LayerObject_Text.h"

#include "shared/LayerColor.h"
#include "shared/NumericUtils.h"
#include "shared/PathUtilities.h"

#include "platform/PaintModes.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <cstdlib>

namespace {

// A rectangle this big asks for glyphs far beyond any page: the fitting search
// stops there.
constexpr int kLargestFitUnits = 20000;

} // namespace

CKD_LayerObject_Text::CKD_LayerObject_Text() : textMetrics(&DefaultTextMetrics())
{
    textFill.startColor = 0xFF000000;
    textFill.endColor = 0xFF000000;
    textFill.coverage = 1.0;
    typeCode = LAYEROBJ_TEXT;
    CKD_LayerObject_Text::Reset();
}

std::unique_ptr<CKD_LayerObjBase> CKD_LayerObject_Text::CreateNew() const
{
    return std::make_unique<CKD_LayerObject_Text>();
}

void CKD_LayerObject_Text::CopyFrom(const CKD_LayerObjBase* src, int flag)
{
    CKD_LayerObjBase::CopyFrom(src, flag);
    const auto* source = dynamic_cast<const CKD_LayerObject_Text*>(src);
    if (!source)
        return;
    font = source->font;
    text = source->text;
    textColor = source->textColor;
    textFill = source->textFill;
    alignment = source->alignment;
    vertical = source->vertical;
    autoFit = source->autoFit;
    // Only the pointer is copied: both objects then use the same metrics object, which must
    // outlive them.
    textMetrics = source->textMetrics;
}

void CKD_LayerObject_Text::Reset()
{
    // The assignment replaces the whole font, so the height has to be set after it. Reset leaves
    // textMetrics alone.
    font = GetDefaultGuiFont();
    font.lfHeight = 20;
    text.clear();
    textColor = 0xFF000000;
    textFill.Reset();
    autoFit = 1;
    alignment = 0;
    vertical = 0;
    CKD_LayerObjBase::Reset();
}

// Takes the bounds as the rectangle whatever the rotation, so it never fails.
bool CKD_LayerObject_Text::SetBoundingRect(const CKD_RectW& bounds)
{
    rect = bounds;
    return true;
}

void CKD_LayerObject_Text::SetTextMetrics(const ITextMetrics* metrics)
{
    // Null selects the default metrics, which keeps the pointer valid for the methods that use it
    // unchecked.
    textMetrics = metrics ? metrics : &DefaultTextMetrics();
}

QString CKD_LayerObject_Text::GetMeasuredText() const
{
    // A final newline adds a line without any outline. The dot gives that line an extent, so "A\n"
    // is measured as two lines; Draw paints the text without it.
    return EndsWithNewline(text) ? text + QLatin1Char('.') : text;
}

LOGFONTW CKD_LayerObject_Text::GetOutlineFont() const
{
    LOGFONTW outline = font;
    // Only two weights are used: anything but exactly FW_BOLD, such as 600, becomes normal.
    outline.lfWeight = font.lfWeight == FW_BOLD ? FW_BOLD : FW_NORMAL;
    return outline;
}

// Bounds are in device pixels for a text placed at (0, 0). The height handed back is the font's
// own, signed and without zoom, and is set even when the text is empty.
CKD_RectW CKD_LayerObject_Text::MeasureTextBounds(double zoom, int* height) const
{
    if (height)
        *height = int(font.lfHeight);
    if (text.isEmpty())
        return CKD_RectW();
    const QRectF b = textMetrics->GetTextPath(GetOutlineFont(), std::abs(double(font.lfHeight)) * zoom,
                                              QPointF(0, 0), GetMeasuredText())
                         .boundingRect();
    return CKD_RectW(b.left(), b.top(), b.left() + b.width(), b.top() + b.height());
}

// Tries even sizes upwards from 2 and keeps the last whose right and bottom edges stay inside the
// rectangle. If 40 fits and 42 does not, the result is 40 times the zoom; if not even 2 fits, it
// is 0 and the bounds are empty.
double CKD_LayerObject_Text::FitEmSize(const CKD_RectW& device, double zoom, QRectF* bounds) const
{
    const LOGFONTW outline = GetOutlineFont();
    const QString measured = GetMeasuredText();
    QRectF fitted;
    int chosen = 0;
    for (int v = 2; v <= kLargestFitUnits; v += 2) {
        const QRectF b =
            textMetrics->GetTextPath(outline, v * zoom, QPointF(device.left, device.top), measured).boundingRect();
        // A text of blanks has no outline at any size: it never fits.
        if (b.isEmpty())
            break;
        const double right = b.left() + b.width(), bottom = b.top() + b.height();
        // Edges that both meet the rectangle within tolerance count as a fit, though the strict
        // test below could reject them.
        if (IsAlmostEqual(right, device.right, 5) && IsAlmostEqual(bottom, device.bottom, 5)) {
            chosen = v;
            fitted = b;
            break;
        }
        if (!(right < device.right && bottom < device.bottom))
            break;
        chosen = v;
        fitted = b;
    }
    *bounds = fitted;
    return chosen * zoom;
}

bool CKD_LayerObject_Text::Draw(QPainter& painter, double zoom, CKD_PointW origin, CKD_RectW)
{
    if (text.isEmpty())
        return false;
    const CKD_RectW device = DeviceRect(zoom, origin);
    const LOGFONTW outline = GetOutlineFont();

    QRectF b;
    double emSize = 0.0;
    if (autoFit) {
        emSize = FitEmSize(device, zoom, &b);
    } else {
        emSize = std::abs(double(font.lfHeight)) * zoom;
        b = textMetrics->GetTextPath(outline, emSize, QPointF(device.left, device.top), GetMeasuredText())
                .boundingRect();
    }
    // Covers a failed fit and a zero font height, before the painter's state is touched.
    if (emSize <= 0.0)
        return false;

    double x = device.left;
    // Centring takes out the gap between the text position and the first ink. With a rectangle
    // from 100 to 300 and ink 80 wide starting at 104, x is 100 + 60 - 4 = 156, so the ink runs
    // from 160 to 240.
    if (alignment == 1)
        x = device.left + (device.Width() - b.width()) / 2 - (b.left() - device.left);
    else if (alignment == 2)
        x = device.right - b.width();

    const QPainterPath glyphs = textMetrics->GetTextPath(outline, emSize, QPointF(x, device.top), text);
    if (glyphs.isEmpty())
        return false;
    // The area for the gradient is 5% larger on each side, so 200 pixels become 220. Its centre
    // does not move, so the turn below is about the middle of the glyphs, not of the rectangle.
    QRectF fillArea = glyphs.boundingRect();
    fillArea.adjust(-fillArea.width() * 0.05, -fillArea.height() * 0.05, fillArea.width() * 0.05,
                    fillArea.height() * 0.05);

    painter.save();
    ApplyPaintModes(painter, smoothingMode, interpolationMode);
    if (!IsAlmostZero(angle, 5)) {
        const QPointF centre = fillArea.center();
        painter.translate(centre);
        painter.rotate(angle);
        painter.translate(-centre);
    }
    if (dropShadow.IsActive()) {
        // The shadow lies a share of the em size away, not of the rectangle.
        const int d = TruncateToInt(emSize) * dropShadow.distance / 100;
        // Device y grows downwards, hence the minus sign below: an em size of 50.7 with distance
        // 10 gives d = 5, and at 90 degrees the shadow lies 5 pixels up. The painter is already
        // turned, so this direction turns with the text.
        const double theta = DegreesToRadians(dropShadow.angle);
        DrawShadowPath(painter, textMetrics->GetTextPath(
                                    outline, emSize,
                                    QPointF(x + d * std::cos(theta), device.top - d * std::sin(theta)), text));
    }
    // Painted after the shadow so that the glyphs cover it.
    if (textFill.enable) {
        CKD_GradientFill managed = GetManagedGradientFill(textFill);
        if (const CKD_Brush* brush = managed.CreateBrush(fillArea, &glyphs, false))
            brush->FillPath(painter, glyphs);
    } else {
        painter.fillPath(glyphs, LayerColorToQColor(GetManagedColor(textColor)));
    }
    painter.restore();
    return true;
}
