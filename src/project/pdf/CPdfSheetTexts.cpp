/*
 * Rewrites the text of a PDF content stream: strings that need it are drawn with Type 3 fonts
 * built here, and strings too wide for the page are broken into lines. Rewrite splits the content
 * into operations and runs Pass over them, again at smaller sizes while broken text reaches into
 * the bottom margin. Pass hands each operation to Operate, which tracks font and position in a
 * PassState and leaves Tj, ' and " to Shown. Glyphs gather in m_embedded during the passes, so the
 * fonts are complete only once Rewrite returns.
 */
#include "project/pdf/CPdfSheetTexts.h"

#include "platform/CodePage.h"
#include "platform/FontFallback.h"
#include "platform/TextMetrics.h"

#include <QFont>
#include <QPainterPath>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

namespace {

constexpr unsigned kWinAnsiCodePage = 1252;
// Glyph space: 1000 units to the text size.
constexpr int kGlyphUnits = 1000;

bool IsWhite(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\0';
}

bool IsDelimiter(char c)
{
    return c == '(' || c == ')' || c == '<' || c == '>' || c == '[' || c == ']' || c == '{' || c == '}' ||
           c == '/' || c == '%';
}

// Fixed notation, as PDF numbers have no exponent form; 8.67 becomes "8.7".
QByteArray Number(double value)
{
    return QByteArray::number(value, 'f', 1);
}

// Two digits for a code below 256, so that codes strung together in a hex string stay aligned: 10
// gives "0A".
QByteArray HexCode(int code)
{
    return QByteArray::number(code, 16).rightJustified(2, '0').toUpper();
}

} // namespace

// Other covers numbers, names, dictionary marks and the constants; raw is the token just as the
// content wrote it.
struct CPdfSheetTexts::Token {
    enum Kind { Other, String, ArrayOpen, ArrayClose, Operator };
    Kind kind = Other;
    QByteArray raw;
    QByteArray bytes; // a string's bytes, a name's text without the slash
    bool isName = false;
};

// An operator with what was read since the one before (its operands and
// the blanks and comments between); the content's tail has no operator.
struct CPdfSheetTexts::Operation {
    // Ends with the operator's own text, so writing pending back gives the operation's exact
    // bytes.
    QByteArray pending;
    QByteArray op;
    std::vector<Token> operands;
};

// What a pass knows of the text state, in the form's coordinates (points,
// y upwards): the current line's start as the form placed it, how far the
// block was moved down, and the strings broken into several lines so far.
struct CPdfSheetTexts::PassState {
    QByteArray font; // the selected font's resource name
    QByteArray size; // and its size, as the content wrote it
    bool positioned = false; // the block's line start was set since BT
    double lineX = 0.0;
    // The height drawn at is lineY - shift, and that is what lowest records.
    double lineY = 0.0;
    double shift = 0.0;
    double leading = 0.0;
    double rightEdge = 0.0;
    // Infinity at first, so content that shows no text never counts as reaching into the margin.
    double lowest = std::numeric_limits<double>::infinity();
    std::vector<std::pair<double, double>> moved; // (y, how far what lies below moves down)

    // Sums the room taken by strings broken above y. With (700, 30) recorded, a line at 650 moves
    // down by 30, while one at 700 stays: the half point keeps text of the same row in place.
    double ShiftBelow(double y) const
    {
        double total = 0.0;
        for (const auto& [at, extra] : moved)
            if (at > y + 0.5)
                total += extra;
        return total;
    }
};

