#pragma once
// Base of the program's SAX content handlers: every event that a derived
// handler does not override is accepted and ignored. A handler is a member or
// a local of its owner and lives exactly as long as it; the parser never owns
// or frees it.

#include "platform/XmlSax.h"

class CSAXContentHandler : public ISAXContentHandler {
public:
    HRESULT startDocument() override { return S_OK; }
    HRESULT endDocument() override { return S_OK; }
    HRESULT startElement(const QString&, const CSAXAttributes&) override { return S_OK; }
    HRESULT endElement(const QString&) override { return S_OK; }
    HRESULT characters(const QString&) override { return S_OK; }
};
