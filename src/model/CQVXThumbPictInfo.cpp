#include "model/CQVXThumbPictInfo.h"

#include "model/CPageWhiteBase.h"
#include "shared/DibImage.h"
#include "shared/GeometryUtils.h"

#include <QPainter>

void CQVXThumbPictInfo::Draw(QPainter& painter, const RECT& target) const
{
    if (!picture)
        return;
    const QImage image = DibToQImage(picture.get());
    if (image.isNull())
        return;
    const RECT content{0, 0, image.width(), image.height()};
    RECT fitted{};
    FitRectKeepingAspect(&fitted, &target, &content, nullptr);
    const QRect area(fitted.left, fitted.top, fitted.right - fitted.left, fitted.bottom - fitted.top);

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(area, image);
    if (whiteBase) {
        const RECT outline{fitted.left + 1, fitted.top + 1, fitted.right + 1, fitted.bottom + 1};
        whiteBase->Draw(painter, outline, POINT{0, 0});
    }
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(QColor(0, 0, 0), 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(area);
    painter.restore();
}
