/*
 * Stateless helpers for paths, numbers, lists, dates and encodings. The path functions find the
 * last component through one shared helper, and the number and date parsers pick out the digits
 * themselves but leave the conversion to the platform routines. Sorting and path shortening each
 * rest on private helpers: a pairwise order test for the first, and two width-bounded cuts for the
 * second. Some functions clear their output list before filling it while others append, so a
 * caller reusing a list must know which kind it calls.
 */
#include "foundation/StringFunctions.h"

#include "foundation/FoundationServices.h"
#include "foundation/ITextWidthMeasurer.h"

#include "foundation/ProgramMessages.h"
#include "platform/CodePage.h"
#include "platform/Numbers.h"

#include <QDate>
#include <QTime>

#include <algorithm>
#include <cstring>

namespace {

bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// The characters "A" to "z" (codes 65 to 122) that the file-list sort puts
// before digits.
bool IsLetterRange(QChar c) { return c.unicode() >= 65 && c.unicode() <= 122; }

// Without a separator lastIndexOf gives -1, so the sum is 0 and the whole path counts as the name.
qsizetype NameStart(const QString& path) { return path.lastIndexOf(kPathSeparator) + 1; }

} // namespace

QString GetFileTitleFromPath(const QString& path)
{
    const QString name = path.mid(NameStart(path));
    // The last dot decides, so "a.tar.gz" gives "a.tar".
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? name : name.left(dot);
}

QString RemoveFileExtension(const QString& path)
{
    const qsizetype dot = path.lastIndexOf(u'.');
    // A missing dot (-1) and a dot inside a folder name both lie before the name. For "/a.b/c" the
    // dot is at 2 and the name starts at 5, so the path stays whole.
    return dot < NameStart(path) ? path : path.left(dot);
}

QString GetFileNameFromPath(const QString& path) { return path.mid(NameStart(path)); }

QString GetPathFolderPart(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(kPathSeparator);
    return slash < 0 ? path : path.left(slash);
}

// Mode 1 strips the extension but keeps the folder, so a path such as "a/b.txt" fails on its
// separator; mode 0 drops the folder first.
bool IsValidFileName(const QString& path, int mode)
{
    QString name;
    if (mode == VALIDNAME_LAST_COMPONENT)
        name = GetFileNameFromPath(path);
    else if (mode == VALIDNAME_WITHOUT_EXTENSION)
        name = RemoveFileExtension(path);
    else
        name = path;
    // A name of dots only also begins with one.
    if (name.isEmpty() || name.startsWith(u'.') || name.endsWith(u'.'))
        return false;
    static const QString forbidden = QStringLiteral("\\/:*?\"<>|");
    return std::none_of(name.cbegin(), name.cend(), [](QChar c) { return forbidden.contains(c); });
}

bool IsDecimalNumberText(QStringView text)
{
    // Zero needs its own case because the test below refuses a leading 0, and with it "007".
    if (text == u"0")
        return true;
    if (text.isEmpty() || text[0] < u'1' || text[0] > u'9')
        return false;
    return std::all_of(text.begin(), text.end(), IsDigit);
}

bool IsUnsignedDecimalText(QStringView text) { return IsDecimalNumberText(text); }

