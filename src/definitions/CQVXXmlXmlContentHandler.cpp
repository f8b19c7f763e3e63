/*
 * Uses the depth of the stack of open elements to tell what an event means, so that equal names at
 * other levels are not mistaken for streams.
 */
#include "definitions/CQVXXmlXmlContentHandler.h"

#include "definitions/StreamText.h"

HRESULT CQVXXmlXmlContentHandler::startDocument()
{
    // Names left from a parse that broke off would shift every depth; streams already collected
    // stay.
    m_elementStack.clear();
    return S_OK;
}

HRESULT CQVXXmlXmlContentHandler::startElement(const QString& localName, const CSAXAttributes&)
{
    // Tested before the push, so size 1 means that only the root is open.
    if (m_elementStack.size() == 1 && localName == u"stream")
        streams.emplace_back();
    m_elementStack.append(localName);
    return S_OK;
}

HRESULT CQVXXmlXmlContentHandler::endElement(const QString&)
{
    if (!m_elementStack.isEmpty())
        m_elementStack.removeLast();
    return S_OK;
}

HRESULT CQVXXmlXmlContentHandler::characters(const QString& text)
{
    if (m_elementStack.size() != 3 || m_elementStack[1] != u"stream" || streams.empty())
        return S_OK;
    if (m_elementStack[2] == u"item")
        streams.back().text = DecodeStreamEscapes(text);
    else if (m_elementStack[2] == u"param")
        streams.back().params.append(text);
    return S_OK;
}
