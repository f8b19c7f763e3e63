#include "platform/XmlDom.h"

#include "platform/XmlFileParser.h"

#include <libxml/tree.h>

#include <string_view>

namespace {

bool NameIs(const xmlChar* actual, QByteArrayView wanted)
{
    return actual != nullptr
           && std::string_view(reinterpret_cast<const char*>(actual))
                  == std::string_view(wanted.data(), std::size_t(wanted.size()));
}

bool IsElement(const xmlNode* node) { return node->type == XML_ELEMENT_NODE; }

// Takes over a string the library allocated.
QString TakeLibraryString(xmlChar* text)
{
    if (text == nullptr)
        return QString();
    QString result = QString::fromUtf8(reinterpret_cast<const char*>(text));
    xmlFree(text);
    return result;
}

} // namespace

QString CXmlElement::Name() const
{
    return m_node != nullptr ? QString::fromUtf8(reinterpret_cast<const char*>(m_node->name)) : QString();
}

CXmlElement CXmlElement::FirstChild(QByteArrayView name) const
{
    if (m_node == nullptr)
        return CXmlElement();
    for (xmlNode* child = m_node->children; child != nullptr; child = child->next) {
        if (IsElement(child) && NameIs(child->name, name))
            return CXmlElement(child);
    }
    return CXmlElement();
}

std::vector<CXmlElement> CXmlElement::Children(QByteArrayView name) const
{
    std::vector<CXmlElement> result;
    if (m_node == nullptr)
        return result;
    for (xmlNode* child = m_node->children; child != nullptr; child = child->next) {
        if (IsElement(child) && (name.isEmpty() || NameIs(child->name, name)))
            result.push_back(CXmlElement(child));
    }
    return result;
}

std::optional<QString> CXmlElement::Attribute(QByteArrayView name) const
{
    if (m_node == nullptr)
        return std::nullopt;
    for (xmlAttr* attribute = m_node->properties; attribute != nullptr; attribute = attribute->next) {
        if (NameIs(attribute->name, name))
            return TakeLibraryString(xmlNodeGetContent(reinterpret_cast<xmlNode*>(attribute)));
    }
    return std::nullopt;
}

bool CXmlElement::HasAttribute(QByteArrayView name) const
{
    return Attribute(name).has_value();
}

QString CXmlElement::Text() const
{
    return m_node != nullptr ? TakeLibraryString(xmlNodeGetContent(m_node)) : QString();
}

namespace {

void VisitTextPieces(const xmlNode* node, const std::function<void(QByteArrayView)>& sink, int depth)
{
    for (const xmlNode* child = node->children; child != nullptr; child = child->next) {
        if ((child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE) && child->content != nullptr)
            sink(QByteArrayView(reinterpret_cast<const char*>(child->content)));
        else if (child->type == XML_ELEMENT_NODE && depth < 256)
            VisitTextPieces(child, sink, depth + 1);
    }
}

} // namespace

void CXmlElement::ForEachTextPiece(const std::function<void(QByteArrayView)>& sink) const
{
    if (m_node != nullptr)
        VisitTextPieces(m_node, sink, 0);
}

QString CXmlElement::ToXml() const
{
    if (m_node == nullptr)
        return QString();
    xmlBufferPtr buffer = xmlBufferCreate();
    if (buffer == nullptr)
        return QString();
    QString result;
    if (xmlNodeDump(buffer, m_node->doc, m_node, 0, 0) >= 0)
        result = QString::fromUtf8(reinterpret_cast<const char*>(xmlBufferContent(buffer)), xmlBufferLength(buffer));
    xmlBufferFree(buffer);
    return result;
}

void CXmlDocument::FreeDocument::operator()(_xmlDoc* document) const
{
    xmlFreeDoc(document);
}

CXmlDocument::CXmlDocument() = default;
CXmlDocument::~CXmlDocument() = default;
CXmlDocument::CXmlDocument(CXmlDocument&&) noexcept = default;
CXmlDocument& CXmlDocument::operator=(CXmlDocument&&) noexcept = default;

bool CXmlDocument::Load(const QString& path)
{
    m_document.reset();
    CXmlFileParser parser;
    return parser.Open(path) && TakeParsed(parser);
}

bool CXmlDocument::LoadBytes(const QByteArray& bytes)
{
    m_document.reset();
    CXmlFileParser parser;
    return parser.OpenBytes(bytes) && TakeParsed(parser);
}

bool CXmlDocument::TakeParsed(CXmlFileParser& parser)
{
    if (!parser.Parse())
        return false;
    m_document.reset(parser.TakeDocument());
    // The tree holds UTF-8 whatever the file was written in. Saying so keeps
    // ToXml from writing non-ASCII attribute text as character references
    // when the file declared no encoding.
    if (m_document != nullptr && m_document->encoding == nullptr)
        m_document->encoding = xmlStrdup(BAD_CAST "UTF-8");
    return IsLoaded();
}

CXmlElement CXmlDocument::Root() const
{
    return m_document != nullptr ? CXmlElement(xmlDocGetRootElement(m_document.get())) : CXmlElement();
}
