#pragma once
// Rebuilds a document from its SAX events, in the form the program's writers
// produce, into a SHA-256 digest, with the checksum marker standing in the
// first element's checksum value; it also keeps that element's id, version
// and checksum. The file test does not use it: it rests on VerifyFileChecksum.

#include "definitions/CSAXContentHandler.h"
#include "shared/Sha256Context.h"

#include <QByteArray>
#include <QString>

class CQVXXmlContentHandler : public CSAXContentHandler {
public:
    HRESULT startDocument() override;
    HRESULT endDocument() override;
    HRESULT startElement(const QString& localName, const CSAXAttributes& attributes) override;
    HRESULT endElement(const QString& localName) override;
    HRESULT characters(const QString& text) override;

    const QString& GetId() const { return m_id; }
    const QString& GetVersion() const { return m_version; }
    const QString& GetChecksum() const { return m_checksum; }
    // The digest so far, not finished.
    const Sha256Context& GetDigest() const { return m_digest; }

private:
    void Feed(const QByteArray& bytes);
    void Feed(const QString& text);

    QString m_id;
    QString m_version;
    QString m_checksum;
    Sha256Context m_digest;
    bool m_startTagOpen = false;
    bool m_firstElementDone = false;
};