namespace {

// A literal string from its "(" on: the raw text and the bytes it stands for.
qsizetype ReadLiteral(const QByteArray& in, qsizetype at, QByteArray& bytes)
{
    // Balanced inner parentheses belong to the text; the one that brings depth back to 0 ends it.
    // A string without an end runs to the end of the content.
    int depth = 0;
    qsizetype i = at;
    while (i < in.size()) {
        const char c = in[i++];
        if (c == '(') {
            if (depth++ > 0)
                bytes += c;
        } else if (c == ')') {
            if (--depth == 0)
                break;
            bytes += c;
        } else if (c == '\\' && i < in.size()) {
            const char e = in[i++];
            switch (e) {
            case 'n': bytes += '\n'; break;
            case 'r': bytes += '\r'; break;
            case 't': bytes += '\t'; break;
            case 'b': bytes += '\b'; break;
            case 'f': bytes += '\f'; break;
            // A backslash before a line end joins the two lines, so neither is text.
            case '\r':
                if (i < in.size() && in[i] == '\n')
                    ++i;
                break;
            case '\n': break;
            default:
                if (e >= '0' && e <= '7') {
                    // Up to three octal digits, cut to a byte: \101 goes 1, 8, 65, the letter A.
                    int value = e - '0';
                    for (int k = 0; k < 2 && i < in.size() && in[i] >= '0' && in[i] <= '7'; ++k)
                        value = value * 8 + (in[i++] - '0');
                    bytes += char(value & 0xFF);
                } else {
                    // An escaped parenthesis or backslash stands for itself, and an unknown escape
                    // just loses its backslash.
                    bytes += e;
                }
            }
        } else {
            bytes += c;
        }
    }
    return i;
}

// Expects at on the "<". Characters that are no hex digits are skipped, so "<41 4>" gives the
// bytes 41 40. Without a ">" the digits run to the end of the content, and the min keeps the
// returned position inside it.
qsizetype ReadHex(const QByteArray& in, qsizetype at, QByteArray& bytes)
{
    const qsizetype end = in.indexOf('>', at + 1);
    const qsizetype stop = end < 0 ? in.size() : end;
    QByteArray digits;
    for (const char c : in.mid(at + 1, stop - at - 1))
        if (std::isxdigit(static_cast<unsigned char>(c)))
            digits += c;
    // A last digit alone stands for its high half.
    if (digits.size() % 2 != 0)
        digits += '0';
    bytes = QByteArray::fromHex(digits);
    return std::min(stop + 1, in.size());
}

bool IsNumber(const QByteArray& word)
{
    bool ok = false;
    word.toDouble(&ok);
    return ok;
}

} // namespace

CPdfSheetTexts::CPdfSheetTexts(std::vector<TQVXOrderFormFont> fonts, unsigned codePage, QSizeF page)
    : m_fonts(std::move(fonts)), m_codePage(codePage), m_page(page)
{
}

namespace {

constexpr double kLineSpacing = 1.25; // lines of a broken string, in its size
constexpr double kShrink = 0.85;       // each round of making broken strings smaller
// The rounds multiply: a 12 point string is drawn at 10.2, then 8.7, and in the last round at
// about 0.07 of its size.
constexpr int kShrinkRounds = 16;
constexpr double kDefaultMargin = 56.0;
constexpr double kSmallestMargin = 18.0;
const QByteArray kUtf16Mark("\xFE\xFF", 2);

// A word that is no number counts as 0.
double NumberOf(const QByteArray& word)
{
    bool ok = false;
    const double value = word.toDouble(&ok);
    return ok ? value : 0.0;
}

bool IsLineBreak(char32_t c) { return c == U'\n' || c == U'\r'; }

bool IsBlank(char32_t c) { return c == U' ' || c == U'\t' || c == U'\u3000'; }

} // namespace

