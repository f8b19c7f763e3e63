#pragma once
// The folder memory of the program the main frame reads: the folder history
// for the first folder tab and the user's Pictures folder. Implemented by the
// application.

#include <QString>
#include <QStringList>

class IFrameFolders {
public:
    virtual ~IFrameFolders() = default;

    // At most ten folders, the oldest first.
    virtual QStringList GetFolderHistory() const = 0;
    // The user's Pictures folder, created when missing; empty when it cannot be had.
    virtual QString GetPicturesFolder() const = 0;
    // Thumbnail sizes in percent of the ten folder panes.
    virtual int GetFolderThumbSize(int index) const = 0;
};
