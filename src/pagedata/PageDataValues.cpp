/*
 * Turns single words and numbers of the page data into the values that object records hold. The
 * functions are independent of each other and keep no state.
 */
#include "pagedata/PageDataValues.h"

#include "pagedata/TQVXObjectData.h"

#include "platform/Numbers.h"

// The added constant is 200 in each 16-bit lane, which undoes the borrows of negative values:
// -200, 0 and 200 give lanes of 0, 200 and 400.
std::uint64_t PackChannelMixValues(int a, int b, int c)
{
    const std::int64_t a16 = std::int16_t(a);
    const std::int64_t b16 = std::int16_t(b);
    const std::int64_t c16 = std::int16_t(c);
    // Unsigned arithmetic wraps like the signed original without overflow traps.
    const std::uint64_t packed = ((std::uint64_t(c16) * 65536u + std::uint64_t(b16)) * 65536u) + std::uint64_t(a16)
                                 + 0xC800C800C8ull;
    return packed;
}

COLORREF ParseHexColor(QStringView text)
{
    // Pairs beyond the text's end stay 0: "FF80" gives R 255, G 128, B 0, so 33023.
    long parts[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        const qsizetype start = qsizetype(i) * 2;
        if (start >= text.size())
            break;
        parts[i] = Wcstol(text.mid(start, 2), nullptr, 16);
    }
    for (const long part : parts) {
        // Two hexadecimal digits cannot exceed 255, so it is a sign that fails here: "-5" makes
        // the whole colour 0.
        if (part < 0 || part > 255)
            return 0;
    }
    return COLORREF(parts[0] + parts[1] * 256 + parts[2] * 65536);
}

bool ReadObjectType(QStringView type, TQVXObjectData* object)
{
    static const struct {
        const char16_t* word;
        int type;
        int illustration;
    } kTypes[] = {
        {u"rectangle", 3, 0}, {u"ellipse", 4, 0}, {u"line", 101, 0},
        {u"text", 2, 0},      {u"image", 1, 0},   {u"illust", 1, 1},
    };
    for (const auto& entry : kTypes) {
        if (type.compare(QStringView(entry.word), Qt::CaseInsensitive) == 0) {
            object->type = entry.type;
            object->illustration = entry.illustration;
            return true;
        }
    }
    return false;
}

void ReadDescriptionWord(QStringView word, TQVXObjectData* object)
{
    // Both flags are written on each call, so at most one is set.
    object->description = word.compare(u"true", Qt::CaseInsensitive) == 0 ? 1 : 0;
    object->replacedDescription = word.compare(u"replaced", Qt::CaseInsensitive) == 0 ? 1 : 0;
}
