#pragma once
// One page object as a page-data file describes it: values exactly as read
// (strings, numbers and flags), before any of them becomes a layer object.
// A plain value: copies are independent, it owns no picture and no object.
//
// Lengths are in the file's unit (thousandths of a millimetre), angles in
// degrees. "Picture" below means an image box ("image" or "illust").

#include "model/EffectPresetRecords.h"

#include "platform/WinTypes.h"

#include <QDateTime>
#include <QString>

struct TQVXObjectData {
    TQVXObjectData();

    // 1 picture, 2 text, 3 rectangle, 4 ellipse, 101 line; 0 for none.
    int type = 0;
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;
    double rotation = 0.0;
    int locked = 0;
    // A template-fixed explanatory object of a page template.
    int description = 0;
    // A text of the user's that took the place of such an object.
    int replacedDescription = 0;
    int illustration = 0;
    // How the picture is stored: the save style of the file (1 to 4), or in
    // old files 1 embedded and 2 by path; 3 when the linked file was found.
    int pictureStorage = 1;
    // The file the picture uses: a ".base64" text still to be decoded, a
    // copy, or the linked file.
    QString picturePath;
    QString originalPath;
    double imageOffsetX = 0.0;
    double imageOffsetY = 0.0;
    double imageRotation = 0.0;
    int movable = 0;
    double magnification = 0.0;
    double imageTopAngle = 0.0;
    // Pixels as written; 0 when unknown.
    int pictureWidth = 0;
    int pictureHeight = 0;
    // -1 none, 1 sloppy border, 2 mask.
    int frameKind = -1;
    int frameIndex = 0;
    // Filled by the page builder from the book's or the file's materials.
    QString framePath;
    QString frameOriginalPath;
    COLORREF frameColor = 0;
    int organizerPicture = 0;
    // Picture storage 3: last write of the original file; null when unknown.
    QDateTime linkedFileTime;
    int templateFlag = 0;
    int autofit = 0;
    int rasterization = 0;
    // The text as the file holds it (line breaks as the two characters "\r" and "\n").
    QString text;
    QString fontName;
    int fontSize = 0;
    int bold = 0;
    int italic = 0;
    int underline = 0;
    int kerning = 0;
    int equalSpacing = 0;
    int vertical = 0;
    // 0 left or top, 1 centre, 2 right or bottom.
    int alignment = 0;
    double lineBeginX = 0.0;
    double lineBeginY = 0.0;
    double lineEndX = 0.0;
    double lineEndY = 0.0;
    int lineWidth = 0;
    // Text, shape and line colour; read colours carry 0xFF in the top byte.
    COLORREF colour = 0;
    // Bit 0 mirrored horizontally, bit 4 vertically.
    int flip = 0;

    int dropShadowEnable = 0;
    DropShadowData dropShadow;
    int keyLineEnable = 0;
    KeyLineData keyLine;
    int colourToneEnable = 0;
    // brightness holds the luminance, toning the "union" flag.
    EffectData colourTone;
    int overlayEnable = 0;
    // gradation, colour, opacity (application), angle, gradationPosition
    // (gradation application) and startOpacity (fade-in).
    OverlayData overlay;
    int transparencyEnable = 0;
    TransparentData transparency;

    // The "index" the object element was written with (-1 when absent): group
    // member lists name objects by it.
    int writtenIndex = -1;
};
