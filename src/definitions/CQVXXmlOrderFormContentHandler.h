#pragma once
// Reads an order form while it streams past: the order file's name and typed
// parameters, the sheet's PDF fonts and its text streams. No element fails
// the parse; unknown or misplaced ones are passed over.
//
// The lists grow in file order and are emptied only by the reader's Clear, so
// a second parse into the same handler appends to the first one's. The
// consumer copies the public lists after a load. One thread at a time.

#include "definitions/CSAXContentHandler.h"
#include "definitions/TQVXOrderFormFont.h"
#include "definitions/TQVXXmlFileStream.h"
#include "definitions/TQVXXmlStreamOrder.h"

#include <QString>
#include <QStringList>

#include <vector>

class CQVXXmlOrderFormContentHandler : public CSAXContentHandler {
public:
    HRESULT startDocument() override;
    HRESULT startElement(const QString& localName, const CSAXAttributes& attributes) override;
    HRESULT endElement(const QString& localName) override;
    HRESULT characters(const QString& text) override;

    QString fileName;
    std::vector<TQVXXmlFileStream> fileParams;
    std::vector<TQVXOrderFormFont> fonts;
    std::vector<TQVXXmlStreamOrder> streams;

private:
    QStringList m_elementStack; // local names of the open elements, the root first
};
