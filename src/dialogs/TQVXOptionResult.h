#pragma once
// What the options dialog hands back after OK: the chosen language and office,
// the user's identity and the page and operation options, each as its page
// showed it when OK was pressed. The caller applies it to the running program;
// nothing here is stored by the dialog. Flags are 1 only for a checked box.

#include "definitions/TQVXXmlLanguageContent.h"
#include "definitions/TQVXXmlOffeceContent.h"
#include "platform/WinTypes.h"

#include <QString>

#include <memory>

class CQVXXmlCharaSet;

struct TQVXOptionResult {
    TQVXXmlLanguageContent language;
    TQVXXmlOffeceContent office; // all eight fields
    // The character set the language page loaded for `language`; the apply
    // step makes it the program's (null: keep the one in use).
    std::shared_ptr<CQVXXmlCharaSet> charset;

    // Identity towards an office of the first kind
    QString userId;
    QString userName;
    QString phoneNumber;
    // Identity towards an office of the second kind
    QString userIdSecondKind;
    QString password; // either kind; clear text in memory only

    // Ruler and guide lines
    int showRuler = 0;
    int showGuideLine = 0;
    int absorbGuide = 0; // snap to guide lines
    // Operation
    int resize = 0;          // resize images on drop
    int autoRelocation = 0;  // automatic re-placement of boxes
    int boxSelectType = 0;   // narrow the boxes by the selected images
    int orgLinkage = 0;      // link to the image count
    int aspectRatio = 0;     // link to the aspect ratio
    int includeSquare = 0;   // search including squares
    int addMovable = 0;      // release box fixing when placing boxes
    int guidelineInversion = 0;
    COLORREF guidelineColor = 0xFF0000;
    int rulerUnitIndex = -1; // list index 0-3 (inch, millimetre, pixel, percent); -1 without a selection
    int limitNum = 6;        // document windows, 1-99
    // Display
    int showExtension = 0;
    int showTrimArea = 0;
    int showGiantImageWarning = 0;
    // Smart guides
    int showSmartGuide = 0;
    int showPointer = 0; // smart-guide pointer marks
    COLORREF smartGuideColor = 0x8C00EC;
};
