/*
 * Serves the PDF output form with calculations that keep no state between calls: its size and
 * scroll position, the check of an entered value and the proposed file name. The check stops at
 * the first broken rule. The name is made in two passes, first the placeholders filled one
 * parameter at a time, then the finished text cleaned character by character.
 */
#include "dialogs/project/OutputPdfFormRules.h"

#include "definitions/TQVXXmlFileStream.h"
#include "foundation/ProgramMessages.h"
#include "foundation/StringFunctions.h"
#include "platform/TextFormat.h"

#include <QRegularExpression>

#include <algorithm>
#include <climits>

namespace {

constexpr int kLineStep = 20;

// The integer the C library's wtoi reads from the start of the text.
int LeadingInteger(const QString& text)
{
    int i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t' || text[i] == u'\n' || text[i] == u'\r' ||
                               text[i] == u'\v' || text[i] == u'\f'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';
    long long value = 0;
    while (i < text.size() && text[i] >= u'0' && text[i] <= u'9') {
        // The cap of 4294967296 lies above the int range, yet ten times it still fits in 64 bits,
        // so no length of digits overflows. "99999999999" stays at the cap and is then clamped to
        // 2147483647.
        value = std::min<long long>(value * 10 + (text[i].unicode() - u'0'), 1LL << 32);
        ++i;
    }
    value = negative ? -value : value;
    return int(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

QString SafeFileName(QString name)
{
    // Each character is tried between two letters, so it is judged as an inner character and not
    // by rules for the start or end of a name.
    for (QChar& c : name)
        if (!IsValidFileName(QStringLiteral("x") + c + QStringLiteral("x"), VALIDNAME_WHOLE_TEXT))
            c = u'_';
    return name;
}

} // namespace

// With cx 400, cy 600 and a caption of 25 the full height is 700. A limit of 500 scrolls, with
// host height 500 and page width 407; a limit of 700 or 0 does not, with host height 700 and page
// width 420.
TPdfFormSizes ComputePdfFormSizes(int cx, int cy, int captionHeight, int verticalLimit)
{
    TPdfFormSizes sizes;
    sizes.fullHeight = cy + 75 + captionHeight;
    sizes.scroll = verticalLimit > 0 && verticalLimit < sizes.fullHeight;
    sizes.hostWidth = cx + 33;
    sizes.hostHeight = sizes.scroll ? verticalLimit : sizes.fullHeight;
    sizes.pageWidth = sizes.scroll ? cx + 7 : cx + 20;
    return sizes;
}

int NextPdfFormScrollPosition(int code, int position, int given, int clientHeight, int maximum, int page)
{
    int next = position;
    switch (code) {
    case 0:
        next = position - kLineStep;
        break;
    case 1:
        next = position + kLineStep;
        break;
    case 2:
        next = position - clientHeight;
        break;
    case 3:
        next = position + clientHeight;
        break;
    case 4:
    case 5:
        next = given;
        break;
    default:
        return position;
    }
    next = std::max(next, 0);
    // With maximum 700 and page 500, a line down from 190 gives 210, held at 200. When the page is
    // larger than the maximum the bound turns negative, and the outer max returns 0.
    return std::max(0, std::min(next, maximum - page));
}

TFormValueCheck CheckFormValue(const QString& value, int maxLength, const QStringList& allowed,
                               const QStringList& denied, const QString& prefixes)
{
    TFormValueCheck check;
    if (maxLength > 0 && value.size() > maxLength) {
        check.message = kMsgOrderHoldsMoreThanCharacters;
        check.maxLength = maxLength;
        return check;
    }
    // Only one list is applied: the allowed one when it has more entries, otherwise the denied
    // one, also when the counts are equal.
    if (allowed.size() > denied.size()) {
        const QString characters = allowed.join(QString());
        if (!characters.isEmpty() &&
            std::any_of(value.begin(), value.end(), [&](QChar c) { return !characters.contains(c); })) {
            check.message = kMsgOrderMayOnlyHoldCharacters;
            check.detail = characters;
            return check;
        }
    } else {
        const QString characters = denied.join(QString());
        if (!characters.isEmpty() &&
            std::any_of(value.begin(), value.end(), [&](QChar c) { return characters.contains(c); })) {
            check.message = kMsgOrderMustNotHoldCharacters;
            check.detail = characters;
            return check;
        }
    }
    if (!prefixes.isEmpty()) {
        const QStringList tokens = prefixes.split(u',', Qt::SkipEmptyParts);
        const bool matched = std::any_of(tokens.begin(), tokens.end(), [&](const QString& token) {
            return value.startsWith(token, Qt::CaseSensitive);
        });
        // Tokens are not trimmed, so "AB, CD" accepts "AB" or " CD" with its space. Commas alone
        // give no tokens and restrict nothing.
        if (!tokens.isEmpty() && !matched) {
            check.message = kMsgOutputMustBeginWithOne;
            check.detail = prefixes;
        }
    }
    return check;
}

QString BuildDefaultPdfFileName(const QString& pattern, const std::vector<TQVXXmlFileStream>& parameters,
                                const std::function<QString(const QString&)>& resolve)
{
    // Only a conversion taking one plain int matches, so "%ld" or "%*d" never reaches FormatText
    // with an argument that does not fit.
    static const QRegularExpression numberSpec(QStringLiteral("^%[-+ #0]*[0-9]{0,2}(\\.[0-9]{0,2})?d$"));
    QString result = pattern;
    for (const TQVXXmlFileStream& parameter : parameters) {
        const int percent = result.indexOf(u'%');
        if (percent < 0)
            break;
        const QString text = resolve ? resolve(parameter.text) : parameter.text;
        if (percent + 1 < result.size() && result[percent + 1] == u's') {
            result.replace(percent, 2, text);
            continue;
        }
        const int d = result.indexOf(u'd', percent + 1);
        if (d < 0)
            break;
        const QString spec = result.mid(percent, d - percent + 1);
        if (!numberSpec.match(spec).hasMatch())
            break;
        // For "%s_%03d" with the texts "Album" and "12 pages", the second of type NUMERIC, the
        // name becomes "Album_012".
        const int number = parameter.type == u"NUMERIC" ? LeadingInteger(text.left(1023)) : 0;
        result.replace(percent, spec.size(), FormatText(spec, {number}));
    }
    return SafeFileName(result);
}
