#pragma once
// Texts placed into the XML files the program writes itself (page files,
// material sets, PDF metadata).

#include <QString>

// The text with "&", "<", ">", "'" and the double quote written as "&amp;",
// "&lt;", "&gt;", "&apos;" and "&quot;". The ampersand goes first, so nothing
// is escaped twice.
QString EscapeXmlText(const QString& text);