// Every byte read goes into some operation's pending, in order, so operations that need no change
// come out as they went in.
QByteArray CPdfSheetTexts::Rewrite(const QByteArray& content)
{
    std::vector<Operation> operations;
    Operation current;
    qsizetype i = 0;
    while (i < content.size()) {
        const char c = content[i];
        if (IsWhite(c)) {
            current.pending += c;
            ++i;
            continue;
        }
        // Carried along whole, so that words in a comment are not taken for operators.
        if (c == '%') {
            const qsizetype end = content.indexOf('\n', i);
            const qsizetype stop = end < 0 ? content.size() : end;
            current.pending += content.mid(i, stop - i);
            i = stop;
            continue;
        }
        Token token;
        const qsizetype begin = i;
        if (c == '(') {
            token.kind = Token::String;
            i = ReadLiteral(content, i, token.bytes);
        } else if (c == '<' && content.mid(i, 2) != "<<") {
            token.kind = Token::String;
            i = ReadHex(content, i, token.bytes);
        } else if (c == '<' || c == '>') {
            i += content.mid(i, 2) == QByteArray(2, c) ? 2 : 1;
        } else if (c == '[' || c == ']') {
            token.kind = c == '[' ? Token::ArrayOpen : Token::ArrayClose;
            ++i;
        } else if (c == '{' || c == '}' || c == ')') {
            // A stray bracket becomes a token of one byte. Each branch moves i on, so malformed
            // content cannot hold up the loop.
            ++i;
        } else {
            const bool name = c == '/';
            i += name ? 1 : 0;
            while (i < content.size() && !IsWhite(content[i]) && !IsDelimiter(content[i]))
                ++i;
            token.isName = name;
            token.bytes = content.mid(begin + (name ? 1 : 0), i - begin - (name ? 1 : 0));
            // A word that is neither a name, a number nor a constant is the operator and closes
            // the operation.
            if (!name && !IsNumber(token.bytes) && token.bytes != "true" && token.bytes != "false" &&
                token.bytes != "null")
                token.kind = Token::Operator;
        }
        token.raw = content.mid(begin, i - begin);
        current.pending += token.raw;
        if (token.kind == Token::Operator) {
            current.op = token.bytes;
            operations.push_back(std::move(current));
            current = Operation();
        } else {
            current.operands.push_back(std::move(token));
        }
    }
    // What follows the last operator is kept as an operation with an empty op.
    operations.push_back(std::move(current));

    // The margin the form's leftmost text keeps, kept on the right and at the bottom too.
    double margin = std::numeric_limits<double>::infinity();
    // True at first, so a move outside a text block is not counted. Within a block only the first
    // position is a place on the page: after "56 700 Td", a "0 -14 Td" is an offset, and its 0
    // would spoil the minimum.
    bool positioned = true;
    for (const Operation& operation : operations) {
        const size_t n = operation.operands.size();
        if (operation.op == "BT")
            positioned = false;
        else if (!positioned && (operation.op == "Td" || operation.op == "TD") && n >= 2) {
            margin = std::min(margin, NumberOf(operation.operands[n - 2].raw));
            positioned = true;
        } else if (!positioned && operation.op == "Tm" && n >= 6) {
            margin = std::min(margin, NumberOf(operation.operands[n - 2].raw));
            positioned = true;
        }
    }
    if (!std::isfinite(margin))
        margin = kDefaultMargin;
    // Text that starts far to the right must not eat up the room: on a page 595 wide, 300 becomes
    // 148.75. std::clamp needs its bounds in order, so the page has to be at least 72 points wide.
    margin = std::clamp(margin, kSmallestMargin, m_page.width() / 4);

    std::set<size_t> broken;
    double lowest = 0.0;
    m_rightEdge = m_page.width() - margin;
    // At full size, noting by index which operations broke; only those are shrunk later.
    QByteArray out = Pass(operations, 1.0, {}, &broken, &lowest);
    double scale = 1.0;
    // Each round starts again from the original operations. It stops once the lowest line clears
    // the margin or the rounds are used up, and then the last result stands, whether it fits or
    // not.
    for (int round = 0; round < kShrinkRounds && !broken.empty() && lowest < margin; ++round) {
        scale *= kShrink;
        out = Pass(operations, scale, broken, nullptr, &lowest);
    }
    return out;
}

QByteArray CPdfSheetTexts::Pass(const std::vector<Operation>& operations, double scale,
                                const std::set<size_t>& shrunk, std::set<size_t>* broken, double* lowest)
{
    // Fresh for each pass, as shifts from another text size would be wrong. The glyph caches are
    // members instead, so a further pass embeds no character twice.
    PassState state;
    state.rightEdge = m_rightEdge;
    QByteArray out;
    for (size_t k = 0; k < operations.size(); ++k) {
        bool broke = false;
        out += Operate(operations[k], shrunk.count(k) ? scale : 1.0, &broke, state);
        if (broke && broken)
            broken->insert(k);
    }
    *lowest = state.lowest;
    return out;
}

