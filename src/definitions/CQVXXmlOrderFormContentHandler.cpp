/*
 * Turns SAX events into the public lists by position: the stack of open element names gives the
 * depth, and a name is pushed only after its element has been handled, so during startElement the
 * stack holds just the ancestors. An opening tag appends an entry with its attributes, and the
 * character data that follows fills the text of the last entry in the matching list. The callbacks
 * return S_OK throughout, so this handler does not stop a parse.
 */
#include "definitions/CQVXXmlOrderFormContentHandler.h"

#include "definitions/DefinitionServices.h"
#include "definitions/SaxAttributeReading.h"
#include "definitions/StreamText.h"

HRESULT CQVXXmlOrderFormContentHandler::startDocument()
{
    // A parse that stopped early leaves names behind, and these would shift the depths seen by the
    // next one.
    m_elementStack.clear();
    return S_OK;
}

HRESULT CQVXXmlOrderFormContentHandler::startElement(const QString& localName, const CSAXAttributes& attributes)
{
    const qsizetype depth = m_elementStack.size();
    if (depth == 1) {
        if (localName == u"file") {
            fileName = SaxAttribute(attributes, u"name");
        } else if (localName == u"font") {
            TQVXOrderFormFont font;
            font.id = SaxAttribute(attributes, u"id");
            font.name = ResolveDefinitionText(SaxAttribute(attributes, u"name"));
            font.subtype = ResolveDefinitionText(SaxAttribute(attributes, u"subtype"));
            font.encoding = ResolveDefinitionText(SaxAttribute(attributes, u"encoding"));
            font.descendantFonts = ResolveDefinitionText(SaxAttribute(attributes, u"descendantfonts"));
            font.fontDescriptor = ResolveDefinitionText(SaxAttribute(attributes, u"fontdescriptor"));
            fonts.push_back(font);
        } else if (localName == u"stream") {
            streams.emplace_back();
        }
    } else if (depth == 2) {
        if (localName == u"file-param") {
            fileParams.push_back({QString(), attributes.Find(u"type").value_or(QStringLiteral("STRING"))});
        } else if (localName == u"param" && m_elementStack[1] == u"stream" && !streams.empty()) {
            streams.back().params.push_back({SaxIntAttribute(attributes, u"encoding"), QString()});
        }
    }
    m_elementStack.append(localName);
    return S_OK;
}

HRESULT CQVXXmlOrderFormContentHandler::endElement(const QString&)
{
    if (!m_elementStack.isEmpty())
        m_elementStack.removeLast();
    return S_OK;
}

HRESULT CQVXXmlOrderFormContentHandler::characters(const QString& text)
{
    // Three open names are root, entry and child, for instance root, stream, item. Text at another
    // depth, such as the line breaks between entries, is dropped.
    if (m_elementStack.size() != 3)
        return S_OK;
    const QString& parent = m_elementStack[1];
    const QString& element = m_elementStack[2];
    if (parent == u"file" && element == u"file-param") {
        if (!fileParams.empty())
            fileParams.back().text = text;
    } else if (parent == u"stream" && !streams.empty()) {
        if (element == u"item")
            streams.back().text = DecodeStreamEscapes(text);
        else if (element == u"param" && !streams.back().params.empty())
            streams.back().params.back().text = text;
    }
    return S_OK;
}
