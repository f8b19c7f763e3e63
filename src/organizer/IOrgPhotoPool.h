#pragma once
// The photo area's pool of photos as the windows that feed it and the page
// strip see it: photos come in from files, drops and the folder browse, and
// the photos placed on the organizer's pages are marked. The photo area
// (CQVXOrganizerWnd) implements it. GUI thread only.

#include <QStringList>

class IOrgPhotoPool {
public:
    virtual ~IOrgPhotoPool() = default;
    virtual void AddImageFiles(const QStringList& paths) = 0;
    // The top bar's folder browse (its command 1083).
    virtual void BrowseFolder() = 0;
    // Marks the photos of these paths in every view; an empty list only clears.
    virtual void MarkUsedImages(const QStringList& paths) = 0;
};
