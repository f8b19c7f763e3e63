#pragma once
// The image copies the program keeps in its work folder, as the book
// commands and the placing of material see them. Implemented by the application; GUI thread only.

#include <QString>

class IFrameWorkImages {
public:
    virtual ~IFrameWorkImages() = default;

    // Forgets and deletes the images copied into the work folder.
    virtual void ClearCopiedImages() = 0;
    // For a copy in the work folder, the source file it was copied from
    // (empty when no copy has that path); any other path unchanged.
    virtual QString GetOriginalImagePath(const QString& path) const = 0;
    // The path to use for the image: the path itself when it lies in the
    // work folder, else its copy there (made now unless an unchanged copy
    // is known). Empty for a missing or empty file and when no copy can be
    // made.
    virtual QString CopyImageToWorkFolder(const QString& path) = 0;
};
