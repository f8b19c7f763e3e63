/*
 * Copies an XML document byte by byte into a reduced buffer while a small state machine moves
 * between plain text, one markup item and the text of a matching element. Add drives it; a
 * complete markup item goes to TakeMarkup, which settles a text still open before it appends the
 * item, so the output keeps document order. All state lives in members, so a block may end
 * anywhere, even inside a tag. A refusal is final: later blocks are ignored, and Finish must be
 * asked before the result is used.
 */
#include "platform/XmlTextCutter.h"

#include <algorithm>
#include <array>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Indexed by unsigned byte value. It serves the last bytes of a run and builds without SSE2, so it
// must accept the same characters as the vector test below.
const std::array<bool, 256> kBase64Character = [] {
    std::array<bool, 256> table{};
    for (int c = 'A'; c <= 'Z'; ++c)
        table[size_t(c)] = true;
    for (int c = 'a'; c <= 'z'; ++c)
        table[size_t(c)] = true;
    for (int c = '0'; c <= '9'; ++c)
        table[size_t(c)] = true;
    table[size_t('+')] = table[size_t('/')] = table[size_t('=')] = true;
    return table;
}();

// The end of the run of Base64 characters that starts at `at`. A page's
// pictures are most of its bytes, so the run is tested 16 bytes at a time.
const char* SkipBase64(const char* at, const char* end)
{
#if defined(__SSE2__)
    // Bytes of 0x80 and above compare as negative and fall in no range.
    const auto within = [](__m128i bytes, char low, char high) {
        return _mm_and_si128(_mm_cmpgt_epi8(bytes, _mm_set1_epi8(char(low - 1))),
                             _mm_cmplt_epi8(bytes, _mm_set1_epi8(char(high + 1))));
    };
    while (end - at >= 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        __m128i base64 = _mm_or_si128(within(bytes, 'A', 'Z'), within(bytes, 'a', 'z'));
        base64 = _mm_or_si128(base64, within(bytes, '0', '9'));
        base64 = _mm_or_si128(base64, _mm_cmpeq_epi8(bytes, _mm_set1_epi8('+')));
        base64 = _mm_or_si128(base64, _mm_cmpeq_epi8(bytes, _mm_set1_epi8('/')));
        base64 = _mm_or_si128(base64, _mm_cmpeq_epi8(bytes, _mm_set1_epi8('=')));
        // One bit per byte that is not Base64, lowest bit first. With "QUJD<" at the start of the
        // block, bit 4 is the lowest one set and the run ends at `at` + 4.
        const unsigned others = ~unsigned(_mm_movemask_epi8(base64)) & 0xFFFFu;
        if (others != 0)
            return at + __builtin_ctz(others);
        at += 16;
    }
#endif
    // Fewer than 16 bytes are left here when SSE2 is used; reading a full vector would run past
    // the block.
    while (at < end && kBase64Character[static_cast<unsigned char>(*at)])
        ++at;
    return at;
}

// The encoding the declaration names, lower case; empty when it names none.
QByteArray DeclaredEncoding(const QByteArray& declaration)
{
    const qsizetype word = declaration.indexOf("encoding");
    if (word < 0)
        return QByteArray();
    qsizetype at = word + 8;
    while (at < declaration.size() && (declaration[at] == ' ' || declaration[at] == '=' || declaration[at] == '\t'))
        ++at;
    // "?" stands for a declaration that could not be read. It equals no accepted name, so the
    // caller refuses the document instead of assuming UTF-8.
    if (at >= declaration.size() || (declaration[at] != '"' && declaration[at] != '\''))
        return QByteArray("?");
    const qsizetype close = declaration.indexOf(declaration[at], at + 1);
    return close < 0 ? QByteArray("?") : declaration.mid(at + 1, close - at - 1).toLower();
}

} // namespace

// A least length of 1 or more keeps an empty element from being cut: its text of length 0 never
// reaches the limit.
CXmlTextCutter::CXmlTextCutter(QByteArrayView namePrefix, qsizetype leastLength)
    : m_prefix(namePrefix.toByteArray()), m_least(std::max<qsizetype>(1, leastLength))
{
}

void CXmlTextCutter::Add(QByteArrayView bytes)
{
    const char* at = bytes.data();
    const char* end = at + bytes.size();
    if (m_position == 0 && !bytes.isEmpty()) {
        // UTF-16 or UTF-32 text reads differently byte by byte.
        const auto first = static_cast<unsigned char>(at[0]);
        if (first == 0xFE || first == 0xFF || first == 0x00 || (bytes.size() > 1 && at[1] == '\0'))
            Refuse();
    }
    while (at < end && !m_refused) {
        switch (m_state) {
        case EState::Text: {
            const auto* open = static_cast<const char*>(std::memchr(at, '<', size_t(end - at)));
            const char* stop = open ? open : end;
            m_reduced.append(at, stop - at);
            m_position += stop - at;
            at = stop;
            if (open) {
                BeginMarkup();
                ++at;
                ++m_position;
            }
            break;
        }
        case EState::Markup: {
            const char c = *at++;
            ++m_position;
            m_markup.append(c);
            ReadMarkupCharacter(c);
            break;
        }
        case EState::CandidateText: {
            const char* from = at;
            at = SkipBase64(at, end);
            const qsizetype run = at - from;
            // The two sizes agree only while every byte so far has been kept. With a least length
            // of 4, runs of 3 and 5 bytes keep 3 and then 1; the length is now 8 against 4 kept,
            // and nothing more is stored.
            if (m_textLength == m_textBytes.size()) {
                const qsizetype keep = std::min<qsizetype>(run, m_least - m_textBytes.size());
                if (keep > 0)
                    m_textBytes.append(from, keep);
            }
            if (m_sink && run > 0)
                m_sink->TextBytes(QByteArrayView(from, run));
            m_textLength += run;
            m_position += run;
            // The text may go on in the next block, so the state and the candidate stay as they
            // are.
            if (at == end)
                break;
            if (*at == '<') {
                // The markup after the text decides whether it was the
                // element's only content.
                BeginMarkup();
                ++at;
                ++m_position;
                break;
            }
            // Not Base64: an ordinary text, passed on when its bytes are
            // still there.
            EndCandidate(false);
            m_state = EState::Text;
            break;
        }
        }
    }
}

