#pragma once
// CPdfSheetTexts: makes the order sheet's texts show in the session's
// language. The sheet's content comes from the order form with its values in
// the PDF code page; the form's simple fonts (the standard Type1 fonts) hold
// Latin characters only. A string shown in such a font that holds bytes
// beyond ASCII in any code page but 1252 is redrawn in fonts the file embeds:
// the outlines of just the characters used, taken from the installed CJK
// face, with a text map so that readers get the characters back. After the
// string the form's font is selected again. Strings in a composite (Type0)
// font are left as the form wrote them: their bytes are that font's codes.
//
// One run of the PDF output; no shared state. Fonts are read on the calling
// thread (a worker is fine: the raw font is its own copy).

#include "project/pdf/TPdfType3Font.h"

#include "definitions/TQVXOrderFormFont.h"

#include <QByteArray>
#include <QHash>
#include <QRawFont>

#include <vector>

class CPdfSheetTexts {
public:
    // `fonts` in the order the writer names them: F0, F1, ...
    CPdfSheetTexts(std::vector<TQVXOrderFormFont> fonts, unsigned codePage);

    // The content with every such string redrawn; the glyphs it needs are
    // added to Fonts().
    QByteArray Rewrite(const QByteArray& content);
    const std::vector<TPdfType3Font>& Fonts() const { return m_embedded; }

private:
    struct Token;
    QByteArray Operate(const QByteArray& op, const QByteArray& pending, const std::vector<Token>& operands);
    bool NeedsEmbedding(const QByteArray& bytes) const;
    // The shown string as a run of embedded glyphs, the form's font after it.
    QByteArray Redrawn(const QByteArray& bytes);
    int GlyphFor(char32_t character);

    std::vector<TQVXOrderFormFont> m_fonts;
    unsigned m_codePage;
    QByteArray m_font; // the selected font's resource name
    QByteArray m_size; // and its size, as the content wrote it
    QRawFont m_face;
    bool m_faceLoaded = false;
    QHash<char32_t, int> m_glyphs; // character -> serial number of its glyph
    std::vector<TPdfType3Font> m_embedded;
};