// Returns the bytes to write for one operation: pending itself if nothing changes, else a
// replacement. Since Pass joins the results with nothing between, a replacement has to begin with
// the blanks that part it from the operator before.
QByteArray CPdfSheetTexts::Operate(const Operation& operation, double scale, bool* broke, PassState& state)
{
    const QByteArray& op = operation.op;
    const std::vector<Token>& operands = operation.operands;
    const size_t n = operands.size();
    // Position and shift start over with the block; font, size and leading carry on from the last
    // one.
    if (op == "BT") {
        state.positioned = false;
        state.lineX = state.lineY = state.shift = 0.0;
        return operation.pending;
    }
    if (op == "Tf") {
        if (n >= 2 && operands[n - 2].isName) {
            state.font = operands[n - 2].bytes;
            // Kept as written, so the font can be selected again with the same text.
            state.size = operands[n - 1].raw;
        }
        return operation.pending;
    }
    if (op == "TL" && n >= 1) {
        state.leading = NumberOf(operands[n - 1].raw);
        return operation.pending;
    }
    if (op == "T*") {
        state.lineY -= state.leading;
        return operation.pending;
    }
    const bool move = (op == "Td" || op == "TD") && n >= 2;
    const bool matrix = op == "Tm" && n >= 6;
    if (move || matrix) {
        const double x = NumberOf(operands[n - 2].raw);
        const double y = NumberOf(operands[n - 1].raw);
        // TD sets the leading as well: "0 -14 TD" makes it 14.
        if (op == "TD")
            state.leading = -y;
        if (state.positioned && move) {
            // Relative to a line start that has moved with its block already.
            state.lineX += x;
            state.lineY += y;
            return operation.pending;
        }
        // A line placed on the page itself: below a broken string it moves
        // down by the lines that string took.
        state.positioned = true;
        state.lineX = x;
        state.lineY = y;
        // Replaces the block's shift rather than adding to it, so a line placed anew by Tm counts
        // only the strings broken above its own y.
        state.shift = state.ShiftBelow(y);
        if (state.shift == 0.0)
            return operation.pending;
        // Only the last operand, y, changes: with a shift of 30, "56 650 Td" becomes "56 620.0
        // Td".
        QByteArray out = operation.pending.left(operation.pending.indexOf(operands.front().raw));
        for (size_t k = 0; k + 1 < n; ++k)
            out += operands[k].raw + ' ';
        return out + Number(y - state.shift) + ' ' + op;
    }
    if (op == "Tj" || op == "'" || op == "\"")
        return Shown(operation, scale, broke, state);
    if (op == "TJ") {
        bool any = false;
        for (const Token& token : operands)
            any = any || (token.kind == Token::String && NeedsEmbedding(token.bytes, state.font));
        // Strings in an array are not broken into lines, so the line's own height is enough.
        state.lowest = std::min(state.lowest, state.lineY - state.shift);
        if (!any)
            return operation.pending;
        qsizetype white = 0;
        while (white < operation.pending.size() && IsWhite(operation.pending[white]))
            ++white;
        const QByteArray lead = operation.pending.left(white);
        // One element at a time: a font cannot change inside one array.
        QByteArray out = lead;
        for (const Token& token : operands) {
            if (token.kind == Token::ArrayOpen || token.kind == Token::ArrayClose)
                continue;
            if (!out.endsWith(' ') && out.size() > lead.size())
                out += ' ';
            // After a redrawn string the form's font is selected again for the next element.
            // Anything else gets an array of its own, kerning numbers included: -120 becomes "[
            // -120 ] TJ" and still moves the text.
            if (token.kind == Token::String && NeedsEmbedding(token.bytes, state.font))
                out += Redrawn(Decoded(token.bytes), state.size) + '/' + state.font + ' ' + state.size + " Tf";
            else
                out += "[ " + token.raw + " ] TJ";
        }
        return out;
    }
    return operation.pending;
}

