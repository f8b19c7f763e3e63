#pragma once
// Finds the installed family a font name stands for. Books, presets and
// definition files name fonts as they were spelt where they were made:
// "dejavu sans", "DejaVuSans-Bold" and "DejaVu Sans Bold" all mean the
// family "DejaVu Sans". A name is compared, ignoring case, blanks, hyphens
// and underscores, with every family, full name and PostScript name of the
// installed fonts and with each family followed by each of its styles;
// failing that, its trailing style words ("Bold", "Italic", "Regular", ...)
// are left off and the rest is compared with the families alone. A name that
// only a substitution would answer (the font configuration's aliases and
// fallbacks) is not installed.
//
// Built once from a list of fonts and only read afterwards, so any thread may
// ask it.

#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

// The names one installed font is known by, as the font configuration
// lists them; the first family is the one the font is shown under.
struct TInstalledFontNames {
    QStringList families;
    QStringList styles;
    QStringList fullNames;
    QStringList postscriptNames;
};

class CFontFamilyIndex {
public:
    CFontFamilyIndex() = default;
    explicit CFontFamilyIndex(const std::vector<TInstalledFontNames>& fonts);

    // The family the name stands for; empty when no installed font has it.
    QString Resolve(const QString& name) const;

    // The form in which names are compared.
    static QString Key(const QString& name);

private:
    QHash<QString, QString> m_families; // a family name's key -> the font's first family
    QHash<QString, QString> m_names;    // any other name's key -> the font's first family
};
