/*
 * Draws a name in a cell on one line, or on two when FindFittingBreak returns a break position.
 */
#include "ui/ListDrawing.h"

#include "foundation/CFontTextWidthMeasurer.h"
#include "ui/TextFitting.h"

#include <QFontMetrics>
#include <QPainter>

void DrawFittedCellText(QPainter& painter, const QString& text, const QRect& cell, int textLeft, int limit,
                        bool ellipsisOnOneLine)
{
    const QFontMetrics metrics(painter.font());
    const CFontTextWidthMeasurer measurer(painter.font());
    const int room = limit - textLeft;
    const int at = FindFittingBreak(text, room, measurer);
    // A negative result means one line; without ellipsisOnOneLine the text is drawn unshortened.
    if (at < 0) {
        // The width stays at zero when limit lies left of textLeft.
        const QRect line(textLeft, cell.top(), std::max(room, 0), cell.height());
        const QString shown = ellipsisOnOneLine ? metrics.elidedText(text, Qt::ElideRight, line.width()) : text;
        painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
        return;
    }
    const int lineHeight = metrics.height();
    QRect area(textLeft, cell.top(), std::max(room, 0), cell.height());
    if (cell.height() - lineHeight > 0)
        area.setTop(cell.top() + (cell.height() - lineHeight) / 2);
    painter.save();
    // The clip keeps the second line inside the cell and joins a clip already set; restore drops
    // it.
    painter.setClipRect(QRect(area.left(), cell.top(), area.width(), cell.height()), Qt::IntersectClip);
    painter.drawText(QRect(area.left(), area.top(), area.width(), lineHeight), Qt::AlignLeft | Qt::TextSingleLine,
                     text.left(at));
    // Only the second line gets the ellipsis; the first ends at the break.
    painter.drawText(QRect(area.left(), area.top() + lineHeight, area.width(), lineHeight),
                     Qt::AlignLeft | Qt::TextSingleLine, metrics.elidedText(text.mid(at), Qt::ElideRight, area.width()));
    painter.restore();
}
