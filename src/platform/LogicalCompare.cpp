/*
 * Walks two names in step with one index into each, comparing digit runs by value and other
 * characters by their case-folded code. The first difference decides, and when there is none the
 * name with text left over sorts after the other.
 */
#include "platform/LogicalCompare.h"

namespace {

bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Compares the digit runs starting at ia and ib and moves both past them.
int CompareNumbers(const QString& a, qsizetype& ia, const QString& b, qsizetype& ib)
{
    // With leading zeros gone, the longer run is the larger number: "007" against "12" leaves "7"
    // and "12", and length 1 is below 2. A run of zeros alone has length 0.
    while (ia < a.size() && a[ia] == u'0')
        ++ia;
    while (ib < b.size() && b[ib] == u'0')
        ++ib;
    const qsizetype startA = ia;
    const qsizetype startB = ib;
    while (ia < a.size() && IsDigit(a[ia]))
        ++ia;
    while (ib < b.size() && IsDigit(b[ib]))
        ++ib;
    const qsizetype lengthA = ia - startA;
    const qsizetype lengthB = ib - startB;
    if (lengthA != lengthB)
        return lengthA < lengthB ? -1 : 1;
    for (qsizetype i = 0; i < lengthA; ++i) {
        if (a[startA + i] != b[startB + i])
            return a[startA + i] < b[startB + i] ? -1 : 1;
    }
    return 0;
}

} // namespace

int StrCmpLogicalW(const QString& a, const QString& b)
{
    qsizetype ia = 0;
    qsizetype ib = 0;
    while (ia < a.size() && ib < b.size()) {
        const bool digitA = IsDigit(a[ia]);
        const bool digitB = IsDigit(b[ib]);
        if (digitA && digitB) {
            if (const int r = CompareNumbers(a, ia, b, ib))
                return r;
            // Equal runs may differ in length ("07" and "7"), so CompareNumbers has already moved
            // each index by its own amount.
            continue;
        }
        if (digitA != digitB)
            return digitA ? -1 : 1;
        const char16_t ca = a[ia].toCaseFolded().unicode();
        const char16_t cb = b[ib].toCaseFolded().unicode();
        if (ca != cb)
            return ca < cb ? -1 : 1;
        ++ia;
        ++ib;
    }
    if (ia < a.size())
        return 1;
    if (ib < b.size())
        return -1;
    return 0;
}
