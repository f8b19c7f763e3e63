#pragma once
// The real text metrics: LOGFONTW fonts turned into installed faces (see
// MapFaceName) and measured and drawn glyph by glyph through QRawFont, with
// no kerning and no fallback to other fonts, so that an extent, the glyph test
// and the written line always agree. Advances are whole pixels, as the
// layout counts them. Safe to share between threads.

#include "platform/TextMetrics.h"

#include <QRawFont>


class CTextMetrics : public ITextMetrics {
public:
    SIZE GetTextExtent(const LOGFONTW& font, const QString& line, int extra) const override;
    bool HasGlyph(const LOGFONTW& font, char32_t character) const override;
    void DrawTextLine(QPainter& painter, const LOGFONTW& font, double x, double y, const QString& line, int extra,
                      const QColor& colour) const override;
    QPainterPath GetTextPath(const LOGFONTW& font, double emSize, QPointF origin,
                             const QString& text) const override;

    // The em size in pixels that the font's height asks for: a negative height
    // is the em size, a positive one the cell (ascent plus descent); 0 asks for
    // the default of 12 pixels.
    double GetEmSize(const LOGFONTW& font) const;

private:
    // The face of the font (family, bold, italic) at an em size; `face`, when
    // given, names that face at that size.
    QRawFont RawFont(const LOGFONTW& font, double emSize, QString* face = nullptr) const;
    // Glyph indexes and whole-pixel advances of a line, one per character,
    // taken from the characters of the named face measured before; `raw` is
    // a valid font of that face.
    void Layout(const QRawFont& raw, const QString& face, const QString& line, QList<quint32>& glyphs,
                QList<int>& advances) const;
};
