#include "project/PdfOutputTexts.h"

#include "foundation/XmlText.h"

#include "definitions/DefinitionServices.h"
#include "definitions/TQVXXmlStream.h"
#include "definitions/TQVXXmlStreamOrder.h"
#include "platform/CodePage.h"

namespace {

QByteArray Escaped(const QByteArray& bytes, bool parentheses)
{
    QByteArray out;
    out.reserve(bytes.size());
    for (const char c : bytes) {
        if (c == '\\' || (parentheses && (c == '(' || c == ')')))
            out += '\\';
        out += c;
    }
    return out;
}

// A value inside a literal string. A reader takes a line end there for one
// line feed, so line ends are written as escapes.
QByteArray EscapedValue(const QByteArray& bytes)
{
    QByteArray out = Escaped(bytes, true);
    out.replace('\r', "\\r");
    out.replace('\n', "\\n");
    return out;
}

// A value in the parameter's code page; one that code page cannot hold
// whole is carried as UTF-16 after its byte-order mark, the form the sheet's
// texts are redrawn from.
QByteArray ValueBytes(const QString& value, unsigned codePage)
{
    const QByteArray bytes = StringToCodePage(value, codePage);
    if (CodePageToString(bytes, codePage) == value)
        return bytes;
    QByteArray utf16("\xFE\xFF", 2);
    for (const QChar c : value) {
        utf16 += char(c.unicode() >> 8);
        utf16 += char(c.unicode() & 0xFF);
    }
    return utf16;
}

} // namespace

QByteArray BuildInformationLine(const TQVXXmlStreamOrder& order, unsigned pdfCodePage)
{
    const QString& templ = order.text;
    QByteArray line;
    if (order.params.empty()) {
        line = StringToCodePage(templ, pdfCodePage);
    } else {
        if (!templ.contains(QLatin1String("%s")))
            return {};
        qsizetype from = 0;
        for (const TQVXMLParm& parm : order.params) {
            const qsizetype at = templ.indexOf(QLatin1String("%s"), from);
            if (at < 0)
                break;
            line += Escaped(StringToCodePage(templ.mid(from, at - from), pdfCodePage), false);
            const unsigned codePage = parm.encoding == 0 ? pdfCodePage : unsigned(parm.encoding);
            line += EscapedValue(ValueBytes(ResolveDefinitionText(parm.text), codePage));
            from = at + 2;
        }
        line += StringToCodePage(templ.mid(from), pdfCodePage);
    }
    return line;
}

QByteArray BuildInformationText(const std::vector<TQVXXmlStreamOrder>& orders, unsigned pdfCodePage)
{
    QByteArray text;
    for (const TQVXXmlStreamOrder& order : orders)
        text += BuildInformationLine(order, pdfCodePage);
    return text;
}

QStringList BuildMetadataLines(const std::vector<TQVXXmlStream>& streams)
{
    QStringList lines;
    for (const TQVXXmlStream& stream : streams) {
        QString text = stream.text;
        qsizetype from = 0;
        for (const QString& reference : stream.params) {
            const qsizetype at = text.indexOf(QLatin1String("%s"), from);
            if (at < 0)
                break;
            // Searching on after the value keeps a value's own "%s" as text.
            const QString value = EscapeXmlText(ResolveDefinitionText(reference));
            text.replace(at, 2, value);
            from = at + value.size();
        }
        lines << text;
    }
    return lines;
}