// Redraws a string that needs embedding, holds a line break or is wider than the room left; any
// other is passed on as written.
QByteArray CPdfSheetTexts::Shown(const Operation& operation, double scale, bool* broke, PassState& state)
{
    const QByteArray& op = operation.op;
    const std::vector<Token>& operands = operation.operands;
    const size_t n = operands.size();
    // ' and " step to the next line before they show, and lineY must follow before a height is
    // recorded.
    if (op != "Tj")
        state.lineY -= state.leading;
    const double size = NumberOf(state.size);
    // Without a string, a known simple font and a positive size there is nothing to lay out, and
    // the division below needs a size above 0.
    if (n < 1 || operands[n - 1].kind != Token::String || state.font.isEmpty() || IsCompositeFont(state.font)
        || size <= 0.0) {
        state.lowest = std::min(state.lowest, state.lineY - state.shift);
        return operation.pending;
    }
    const QByteArray& bytes = operands[n - 1].bytes;
    const QString text = Decoded(bytes);
    // In thousandths of the text size, the unit of Advance: from x 56 to an edge at 539 in size 12
    // it is 483 * 1000 / 12 = 40250.
    const double room = (state.rightEdge - state.lineX) * 1000.0 / size;
    bool breaks = false;
    for (const QChar c : text)
        breaks = breaks || IsLineBreak(c.unicode());
    // Width measures with the faces of FaceFor, so for a string left in the form's font it is an
    // estimate.
    if (!NeedsEmbedding(bytes, state.font) && !breaks && Width(text) <= room) {
        state.lowest = std::min(state.lowest, state.lineY - state.shift);
        return operation.pending;
    }
    qsizetype white = 0;
    while (white < operation.pending.size() && IsWhite(operation.pending[white]))
        ++white;
    QByteArray out = operation.pending.left(white);
    // The " operator also sets word and character spacing, which Tw and Tc have to do in its
    // place; T* below then takes over its step to the next line.
    if (op == "\"" && n >= 3)
        out += operands[n - 3].raw + " Tw " + operands[n - 2].raw + " Tc ";
    if (op != "Tj")
        out += "T* ";
    const QByteArray drawnSize = scale == 1.0 ? state.size : Number(size * scale);
    // Smaller text gets more units of room: at scale 0.85, 40250 becomes about 47353, so the
    // string may need fewer lines.
    const std::vector<QString> lines = Lines(text, room / scale);
    const double pitch = size * scale * kLineSpacing;
    // Each further line steps down by the pitch, 15 points for size 12. Td, unlike TD, leaves the
    // leading alone, which a later T* still needs.
    for (size_t k = 0; k < lines.size(); ++k) {
        if (k > 0)
            out += "0 " + Number(-pitch) + " Td ";
        out += Redrawn(lines[k], drawnSize);
    }
    if (lines.size() > 1) {
        // Three lines at a pitch of 15 take 30 points more than the one line the form planned.
        const double extra = pitch * double(lines.size() - 1);
        // What the form placed below this line makes room for the lines
        // taken, and so does the rest of this block.
        state.moved.emplace_back(state.lineY, extra);
        state.shift += extra;
        *broke = true;
    }
    // The shift now includes the added lines, so this is the height of the last one.
    state.lowest = std::min(state.lowest, state.lineY - state.shift);
    // Redrawn leaves an embedded font selected, while the operations that follow count on the
    // form's font at its full size.
    return out + '/' + state.font + ' ' + state.size + " Tf";
}

// Fonts are named by their place in the order form's list, so "F2" is m_fonts[2]. Any other name,
// or a number outside the list, counts as a simple font.
bool CPdfSheetTexts::IsCompositeFont(const QByteArray& font) const
{
    if (!font.startsWith('F'))
        return false;
    bool ok = false;
    const int index = font.mid(1).toInt(&ok);
    return ok && index >= 0 && index < int(m_fonts.size())
           && m_fonts[size_t(index)].subtype.compare(QLatin1String("Type0"), Qt::CaseInsensitive) == 0;
}

// Strings of a composite font are left alone, as their bytes are codes of that font's own
// encoding.
bool CPdfSheetTexts::NeedsEmbedding(const QByteArray& bytes, const QByteArray& font) const
{
    if (font.isEmpty() || IsCompositeFont(font))
        return false;
    // Tested before the code page, because a marked string is UTF-16 under 1252 as well.
    if (bytes.startsWith(kUtf16Mark))
        return true;
    if (m_codePage == kWinAnsiCodePage)
        return false;
    // Plain ASCII stays with the form's font; a single byte from 0x80 up has the whole string
    // redrawn.
    for (const char c : bytes)
        if (quint8(c) >= 0x80)
            return true;
    return false;
}

QString CPdfSheetTexts::Decoded(const QByteArray& bytes) const
{
    if (!bytes.startsWith(kUtf16Mark))
        return CodePageToString(bytes, m_codePage);
    QString text;
    // High byte first: 30 42 is U+3042. A surrogate pair arrives as two units that toUcs4 joins
    // later, and a lone last byte is dropped.
    for (qsizetype i = 2; i + 1 < bytes.size(); i += 2)
        text += QChar(char16_t((quint8(bytes[i]) << 8) | quint8(bytes[i + 1])));
    return text;
}

