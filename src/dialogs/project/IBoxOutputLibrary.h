#pragma once
// What the save-as-box dialog needs of the application's box library: a box
// file it wrote is read into the library, and the boxes of a category folder
// it deleted leave it. The application implements it; tests use a fake.

#include <QString>

class IBoxOutputLibrary {
public:
    virtual ~IBoxOutputLibrary() = default;
    // Reads the box file into the library in place of an entry of that path.
    virtual void AddBoxToLibrary(const QString& path) = 0;
    // Drops every box of the folder and of its sub-folders.
    virtual void RemoveBoxFolderFromLibrary(const QString& folder) = 0;
};
