#pragma once
// Files the page model has made by the application: stable copies of images in
// the work folder and text masks from the text-render service. Any thread (the
// caller waits).

#include "platform/WinTypes.h"

#include <QString>

class CQVX_LayerObject_Text;

class IModelWorkFiles {
public:
    virtual ~IModelWorkFiles() = default;

    // A stable copy of the image in the work folder, or the path itself when it
    // already lies there; empty on failure.
    virtual QString CopyImageToWorkFolder(const QString& path) = 0;
    // Renders the text with the text-render service to a mask file at
    // outputPath for a page of width x height pixels and waits for the answer;
    // the mask's rectangle, empty on failure.
    virtual RECT RequestTextRender(const QString& outputPath, int width, int height,
                                   const CQVX_LayerObject_Text& text) = 0;
};

IModelWorkFiles& GetModelWorkFiles();
