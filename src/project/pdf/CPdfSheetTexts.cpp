#include "project/pdf/CPdfSheetTexts.h"

#include "platform/CodePage.h"
#include "platform/TextMetrics.h"

#include <QFont>
#include <QPainterPath>

#include <cctype>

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

QByteArray Number(double value)
{
    return QByteArray::number(value, 'f', 1);
}

QByteArray HexCode(int code)
{
    return QByteArray::number(code, 16).rightJustified(2, '0').toUpper();
}

} // namespace

struct CPdfSheetTexts::Token {
    enum Kind { Other, String, ArrayOpen, ArrayClose, Operator };
    Kind kind = Other;
    QByteArray raw;
    QByteArray bytes; // a string's bytes, a name's text without the slash
    bool isName = false;
};

namespace {

// A literal string from its "(" on: the raw text and the bytes it stands for.
qsizetype ReadLiteral(const QByteArray& in, qsizetype at, QByteArray& bytes)
{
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
            case '\r':
                if (i < in.size() && in[i] == '\n')
                    ++i;
                break;
            case '\n': break;
            default:
                if (e >= '0' && e <= '7') {
                    int value = e - '0';
                    for (int k = 0; k < 2 && i < in.size() && in[i] >= '0' && in[i] <= '7'; ++k)
                        value = value * 8 + (in[i++] - '0');
                    bytes += char(value & 0xFF);
                } else {
                    bytes += e;
                }
            }
        } else {
            bytes += c;
        }
    }
    return i;
}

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

CPdfSheetTexts::CPdfSheetTexts(std::vector<TQVXOrderFormFont> fonts, unsigned codePage)
    : m_fonts(std::move(fonts)), m_codePage(codePage)
{
}

QByteArray CPdfSheetTexts::Rewrite(const QByteArray& content)
{
    QByteArray out;
    QByteArray pending; // what was read since the last operator
    std::vector<Token> operands;
    qsizetype i = 0;
    while (i < content.size()) {
        const char c = content[i];
        if (IsWhite(c)) {
            pending += c;
            ++i;
            continue;
        }
        if (c == '%') {
            const qsizetype end = content.indexOf('\n', i);
            const qsizetype stop = end < 0 ? content.size() : end;
            pending += content.mid(i, stop - i);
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
            ++i;
        } else {
            const bool name = c == '/';
            i += name ? 1 : 0;
            while (i < content.size() && !IsWhite(content[i]) && !IsDelimiter(content[i]))
                ++i;
            token.isName = name;
            token.bytes = content.mid(begin + (name ? 1 : 0), i - begin - (name ? 1 : 0));
            if (!name && !IsNumber(token.bytes) && token.bytes != "true" && token.bytes != "false" &&
                token.bytes != "null")
                token.kind = Token::Operator;
        }
        token.raw = content.mid(begin, i - begin);
        pending += token.raw;
        if (token.kind == Token::Operator) {
            out += Operate(token.bytes, pending, operands);
            pending.clear();
            operands.clear();
        } else {
            operands.push_back(std::move(token));
        }
    }
    return out + pending;
}

QByteArray CPdfSheetTexts::Operate(const QByteArray& op, const QByteArray& pending,
                                   const std::vector<Token>& operands)
{
    const size_t n = operands.size();
    if (op == "Tf") {
        if (n >= 2 && operands[n - 2].isName) {
            m_font = operands[n - 2].bytes;
            m_size = operands[n - 1].raw;
        }
        return pending;
    }
    qsizetype white = 0;
    while (white < pending.size() && IsWhite(pending[white]))
        ++white;
    const QByteArray lead = pending.left(white);
    const bool single = op == "Tj" || op == "'" || op == "\"";
    if (single && n >= 1 && operands[n - 1].kind == Token::String && NeedsEmbedding(operands[n - 1].bytes)) {
        QByteArray prefix;
        if (op == "\"" && n >= 3)
            prefix = operands[n - 3].raw + " Tw " + operands[n - 2].raw + " Tc ";
        if (op != "Tj")
            prefix += "T* ";
        return lead + prefix + Redrawn(operands[n - 1].bytes);
    }
    if (op == "TJ") {
        bool any = false;
        for (const Token& token : operands)
            any = any || (token.kind == Token::String && NeedsEmbedding(token.bytes));
        if (!any)
            return pending;
        // One element at a time: a font cannot change inside one array.
        QByteArray out = lead;
        for (const Token& token : operands) {
            if (token.kind == Token::ArrayOpen || token.kind == Token::ArrayClose)
                continue;
            if (!out.endsWith(' ') && out.size() > lead.size())
                out += ' ';
            if (token.kind == Token::String && NeedsEmbedding(token.bytes))
                out += Redrawn(token.bytes);
            else
                out += "[ " + token.raw + " ] TJ";
        }
        return out;
    }
    return pending;
}

