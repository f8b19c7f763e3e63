#pragma once
// What the main frame asks of the application object while it opens, closes
// and saves books and closes itself: the memory check before more page
// windows, the page-window limit, the image copies of the work folder, the
// last-used paths, the folder panes' remembered thumbnail sizes and the
// docking-state section. Implemented by the application; GUI thread only.

#include <QString>

class CRegistry;

class IFrameAppServices {
public:
    virtual ~IFrameAppServices() = default;

    // False while the program uses more memory than it allows itself.
    virtual bool IsWorkingSetWithinLimit() const = 0;
    // How many page windows may be open at once.
    virtual int GetPageWindowLimit() const = 0;
    // Forgets and deletes the images copied into the work folder.
    virtual void ClearCopiedImages() = 0;
    // For a copy in the work folder, the source file it was copied from
    // (empty when no copy has that path); any other path unchanged.
    virtual QString GetOriginalImagePath(const QString& path) const = 0;
    // Stores a last-used path: kind 0 the project folder, 1 page data, 2
    // the organizer and automatic layout.
    virtual void SaveLastPath(int kind, const QString& path) = 0;
    // Whether the image display windows (the folder panes) are shown.
    virtual bool IsFolderPaneShown() const = 0;
    virtual void SetFolderThumbSize(int index, int size) = 0;
    // Page windows shown as tabs ("DocWindTab" "Tab").
    virtual void SetDocumentTabView(bool tabs) = 0;
    // The program's registry, where the docking state is kept.
    virtual CRegistry& GetRegistry() = 0;
};
