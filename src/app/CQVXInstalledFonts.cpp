#include "app/CQVXInstalledFonts.h"

#include "platform/InstalledFontFamilies.h"
#include "platform/TextMetrics.h"

#include <QFontDatabase>
#include <QGuiApplication>

namespace {

constexpr BYTE kDefaultCharSet = 1;

LOGFONTW MakeEntry(const QString& face, const QString& family)
{
    LOGFONTW font;
    font.lfWidth = 0;
    font.lfWeight = FW_NORMAL;
    const bool japanese = QFontDatabase::writingSystems(family).contains(QFontDatabase::Japanese);
    font.lfCharSet = japanese ? SHIFTJIS_CHARSET : kDefaultCharSet;
    SetFaceName(font, face);
    return font;
}

bool Holds(const std::vector<LOGFONTW>& fonts, const QString& face)
{
    for (const LOGFONTW& font : fonts) {
        if (GetFaceName(font).compare(face, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

void CQVXInstalledFonts::CollectFonts() const
{
    if (m_collected.load(std::memory_order_acquire))
        return;
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    std::lock_guard guard(m_collecting);
    if (m_collected.load(std::memory_order_relaxed))
        return;
    // By the names the font list offers, which are the names books store.
    // The faces of the books' system that the text layer maps to a family
    // of its own are not installed: a book naming one has that face replaced.
    const QStringList families = QFontDatabase::families();
    for (const QString& family : families) {
        const QString face = FamilyWithoutFoundry(family);
        if (!Holds(m_fonts, face))
            m_fonts.push_back(MakeEntry(face, family));
    }
    m_collected.store(true, std::memory_order_release);
}

bool CQVXInstalledFonts::FindFont(const QString& faceName, LOGFONTW* font) const
{
    const auto find = [this, font](const QString& name) {
        for (const LOGFONTW& entry : Fonts()) {
            if (GetFaceName(entry).compare(name, Qt::CaseInsensitive) != 0)
                continue;
            if (font)
                *font = entry;
            return true;
        }
        return false;
    };
    if (faceName.isEmpty())
        return false;
    if (find(FamilyWithoutFoundry(faceName)))
        return true;
    // A name spelt otherwise than the font database lists it ("DejaVuSans-Bold",
    // "dejavu sans bold") still names that family; only a family that is not
    // installed at all is missing.
    const QString family = ResolveInstalledFamily(faceName);
    return !family.isEmpty() && find(family);
}

const std::vector<LOGFONTW>& CQVXInstalledFonts::Fonts() const
{
    static const std::vector<LOGFONTW> none;
    CollectFonts();
    return m_collected.load(std::memory_order_acquire) ? m_fonts : none;
}
