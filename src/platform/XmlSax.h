#pragma once
// Streaming XML reading for the large files (book spec files, order forms,
// page data), safely: see XmlFileParser.h.
//
// ParseXmlSax reads a file and calls the content handler for each event in
// document order:
//   startDocument, then for each element startElement (local name and the
//   attributes in document order), characters, endElement, and endDocument.
// Text is delivered once per run: all character data between two tags (CDATA
// sections, character and predefined entity references included, comments and
// processing instructions skipped) arrives as one characters call, however
// the file splits it. Namespace prefixes are dropped from names.
//
// Any handler method that returns non-zero stops the parse at once; nothing
// more is delivered and the parse returns that code. Exceptions never cross the
// parser: a handler that throws stops the parse with E_FAIL.
//
// Problems in the file go to the error handler with their line number (1 for
// the first line, 0 when the file cannot be read). Either handler may be null.
// Handlers are not owned; they must outlive the call.

#include "platform/WinTypes.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

class QIODevice;

class CSAXAttributes {
public:
    int Count() const { return int(m_items.size()); }
    const QString& LocalName(int index) const { return m_items[std::size_t(index)].localName; }
    const QString& Value(int index) const { return m_items[std::size_t(index)].value; }

    // The value of the first attribute with this local name; none when absent.
    std::optional<QString> Find(QStringView localName) const;

    void Append(QString localName, QString value);
    void Clear() { m_items.clear(); }

private:
    struct Item {
        QString localName;
        QString value;
    };
    std::vector<Item> m_items;
};

class ISAXContentHandler {
public:
    virtual ~ISAXContentHandler() = default;
    virtual HRESULT startDocument() = 0;
    virtual HRESULT endDocument() = 0;
    virtual HRESULT startElement(const QString& localName, const CSAXAttributes& attributes) = 0;
    virtual HRESULT endElement(const QString& localName) = 0;
    virtual HRESULT characters(const QString& text) = 0;
    // The same text as the file's UTF-8 bytes; the parser calls this one.
    // A handler that keeps long texts as bytes (Base64 pictures of many
    // megabytes) saves their conversion; the others get characters().
    virtual HRESULT charactersUtf8(const QByteArray& text) { return characters(QString::fromUtf8(text)); }
};

class ISAXErrorHandler {
public:
    virtual ~ISAXErrorHandler() = default;
    // The file breaks a rule but parsing goes on.
    virtual void error(int line, const QString& message) = 0;
    // The file cannot be parsed further; the parse fails.
    virtual void fatalError(int line, const QString& message) = 0;
    virtual void ignorableWarning(int line, const QString& message) = 0;
};

// S_OK when the whole file was parsed and no handler stopped it; the
// handler's code when one stopped it; S_FALSE when the file is missing,
// unreadable or not well formed.
HRESULT ParseXmlSax(const QString& path, ISAXContentHandler* content, ISAXErrorHandler* errors);
// The same on the device's bytes from its current position to its end (a
// document that lies at the end of a larger file).
HRESULT ParseXmlSax(QIODevice& device, ISAXContentHandler* content, ISAXErrorHandler* errors);
