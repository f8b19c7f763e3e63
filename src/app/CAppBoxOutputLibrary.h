#pragma once
// The application's side of the save-as-box dialog: the box library that
// the application holds follows each saved box file and each deleted
// category folder.
#include "dialogs/project/IBoxOutputLibrary.h"

class CQVXBoxLibrary;

class CAppBoxOutputLibrary : public IBoxOutputLibrary {
public:
    // The library is not owned and outlives this object.
    explicit CAppBoxOutputLibrary(CQVXBoxLibrary& library) : m_library(library) {}

    void AddBoxToLibrary(const QString& path) override;
    // The folder's sub-folders went with it: their boxes go too.
    void RemoveBoxFolderFromLibrary(const QString& folder) override;

private:
    CQVXBoxLibrary& m_library;
};
