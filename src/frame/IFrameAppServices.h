#pragma once
// What the main frame asks of the application object while it opens, closes
// and saves books and closes itself: the last-used paths, the folder panes'
// remembered thumbnail sizes and the docking-state section, beside the roles
// of the work folder's image copies and of the page-window limits, which the
// bookkeeping classes take alone. Implemented by the application; GUI thread
// only.

#include "frame/IFramePageWindowLimits.h"
#include "frame/IFrameWorkImages.h"

#include <QString>

class CRegistry;

class IFrameAppServices : public IFrameWorkImages, public IFramePageWindowLimits {
public:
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
