#pragma once
// The image copies the program keeps in its work folder, as the book
// commands see them. Implemented by the application; GUI thread only.

#include <QString>

class IFrameWorkImages {
public:
    virtual ~IFrameWorkImages() = default;

    // Forgets and deletes the images copied into the work folder.
    virtual void ClearCopiedImages() = 0;
    // For a copy in the work folder, the source file it was copied from
    // (empty when no copy has that path); any other path unchanged.
    virtual QString GetOriginalImagePath(const QString& path) const = 0;
};
