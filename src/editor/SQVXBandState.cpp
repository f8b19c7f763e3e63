#include "editor/SQVXBandState.h"

#include "editor/InvertedLine.h"
#include "shared/NumericUtils.h"

#include <QPainter>
#include <QPen>

void SQVXBandState::Paint(QPainter& painter) const
{
    if (!drawn)
        return;
    const QPen pen(Qt::black, 1, Qt::DotLine);
    const LONG left = RoundToInt(band.left);
    const LONG top = RoundToInt(band.top);
    const LONG right = RoundToInt(band.right);
    const LONG bottom = RoundToInt(band.bottom);
    QVXDrawInvertedLine(painter, POINT{left, top}, POINT{right, top}, pen);
    QVXDrawInvertedLine(painter, POINT{right, top}, POINT{right, bottom}, pen);
    QVXDrawInvertedLine(painter, POINT{right, bottom}, POINT{left, bottom}, pen);
    QVXDrawInvertedLine(painter, POINT{left, bottom}, POINT{left, top}, pen);
}
