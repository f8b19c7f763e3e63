#pragma once
// What the material panes ask of the page view through the frame: place
// image files, apply a sloppy border, a mask or a mount file, and reload
// linked images from a folder that changed. Points are client pixels. The
// page view implements it.

#include "platform/WinTypes.h"

#include <QStringList>

class IQVXMaterialOperations {
public:
    virtual ~IQVXMaterialOperations() = default;

    // sourceKind 2 folder images, 3 illustrations.
    virtual void AddImageFiles(const QStringList& paths, POINT at, int sourceKind) = 0;
    // Each material operation: false when nothing was applied.
    virtual bool ApplySlopyBorderFile(const QString& path) = 0;
    // The mask on the image box whose centre is at the point.
    virtual bool ApplyStencil(const QString& path, POINT at) = 0;
    virtual bool ApplyMount(const QString& path) = 0;
    virtual void RefreshLinkedImages(const QString& folder) = 0;
};
