#pragma once
// What the page view needs from the frame and the active project to apply
// materials and layouts: the sloppy-border pane's colour, stable work copies
// of material files, the project's material pictures and page backgrounds,
// and the layout take-over option. The frame implements it; tests install a
// fake.

#include "platform/WinTypes.h"

#include <QString>

#include <memory>

class CKD_DibBuffer;
struct CPageWhiteBase;

class IQVXMaterialHost {
public:
    virtual ~IQVXMaterialHost() = default;

    // The colour last chosen in the sloppy-border pane; black until then.
    virtual COLORREF GetSlopyBorderColor() const = 0;
    // The project's stable copy of a material file in the work folder, or
    // empty when the project keeps files where they are (save style 3) or the
    // copy failed.
    virtual QString GetStableWorkCopy(const QString& path) = 0;
    // Hands a material picture (kind 1 sloppy border, 2 mask) to the project
    // under conversion, else the open project; the picture is taken.
    virtual void RegisterProjectImage(const QString& sourcePath, const QString& name, int kind, COLORREF colour,
                                      std::unique_ptr<CKD_DibBuffer> picture) = 0;
    // The active project prepares the page-size board of the mount (cached
    // once per mount and page size); false without an active project.
    virtual bool PrepareBoardMount(const QString& mountPath, const CPageWhiteBase& whiteBase) = 0;
    // Frees the cached pictures of mounts no page shows.
    virtual void ReleaseUnusedMounts() = 0;
    // With nothing selected, photos of boxes in a dropped layout's area move
    // into the layout.
    virtual bool IsLayoutTakeOver() const = 0;
};
