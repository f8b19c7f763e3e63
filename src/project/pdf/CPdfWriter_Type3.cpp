// The embedded fonts of the order sheet: a Type3 font whose glyphs draw
// their outlines, its text map (so text extraction gives the characters
// back) and one drawing procedure per glyph, in this order of objects.

#include "project/pdf/CPdfWriter.h"

namespace {

// Entries of one bfchar block at most.
constexpr int kMapBlock = 100;

QByteArray Number(double value)
{
    return QByteArray::number(value, 'f', 1);
}

// Writes four digits for each UTF-16 unit, so "A" becomes 0041 and a character outside the basic
// plane gives its two surrogates, eight digits.
QByteArray Utf16Hex(const QString& text)
{
    QByteArray out;
    for (const QChar c : text)
        out += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return out;
}

// A glyph's code is its index in the font, written as one byte to match the code range 00 to FF.
// This holds for at most 256 glyphs.
QByteArray TextMap(const TPdfType3Font& font)
{
    QByteArray map = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                     "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                     "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                     "1 begincodespacerange\n<00> <FF>\nendcodespacerange\n";
    const int count = int(font.glyphs.size());
    // 250 glyphs give blocks of 100, 100 and 50; a font without glyphs gives no block.
    for (int first = 0; first < count; first += kMapBlock) {
        const int last = std::min(count, first + kMapBlock);
        map += QByteArray::number(last - first) + " beginbfchar\n";
        for (int code = first; code < last; ++code)
            map += '<' + QByteArray::number(code, 16).rightJustified(2, '0').toUpper() + "> <" +
                   Utf16Hex(font.glyphs[size_t(code)].text) + ">\n";
        map += "endbfchar\n";
    }
    return map + "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
}

} // namespace

// The font object refers to objects that follow it, so their numbers are worked out ahead. With
// the font at 12 and three glyphs, the map is 13 and the glyphs 14 to 16. This needs each
// WriteContentStream call below to take exactly one number, with the map first and the glyphs in
// index order.
void CPdfWriter::WriteType3Font(const TPdfType3Font& font)
{
    const int fontObject = nextObject;
    const int mapObject = fontObject + 1;
    const int firstGlyphObject = fontObject + 2;
    const int count = int(font.glyphs.size());
    const QRectF& box = font.box;

    BeginObject();
    // The matrix makes 1000 glyph units one text unit: a width of 500 advances 6 points at size
    // 12. The box's top() is written as its lower y.
    Write("<<\r/Type /Font\r/Subtype /Type3\r/Name /" + font.name + "\r/FontBBox [ " + Number(box.left()) + ' ' +
          Number(box.top()) + ' ' + Number(box.right()) + ' ' + Number(box.bottom()) +
          " ]\r/FontMatrix [ 0.001 0 0 0.001 0 0 ]\r/CharProcs <<");
    for (int code = 0; code < count; ++code)
        Print(" /g%d %d 0 R", code, firstGlyphObject + code);
    Write(" >>\r/Encoding << /Type /Encoding /Differences [ 0");
    for (int code = 0; code < count; ++code)
        Print(" /g%d", code);
    // Without glyphs LastChar stays at 0 instead of becoming -1.
    Print(" ] >>\r/FirstChar 0\r/LastChar %d\r/Widths [", std::max(0, count - 1));
    for (const TPdfType3Font::Glyph& glyph : font.glyphs)
        Write(' ' + Number(glyph.width));
    Print(" ]\r/ToUnicode %d 0 R\r/Resources << >>\r>>", mapObject);
    EndObject();

    const QByteArray map = TextMap(font);
    WriteContentStream(map);
    for (const TPdfType3Font::Glyph& glyph : font.glyphs)
        WriteContentStream(glyph.procedure);
}
