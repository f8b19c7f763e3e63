#pragma once
// Reads a stream-format file while it streams past: each "stream" child of
// the root with the text of its "item" and the texts of its "param"s. Nothing
// fails the parse; every other element is passed over with its text. One
// thread at a time.

#include "definitions/CSAXContentHandler.h"
#include "definitions/TQVXXmlStream.h"

#include <QString>
#include <QStringList>

#include <vector>

class CQVXXmlXmlContentHandler : public CSAXContentHandler {
public:
    HRESULT startDocument() override;
    HRESULT startElement(const QString& localName, const CSAXAttributes& attributes) override;
    HRESULT endElement(const QString& localName) override;
    HRESULT characters(const QString& text) override;

    std::vector<TQVXXmlStream> streams;

private:
    QStringList m_elementStack; // local names of the open elements, the root first
};
