/*
 * Turns SAX events back into document text and feeds it, as UTF-8, to a running SHA-256 digest.
 * startElement leaves its tag unclosed and sets a flag; a following text closes the tag with ">",
 * a following end with "/>". The digest depends on every byte, so spacing, quotation marks and
 * attribute order all count.
 */
#include "definitions/CQVXXmlContentHandler.h"

#include "definitions/XmlChecksum.h"

HRESULT CQVXXmlContentHandler::startDocument()
{
    m_digest = Sha256Context();
    Feed(QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"));
    return S_OK;
}

HRESULT CQVXXmlContentHandler::endDocument()
{
    Feed(QByteArrayLiteral("\n"));
    return S_OK;
}

HRESULT CQVXXmlContentHandler::startElement(const QString& localName, const CSAXAttributes& attributes)
{
    // Writers produce no escapes in the values they checksum this way, so the
    // values go in as the parser hands them over.
    m_startTagOpen = true;
    QString tag = QLatin1Char('<') + localName;
    for (int i = 0; i < attributes.Count(); ++i) {
        const QString& name = attributes.LocalName(i);
        QString value = attributes.Value(i);
        // Only the first element is searched; a "checksum" attribute further down enters the
        // digest with its own value.
        if (!m_firstElementDone) {
            if (name == QLatin1String("id")) {
                m_id = value;
            } else if (name == QLatin1String("version")) {
                m_version = value;
            } else if (name == QLatin1String("checksum")) {
                m_checksum = value;
                // A checksum cannot cover its own value, so the marker is digested while
                // m_checksum keeps what was read.
                value = QString::fromLatin1(kChecksumMarker);
            }
        }
        tag += QLatin1Char(' ') + name + QStringLiteral("=\"") + value + QLatin1Char('"');
    }
    // Set after the loop, so a first element without attributes ends the search too.
    m_firstElementDone = true;
    Feed(tag);
    return S_OK;
}

HRESULT CQVXXmlContentHandler::endElement(const QString& localName)
{
    // With nothing in between, an element "a" ends as "<a/>"; after the text "x" the flag is
    // already down and the result is "<a>x</a>".
    if (m_startTagOpen) {
        m_startTagOpen = false;
        Feed(QByteArrayLiteral("/>"));
    } else {
        Feed(QStringLiteral("</") + localName + QLatin1Char('>'));
    }
    return S_OK;
}

HRESULT CQVXXmlContentHandler::characters(const QString& text)
{
    if (m_startTagOpen) {
        m_startTagOpen = false;
        Feed(QLatin1Char('>') + text);
    } else {
        Feed(text);
    }
    return S_OK;
}

void CQVXXmlContentHandler::Feed(const QByteArray& bytes)
{
    m_digest.Update(bytes.constData(), int(bytes.size()));
}

void CQVXXmlContentHandler::Feed(const QString& text)
{
    Feed(text.toUtf8());
}
