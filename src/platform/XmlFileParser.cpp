#include "platform/XmlFileParser.h"

#include <libxml/parserInternals.h>

#include <limits>

namespace {

// Network and DTD loading stay off and entities stay unsubstituted because
// the flags for them are absent; XML_PARSE_HUGE lifts the 10 MB limit on one
// text node that embedded pictures exceed.
constexpr int kSafeParseOptions = XML_PARSE_NONET | XML_PARSE_HUGE;

void IgnoreEntityDeclaration(void*, const xmlChar*, int, const xmlChar*, const xmlChar*, xmlChar*) {}
void IgnoreUnparsedEntityDeclaration(void*, const xmlChar*, const xmlChar*, const xmlChar*, const xmlChar*) {}
void DropError(void*, xmlErrorPtr) {}

void InitialiseLibraryOnce()
{
    // libxml2 wants its global set-up done once before threads use it.
    static const bool initialised = [] {
        xmlInitParser();
        return true;
    }();
    (void)initialised;
}

} // namespace

CXmlFileParser::~CXmlFileParser()
{
    if (m_context != nullptr) {
        if (m_context->myDoc != nullptr)
            xmlFreeDoc(m_context->myDoc);
        xmlFreeParserCtxt(m_context);
    }
}

int CXmlFileParser::ReadFromDevice(void* device, char* buffer, int length)
{
    const qint64 got = static_cast<QIODevice*>(device)->read(buffer, length);
    return got < 0 ? -1 : int(got);
}

bool CXmlFileParser::Open(const QString& path, const xmlSAXHandler* sax, void* privateData)
{
    m_file.setFileName(path);
    return m_file.open(QIODevice::ReadOnly) && OpenDevice(m_file, sax, privateData);
}

bool CXmlFileParser::OpenBytes(const QByteArray& bytes)
{
    if (bytes.size() > std::numeric_limits<int>::max()) {
        m_bytes.setData(bytes);
        return m_bytes.open(QIODevice::ReadOnly) && OpenDevice(m_bytes, nullptr, nullptr);
    }
    InitialiseLibraryOnce();
    // The parser takes the whole document as its input at once, as it would
    // take a file it read itself, instead of in small reads through a device.
    m_context = xmlNewParserCtxt();
    if (m_context == nullptr)
        return false;
    xmlParserInputBufferPtr input =
        xmlParserInputBufferCreateMem(bytes.constData(), int(bytes.size()), XML_CHAR_ENCODING_NONE);
    if (input == nullptr)
        return false;
    xmlParserInputPtr stream = xmlNewIOInputStream(m_context, input, XML_CHAR_ENCODING_NONE);
    if (stream == nullptr) {
        xmlFreeParserInputBuffer(input);
        return false;
    }
    inputPush(m_context, stream);
    Configure(nullptr);
    return true;
}

bool CXmlFileParser::OpenDevice(QIODevice& device, const xmlSAXHandler* sax, void* privateData)
{
    InitialiseLibraryOnce();
    // A null user pointer makes the context its own user data, which the
    // library's default DTD callbacks rely on.
    // The library copies the handler; it only takes it as non-const.
    m_context = xmlCreateIOParserCtxt(const_cast<xmlSAXHandler*>(sax), nullptr, &ReadFromDevice, nullptr,
                                      &device, XML_CHAR_ENCODING_NONE);
    if (m_context == nullptr)
        return false;
    Configure(privateData);
    return true;
}

void CXmlFileParser::Configure(void* privateData)
{
    xmlCtxtUseOptions(m_context, kSafeParseOptions);
    m_context->_private = privateData;
    xmlSAXHandler* handler = m_context->sax;
    handler->entityDecl = &IgnoreEntityDeclaration;
    handler->unparsedEntityDecl = &IgnoreUnparsedEntityDeclaration;
    if (handler->serror == nullptr)
        handler->serror = &DropError;
    handler->initialized = XML_SAX2_MAGIC;
}

bool CXmlFileParser::Parse()
{
    if (m_context == nullptr)
        return false;
    return xmlParseDocument(m_context) == 0 && m_context->wellFormed != 0;
}

xmlDocPtr CXmlFileParser::TakeDocument()
{
    if (m_context == nullptr)
        return nullptr;
    xmlDocPtr document = m_context->myDoc;
    m_context->myDoc = nullptr;
    return document;
}
