#pragma once
// The fonts the program offers by face name: the installed families as the
// font list offers them (without the font database's foundry). Taken once, on first use, and
// kept for the run (a font installed later is found at the next start).
// Each entry is a LOGFONTW with width 0, normal weight and the character set
// of its script. Any thread: the list is built once under a lock and read
// without one afterwards. Without the GUI application there is no font
// database: the list is empty and is taken when one exists.

#include "platform/WinTypes.h"

#include <QString>

#include <atomic>
#include <mutex>
#include <vector>

class CQVXInstalledFonts {
public:
    // Takes the list when it is not taken yet.
    void CollectFonts() const;
    // The first entry whose face name equals the name without regard to
    // case, else the entry of the installed family the name stands for in
    // another spelling or with a style suffix (ResolveInstalledFamily);
    // copied into font when font is not null.
    bool FindFont(const QString& faceName, LOGFONTW* font) const;
    const std::vector<LOGFONTW>& Fonts() const;

private:
    mutable std::mutex m_collecting;
    mutable std::atomic<bool> m_collected{false};
    mutable std::vector<LOGFONTW> m_fonts;
};