// In thousandths of the text size, since the faces are loaded at 1000 pixels. Each result is
// cached, the 0 of an invalid face too, as every pass measures the same characters again.
double CPdfSheetTexts::Advance(char32_t character)
{
    if (const auto found = m_advances.constFind(character); found != m_advances.constEnd())
        return found.value();
    const QRawFont face = FaceFor(character);
    double advance = 0.0;
    if (face.isValid()) {
        const QList<quint32> indexes = face.glyphIndexesForString(QString::fromUcs4(&character, 1));
        const QList<QPointF> advances = face.advancesForGlyphIndexes(indexes.mid(0, 1));
        advance = advances.isEmpty() ? 0.0 : advances[0].x();
    }
    m_advances.insert(character, advance);
    return advance;
}

double CPdfSheetTexts::Width(const QString& text)
{
    double width = 0.0;
    for (const char32_t c : text.toUcs4())
        width += IsLineBreak(c) ? 0.0 : Advance(c);
    return width;
}

// Fills lines greedily and breaks at the last blank that fits, else between two characters. With
// 500 a character and a width of 2200, "AB CD" stops before D at 2000, goes back to the blank and
// gives "AB" and "CD".
std::vector<QString> CPdfSheetTexts::Lines(const QString& text, double width)
{
    QString normalised = text;
    // Before the lone "\r", or each "\r\n" would make two line breaks.
    normalised.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normalised.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    std::vector<QString> lines;
    for (const QString& paragraph : normalised.split(QLatin1Char('\n'))) {
        const QList<uint> chars = paragraph.toUcs4();
        qsizetype start = 0;
        // The second condition lets an empty paragraph through once, so a blank line in the text
        // keeps its place.
        while (start < chars.size() || (start == 0 && chars.isEmpty())) {
            double used = 0.0;
            qsizetype end = start;
            qsizetype lastBlank = -1;
            while (end < chars.size()) {
                const double advance = Advance(char32_t(chars[end]));
                // At least one character a line, however narrow the room.
                if (used + advance > width && end > start)
                    break;
                if (IsBlank(chars[end]))
                    lastBlank = end;
                used += advance;
                ++end;
            }
            qsizetype next = end;
            // Skipped when the rest of the paragraph fits, as its blanks are then no place to
            // break. A blank at the very start is no use either, since it would leave an empty
            // line.
            if (end < chars.size() && lastBlank > start) {
                end = lastBlank;
                next = lastBlank + 1;
            }
            lines.push_back(QString::fromUcs4(reinterpret_cast<const char32_t*>(chars.constData() + start), end - start));
            // The blanks a line was broken at begin no line.
            while (next < chars.size() && end < chars.size() && IsBlank(chars[next]))
                ++next;
            start = next;
            if (chars.isEmpty())
                break;
        }
    }
    return lines;
}

// Writes one hex string for each run of characters in the same embedded font, such as "/S0 12 Tf
// <0003> Tj ". A line with nothing to draw gives no output.
QByteArray CPdfSheetTexts::Redrawn(const QString& line, const QByteArray& size)
{
    QByteArray out;
    int currentFont = -1;
    for (char32_t character : line.toUcs4()) {
        // A tab is drawn as a space, and other control characters are dropped.
        if (character == U'\t')
            character = U' ';
        else if (character < 0x20 || character == 0x7F)
            continue;
        const int serial = GlyphFor(character);
        // The serial number holds both parts: the quotient is the font's index in m_embedded, the
        // remainder the code within it. Serial kCodes + 3 is code 03 of font S1.
        const int font = serial / TPdfType3Font::kCodes;
        if (font != currentFont) {
            if (currentFont >= 0)
                out += "> Tj ";
            out += '/' + m_embedded[size_t(font)].name + ' ' + size + " Tf <";
            currentFont = font;
        }
        out += HexCode(serial % TPdfType3Font::kCodes);
    }
    if (currentFont >= 0)
        out += "> Tj ";
    return out;
}

