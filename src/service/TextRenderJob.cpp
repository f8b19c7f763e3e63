/*
 * Takes a request record through decoding, limit checks and path resolution, then fills one text
 * object and renders it twice into the same mask path. Each pass draws on a new page and hands it
 * to the mask functions for cropping and writing. The object lives across both passes, so layout
 * state left by the first is there for the second. Refusals and failures all come back as the
 * empty rectangle.
 */
#include "service/TextRenderJob.h"

#include "service/CWZTLayerObject_Text.h"
#include "service/MaskWriter.h"

#include "shared/TQVXTextRenderRequest.h"

#include <QFile>
#include <QImage>
#include <QPainter>

#include <cmath>

namespace {

// How far beyond the page an object's edges may lie: a text that overhangs
// the page still gets its visible part drawn.
constexpr double kMaxObjectReach = 4.0 * kMaxRenderSide;

bool IsWithin(double value, double limit) { return std::isfinite(value) && std::fabs(value) <= limit; }

// One pass over the page; the crop on success, with the file written.
bool RenderPass(CWZTLayerObject_Text& object, int width, int height, const QString& path, RECT* crop)
{
    QImage page(width, height, QImage::Format_Mono);
    if (page.isNull())
        return false;
    page.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    // Index 0 everywhere is the background that the corner test later looks for.
    page.fill(0);
    double bounds[4] = {};
    {
        // The inner scope ends the painter before the page's bits are read below.
        QPainter painter(&page);
        painter.setRenderHint(QPainter::Antialiasing, false);
        if (!object.RenderTextToGraphics(painter, 1.0, 0.0, 0.0, bounds, 1.0))
            return false;
    }
    // The bounds stay unclamped, because the background test needs to see which page edges the ink
    // crosses.
    const RECT ink = RoundInkBounds(bounds);
    if (!ComputeMaskCrop(ink, width, height, crop))
        return false;
    const int background = GetMaskBackgroundBit(page, ink);
    return WriteMaskFile(path, BuildMaskRows(page, *crop, background));
}

} // namespace

bool IsRenderableRequest(const TQVXTextRenderRequest& r)
{
    // The side limits alone are not enough: 32767 x 32767 passes both but exceeds the 536870912
    // pixel limit, while 32767 x 16384 fits. The product is taken in 64 bits.
    if (r.renderWidth < 1 || r.renderHeight < 1 || r.renderWidth > kMaxRenderSide || r.renderHeight > kMaxRenderSide
        || qint64(r.renderWidth) * r.renderHeight > kMaxRenderPixels)
        return false;
    if (r.kerning < -kMaxRequestKerning || r.kerning > kMaxRequestKerning || r.text.size() > kMaxRequestTextLength)
        return false;
    // Edges may be negative or past the page, up to 131068 either way; no order between left and
    // right is checked.
    for (double edge : {r.left, r.top, r.right, r.bottom}) {
        if (!IsWithin(edge, kMaxObjectReach))
            return false;
    }
    // Sizes and angles carry no extent of their own here, but a NaN or an
    // infinity would travel into the layout's arithmetic.
    for (double value : {r.fontSize, r.secondSize, r.rotation, r.fillAngle, r.fillFade}) {
        if (!std::isfinite(value))
            return false;
    }
    return true;
}

void SetUpTextObject(CWZTLayerObject_Text& object, const TQVXTextRenderRequest& r)
{
    // Reset comes first so that it cannot wipe the values assigned below.
    object.Reset();
    object.rect = CKD_RectW(r.left, r.top, r.right, r.bottom);
    object.font = r.font;
    object.textFill.enable = 1;
    object.textFill.kind = r.fillKind;
    object.textFill.strength = r.fillStrength;
    object.textFill.angle = r.fillAngle;
    object.textFill.coverage = r.fillFade;
    // The top byte is forced to full whatever the request holds: 0x00123456 becomes 0xFF123456.
    object.textFill.startColor = r.fillColor1 | 0xFF000000u;
    object.textFill.endColor = r.fillColor2 | 0xFF000000u;
    object.alignment = r.alignment;
    object.vertical = r.vertical;
    object.kerning = r.kerning;
    object.size = r.fontSize;
    object.secondSize = r.secondSize;
    object.angle = r.rotation;
    object.equalSpacing = r.equalSpacing;
    object.text = r.text;
}

RECT RenderTextRequest(const QByteArray& record, const QString& workFolder, const ITextMetrics* metrics,
                       const std::atomic<bool>* abandon)
{
    TQVXTextRenderRequest request;
    if (!DecodeTextRenderRequest(record, &request) || !IsRenderableRequest(request))
        return RECT{};
    const QString path = ResolveMaskPath(request.outputPath, workFolder);
    if (path.isEmpty())
        return RECT{};

    CWZTLayerObject_Text object;
    object.SetTextMetrics(metrics);
    SetUpTextObject(object, request);
    object.abandon = abandon;
    RECT crop{};
    // This pass's crop is overwritten by the second; a failure here skips the second pass.
    if (!RenderPass(object, request.renderWidth, request.renderHeight, path, &crop))
        return RECT{};
    // Removed before the second pass, so a failure there cannot leave the first pass's mask
    // behind.
    QFile::remove(path);
    if (!RenderPass(object, request.renderWidth, request.renderHeight, path, &crop)) {
        QFile::remove(path);
        return RECT{};
    }
    return crop;
}
