#pragma once
// The fonts the program offers by face name: the installed families as the
// font database lists them, then the face names of the books' system that
// the text layer maps to an installed family. Taken once, on first use, and
// kept for the run (a font installed later is found at the next start).
// Each entry is a LOGFONTW with width 0, normal weight and the character set
// of its script. Any thread: the list is built once under a once-flag and
// read without a lock afterwards. Needs the GUI application.

#include "platform/WinTypes.h"

#include <QString>

#include <mutex>
#include <vector>

class CQVXInstalledFonts {
public:
    // Takes the list when it is not taken yet.
    void CollectFonts() const;
    // The first entry whose face name equals the name without regard to
    // case, copied into font when font is not null.
    bool FindFont(const QString& faceName, LOGFONTW* font) const;
    const std::vector<LOGFONTW>& Fonts() const;

private:
    mutable std::once_flag m_collected;
    mutable std::vector<LOGFONTW> m_fonts;
};
