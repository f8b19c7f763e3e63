#pragma once
// The box library as the save-as-box dialog sees it: the paths of the boxes
// it holds, added and dropped by folder.
#include "dialogs/project/IBoxOutputLibrary.h"

#include <QStringList>

class CFakeBoxOutputLibrary : public IBoxOutputLibrary {
public:
    void AddBoxToLibrary(const QString& path) override
    {
        paths.removeAll(path);
        paths.append(path);
    }
    void RemoveBoxFolderFromLibrary(const QString& folder) override
    {
        removedFolders.append(folder);
        QStringList kept;
        for (const QString& path : paths)
            if (!path.startsWith(folder + u'/'))
                kept.append(path);
        paths = kept;
    }

    QStringList paths;
    QStringList removedFolders;
};