// Tries the main face first, then a fallback family that has the character. If none is found the
// main face is returned all the same, so callers must check isValid but always get an answer.
QRawFont CPdfSheetTexts::FaceFor(char32_t character)
{
    if (!m_faceLoaded) {
        QFont font(MapFaceName(QString(), SHIFTJIS_CHARSET));
        font.setPixelSize(kGlyphUnits);
        // Keeps Qt from swapping in other fonts unasked, as the outlines must come from the face
        // chosen here.
        font.setStyleStrategy(QFont::NoFontMerging);
        m_face = QRawFont::fromFont(font);
        m_faceLoaded = true;
    }
    if (!m_face.isValid() || m_face.supportsCharacter(uint(character)))
        return m_face;
    const QString family = FindFallbackFamily(m_face.familyName(), false, false, character);
    if (family.isEmpty())
        return m_face;
    // Each fallback family is loaded once and kept by name.
    auto other = m_others.find(family);
    if (other == m_others.end()) {
        QFont font(family);
        font.setPixelSize(kGlyphUnits);
        font.setStyleStrategy(QFont::NoFontMerging);
        other = m_others.insert(family, QRawFont::fromFont(font));
    }
    return other->isValid() && other->supportsCharacter(uint(character)) ? *other : m_face;
}

// Returns the character's serial number, adding its glyph on first use.
int CPdfSheetTexts::GlyphFor(char32_t character)
{
    if (const auto found = m_glyphs.constFind(character); found != m_glyphs.constEnd())
        return found.value();
    const QRawFont face = FaceFor(character);
    // Numbers run on without gaps, because each new character adds one entry to m_glyphs and one
    // glyph to the last font. The two must grow together, or the codes written by Redrawn would
    // point at other glyphs.
    const int serial = int(m_glyphs.size());
    // The last font is full, or there is none yet, so the next one begins.
    if (serial % TPdfType3Font::kCodes == 0) {
        TPdfType3Font font;
        font.name = "S" + QByteArray::number(serial / TPdfType3Font::kCodes);
        m_embedded.push_back(font);
    }
    TPdfType3Font& font = m_embedded.back();
    TPdfType3Font::Glyph glyph;
    glyph.text = QString::fromUcs4(&character, 1);
    QPainterPath outline;
    if (face.isValid()) {
        const QList<quint32> indexes = face.glyphIndexesForString(glyph.text);
        if (!indexes.isEmpty()) {
            const QList<QPointF> advances = face.advancesForGlyphIndexes(indexes.mid(0, 1));
            glyph.width = advances.isEmpty() ? 0.0 : advances[0].x();
            outline = face.pathForGlyph(indexes[0]);
        }
    }
    // The outline with y upwards.
    const QRectF bounds = outline.boundingRect();
    // Qt's y runs downwards: an outline from -700 to 200 becomes a box from -200 to 700, so top()
    // is the lower edge here and bottom() the upper one.
    const QRectF box(bounds.left(), -bounds.bottom(), bounds.width(), bounds.height());
    // d1 declares width and box and leaves the colour to the content, so redrawn text takes the
    // colour set there.
    glyph.procedure = Number(glyph.width) + " 0 " + Number(box.left()) + ' ' + Number(box.top()) + ' ' +
                      Number(box.right()) + ' ' + Number(box.bottom()) + " d1\n";
    for (int k = 0; k < outline.elementCount(); ++k) {
        const QPainterPath::Element e = outline.elementAt(k);
        const auto point = [](const QPainterPath::Element& p) { return Number(p.x) + ' ' + Number(-p.y); };
        if (e.isMoveTo()) {
            // Closes the outline before this one, as letters such as "o" have several.
            if (k > 0)
                glyph.procedure += "h\n";
            glyph.procedure += point(e) + " m\n";
        } else if (e.isLineTo()) {
            glyph.procedure += point(e) + " l\n";
        } else if (e.isCurveTo() && k + 2 < outline.elementCount()) {
            // Qt stores a curve as three elements, two control points and the end, so the loop
            // skips the two read here.
            glyph.procedure += point(e) + ' ' + point(outline.elementAt(k + 1)) + ' ' +
                               point(outline.elementAt(k + 2)) + " c\n";
            k += 2;
        }
    }
    // A blank has no outline: its procedure ends after d1, and it must not widen the font's box.
    if (!outline.isEmpty()) {
        glyph.procedure += "h f\n";
        font.box = font.box.isNull() ? box : font.box.united(box);
    }
    font.glyphs.push_back(std::move(glyph));
    m_glyphs.insert(character, serial);
    return serial;
}
