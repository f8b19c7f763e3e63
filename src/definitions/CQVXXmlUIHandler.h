#pragma once
// Reads an option form while it streams past: the form's size and font and
// one description per label, input, select and number, in document order.
// The form's structure is strict: an unlisted element, an element in the
// wrong place, a control without four bounds fields and a bad "allow" or
// "deny" stop the parse with E_INVALIDARG (the offending description having
// been stored).
//
// The handler owns the descriptions until the reader's load moves them into
// the form; the reader's Clear frees what a failed load left. One thread at a
// time.

#include "definitions/CQVXXmlUIControlBase.h"
#include "definitions/CSAXContentHandler.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class CQVXXmlUIHandler : public CSAXContentHandler {
public:
    HRESULT startDocument() override;
    HRESULT startElement(const QString& localName, const CSAXAttributes& attributes) override;
    HRESULT endElement(const QString& localName) override;
    HRESULT characters(const QString& text) override;

    int areaWidth = 0;
    int areaHeight = 0;
    QString fontName;
    QString fontSize;
    std::vector<std::unique_ptr<CQVXXmlUIControlBase>> controls;

private:
    HRESULT StartControl(const QString& name, const CSAXAttributes& attributes);
    HRESULT StartCharacterEntry(bool allow, const CSAXAttributes& attributes);
    HRESULT StartOption(const CSAXAttributes& attributes);

    QStringList m_openElements; // local names, the root first
};
