#pragma once
// The box library as the save-as-box dialog sees it: the paths of the boxes
// it holds, added and dropped by folder. A file that does not read as a box
// is not held.
#include "dialogs/project/IBoxOutputLibrary.h"

#include "model/CQVXLayoutBox.h"

#include <QStringList>

class CFakeBoxOutputLibrary : public IBoxOutputLibrary {
public:
    void AddBoxToLibrary(const QString& path) override
    {
        paths.removeAll(path);
        CQVXLayoutBox box;
        if (box.LoadFromFile(path))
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
