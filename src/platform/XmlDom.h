#pragma once
// A read-only XML document tree for the program's readers.
//
// CXmlDocument loads a whole file (safely: see XmlFileParser.h) and owns the
// tree. CXmlElement is a light handle to one element of it: copy it freely,
// but use it only while its document lives. A null handle stands for "no such
// element"; every query on it answers empty, so lookups chain without checks
// (root.FirstChild("page").FirstChild("board").Attribute("name")) and a reader
// tests IsNull() only where a child is required.
//
// Names are compared with the local names of elements and attributes, exactly
// and with case. Text is kept as written: white space is preserved and
// nothing is trimmed. Texts are UTF-8 in the tree and QString outside.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include "platform/XmlTextCutter.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct _xmlDoc;
struct _xmlNode;
class CXmlFileParser;

class CXmlElement {
public:
    CXmlElement() = default;

    bool IsNull() const { return m_node == nullptr; }
    explicit operator bool() const { return m_node != nullptr; }

    // Local name of the element.
    QString Name() const;

    // The first child element with this name; null when there is none.
    CXmlElement FirstChild(QByteArrayView name) const;
    // The child elements with this name in document order; every child
    // element when the name is empty.
    std::vector<CXmlElement> Children(QByteArrayView name = {}) const;

    // The attribute's value; no value when the attribute is absent. An
    // attribute written as name="" is present with an empty value.
    std::optional<QString> Attribute(QByteArrayView name) const;
    bool HasAttribute(QByteArrayView name) const;

    // All text inside the element, its descendants' included, in document
    // order (CDATA sections as their content).
    QString Text() const;
    // The same text handed to `sink` piece by piece as the tree holds it
    // (UTF-8, not copied), for large contents that are passed on as they are.
    void ForEachTextPiece(const std::function<void(QByteArrayView)>& sink) const;

    // The element with its attributes and content written out as XML text.
    QString ToXml() const;
    // Of a document loaded with cut texts: the place of the element's text
    // among the cuts, -1 when its text was not cut.
    int CutTextIndex() const;

private:
    friend class CXmlDocument;
    explicit CXmlElement(_xmlNode* node) : m_node(node) {}

    _xmlNode* m_node = nullptr; // not owned: belongs to the document's tree
};

class CXmlDocument {
public:
    CXmlDocument();
    ~CXmlDocument();
    CXmlDocument(CXmlDocument&&) noexcept;
    CXmlDocument& operator=(CXmlDocument&&) noexcept;

    // Replaces the tree with the file's. False, with no tree left, when the
    // file is missing, unreadable or not well formed.
    bool Load(const QString& path);
    // The same for a document in memory, parsed as its file would be.
    bool LoadBytes(const QByteArray& bytes);
    // A document whose long texts CXmlTextCutter took out: `reduced` is what
    // it left, `cuts` where the texts lie in the file `source`, counted from
    // `sourceOffset`. The tree answers as that of the whole document; a cut
    // text is read from the file when it is asked for, a block at a time by
    // ForEachTextPiece. False when the markers and the cuts do not match.
    bool LoadBytesWithCutTexts(const QByteArray& reduced, const QString& source, qint64 sourceOffset,
                               const std::vector<SXmlTextRange>& cuts);

    bool IsLoaded() const { return m_document != nullptr; }

    // The document element; null when nothing is loaded.
    CXmlElement Root() const;

    // Where a cut text lies: the element it belongs to points at one.
    struct SCutText {
        QString source;
        qint64 offset = 0;
        qint64 length = 0;
        int index = 0; // its place among the cuts
    };

private:
    bool TakeParsed(CXmlFileParser& parser);

    std::vector<SCutText> m_cuts;

    struct FreeDocument {
        void operator()(_xmlDoc* document) const;
    };
    std::unique_ptr<_xmlDoc, FreeDocument> m_document;
};
