#pragma once
// Cell drawing shared by the owner-drawn lists: a name in its cell, broken
// once onto a second line (cut with an ellipsis) when it is wider than the
// room from textLeft to limit, else on one vertically centred line.

#include <QRect>
#include <QString>

class QPainter;

void DrawFittedCellText(QPainter& painter, const QString& text, const QRect& cell, int textLeft, int limit,
                        bool ellipsisOnOneLine);
