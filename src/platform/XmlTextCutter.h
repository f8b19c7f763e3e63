#pragma once
// Takes long Base64 texts out of an XML document before it is parsed, so that
// a page of embedded photos becomes a small tree and its pictures are read
// from the file once, when they are decoded, a block at a time.
//
// The document is handed over in blocks, in order. The text of an element
// whose name begins with the prefix, the element's only content, at least
// `leastLength` bytes long and made of Base64 characters only ("A-Z a-z 0-9 +
// / =", which XML reads as written), is left out of the bytes for the parser;
// a marker stands in its place, and the text's offset and length in the
// document are kept (see CXmlDocument::LoadBytesWithCutTexts). Everything else
// passes byte for byte.
//
// The cutter gives up (Finish answers false; parse the whole document then)
// where its small reading of the syntax might not be the parser's: a document
// not in UTF-8, a document type declaration, a marker already in the
// document, or a long text of such an element that turns out not to be clean
// Base64 after it had stopped keeping its bytes.

#include <QByteArray>
#include <QByteArrayView>

#include <vector>

struct SXmlTextRange {
    qint64 offset = 0; // from the document's first byte
    qint64 length = 0;
};

// Shown each text that may be cut while it passes, so that its bytes can be
// used without reading them again.
class IXmlCutTextSink {
public:
    virtual ~IXmlCutTextSink() = default;
    // A text that may be cut begins; its bytes follow, in order.
    virtual void BeginText() = 0;
    virtual void TextBytes(QByteArrayView bytes) = 0;
    // It ends: `cut` says it became the next of Cuts(). A text still open
    // when the cutter gives up or the document ends gets no end.
    virtual void EndText(bool cut) = 0;
};

class CXmlTextCutter {
public:
    CXmlTextCutter(QByteArrayView namePrefix, qsizetype leastLength);

    // The next bytes of the document.
    void Add(QByteArrayView bytes);
    // After the last block. False when the document was not cut.
    bool Finish();
    // The sink (not owned; none unless set) is shown the texts from the
    // next block on.
    void SetTextSink(IXmlCutTextSink* sink) { m_sink = sink; }

    // The document without the cut texts, each replaced by the marker.
    const QByteArray& Reduced() const { return m_reduced; }
    const std::vector<SXmlTextRange>& Cuts() const { return m_cuts; }

    // The processing instruction standing in a cut text.
    static constexpr char kMarker[] = "<?qvx-cut?>";
    static constexpr char kMarkerTarget[] = "qvx-cut";

private:
    enum class EState { Text, Markup, CandidateText };
    enum class EMarkup { Unknown, Tag, Instruction, Comment, CharacterData };
    void Refuse() { m_refused = true; }
    void BeginMarkup();
    void ReadMarkupCharacter(char c);
    // One complete markup item (from "<" to its ">"), kept in m_markup.
    void TakeMarkup();
    // The candidate text ends: cut, passed on, or (its bytes gone) refused.
    void EndCandidate(bool atEndTag);

    QByteArray m_prefix;
    qsizetype m_least;
    EState m_state = EState::Text;
    bool m_refused = false;
    qint64 m_position = 0; // offset of the next byte handed over
    QByteArray m_reduced;
    std::vector<SXmlTextRange> m_cuts;
    // The markup item being read, and what closes it.
    QByteArray m_markup;
    EMarkup m_kind = EMarkup::Unknown;
    char m_quote = 0;
    // The candidate text: its offset, length, and its bytes while it is short.
    qint64 m_textStart = 0;
    qint64 m_textLength = 0;
    QByteArray m_textBytes;
    bool m_candidate = false;
    IXmlCutTextSink* m_sink = nullptr;
};
