#pragma once
// The image copies the program keeps in its work folder, as the book
// commands and the placing of material see them. Implemented by the application; GUI thread only.

#include <QString>

class IFrameWorkImages {
public:
    virtual ~IFrameWorkImages() = default;

    // Forgets and deletes the images copied into the work folder.
    virtual void ClearCopiedImages() = 0;
    // The open book's work folder is set aside while another book is made
    // or read: its copies go aside with it, and copies made from now on are
    // the coming book's.
    virtual void SetCopiesAside() = 0;
    // No book came and the work folder set aside is back: so are its copies.
    virtual void TakeCopiesBack() = 0;
    // The coming book replaced the open one: the copies set aside go with
    // the work folder set aside.
    virtual void DropCopiesSetAside() = 0;
    // For a copy in the work folder, the source file it was copied from
    // (empty when no copy has that path); any other path unchanged.
    virtual QString GetOriginalImagePath(const QString& path) const = 0;
    // The path to use for the image: the path itself when it lies in the
    // work folder, else its copy there (made now unless an unchanged copy
    // is known). Empty for a missing or empty file and when no copy can be
    // made.
    virtual QString CopyImageToWorkFolder(const QString& path) = 0;
};
