/*
 * Keeps one shared index of the installed fonts' names and answers family lookups from it. A
 * lookup gets the index through CurrentIndex, which builds it from a fresh listing when there is
 * none or when the font database generation differs from the stored one. The index is const and
 * handed out by shared_ptr, so a lookup still using an older index keeps it alive while a newer
 * one replaces it.
 */
#include "platform/InstalledFontFamilies.h"

#include "platform/TextMetrics.h"

#include <fontconfig/fontconfig.h>

#include <memory>
#include <mutex>

namespace {

QStringList StringsOf(FcPattern* pattern, const char* object)
{
    QStringList values;
    FcChar8* value = nullptr;
    for (int i = 0; FcPatternGetString(pattern, object, i, &value) == FcResultMatch; ++i)
        values.append(QString::fromUtf8(reinterpret_cast<const char*>(value)));
    return values;
}

struct SFontSetDeleter {
    void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};

std::mutex g_indexMutex;
std::shared_ptr<const CFontFamilyIndex> g_index;
int g_indexGeneration = -1;

std::shared_ptr<const CFontFamilyIndex> CurrentIndex()
{
    // Read before the listing starts: if the database changes meanwhile, the older number is
    // stored and the next call lists again.
    const int generation = FontDatabaseGeneration();
    // Listing the fonts takes a while: a caller that comes while another
    // lists them waits for that list rather than making its own.
    std::lock_guard lock(g_indexMutex);
    if (!g_index || g_indexGeneration != generation) {
        g_index = std::make_shared<const CFontFamilyIndex>(ListInstalledFontNames());
        g_indexGeneration = generation;
    }
    return g_index;
}

} // namespace

std::vector<TInstalledFontNames> ListInstalledFontNames()
{
    std::vector<TInstalledFontNames> fonts;
    FcPattern* all = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_STYLE, FC_FULLNAME, FC_POSTSCRIPT_NAME, nullptr);
    const std::unique_ptr<FcFontSet, SFontSetDeleter> set(all && objects ? FcFontList(nullptr, all, objects)
                                                                         : nullptr);
    if (objects)
        FcObjectSetDestroy(objects);
    if (all)
        FcPatternDestroy(all);
    // Null when an allocation or the listing failed; the caller then gets an empty list.
    if (!set)
        return fonts;
    fonts.reserve(size_t(set->nfont));
    for (int i = 0; i < set->nfont; ++i) {
        FcPattern* font = set->fonts[i];
        fonts.push_back({StringsOf(font, FC_FAMILY), StringsOf(font, FC_STYLE), StringsOf(font, FC_FULLNAME),
                         StringsOf(font, FC_POSTSCRIPT_NAME)});
    }
    return fonts;
}

QString ResolveInstalledFamily(const QString& name)
{
    // Blank names return here, so they never set off a listing.
    if (name.trimmed().isEmpty())
        return QString();
    return CurrentIndex()->Resolve(name);
}

void PrepareInstalledFamilyIndex()
{
    CurrentIndex();
}

QString FamilyWithoutFoundry(const QString& family)
{
    // For "P052 [urw]" open is 4 and "P052" remains; a name that begins with " [" stays whole.
    const qsizetype open = family.lastIndexOf(QLatin1String(" ["));
    return open > 0 && family.endsWith(u']') ? family.left(open) : family;
}
