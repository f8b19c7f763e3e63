/*
 * Loads a libxml2 tree from a file or from bytes and reads it through light element handles. A
 * handle only points into the tree, so it is valid no longer than the CXmlDocument keeps that
 * tree. Texts can also stay in their source file: LoadBytesWithCutTexts takes a reduced document
 * with a marker in place of each cut text and ties the marker's element to a range of the source,
 * which Text and ForEachTextPiece then read on demand.
 */
#include "platform/XmlDom.h"

#include "platform/XmlFileParser.h"

#include <QFile>

#include <libxml/tree.h>

#include <algorithm>
#include <string_view>

namespace {

// Compares the bytes exactly, so case counts; the node's namespace is not looked at.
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
    // Text, comments and other nodes between the elements are passed over. An empty name matches
    // nothing here, whereas Children takes it as every element.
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
        // An attribute that is present but empty still gives a set optional, which is how
        // HasAttribute tells it from a missing one.
        if (NameIs(attribute->name, name))
            return TakeLibraryString(xmlNodeGetContent(reinterpret_cast<xmlNode*>(attribute)));
    }
    return std::nullopt;
}

bool CXmlElement::HasAttribute(QByteArrayView name) const
{
    return Attribute(name).has_value();
}

namespace {

using SCutText = CXmlDocument::SCutText;

// A document with cut texts marks itself so; each element whose text was cut
// points at its record.
constexpr char kHasCutTexts = 1;

// The mark is the address of kHasCutTexts, not its value. Without it, CutTextOf does not take an
// element's _private for a cut record.
bool HasCutTexts(const xmlNode* node) { return node->doc != nullptr && node->doc->_private == &kHasCutTexts; }

const SCutText* CutTextOf(const xmlNode* node)
{
    return node->type == XML_ELEMENT_NODE && HasCutTexts(node) ? static_cast<const SCutText*>(node->_private)
                                                               : nullptr;
}

// Hands the cut text to `sink` in blocks as it is read; a file that cannot
// be read gives no text.
void ReadCutText(const SCutText& cut, const std::function<void(QByteArrayView)>& sink)
{
    QFile file(cut.source);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(cut.offset))
        return;
    // A block holds at most 1 MiB: a cut of 2.5 MiB comes as 1, 1 and 0.5 MiB when each read is
    // filled. A UTF-8 character may be split between two blocks.
    constexpr qint64 kBlock = qint64(1) << 20;
    QByteArray block;
    for (qint64 left = cut.length; left > 0;) {
        block.resize(qsizetype(std::min(kBlock, left)));
        const qint64 got = file.read(block.data(), block.size());
        // A read error or an early end of the file stops here; the sink keeps the blocks it
        // already has.
        if (got <= 0)
            return;
        sink(QByteArrayView(block.constData(), qsizetype(got)));
        left -= got;
    }
}

// Walks the tree in document order and hands on text and CDATA as UTF-8 bytes, leaving out
// comments and processing instructions. A cut element gives its cut text alone, since TakeMarkers
// accepts a marker only as an element's sole child. Elements more than 256 levels below the start
// are skipped.
void VisitTextPieces(const xmlNode* node, const std::function<void(QByteArrayView)>& sink, int depth)
{
    if (const SCutText* cut = CutTextOf(node)) {
        ReadCutText(*cut, sink);
        return;
    }
    for (const xmlNode* child = node->children; child != nullptr; child = child->next) {
        if ((child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE) && child->content != nullptr)
            sink(QByteArrayView(reinterpret_cast<const char*>(child->content)));
        else if (child->type == XML_ELEMENT_NODE && depth < 256)
            VisitTextPieces(child, sink, depth + 1);
    }
}

} // namespace

QString CXmlElement::Text() const
{
    if (m_node == nullptr)
        return QString();
    if (!HasCutTexts(m_node))
        return TakeLibraryString(xmlNodeGetContent(m_node));
    // The pieces are joined as bytes and decoded once, so a character split between two blocks
    // comes out whole.
    QByteArray text;
    VisitTextPieces(m_node, [&text](QByteArrayView piece) { text.append(piece); }, 0);
    return QString::fromUtf8(text);
}

