#pragma once
// An outside renderer of text as the reference for our sizes: pango-view
// (Debian's pango1.0-tools) writes a line in a face at a size in points and a
// resolution, and the picture it writes is the line's logical box (advances
// across, ascent plus descent down) with no margin.

#include <QImage>
#include <QRect>
#include <QString>

// The line as pango-view draws it, black on white; null when the program is
// missing or fails.
QImage RenderReferenceText(const QString& face, double points, int dpi, const QString& line);
// The bounds of the pixels darker than mid-grey (the ink); empty for none.
QRect ReferenceInkBounds(const QImage& image);
