#pragma once
// Text metrics without fonts, so layout rules are checked with round numbers.
// The cell height is |lfHeight| (12 for 0); a character up to U+2E7F is half
// a cell wide (integer division), a wider one a whole cell; characters listed
// in `missing` have no glyph. Written lines are recorded and painted as
// cell-high boxes; the outline of a character is its em-high box, blanks have
// none, and lines are one em apart.

#include "platform/TextMetrics.h"

#include <QPainter>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

class CFakeTextMetrics : public ITextMetrics {
public:
    struct DrawnLine {
        QString line;
        double x;
        double y;
        int extra;
        LONG height;
    };

    static int CellHeight(const LOGFONTW& font)
    {
        return font.lfHeight > 0 ? font.lfHeight : font.lfHeight < 0 ? -font.lfHeight : 12;
    }
    static double CharWidth(char32_t c, double cell) { return c < 0x2E80 ? double(int(cell) / 2) : cell; }
    static bool IsBlank(char32_t c) { return c == U' ' || c == U'\t' || c == U'\u3000'; }

    SIZE GetTextExtent(const LOGFONTW& font, const QString& line, int extra) const override
    {
        const int cell = CellHeight(font);
        qint64 width = 0;
        for (char32_t c : line.toUcs4())
            width = std::clamp<qint64>(width + CharWidth(c, cell) + extra, INT_MIN, INT_MAX);
        return SIZE{LONG(width), cell};
    }

    bool HasGlyph(const LOGFONTW&, char32_t c) const override { return missing.find(c) == std::u32string::npos; }

    void DrawTextLine(QPainter& painter, const LOGFONTW& font, double x, double y, const QString& line, int extra,
                      const QColor& colour) const override
    {
        drawn.push_back(DrawnLine{line, x, y, extra, font.lfHeight});
        const int cell = CellHeight(font);
        double pen = x;
        for (char32_t c : line.toUcs4()) {
            const double w = CharWidth(c, cell);
            if (!IsBlank(c))
                painter.fillRect(QRectF(pen, y, w, cell), colour);
            pen += w + extra;
        }
    }

    QPainterPath GetTextPath(const LOGFONTW&, double emSize, QPointF origin, const QString& text) const override
    {
        QPainterPath path;
        QString normalised = text;
        normalised.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        const QStringList lines = normalised.split(QChar(u'\n'));
        for (int i = 0; i < lines.size(); ++i) {
            double pen = origin.x();
            for (char32_t c : lines[i].toUcs4()) {
                const double w = c < 0x2E80 ? emSize / 2 : emSize;
                if (!IsBlank(c))
                    path.addRect(pen, origin.y() + i * emSize, w, emSize);
                pen += w;
            }
        }
        return path;
    }

    std::u32string missing;
    mutable std::vector<DrawnLine> drawn;
};