void CXmlElement::ForEachTextPiece(const std::function<void(QByteArrayView)>& sink) const
{
    if (m_node != nullptr)
        VisitTextPieces(m_node, sink, 0);
}

// The index is the position of the range in the list given to LoadBytesWithCutTexts, or -1 when
// this element's own text was not cut.
int CXmlElement::CutTextIndex() const
{
    const SCutText* cut = m_node != nullptr ? CutTextOf(m_node) : nullptr;
    return cut != nullptr ? cut->index : -1;
}

QString CXmlElement::ToXml() const
{
    if (m_node == nullptr)
        return QString();
    xmlBufferPtr buffer = xmlBufferCreate();
    if (buffer == nullptr)
        return QString();
    QString result;
    // The two zeros mean no starting indent and no added formatting. A cut element is written
    // without its text, which is not in the tree.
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
// A move hands over the tree and the storage of m_cuts as they are, so the nodes' pointers into
// m_cuts stay valid.
CXmlDocument::CXmlDocument(CXmlDocument&&) noexcept = default;
CXmlDocument& CXmlDocument::operator=(CXmlDocument&&) noexcept = default;

bool CXmlDocument::Load(const QString& path)
{
    // The old tree goes first, so a failed load leaves no document, and handles into the old tree
    // end here.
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

namespace {

// The markers in document order, each taken out of the tree; the element
// holding one gets the next cut. False when they do not match the cuts.
bool TakeMarkers(xmlNode* node, std::vector<SCutText>& cuts, size_t* next, int depth)
{
    for (xmlNode* child = node->children; child != nullptr;) {
        // Kept now, because the child may be freed below.
        xmlNode* following = child->next;
        if (child->type == XML_PI_NODE && NameIs(child->name, CXmlTextCutter::kMarkerTarget)) {
            // Only the element's own content can have been cut.
            if (*next >= cuts.size() || node->type != XML_ELEMENT_NODE || node->children != child
                || following != nullptr || node->_private != nullptr)
                return false;
            // This points into the vector itself, so `cuts` must not grow or shrink while the tree
            // is in use.
            node->_private = &cuts[(*next)++];
            xmlUnlinkNode(child);
            xmlFreeNode(child);
        } else if (child->type == XML_ELEMENT_NODE) {
            if (depth >= 256 || !TakeMarkers(child, cuts, next, depth + 1))
                return false;
        }
        child = following;
    }
    return true;
}

} // namespace

bool CXmlDocument::LoadBytesWithCutTexts(const QByteArray& reduced, const QString& source, qint64 sourceOffset,
                                         const std::vector<SXmlTextRange>& cuts)
{
    m_document.reset();
    m_cuts.clear();
    // Range offsets count from sourceOffset: with sourceOffset 100, a range at 40 is read from
    // byte 140 of the source. The index is the size before the push, so it starts at 0.
    for (const SXmlTextRange& range : cuts)
        m_cuts.push_back(SCutText{source, sourceOffset + range.offset, range.length, int(m_cuts.size())});
    if (!LoadBytes(reduced))
        return false;
    size_t taken = 0;
    xmlNode* top = reinterpret_cast<xmlNode*>(m_document.get());
    // A marker without a cut fails inside TakeMarkers; a cut without a marker shows as a `taken`
    // that is too small. Either way the half-tied tree is dropped.
    if (!TakeMarkers(top, m_cuts, &taken, 0) || taken != m_cuts.size()) {
        m_document.reset();
        return false;
    }
    // Set only once every marker has its record.
    m_document->_private = const_cast<char*>(&kHasCutTexts);
    return true;
}

// Ownership of the tree passes from the parser to m_document. The encoding name is a
// library-allocated copy because xmlFreeDoc frees it with the document.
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
    // Without a document this gives an empty handle, on which the element methods return empty
    // results.
    return m_document != nullptr ? CXmlElement(xmlDocGetRootElement(m_document.get())) : CXmlElement();
}
