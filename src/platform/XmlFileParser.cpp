#include "platform/XmlFileParser.h"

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

int CXmlFileParser::ReadFromFile(void* file, char* buffer, int length)
{
    const qint64 got = static_cast<QFile*>(file)->read(buffer, length);
    return got < 0 ? -1 : int(got);
}

bool CXmlFileParser::Open(const QString& path, const xmlSAXHandler* sax, void* privateData)
{
    InitialiseLibraryOnce();
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::ReadOnly))
        return false;
    // A null user pointer makes the context its own user data, which the
    // library's default DTD callbacks rely on.
    // The library copies the handler; it only takes it as non-const.
    m_context = xmlCreateIOParserCtxt(const_cast<xmlSAXHandler*>(sax), nullptr, &ReadFromFile, nullptr,
                                      &m_file, XML_CHAR_ENCODING_NONE);
    if (m_context == nullptr)
        return false;
    xmlCtxtUseOptions(m_context, kSafeParseOptions);
    m_context->_private = privateData;
    xmlSAXHandler* handler = m_context->sax;
    handler->entityDecl = &IgnoreEntityDeclaration;
    handler->unparsedEntityDecl = &IgnoreUnparsedEntityDeclaration;
    if (handler->serror == nullptr)
        handler->serror = &DropError;
    handler->initialized = XML_SAX2_MAGIC;
    return true;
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
