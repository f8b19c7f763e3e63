#pragma once
// CPdfSheetTexts: makes the order sheet print what the user typed, as typed.
// The sheet's content comes from the order form with its values in the PDF
// code page, or, for a value that code page cannot hold, in UTF-16 after its
// byte-order mark (the file's own form of a text string); the form's simple
// fonts (the standard Type1 fonts) hold Latin characters only. A string shown
// in such a font that holds a UTF-16 value, bytes beyond ASCII in any code
// page but 1252, a line break, or more than fits up to the sheet's right
// margin is redrawn in fonts the file embeds: the outlines of just the
// characters used, each from the installed face that has it (the Japanese
// face first), with a text map so that readers get the characters back. Such
// a string is broken into lines at its line breaks and at the right margin,
// the texts below it move down by the lines it took, and when the sheet then
// runs past its bottom margin the broken strings are made smaller until it
// fits. After the string the form's font is selected again. Strings in a
// composite (Type0) font are left as the form wrote them: their bytes are
// that font's codes.
//
// One run of the PDF output; no shared state. Fonts are read on the calling
// thread (a worker is fine: the raw fonts are its own copies).

#include "project/pdf/TPdfType3Font.h"

#include "definitions/TQVXOrderFormFont.h"

#include <QByteArray>
#include <QHash>
#include <QRawFont>
#include <QSizeF>
#include <QString>

#include <set>
#include <vector>

class CPdfSheetTexts {
public:
    // `fonts` in the order the writer names them: F0, F1, ...; `page` the
    // sheet's size in points.
    CPdfSheetTexts(std::vector<TQVXOrderFormFont> fonts, unsigned codePage, QSizeF page = QSizeF(595.0, 842.0));

    // The content with every such string redrawn; the glyphs it needs are
    // added to Fonts().
    QByteArray Rewrite(const QByteArray& content);
    const std::vector<TPdfType3Font>& Fonts() const { return m_embedded; }

private:
    struct Token;
    struct Operation;
    struct PassState;

    // One pass over the operations, the strings of `shrunk` drawn at `scale`
    // of their size; `broken` (when given) gets the strings that took more
    // than one line, `lowest` the lowest line the texts took.
    QByteArray Pass(const std::vector<Operation>& operations, double scale, const std::set<size_t>& shrunk,
                    std::set<size_t>* broken, double* lowest);
    QByteArray Operate(const Operation& operation, double scale, bool* broke, PassState& state);
    // A shown string redrawn where it needs to be (the operator's own
    // effects, such as its move to the next line, in front).
    QByteArray Shown(const Operation& operation, double scale, bool* broke, PassState& state);
    bool IsCompositeFont(const QByteArray& font) const;
    bool NeedsEmbedding(const QByteArray& bytes, const QByteArray& font) const;
    QString Decoded(const QByteArray& bytes) const;
    // The width of the text in the embedded glyphs, in 1/1000 of the size.
    double Width(const QString& text);
    double Advance(char32_t character);
    // The text in lines no wider than `width` (1/1000 of the size), broken at
    // its line breaks, at the last blank before the margin, else before the
    // character that would pass it.
    std::vector<QString> Lines(const QString& text, double width);
    // The line as runs of embedded glyphs at the size.
    QByteArray Redrawn(const QString& line, const QByteArray& size);
    int GlyphFor(char32_t character);
    QRawFont FaceFor(char32_t character);

    std::vector<TQVXOrderFormFont> m_fonts;
    unsigned m_codePage;
    QSizeF m_page;
    double m_rightEdge = 0.0; // where lines end, points from the left
    QRawFont m_face;
    bool m_faceLoaded = false;
    QHash<QString, QRawFont> m_others; // the faces standing in, by family
    QHash<char32_t, int> m_glyphs;     // character -> serial number of its glyph
    QHash<char32_t, double> m_advances; // character -> its glyph's advance, 1/1000 of the size
    std::vector<TPdfType3Font> m_embedded;
};
