/*
 * Runs libxml2's SAX parser and passes its events to a content handler and an error handler.
 * ParseXmlSax opens a file or device through RunSax, which keeps a SaxRun on the stack and makes
 * it reachable from the C callbacks. Character data is collected and delivered as one piece before
 * the next tag. The first non-zero handler result stops the parse and becomes the return value,
 * and exceptions are caught before they reach the library's C frames.
 */
#include "platform/XmlSax.h"

#include "platform/XmlFileParser.h"

#include <libxml/SAX2.h>

#include <string>
#include <string_view>

namespace {

// The state of one parse, reached from the callbacks through the parser
// context's _private field.
struct SaxRun {
    ISAXContentHandler* content = nullptr;
    ISAXErrorHandler* errors = nullptr;
    // RunSax sets this after opening and before Parse, because Stop needs it.
    xmlParserCtxtPtr context = nullptr;
    QByteArray pendingText; // UTF-8 character data since the last tag
    CSAXAttributes attributes;
    HRESULT stopCode = S_OK;
    bool failed = false; // a fatal error was found: nothing more is delivered

    // With no content handler nothing is delivered, but the document is still parsed and its
    // errors reported.
    bool Delivering() const { return content != nullptr && stopCode == S_OK && !failed; }

    void Stop(HRESULT code)
    {
        // The code is stored first, so that callbacks still arriving while the parser winds down
        // deliver nothing.
        stopCode = code;
        xmlStopParser(context);
    }

    // Runs one handler call; a non-zero result or an exception stops the parse.
    template <typename Call>
    void Deliver(Call&& call)
    {
        if (!Delivering())
            return;
        HRESULT result;
        try {
            result = call(*content);
        } catch (...) {
            result = E_FAIL;
        }
        // S_FALSE counts as a stop too, not just the negative failure codes.
        if (result != S_OK)
            Stop(result);
    }

    void FlushText()
    {
        if (pendingText.isEmpty())
            return;
        // The text is taken out before the call, so it is delivered once at most. "ab", a comment
        // and "cd" arrive as one "abcd", because comments do not flush.
        const QByteArray text = std::move(pendingText);
        pendingText = QByteArray();
        Deliver([&](ISAXContentHandler& handler) { return handler.charactersUtf8(text); });
    }
};

SaxRun& RunOf(void* context)
{
    // The callbacks' first argument is the parser context itself, since OpenDevice passes no user
    // pointer of its own.
    return *static_cast<SaxRun*>(static_cast<xmlParserCtxtPtr>(context)->_private);
}

QString FromUtf8(const xmlChar* text, int length = -1)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(text), length);
}

// Without entity substitution the library hands attribute values over with
// every '&' written as "&#38;" and any other entity reference left as
// "&name;". The first becomes '&'; the others are dropped, as entities are
// never expanded.
QString AttributeValue(const xmlChar* begin, const xmlChar* end)
{
    const std::string_view raw(reinterpret_cast<const char*>(begin), std::size_t(end - begin));
    if (raw.find('&') == std::string_view::npos)
        return QString::fromUtf8(raw.data(), qsizetype(raw.size()));
    std::string decoded;
    decoded.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '&') {
            decoded += raw[i];
            continue;
        }
        // The scan resumes after the semicolon, so decoded text is not decoded again: "&#38;lt;"
        // gives "&lt;", and "a&x;b" gives "ab". An '&' with no semicolon after it is kept with all
        // that follows.
        const std::size_t semicolon = raw.find(';', i);
        if (semicolon == std::string_view::npos) {
            decoded += raw.substr(i);
            break;
        }
        if (raw.substr(i, semicolon - i + 1) == "&#38;")
            decoded += '&';
        i = semicolon;
    }
    return QString::fromUtf8(decoded.data(), qsizetype(decoded.size()));
}

// Work that builds strings outside a handler call must not throw through the
// library's C frames either.
template <typename Work>
void Guarded(SaxRun& run, Work&& work)
{
    try {
        work();
    } catch (...) {
        // A code that is already set is kept, so the caller gets the first reason for stopping.
        if (run.stopCode == S_OK)
            run.Stop(E_FAIL);
    }
}

void OnStartDocument(void* context)
{
    // The library's own start creates the document record that its DTD
    // callbacks write declarations into.
    xmlSAX2StartDocument(context);
    SaxRun& run = RunOf(context);
    run.Deliver([](ISAXContentHandler& handler) { return handler.startDocument(); });
}

void OnEndDocument(void* context)
{
    xmlSAX2EndDocument(context);
    SaxRun& run = RunOf(context);
    Guarded(run, [&] { run.FlushText(); });
    run.Deliver([](ISAXContentHandler& handler) { return handler.endDocument(); });
}

void OnStartElement(void* context, const xmlChar* localName, const xmlChar*, const xmlChar*, int,
                    const xmlChar**, int attributeCount, int, const xmlChar** attributes)
{
    SaxRun& run = RunOf(context);
    Guarded(run, [&] {
        run.FlushText();
        // Delivering the text may just have stopped the parse; then the attributes need not be
        // built.
        if (!run.Delivering())
            return;
        // Five pointers per attribute: local name, prefix, namespace URI,
        // value start and value end.
        run.attributes.Clear();
        // The third attribute, for example, starts at pointer 10, with its value between pointers
        // 13 and 14. The value has no terminating zero, hence the end pointer.
        for (int i = 0; i < attributeCount; ++i) {
            const xmlChar* const* attribute = attributes + 5 * i;
            run.attributes.Append(FromUtf8(attribute[0]), AttributeValue(attribute[3], attribute[4]));
        }
        const QString name = FromUtf8(localName);
        run.Deliver([&](ISAXContentHandler& handler) { return handler.startElement(name, run.attributes); });
    });
}

