/*
 * Resolves loosely spelt font names to the name an installed font is shown under. The constructor
 * fills two tables whose lookup keys all come from Key: one holds family names, the other full,
 * PostScript and family-plus-style names. Resolve squeezes its argument the same way and goes from
 * the exact tables to a trimmed name.
 */
#include "platform/CFontFamilyIndex.h"

#include <QRegularExpression>

#include <algorithm>
#include <iterator>

namespace {

// Words that name a face of a family rather than the family, as they end
// full names ("DejaVu Sans Bold Oblique") and PostScript names
// ("DejaVuSans-BoldOblique").
const char* const kStyleWords[] = {
    "regular",   "normal",     "book",       "roman",      "plain",     "medium",     "bold",
    "italic",    "oblique",    "light",      "thin",       "black",     "heavy",      "semibold",
    "demibold",  "extrabold",  "ultrabold",  "extralight", "ultralight", "semilight", "demi",
    "semi",      "extra",      "ultra",      "bolditalic", "boldoblique", "condensed", "semicondensed",
    "narrow",    "expanded",   "extended",
};

bool IsStyleWord(const QString& word)
{
    const QString key = word.toCaseFolded();
    return std::any_of(std::begin(kStyleWords), std::end(kStyleWords),
                       [&key](const char* style) { return key == QLatin1String(style); });
}

void AddKey(QHash<QString, QString>& table, const QString& name, const QString& family)
{
    const QString key = CFontFamilyIndex::Key(name);
    // The first font that has a name keeps it.
    if (!key.isEmpty() && !table.contains(key))
        table.insert(key, family);
}

} // namespace

CFontFamilyIndex::CFontFamilyIndex(const std::vector<TInstalledFontNames>& fonts)
{
    for (const TInstalledFontNames& font : fonts) {
        if (font.families.isEmpty() || font.families.front().isEmpty())
            continue;
        const QString& shownAs = font.families.front();
        for (const QString& family : font.families)
            AddKey(m_families, family, shownAs);
    }
    // Within this table the font's place in the list decides first: an earlier font's composed
    // name beats a later font's full name, because AddKey never overwrites.
    for (const TInstalledFontNames& font : fonts) {
        if (font.families.isEmpty() || font.families.front().isEmpty())
            continue;
        const QString& shownAs = font.families.front();
        for (const QString& name : font.fullNames)
            AddKey(m_names, name, shownAs);
        for (const QString& name : font.postscriptNames)
            AddKey(m_names, name, shownAs);
        for (const QString& family : font.families) {
            for (const QString& style : font.styles)
                AddKey(m_names, family + u' ' + style, shownAs);
        }
    }
}

// "DejaVu Sans-Bold" and "dejavu_sansbold" both become "dejavusansbold". A name of nothing but
// separators gives an empty key, which AddKey does not store and Resolve answers with an empty
// string.
QString CFontFamilyIndex::Key(const QString& name)
{
    QString key;
    key.reserve(name.size());
    for (const QChar c : name) {
        if (!c.isSpace() && c != u'-' && c != u'_')
            key.append(c);
    }
    return key.toCaseFolded();
}

QString CFontFamilyIndex::Resolve(const QString& name) const
{
    const QString key = Key(name);
    if (key.isEmpty())
        return QString();
    // Families come first and whole, so an installed family whose own name ends in a style word is
    // found before that word could be cut off.
    if (const auto found = m_families.constFind(key); found != m_families.constEnd())
        return *found;
    if (const auto found = m_names.constFind(key); found != m_names.constEnd())
        return *found;

    static const QRegularExpression separators(QStringLiteral("[\\s_-]+"));
    QStringList words = name.split(separators, Qt::SkipEmptyParts);
    // "DejaVu Sans Bold Oblique" is tried as "dejavusansbold", then as "dejavusans". The last
    // remaining word is never removed, so a name made only of style words cannot shrink to
    // nothing.
    while (words.size() > 1 && IsStyleWord(words.back())) {
        words.removeLast();
        if (const auto found = m_families.constFind(Key(words.join(QString()))); found != m_families.constEnd())
            return *found;
    }
    return QString();
}