void CXmlTextCutter::BeginMarkup()
{
    m_markup = "<";
    m_quote = 0;
    m_kind = EMarkup::Unknown;
    m_state = EState::Markup;
}

void CXmlTextCutter::ReadMarkupCharacter(char c)
{
    const qsizetype size = m_markup.size();
    // The kind is settled from the first characters: "<?" and "<a" at two, "<!--" at four,
    // "<![CDATA[" at nine. "<!D" is the start of neither of the last two and is refused at three.
    if (m_kind == EMarkup::Unknown) {
        if (size == 2 && c == '?')
            m_kind = EMarkup::Instruction;
        else if (size == 2 && c != '!')
            m_kind = EMarkup::Tag;
        else if (size == 4 && m_markup == "<!--")
            m_kind = EMarkup::Comment;
        else if (size == 9 && m_markup == "<![CDATA[")
            m_kind = EMarkup::CharacterData;
        else if (size >= 3 && !QByteArrayView("<!--").startsWith(m_markup)
                 && !QByteArrayView("<![CDATA[").startsWith(m_markup))
            // A document type declaration, or markup this reading does not know.
            return Refuse();
        if (m_kind != EMarkup::Tag)
            return;
    }
    switch (m_kind) {
    case EMarkup::Tag:
        // A ">" inside a quoted attribute value does not end the tag, and only the same quote
        // character closes the value.
        if (m_quote != 0) {
            if (c == m_quote)
                m_quote = 0;
        } else if (c == '"' || c == '\'') {
            m_quote = c;
        } else if (c == '>') {
            TakeMarkup();
        }
        break;
    case EMarkup::Instruction:
        if (c == '>' && size >= 4 && m_markup.endsWith("?>"))
            TakeMarkup();
        break;
    // The least size keeps the opening dashes from counting as the closing ones: "<!-->" is still
    // open, "<!---->" with its 7 characters is complete.
    case EMarkup::Comment:
        if (c == '>' && size >= 7 && m_markup.endsWith("-->"))
            TakeMarkup();
        break;
    case EMarkup::CharacterData:
        if (c == '>' && size >= 12 && m_markup.endsWith("]]>"))
            TakeMarkup();
        break;
    case EMarkup::Unknown:
        break;
    }
}

void CXmlTextCutter::EndCandidate(bool atEndTag)
{
    const bool kept = m_textLength == m_textBytes.size();
    const bool cut = atEndTag && m_textLength >= m_least;
    // The sink hears of the end before the range is added, so during this call Cuts() does not yet
    // hold the text.
    if (m_sink)
        m_sink->EndText(cut);
    if (cut) {
        m_reduced.append(kMarker);
        m_cuts.push_back({m_textStart, m_textLength});
    } else if (kept) {
        m_reduced.append(m_textBytes);
    } else {
        Refuse();
    }
    m_candidate = false;
    m_textBytes.clear();
    m_textLength = 0;
}

void CXmlTextCutter::TakeMarkup()
{
    // Text is the default next state; only a matching start tag at the end of this method changes
    // it.
    m_state = EState::Text;
    const bool endTag = m_kind == EMarkup::Tag && m_markup.startsWith("</");
    // Markup after a candidate text closes it: cut when it is the end tag.
    if (m_candidate)
        EndCandidate(endTag);
    if (m_refused)
        return;
    if (m_kind == EMarkup::Instruction) {
        // The comparison covers just the length of the target, so an instruction whose name merely
        // begins with it is refused too.
        if (m_markup.mid(2, qsizetype(sizeof kMarkerTarget) - 1) == kMarkerTarget)
            return Refuse();
        if (m_markup.startsWith("<?xml ") || m_markup.startsWith("<?xml\t")) {
            const QByteArray encoding = DeclaredEncoding(m_markup);
            if (!encoding.isEmpty() && encoding != "utf-8" && encoding != "utf8")
                return Refuse();
        }
    }
    m_reduced.append(m_markup);
    if (m_kind != EMarkup::Tag || endTag || m_markup.endsWith("/>"))
        return;
    // A start tag: its name up to the first space, "/" or ">".
    qsizetype nameEnd = 1;
    while (nameEnd < m_markup.size()) {
        const char c = m_markup[nameEnd];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '/' || c == '>')
            break;
        ++nameEnd;
    }
    // The name is compared as written, including any namespace prefix, and an empty prefix matches
    // every element.
    if (QByteArrayView(m_markup.constData() + 1, nameEnd - 1).startsWith(m_prefix)) {
        m_state = EState::CandidateText;
        m_candidate = true;
        // The position already lies past the ">", so for "<pic>" at offset 0 the text starts at 5.
        m_textStart = m_position;
        m_textLength = 0;
        m_textBytes.clear();
        if (m_sink)
            m_sink->BeginText();
    }
}

// A document that ends inside markup or an open candidate answers false. One with nothing to cut
// answers true, with Cuts() empty and Reduced() equal to the input.
bool CXmlTextCutter::Finish()
{
    return !m_refused && m_state == EState::Text;
}
