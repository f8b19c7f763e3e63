#pragma once
// The one way the XML layer (XmlDom, XmlSax) hands a file to libxml2.
//
// We read the file ourselves through QFile, so libxml2 never resolves a name,
// a URL or a compressed stream on its own. The parser runs without network
// access, without loading DTDs and without substituting entities; on top of
// that it keeps no entity declaration at all, so no entity can be fetched or
// expanded and an entity bomb has nothing to grow from (a reference to such an
// entity is an undeclared-entity error). Size limits are lifted so that
// documents with tens of megabytes of embedded base64 text parse.
//
// Errors and warnings go to the context's structured error callback; the
// default one drops them, so nothing is ever printed to the terminal.

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QString>

#include <libxml/parser.h>

class CXmlFileParser {
public:
    CXmlFileParser() = default;
    ~CXmlFileParser();
    CXmlFileParser(const CXmlFileParser&) = delete;
    CXmlFileParser& operator=(const CXmlFileParser&) = delete;

    // Opens the file and a parser on it. Without a SAX handler the parser
    // builds a tree. A given handler is copied; its callbacks get the parser
    // context as their first argument, and `privateData` is left in the
    // context's _private field for them. False when the file cannot be opened.
    bool Open(const QString& path, const xmlSAXHandler* sax = nullptr, void* privateData = nullptr);
    // The same on a document already in memory (no SAX handler), parsed as
    // its file would be.
    bool OpenBytes(const QByteArray& bytes);
    // The same on the device's bytes from its current position to its end;
    // the device stays the caller's and must outlive the parse.
    bool OpenDevice(QIODevice& device, const xmlSAXHandler* sax, void* privateData);

    xmlParserCtxtPtr Context() const { return m_context; }

    // Parses the whole file; true when it was well formed and not stopped.
    bool Parse();

    // The tree a successful Parse built without a SAX handler; the caller
    // frees it with xmlFreeDoc.
    xmlDocPtr TakeDocument();

private:
    static int ReadFromDevice(void* device, char* buffer, int length);
    // The safe options and handlers on the new context.
    void Configure(void* privateData);

    QFile m_file;
    QBuffer m_bytes;
    xmlParserCtxtPtr m_context = nullptr;
};
