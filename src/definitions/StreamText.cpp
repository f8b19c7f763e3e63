/*
 * Runs a table of replacements in order, each pass over the result of the last.
 */
#include "definitions/StreamText.h"

QString DecodeStreamEscapes(QString text)
{
    static const struct {
        const char16_t* sequence;
        const char16_t* replacement;
    } kEscapes[] = {
        {u"\\r", u"\r"}, {u"\\n", u"\n"}, {u"\\t", u"\t"}, {u"\\'", u"'"}, {u"\\?", u"?"}, {u"\\\\", u"\\"},
    };
    // Two backslashes and an n end as one backslash and a line feed.
    for (const auto& escape : kEscapes)
        text.replace(QString::fromUtf16(escape.sequence), QString::fromUtf16(escape.replacement));
    return text;
}
