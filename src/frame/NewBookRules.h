#pragma once
// The pure rules of the new-book command.

#include <QString>

namespace NewBookRules {
// The preset page-data file a white base names: its text joined to the
// definition-data folder with "/". Empty for an empty text and for a text
// that leads out of that folder.
QString PresetPagePath(const QString& dataRoot, const QString& presetText);
} // namespace NewBookRules
