#include "model/CQVXBoxArray.h"

#include "platform/Geometry.h"

#include <QImage>
#include <QPainter>

void CQVXBoxArray::AddBox(const CKD_RectW& boxRect, double angle, int fit)
{
    CQVXBox box;
    box.rect = boxRect;
    box.angle = angle;
    box.movable = number;
    box.autofit = fit;
    boxes.push_back(box);
}

bool CQVXBoxArray::DrawPreview(QPainter& painter, const RECT& target, int flipH, int flipV) const
{
    const int width = RectWidth(target);
    const int height = RectHeight(target);
    if (width <= 0 || height <= 0 || (flipH != 0 && flipH != 1) || (flipV != 0 && flipV != 1))
        return true;
    // The boxes are drawn upright into a picture of their own, which is then
    // copied mirrored, so that a mirrored layout shows its boxes mirrored with
    // their placeholder pattern.
    QImage picture(width, height, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::white);
    if (rect.Width() > 0.0 && rect.Height() > 0.0) {
        QPainter boxPainter(&picture);
        const double scaleX = width / rect.Width();
        const double scaleY = height / rect.Height();
        for (const CQVXBox& box : boxes)
            box.DrawPlaceholder(boxPainter, scaleX, scaleY, CKD_PointW(0.0, 0.0));
    }
    painter.drawImage(QPoint(target.left, target.top), picture.mirrored(flipH == 1, flipV == 1));
    return true;
}
