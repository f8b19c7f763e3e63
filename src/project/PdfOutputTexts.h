#pragma once
// The texts of the order PDF that come from the definition files: the lines of
// the information page (the order form's stream orders) and the XMP metadata
// lines (the book's stream formats). Templates are data: their "%s" places are
// filled here, never by printf.

#include <QByteArray>
#include <QStringList>

#include <vector>

struct TQVXXmlStream;
struct TQVXXmlStreamOrder;

// One line of the information page in the file's 8-bit form. Values are
// resolved text references, converted to their parameter's code page (0: the
// PDF code page), or, when that code page cannot hold one whole, as UTF-16
// after its byte-order mark, with backslash and parentheses escaped and line
// ends written as escapes; the template's text before the last filled "%s"
// has its backslashes doubled. A template with parameters but no "%s" gives
// an empty line. Values are kept whole whatever their length: a string cut
// short would end the content in its middle.
QByteArray BuildInformationLine(const TQVXXmlStreamOrder& order, unsigned pdfCodePage);
// All lines.
QByteArray BuildInformationText(const std::vector<TQVXXmlStreamOrder>& orders, unsigned pdfCodePage);
// One metadata line per stream format, values XML-escaped.
QStringList BuildMetadataLines(const std::vector<TQVXXmlStream>& streams);
