#pragma once
// The application's settings for the images of a page template: how large the
// written images are and how their caption looks. The application reads them
// from its settings file; the page model only reads this record.

#include "platform/WinTypes.h"

#include <QString>

// How the image size is limited.
enum EQVXTemplateSizeMode : int {
    TEMPLATESIZE_KEEP = -1,    // the image's own pixel size
    TEMPLATESIZE_PERCENT = 0,  // the smaller maximum, in percent of the image size
    TEMPLATESIZE_PIXELS = 1,   // fitted into maximum width x maximum height pixels
};

// How the caption's size is given.
enum EQVXTemplateCaptionMode : int {
    TEMPLATECAPTION_UNSET = -1,
    TEMPLATECAPTION_PERCENT = 0, // the caption spans this percentage of the box width
    TEMPLATECAPTION_POINTS = 1,  // a font size in points
    TEMPLATECAPTION_AUTO = 2,
};

struct TQVXTemplateImageSettings {
    int sizeMode = TEMPLATESIZE_KEEP;
    int maxWidth = 0;
    int maxHeight = 0;
    int captionMode = TEMPLATECAPTION_UNSET;
    double captionValue = 0.0;
    // Empty: the default face.
    QString fontFace;
    // COLORREF, alpha byte unused.
    COLORREF textColor = 0;
    COLORREF edgeColor = 0;
    // Outline width in pixels.
    int edgeSize = 0;
};
