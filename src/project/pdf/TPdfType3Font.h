#pragma once
// One font that the file embeds for the order sheet's texts that the form's
// own fonts cannot show: each glyph's outline as a drawing procedure. Glyph
// space is 1/1000 of the text size, y upwards; codes are the glyphs' places
// in the table (at most 256).

#include <QByteArray>
#include <QRectF>
#include <QString>

#include <vector>

struct TPdfType3Font {
    struct Glyph {
        QByteArray procedure; // the content of its drawing procedure
        double width = 0.0;   // advance, glyph space
        QString text;         // the characters it shows
    };

    static constexpr int kCodes = 256;

    QByteArray name; // resource name, without the slash
    std::vector<Glyph> glyphs;
    QRectF box; // union of the outlines, glyph space

    // The font, its text map and one procedure per glyph.
    int ObjectCount() const { return 2 + int(glyphs.size()); }
};
