/*
 * Splits the filter at each bar, walks the pieces in pairs and builds one Qt name filter from each
 * pair.
 */
#include "ui/FileDialogFilters.h"

#include <QRegularExpression>

namespace {

QStringList SplitPatterns(const QString& patterns)
{
    QStringList out;
    for (const QString& part : patterns.split(QRegularExpression(QStringLiteral("[; ]")), Qt::SkipEmptyParts))
        out.append(part.trimmed());
    return out;
}

} // namespace

QStringList ConvertFileFilter(const QString& filter)
{
    QStringList result;
    const QStringList parts = filter.split(u'|');
    // The closing "||" leaves two empty pieces, and the empty description ends the loop. A last
    // description without patterns is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& description = parts[i];
        if (description.isEmpty())
            break;
        const QStringList patterns = SplitPatterns(parts[i + 1]);
        const QString joined = patterns.join(u' ');
        // Patterns are compared as lists, so "(*.jpg *.jpeg)" matches "*.jpg;*.jpeg" despite the
        // different separators.
        const qsizetype open = description.lastIndexOf(u'(');
        if (description.endsWith(u')') && open >= 0 &&
            SplitPatterns(description.mid(open + 1, description.size() - open - 2)) == patterns) {
            // The dialog reads only blanks between patterns.
            result.append(description.left(open + 1) + joined + u')');
        } else {
            result.append(description + QStringLiteral(" (") + joined + u')');
        }
    }
    return result;
}