bool CPdfSheetTexts::NeedsEmbedding(const QByteArray& bytes) const
{
    if (m_font.isEmpty() || m_codePage == kWinAnsiCodePage)
        return false;
    if (m_font.startsWith('F')) {
        bool ok = false;
        const int index = m_font.mid(1).toInt(&ok);
        if (ok && index >= 0 && index < int(m_fonts.size()) &&
            m_fonts[size_t(index)].subtype.compare(QLatin1String("Type0"), Qt::CaseInsensitive) == 0)
            return false;
    }
    for (const char c : bytes)
        if (quint8(c) >= 0x80)
            return true;
    return false;
}

QByteArray CPdfSheetTexts::Redrawn(const QByteArray& bytes)
{
    const QString text = CodePageToString(bytes, m_codePage);
    QByteArray out;
    int currentFont = -1;
    for (const char32_t character : text.toUcs4()) {
        const int serial = GlyphFor(character);
        const int font = serial / TPdfType3Font::kCodes;
        if (font != currentFont) {
            if (currentFont >= 0)
                out += "> Tj ";
            out += '/' + m_embedded[size_t(font)].name + ' ' + m_size + " Tf <";
            currentFont = font;
        }
        out += HexCode(serial % TPdfType3Font::kCodes);
    }
    if (currentFont >= 0)
        out += "> Tj ";
    return out + '/' + m_font + ' ' + m_size + " Tf";
}

int CPdfSheetTexts::GlyphFor(char32_t character)
{
    if (const auto found = m_glyphs.constFind(character); found != m_glyphs.constEnd())
        return found.value();
    if (!m_faceLoaded) {
        QFont font(MapFaceName(QString(), SHIFTJIS_CHARSET));
        font.setPixelSize(kGlyphUnits);
        m_face = QRawFont::fromFont(font);
        m_faceLoaded = true;
    }
    const int serial = int(m_glyphs.size());
    if (serial % TPdfType3Font::kCodes == 0) {
        TPdfType3Font font;
        font.name = "S" + QByteArray::number(serial / TPdfType3Font::kCodes);
        m_embedded.push_back(font);
    }
    TPdfType3Font& font = m_embedded.back();
    TPdfType3Font::Glyph glyph;
    glyph.text = QString::fromUcs4(&character, 1);
    QPainterPath outline;
    if (m_face.isValid()) {
        const QList<quint32> indexes = m_face.glyphIndexesForString(glyph.text);
        if (!indexes.isEmpty()) {
            const QList<QPointF> advances = m_face.advancesForGlyphIndexes(indexes.mid(0, 1));
            glyph.width = advances.isEmpty() ? 0.0 : advances[0].x();
            outline = m_face.pathForGlyph(indexes[0]);
        }
    }
    // The outline with y upwards.
    const QRectF bounds = outline.boundingRect();
    const QRectF box(bounds.left(), -bounds.bottom(), bounds.width(), bounds.height());
    glyph.procedure = Number(glyph.width) + " 0 " + Number(box.left()) + ' ' + Number(box.top()) + ' ' +
                      Number(box.right()) + ' ' + Number(box.bottom()) + " d1\n";
    for (int k = 0; k < outline.elementCount(); ++k) {
        const QPainterPath::Element e = outline.elementAt(k);
        const auto point = [](const QPainterPath::Element& p) { return Number(p.x) + ' ' + Number(-p.y); };
        if (e.isMoveTo()) {
            if (k > 0)
                glyph.procedure += "h\n";
            glyph.procedure += point(e) + " m\n";
        } else if (e.isLineTo()) {
            glyph.procedure += point(e) + " l\n";
        } else if (e.isCurveTo() && k + 2 < outline.elementCount()) {
            glyph.procedure += point(e) + ' ' + point(outline.elementAt(k + 1)) + ' ' +
                               point(outline.elementAt(k + 2)) + " c\n";
            k += 2;
        }
    }
    if (!outline.isEmpty()) {
        glyph.procedure += "h f\n";
        font.box = font.box.isNull() ? box : font.box.united(box);
    }
    font.glyphs.push_back(std::move(glyph));
    m_glyphs.insert(character, serial);
    return serial;
}
