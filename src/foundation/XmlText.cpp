/*
 * Escapes a copy of the text so that it fits element content and quoted attribute values alike.
 */
#include "foundation/XmlText.h"

QString EscapeXmlText(const QString& text)
{
    QString out = text;
    // Run after the next line, this would turn "&lt;" into "&amp;lt;".
    out.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    out.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    out.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    out.replace(QLatin1Char('\''), QLatin1String("&apos;"));
    out.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    return out;
}
