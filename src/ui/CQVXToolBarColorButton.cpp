/*
 * Draws the ordinary button and then covers its middle with a swatch of m_color converted for the
 * display. The profile paths are asked for again at each drawing, so a change of book or monitor
 * profile shows at the next repaint, at the cost of file checks each time.
 */
#include "ui/CQVXToolBarColorButton.h"

#include "model/IModelColourProfiles.h"
#include "shared/IccColorTransforms.h"
#include "ui/ThemeDrawing.h"

#include <QFileInfo>
#include <QPainter>

namespace {

struct TQVXSwatchProfiles {
    QString book;     // empty when no book is open
    QString srgb;
    QString monitor;
};

// The application's answers, read in this one place.
TQVXSwatchProfiles ReadSwatchProfiles()
{
    const IModelColourProfiles& profiles = GetModelColourProfiles();
    return {profiles.GetColorSpaceProfilePath(), profiles.GetSRGBProfilePath(), profiles.GetMonitorProfilePath()};
}

bool ProfileExists(const QString& path)
{
    // A folder or a deleted file counts as missing, just like an empty path.
    return !path.isEmpty() && QFileInfo(path).isFile();
}

} // namespace

COLORREF ColorSwatchDisplayColor(COLORREF color)
{
    const TQVXSwatchProfiles profiles = ReadSwatchProfiles();
    // Source and target fall back separately; with both missing, sRGB is converted to sRGB. The
    // references point into profiles, which must outlive the call below.
    const QString& source = ProfileExists(profiles.book) ? profiles.book : profiles.srgb;
    const QString& target = ProfileExists(profiles.monitor) ? profiles.monitor : profiles.srgb;
    return COLORREF(TransformColorByProfiles(int(color), source, target));
}

CQVXToolBarColorButton::CQVXToolBarColorButton(UINT command, int image, UINT style)
    : CQVXToolBarButtonBase(command, image, {}, style)
{
}

void CQVXToolBarColorButton::OnDraw(QPainter& painter, const TQVXButtonPaint& paint)
{
    CQVXToolBarButtonBase::OnDraw(painter, paint);
    QRect swatch(QPoint(0, 0), paint.imageSize);
    swatch.moveTopLeft(QPoint(paint.rect.x() + (paint.rect.width() - swatch.width()) / 2,
                              paint.rect.y() + (paint.rect.height() - swatch.height()) / 2));
    // A 16 x 15 image area leaves a 10 x 9 outline with an 8 x 7 fill. An area 6 or less either
    // way leaves nothing to draw.
    swatch.adjust(3, 3, -3, -3);
    if (swatch.isEmpty())
        return;
    // The pen outlines the swatch; the fill is the converted colour.
    FrameRect(painter, swatch, RGB(0, 0, 0));
    FillSolidRect(painter, swatch.adjusted(1, 1, -1, -1), ColorSwatchDisplayColor(m_color));
}
