#pragma once
// The caption settings of the automatic photo placement, shared by the
// automatic layout, the organizer, the main frame and the two option
// dialogs: what a photo's caption says, where it stands and how it looks.

#include "platform/WinTypes.h"

#include <QString>

struct TQVXCaptionOption {
    // 0 none, 1 file name, 2 file name with extension, 3 running number.
    int captionType = 0;
    int sequenceStart = 0;
    // Every "#" stands for the running number.
    QString sequenceFormat;
    // 1 outside the photo, any other value on it.
    int relativePosition = 0;
    // 0 top left, 1 top centre, 2 top right, 3 bottom left, 4 bottom centre,
    // 5 bottom right.
    int position = 0;
    QString fontFace;
    COLORREF color = 0;
    // Points.
    int size = 0;
    // Not 0: every caption at 36 points whatever the size.
    int fixedSize = 0;
};
