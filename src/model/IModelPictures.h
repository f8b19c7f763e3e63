#pragma once
// The pictures the page model draws that the book and the application keep:
// boards, decorations, the sloppy-border base image, and the image kit. Any
// thread.

#include "platform/WinTypes.h"

#include <QString>

#include <memory>

class CIslInterface;
struct CKD_DibBuffer;

class IModelPictures {
public:
    virtual ~IModelPictures() = default;

    // A board picture: with fullSize a new picture for this caller alone,
    // otherwise the book's cached reduced picture. Null when the file is missing
    // or no book is open.
    virtual std::shared_ptr<CKD_DibBuffer> GetMountPicture(const QString& path, double width, double height,
                                                           bool fullSize) = 0;
    // A decoration picture of the book: kind 1 the sloppy border of that frame
    // path in that colour, kind 2 the mask picture of that path. A border the
    // book read in previousColour and has not tinted since is re-tinted in
    // place rather than kept twice; callers pass the colour they store.
    virtual std::shared_ptr<CKD_DibBuffer> GetDecorationPicture(const QString& framePath, int kind,
                                                                COLORREF colour, COLORREF previousColour) = 0;
    // The sloppy-border base image (the given file, or the installed one when
    // the path is empty or missing) reduced by the factor.
    virtual std::shared_ptr<CKD_DibBuffer> GetBorderBaseImage(int reduction, const QString& path) = 0;
    // The image-kit bridge (not owned); null when the kit did not start.
    virtual CIslInterface* GetImageKit() const = 0;
};

IModelPictures& GetModelPictures();