void OnEndElement(void* context, const xmlChar* localName, const xmlChar*, const xmlChar*)
{
    SaxRun& run = RunOf(context);
    Guarded(run, [&] {
        // Flushed first, so an element's last text reaches the handler before its end tag.
        run.FlushText();
        const QString name = FromUtf8(localName);
        run.Deliver([&](ISAXContentHandler& handler) { return handler.endElement(name); });
    });
}

void OnCharacters(void* context, const xmlChar* text, int length)
{
    SaxRun& run = RunOf(context);
    // The bytes are only appended here and stay UTF-8, as the library may hand over one run of
    // text in several calls.
    if (run.Delivering())
        Guarded(run, [&] { run.pendingText.append(reinterpret_cast<const char*>(text), length); });
}

// Entities are never expanded, so a reference to one delivers nothing.
void OnEntityReference(void*, const xmlChar*) {}

void OnError(void* context, xmlErrorPtr error)
{
    SaxRun& run = RunOf(context);
    if (run.stopCode != S_OK || error == nullptr)
        return;
    // Noted before the check for an error handler, so delivery ends even when nobody listens.
    // Warnings and recoverable errors let the parse go on delivering.
    if (error->level == XML_ERR_FATAL)
        run.failed = true;
    if (run.errors == nullptr)
        return;
    Guarded(run, [&] {
        // The library's messages end in a line break, which trimmed() removes.
        const QString message = error->message != nullptr ? QString::fromUtf8(error->message).trimmed() : QString();
        switch (error->level) {
        case XML_ERR_WARNING:
            run.errors->ignorableWarning(error->line, message);
            break;
        case XML_ERR_ERROR:
            run.errors->error(error->line, message);
            break;
        default:
            run.errors->fatalError(error->line, message);
            break;
        }
    });
}

xmlSAXHandler MakeHandler()
{
    xmlSAXHandler handler;
    // This fills in the library's tree-building callbacks. Those for content are replaced or
    // cleared below, so that no tree grows during the parse, while the DTD ones stay.
    xmlSAXVersion(&handler, 2);
    handler.startDocument = &OnStartDocument;
    handler.endDocument = &OnEndDocument;
    handler.startElementNs = &OnStartElement;
    handler.endElementNs = &OnEndElement;
    handler.startElement = nullptr;
    handler.endElement = nullptr;
    handler.characters = &OnCharacters;
    // White space the library deems ignorable is delivered as text like any other.
    handler.ignorableWhitespace = &OnCharacters;
    handler.cdataBlock = &OnCharacters;
    handler.reference = &OnEntityReference;
    handler.comment = nullptr;
    handler.processingInstruction = nullptr;
    handler.serror = &OnError;
    return handler;
}

} // namespace

std::optional<QString> CSAXAttributes::Find(QStringView localName) const
{
    // The first match in document order wins when two prefixed attributes share a local name. An
    // empty value is still a value, unlike an absent attribute.
    for (const Item& item : m_items) {
        if (item.localName == localName)
            return item.value;
    }
    return std::nullopt;
}

void CSAXAttributes::Append(QString localName, QString value)
{
    m_items.push_back(Item{std::move(localName), std::move(value)});
}

namespace {

template <typename Open>
HRESULT RunSax(ISAXContentHandler* content, ISAXErrorHandler* errors, Open&& open)
{
    SaxRun run;
    run.content = content;
    run.errors = errors;
    const xmlSAXHandler handler = MakeHandler();
    // Declared after `run`, so the parser that points at it is destroyed first.
    CXmlFileParser parser;
    if (!open(parser, &handler, &run)) {
        if (errors != nullptr)
            Guarded(run, [&] { errors->fatalError(0, QStringLiteral("The file cannot be read.")); });
        return S_FALSE;
    }
    run.context = parser.Context();
    const bool wellFormed = parser.Parse();
    // Checked before the parse result, so a handler's own code is returned rather than S_FALSE.
    if (run.stopCode != S_OK)
        return run.stopCode;
    return wellFormed ? S_OK : S_FALSE;
}

} // namespace

HRESULT ParseXmlSax(const QString& path, ISAXContentHandler* content, ISAXErrorHandler* errors)
{
    return RunSax(content, errors, [&](CXmlFileParser& parser, const xmlSAXHandler* handler, SaxRun* run) {
        return parser.Open(path, handler, run);
    });
}

HRESULT ParseXmlSax(QIODevice& device, ISAXContentHandler* content, ISAXErrorHandler* errors)
{
    // Differs from the path version only in how the parser is opened; the device remains the
    // caller's.
    return RunSax(content, errors, [&](CXmlFileParser& parser, const xmlSAXHandler* handler, SaxRun* run) {
        return parser.OpenDevice(device, handler, run);
    });
}