// The index i walks over blanks, sign, digits and fraction in turn; the text before it becomes the
// value and the text behind it the unit. Both outputs are reset first, so a failure leaves no old
// values behind.
bool ParseNumberAndUnit(QStringView text, double* value, QString& unit)
{
    *value = 0;
    unit.clear();
    const qsizetype length = text.size();
    qsizetype i = 0;
    while (i < length && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    if (i < length && text[i] == u'-')
        ++i;
    // A digit must come before the decimal point, so ".5" and a lone "-" are refused.
    if (i >= length || !IsDigit(text[i]))
        return false;
    while (i < length && IsDigit(text[i]))
        ++i;
    // One point is taken, with or without digits after it. "12.5.3 mm" stops at the second point
    // and yields 12.5 with the unit ".3 mm".
    if (i < length && text[i] == u'.') {
        ++i;
        while (i < length && IsDigit(text[i]))
            ++i;
    }
    *value = Wtof(text.left(i).trimmed());
    unit = text.mid(i).trimmed().toString();
    return true;
}

void SplitVersionNumbers(const QString& version, std::vector<UINT>& out)
{
    for (const QString& part : version.split(u'.', Qt::SkipEmptyParts))
        out.push_back(static_cast<UINT>(Wtoi(part)));
}

void TokenizeString(const QString& delimiters, const QString& text, QStringList& out)
{
    QString token;
    for (QChar c : text) {
        if (!delimiters.contains(c)) {
            token += c;
        } else if (!token.isEmpty()) {
            out << token;
            token.clear();
        }
    }
    // The last token has no delimiter after it to trigger the append in the loop.
    if (!token.isEmpty())
        out << token;
}

int SplitStringBySeparator(const QString& text, const QString& separator, QStringList& out, bool keepEmpty)
{
    out.clear();
    // An empty separator is found at every position without moving the search forward, so the loop
    // below would never end.
    if (separator.isEmpty()) {
        if (!text.isEmpty())
            out << text;
        return int(out.size());
    }
    qsizetype from = 0;
    qsizetype at;
    while ((at = text.indexOf(separator, from)) >= 0) {
        const QString piece = text.mid(from, at - from);
        if (!piece.isEmpty() || keepEmpty)
            out << piece;
        from = at + separator.size();
    }
    // For "a,,b," with keepEmpty the pieces are "a", "" and "b"; the empty rest behind the last
    // comma is dropped.
    if (from < text.size())
        out << text.mid(from);
    return int(out.size());
}

bool StringArrayContainsNoCase(const QStringList& list, const QString& text)
{
    return std::any_of(list.cbegin(), list.cend(), [&](const QString& item) {
        // Empty elements are skipped, so looking for an empty text gives false.
        return !item.isEmpty() && item.compare(text, Qt::CaseInsensitive) == 0;
    });
}

namespace {

// Whether `first` must come after `second` in the file-list order.
bool ShouldFollow(const QString& first, const QString& second)
{
    // The first differing character decides, and the loop ends at the latest when the shorter text
    // runs out.
    for (qsizetype k = 0;; ++k) {
        if (k == second.size())
            return true; // second is a prefix of first, or equal to it
        if (k == first.size())
            return false;
        const QChar a = first[k];
        const QChar b = second[k];
        if (a == b)
            continue;
        if (IsDigit(a) && IsLetterRange(b))
            return true;
        if (IsLetterRange(a) && IsDigit(b))
            return false;
        // Case counts here: "B" (66) comes before "a" (97).
        return a.unicode() > b.unicode();
    }
}

} // namespace

// The order can run in a circle: "1" comes before ":", ":" before "A", and "A" before "1".
// ShouldFollow is also true for equal texts, so it does not meet the strict ordering std::sort
// demands.
void SortStringArray(QStringList& list)
{
    for (qsizetype i = 0; i + 1 < list.size(); ++i)
        for (qsizetype j = i + 1; j < list.size(); ++j)
            if (ShouldFollow(list[i], list[j]))
                list.swapItemsAt(i, j);
}

void ReorderIndexList(const std::vector<UINT>& moved, int target, int count, std::vector<UINT>& order)
{
    order.clear();
    for (int i = 0; i < count; ++i)
        order.push_back(UINT(i));
    std::vector<UINT> valid;
    // A negative count becomes 0, which makes every index invalid. Duplicates are dropped because
    // each entry here erases one element below.
    for (UINT index : moved)
        if (index < UINT(std::max(count, 0)) && std::find(valid.begin(), valid.end(), index) == valid.end())
            valid.push_back(index);
    std::sort(valid.begin(), valid.end());

    int below = 0;
    // Erasing from the highest index down keeps the lower indices pointing at their own elements.
    for (auto it = valid.rbegin(); it != valid.rend(); ++it) {
        order.erase(order.begin() + *it);
        if (int(*it) < target)
            ++below;
    }
    // Each erased index below the target shifts it down by one, and the extra 1 puts the block
    // behind it. With count 5, moved {0, 1} and target 3, the rest is 2 3 4 and the position 3 - 2
    // + 1 = 2, giving 2 3 0 1 4. Moving {3} onto 1 has nothing below, so the position stays 1: 0 3
    // 1 2 4.
    int position = target - below + (below > 0 ? 1 : 0);
    // A target outside the list puts the block at the nearer end.
    position = std::clamp(position, 0, int(order.size()));
    order.insert(order.begin() + position, valid.begin(), valid.end());
}

namespace {

constexpr int kAbbreviateAbove = 600;
constexpr int kAbbreviatedPart = 300;

// A cut never falls inside a surrogate pair.
QString LongestHead(const QString& text, const ITextWidthMeasurer& measurer)
{
    // Stays 0, giving an empty head, when even the first whole character is too wide.
    qsizetype best = 0;
    for (qsizetype n = 1; n <= text.size(); ++n) {
        if (text[n - 1].isHighSurrogate())
            continue;
        if (measurer.MeasureTextWidth(text.left(n)) > kAbbreviatedPart)
            break;
        best = n;
    }
    return text.left(best);
}

QString LongestTail(const QString& text, const ITextWidthMeasurer& measurer)
{
    qsizetype best = 0;
    for (qsizetype n = 1; n <= text.size(); ++n) {
        // right(n) would start with the second half of a pair here, so this length is passed over.
        if (text[text.size() - n].isLowSurrogate())
            continue;
        if (measurer.MeasureTextWidth(text.right(n)) > kAbbreviatedPart)
            break;
        best = n;
    }
    return text.right(best);
}

} // namespace

void AbbreviatePathText(QString& text, const ITextWidthMeasurer* measurer)
{
    if (!measurer || measurer->MeasureTextWidth(text) <= kAbbreviateAbove)
        return;
    const QString head = LongestHead(text, *measurer);
    // A long file name is kept whole; without any folder the text is its own
    // name and only its end fits.
    const qsizetype slash = text.lastIndexOf(kPathSeparator);
    QString tail;
    // The measured part includes the separator, which also stays in the tail.
    if (slash >= 0 && measurer->MeasureTextWidth(text.mid(slash)) > kAbbreviatedPart)
        tail = text.mid(slash);
    else
        tail = LongestTail(text, *measurer);
    text = head + QStringLiteral("...") + tail;
}

QDateTime ParseIsoDateTime(const QString& text)
{
    const QStringList dateAndTime = text.split(u'T');
    if (dateAndTime.size() < 2)
        return QDateTime();
    const QStringList date = dateAndTime[0].split(u'-');
    if (date.size() < 3)
        return QDateTime();
    const QStringList time = dateAndTime[1].split(u':');
    // Missing parts read as 0, so "2024-05-06T07:08" means 07:08:00.
    const auto timePart = [&](int i) { return i < time.size() ? Wtoi(time[i]) : 0; };
    const int year = Wtoi(date[0]);
    // The range the program's dates can hold.
    if (year < 100 || year > 9999)
        return QDateTime();
    const QDate day(year, Wtoi(date[1]), Wtoi(date[2]));
    const QTime clock(timePart(0), timePart(1), timePart(2));
    // Rejects values such as 30 February or 24:00:00.
    if (!day.isValid() || !clock.isValid())
        return QDateTime();
    return QDateTime(day, clock, Qt::UTC);
}

QString NormalizeToCrLf(const QString& text)
{
    QString out;
    out.reserve(text.size() + text.size() / 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r') {
            out += QStringLiteral("\r\n");
            // The line feed of an existing CR LF is skipped, so the pair is not turned into two
            // line ends.
            if (i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        } else if (c == u'\n') {
            out += QStringLiteral("\r\n");
        } else {
            out += c;
        }
    }
    return out;
}

QString Utf8ToCString(const std::string& utf8) { return Utf8ToString(QByteArray::fromStdString(utf8)); }

int ConvertToMultiByte(UINT codePage, const QString& text, char* buffer, int size)
{
    const qsizetype zero = text.indexOf(QChar(0));
    const QString converted = zero < 0 ? text : text.left(zero);
    QByteArray bytes;
    if (codePage == CP_ACP || codePage == CP_SHIFT_JIS)
        bytes = StringToCp932(converted);
    else if (codePage == CP_UTF8)
        bytes = StringToUtf8(converted);
    else
        return 0;
    // A caller can pass a null buffer to learn the size first. A buffer that is too small is left
    // untouched while the needed size is still returned, so the result must be compared with the
    // size passed in.
    const int needed = int(bytes.size()) + 1;
    if (buffer && size >= needed) {
        std::memcpy(buffer, bytes.constData(), size_t(bytes.size()));
        buffer[bytes.size()] = '\0';
    }
    return needed;
}

QString GetRateText(int rate)
{
    // Rate 5 has the first number of the five.
    return rate >= 1 && rate <= 5 ? GetFoundationMessageText(kMsgSelvaroNoRating - rate) : QString();
}

// Labels count upwards from the no-rating message, whereas rates count downwards from it.
QString GetLabelText(int label) {
    return label >= 1 && label <= 4 ? GetFoundationMessageText(kMsgSelvaroNoRating + label) : QString();
}
