#pragma once
// Text metrics without fonts, so layout rules are checked with round numbers.
// A positive lfHeight is the cell height; a negative one is the em, and the
// cell adds a quarter of it (integer division; 0 is an em of 12). A character
// up to U+2E7F is half a cell wide (integer division), a wider one a whole
// cell; characters listed in `missing` and unassigned code points have no
// glyph. Written lines are recorded and painted as cell-high boxes; the
// outline of a character is its em-high box, blanks have none, lines are one
// em apart, and an em of no size has no outline.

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
        if (font.lfHeight > 0)
            return font.lfHeight;
        const int em = font.lfHeight < 0 ? -font.lfHeight : 12;
        return em + em / 4;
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

    bool HasGlyph(const LOGFONTW&, char32_t c) const override
    {
        return missing.find(c) == std::u32string::npos && QChar::category(c) != QChar::Other_NotAssigned;
    }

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
        if (emSize <= 0.0)
            return path;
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
