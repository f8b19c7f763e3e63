/*
 * Looks up values in nested tagged text and turns them into numbers, colours, sizes, rectangles
 * and flags. The path lookup repeats the single-tag lookup level by level, and the parsers that
 * take several numbers share one integer list reader.
 */
#include "ui/StyleTags.h"

#include <QList>

namespace {

// Decimal integers separated by a comma and optional blanks; exactly `count` of them.
bool ParseIntegers(QStringView value, int count, int* out)
{
    // Empty parts are kept: "1,,3" has three parts and fails in toInt, while "1,2,3," has four and
    // fails the count.
    const QList<QStringView> parts = value.trimmed().split(u',');
    if (parts.size() != count)
        return false;
    for (int i = 0; i < count; ++i) {
        bool ok = false;
        const int number = parts[i].trimmed().toInt(&ok, 10);
        if (!ok)
            return false;
        // Numbers ahead of a bad one are already stored when the function fails, so callers pass a
        // local array and copy from it only on success.
        out[i] = number;
    }
    return true;
}

} // namespace

bool FindStyleTag(QStringView parent, QStringView tag, QString& value)
{
    if (tag.isEmpty())
        return false;
    const QString open = QLatin1Char('<') + tag.toString() + QLatin1Char('>');
    const QString close = QLatin1String("</") + tag.toString() + QLatin1Char('>');
    const qsizetype start = parent.indexOf(open);
    if (start < 0)
        return false;
    // With tag W and the text 5 at the very start of the parent, content is 3, end is 4 and mid
    // takes one character.
    const qsizetype content = start + open.size();
    const qsizetype end = parent.indexOf(close, content);
    if (end < 0)
        return false;
    value = parent.mid(content, end - content).toString();
    return true;
}

bool FindStylePath(QStringView root, QStringView path, QString& value)
{
    // Holds the text of the level reached. Only the first match at each level is followed: if it
    // lacks the next tag, later siblings are not tried.
    QString current = root.toString();
    for (QStringView tag : path.split(u'/')) {
        QString inner;
        if (!FindStyleTag(current, tag, inner))
            return false;
        current = std::move(inner);
    }
    value = std::move(current);
    return true;
}

bool ParseStyleColor(QStringView value, COLORREF& color)
{
    int rgb[3];
    if (!ParseIntegers(value, 3, rgb))
        return false;
    // The range check must precede the BYTE casts, which would wrap 256 to 0.
    for (int c : rgb) {
        if (c < 0 || c > 255)
            return false;
    }
    color = RGB(BYTE(rgb[0]), BYTE(rgb[1]), BYTE(rgb[2]));
    return true;
}

bool ParseStyleSize(QStringView value, QSize& size)
{
    int wh[2];
    if (!ParseIntegers(value, 2, wh))
        return false;
    size = QSize(wh[0], wh[1]);
    return true;
}

bool ParseStyleRect(QStringView value, RECT& rect)
{
    int ltrb[4];
    if (!ParseIntegers(value, 4, ltrb))
        return false;
    rect = RECT{ltrb[0], ltrb[1], ltrb[2], ltrb[3]};
    return true;
}

bool ParseStyleBool(QStringView value, bool& flag)
{
    const QStringView text = value.trimmed();
    // The comparison is case-sensitive, so "true" is refused.
    if (text == u"TRUE") {
        flag = true;
        return true;
    }
    if (text == u"FALSE") {
        flag = false;
        return true;
    }
    return false;
}

bool ParseStyleInt(QStringView value, int& number)
{
    bool ok = false;
    const int parsed = value.trimmed().toInt(&ok, 10);
    if (!ok)
        return false;
    number = parsed;
    return true;
}
