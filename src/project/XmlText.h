#pragma once
// Escaping of texts written into XML, the page files and the PDF's XMP
// metadata alike.

#include <QString>

// The text with "&", "<", ">", the double quote and "'" written as the
// entities &amp; &lt; &gt; &quot; &apos; (the ampersand first, so no entity is
// escaped twice).
QString EscapeXmlText(const QString& text);
