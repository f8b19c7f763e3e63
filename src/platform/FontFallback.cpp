/*
 * Finds which installed font family can supply a character or a language that the wanted family
 * lacks, by asking fontconfig. For a character, a ranked font list is built once per family and
 * style, kept in a mutex-guarded cache and scanned for the first font holding the character. The
 * cache is emptied whenever the font database generation changes. For a language, fontconfig is
 * asked for a single best match instead, first with the family itself and then with the language
 * alone, and nothing is cached.
 */
#include "platform/FontFallback.h"

#include "platform/TextMetrics.h"

#include <fontconfig/fontconfig.h>

#include <QHash>

#include <memory>
#include <mutex>
#include <vector>

namespace {

struct SPatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using PatternPtr = std::unique_ptr<FcPattern, SPatternDeleter>;

// Gives `absent` when the pattern has no such value, so each caller decides what a missing
// property means.
bool BoolOf(FcPattern* pattern, const char* object, bool absent)
{
    FcBool value = FcFalse;
    return FcPatternGetBool(pattern, object, 0, &value) == FcResultMatch ? value != FcFalse : absent;
}

// The installed fonts in the order the font configuration ranks them for a
// family and style, each with the characters it has. The first of them that
// has a character is the font the configuration matches to that family and
// style among the fonts with the character: the configuration ranks what a
// font has before everything else, and the rest alike.
class CFallbackOrder {
public:
    // Any early return leaves the list empty, and FamilyFor then answers with an empty name for
    // every character.
    CFallbackOrder(const QString& family, bool bold, bool italic)
    {
        const PatternPtr pattern(FcPatternCreate());
        if (!pattern)
            return;
        const QByteArray name = family.toUtf8();
        FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(name.constData()));
        FcPatternAddInteger(pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
        FcPatternAddInteger(pattern.get(), FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
        FcPatternAddBool(pattern.get(), FC_OUTLINE, FcTrue);
        FcPatternAddBool(pattern.get(), FC_COLOR, FcFalse);
        // The configuration's rules go in first and the defaults then fill what is still unset;
        // fontconfig expects both before a sort or a match.
        FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
        FcDefaultSubstitute(pattern.get());
        FcResult result = FcResultNoMatch;
        FcFontSet* sorted = FcFontSort(nullptr, pattern.get(), FcTrue, nullptr, &result);
        if (!sorted)
            return;
        for (int i = 0; i < sorted->nfont; ++i) {
            FcPattern* font = sorted->fonts[i];
            FcCharSet* has = nullptr;
            FcChar8* names = nullptr;
            // The outline and colour values in the pattern only influence the ranking, so
            // unsuitable fonts still have to be dropped here. A font that doesn't state them
            // counts as an outline font without colour.
            if (!BoolOf(font, FC_OUTLINE, true) || BoolOf(font, FC_COLOR, false)
                || FcPatternGetCharSet(font, FC_CHARSET, 0, &has) != FcResultMatch || !has
                || FcPatternGetString(font, FC_FAMILY, 0, &names) != FcResultMatch || !names)
                continue;
            // The copy takes its own reference to the character set, which keeps it valid after
            // the sorted set is destroyed below.
            m_fonts.push_back({QString::fromUtf8(reinterpret_cast<const char*>(names)), FcCharSetCopy(has)});
        }
        FcFontSetDestroy(sorted);
    }
    ~CFallbackOrder()
    {
        for (const SFont& font : m_fonts)
            FcCharSetDestroy(font.has);
    }
    // A copy would hold the same character sets and release them a second time in its destructor.
    CFallbackOrder(const CFallbackOrder&) = delete;
    CFallbackOrder& operator=(const CFallbackOrder&) = delete;

    QString FamilyFor(char32_t character) const
    {
        for (const SFont& font : m_fonts) {
            if (FcCharSetHasChar(font.has, FcChar32(character)))
                return font.family;
        }
        return QString();
    }

private:
    struct SFont {
        QString family;
        FcCharSet* has; // owned
    };
    std::vector<SFont> m_fonts;
};

// The orders asked for, by family and style; a text uses a face or two.
constexpr qsizetype kKeptOrders = 64;
// Guards both `orders` and `ordersGeneration`, which must change together.
std::mutex ordersMutex;
QHash<QString, std::shared_ptr<const CFallbackOrder>> orders;
int ordersGeneration = -1;

// Returns shared ownership, so an order stays usable by its caller even if another thread empties
// the cache meanwhile.
std::shared_ptr<const CFallbackOrder> OrderFor(const QString& family, bool bold, bool italic)
{
    // The last two characters always hold the style, so different faces can't share a key: "Sans"
    // in bold upright gives "Sansb-".
    const QString key = family + QChar(bold ? u'b' : u'-') + QChar(italic ? u'i' : u'-');
    const int generation = FontDatabaseGeneration();
    {
        const std::lock_guard<std::mutex> lock(ordersMutex);
        if (ordersGeneration != generation) {
            orders.clear();
            ordersGeneration = generation;
        }
        if (const auto found = orders.constFind(key); found != orders.cend())
            return *found;
    }
    // Built without the lock, so that a slow sort doesn't hold up lookups by other threads. Two
    // threads may build the same order at once; the later insert replaces the earlier one, and
    // both callers keep a working order.
    auto order = std::make_shared<const CFallbackOrder>(family, bold, italic);
    const std::lock_guard<std::mutex> lock(ordersMutex);
    // At 64 entries the whole cache is dropped rather than one entry picked out; orders still
    // wanted are built again on demand.
    if (orders.size() >= kKeptOrders)
        orders.clear();
    orders.insert(key, order);
    return order;
}

} // namespace

QString FindFallbackFamily(const QString& family, bool bold, bool italic, char32_t character)
{
    return OrderFor(family, bold, italic)->FamilyFor(character);
}

namespace {

// The font the configuration matches to the pattern, whether its fonts have
// the language's characters, and its family.
bool MatchCoversLanguage(FcPattern* pattern, const FcChar8* language, QString* family)
{
    // This changes the caller's pattern, so each question needs a fresh one.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    const PatternPtr match(FcFontMatch(nullptr, pattern, &result));
    FcLangSet* languages = nullptr;
    FcChar8* name = nullptr;
    if (!match || FcPatternGetLangSet(match.get(), FC_LANG, 0, &languages) != FcResultMatch || !languages
        || FcPatternGetString(match.get(), FC_FAMILY, 0, &name) != FcResultMatch || !name)
        return false;
    *family = QString::fromUtf8(reinterpret_cast<const char*>(name));
    // Only an exact match counts: a font that has the language just for another territory gives a
    // different result and is turned down.
    return FcLangSetHasLang(languages, language) == FcLangEqual;
}

} // namespace

QString FamilyForLanguage(const QString& family, const QString& language)
{
    const QByteArray tag = language.toLower().toUtf8();
    const FcChar8* wanted = reinterpret_cast<const FcChar8*>(tag.constData());
    // fontconfig returns no character set for a language it doesn't know.
    if (tag.isEmpty() || !FcLangGetCharSet(wanted))
        return family;
    const PatternPtr own(FcPatternCreate());
    const QByteArray name = family.toUtf8();
    QString matched;
    if (own) {
        FcPatternAddString(own.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(name.constData()));
        // fontconfig answers with a substitute when it prefers another family, so the names are
        // compared too; a substitute that covers the language says nothing about `family`.
        if (MatchCoversLanguage(own.get(), wanted, &matched) && matched == family)
            return family;
    }
    const PatternPtr forLanguage(FcPatternCreate());
    if (!forLanguage)
        return family;
    // The family is left out on purpose here, so that the language alone steers the choice.
    FcPatternAddString(forLanguage.get(), FC_LANG, wanted);
    FcPatternAddBool(forLanguage.get(), FC_OUTLINE, FcTrue);
    return MatchCoversLanguage(forLanguage.get(), wanted, &matched) ? matched : family;
}
