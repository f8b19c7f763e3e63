#pragma once
// The installed fonts as the system's font configuration (fontconfig) lists
// them, and the family a font name stands for among them (CFontFamilyIndex).
// The list is taken on first use and again after the application's font
// database changed; any thread may ask.

#include "platform/CFontFamilyIndex.h"

#include <QString>

#include <vector>

// Every font the font configuration lists, with all its names.
std::vector<TInstalledFontNames> ListInstalledFontNames();

// The installed family the name stands for; empty when none is installed.
QString ResolveInstalledFamily(const QString& name);
// Lists what ResolveInstalledFamily reads ahead of it, on a worker; a
// resolve meanwhile waits for that list.
void PrepareInstalledFamilyIndex();

// The font database tells apart a family that several foundries make by the
// foundry in brackets ("P052 [urw]"); the font list offers, books store and
// the installed-font check compares the family alone.
QString FamilyWithoutFoundry(const QString& family);
