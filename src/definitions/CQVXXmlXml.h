#pragma once
// Reader of a stream-format file; TQVXXmlStreamList::Load runs it and copies
// the streams out of its handler.

#include "definitions/CQVXXmlTemplateFile.h"
#include "definitions/CQVXXmlXmlContentHandler.h"

class CQVXXmlXml : public CQVXXmlTemplateFile {
public:
    void Clear() override { m_handler.streams.clear(); }

    CQVXXmlXmlContentHandler& GetHandler() { return m_handler; }

private:
    CQVXXmlXmlContentHandler m_handler;
};
