#pragma once
// Paths of the installed data in the source tree, which the programs find
// beside them once the build has copied it.

#include <QString>

inline QString InstalledDataPath(const QString& relative)
{
    return QStringLiteral(QVX_SOURCE_DIR "/data/") + relative;
}

inline QString InstalledDefinitionFolder() { return InstalledDataPath(QStringLiteral("Data/root/")); }
