#pragma once
// Option values of the whole run whose first-run defaults come from the
// system settings file; the options dialog takes them as a value. The
// settings save writes "LimitNum" and, only when menu descriptions are
// available, the page-display "ShowDescription"; the open-with confirmation
// reads the warning flag and the file save style. The option readers of the
// application fill the rest once at start-up.

#include "foundation/SaveStyle.h"
#include "platform/WinTypes.h"

#include <QList>
#include <QString>
#include <QStringList>

// The size of an output picture: width and height in percent of the page
// (unit 0) or in pixels (unit 1); unit -1 leaves the size unset.
struct TQVXOutputSize {
    int unit = -1;
    double width = 0.0;
    double height = 0.0;
};

// How the images written with a page template look: the caption's font size
// (kind 0 percent of the box width, 1 points, 2 automatic with size -1.0),
// its font (empty: automatic), colours (COLORREF), position and outline, and
// the written image size.
struct TQVXTemplateSaveStyle {
    int fontSizeKind = 0;
    double fontSize = 0.0;
    QString fontName;
    COLORREF textColor = 0;
    QString position;
    COLORREF edgeColor = 0;
    int edgeSize = 0;
    TQVXOutputSize imageSize;
};

// Thumbnail sizes of the panes, in percent (30 small, 50 medium, 70 large);
// 0 until read.
struct TQVXThumbnailSizes {
    int page = 0;
    int box = 0;
    int guideLine = 0;
    int stencil = 0;
    int mount = 0;
    int sloppy = 0;
    int organizer = 0;
    int illust = 0;
    int pageTemplate = 0;
    int selvaroFolder = 0;
    QList<int> folders; // one per folder pane, ten after a read
};

struct TQVXOptionSetting {
    bool menuDescription = false;  // menu descriptions available (system settings file)
    int limitNum = 6;              // most page windows open at once, 1 to 99
    int showOpenAppWarning = 1;    // confirm before a picture goes to another program (nonzero), as stored
    int fileSaveStyle = QVXSAVESTYLE_INSIDE; // of new books

    bool documentTab = false;      // page windows shown as tabs
    int undoLimit = 100;           // states kept in a page's undo history
    // The zoom list: values (-1 and 0 are special entries) and their texts.
    QList<int> zoomValues;
    QStringList zoomTexts;
    int jpegExport = 0;
    int jpegReplace = 0;
    TQVXOutputSize jpegHighSize;
    TQVXOutputSize jpegLowSize;
    TQVXOutputSize pdfSize;
    int pdfVerticalLimit = 0;
    bool paneFixed = false;
    // Box choice.
    bool boxAutoRelocation = false;
    bool boxSelectType = false;
    bool boxOrgLinkage = false;
    bool boxAspectRatio = false;
    bool boxIncludeSquare = false;
    bool boxMovable = false;
    int toolbarLines = 1;          // at least 1: the frame divides by it
    TQVXThumbnailSizes thumbnailSizes;
    int imageSeparateLimit = 10240 * 1024; // bytes
    int propertyInterlock = 0;
    int cautionMaxLimit = 200;     // percent
    int cautionMinLimit = 10;      // percent
    int previewSize = 640;         // pixels
    bool imageResizing = true;     // adjust dropped images
    int defaultColorSpace = 0;     // 0 unset, 1 or 2
    TQVXTemplateSaveStyle templateSaveStyle;
    int showExtension = 1;
    int giantImageWarning = 1;
    bool folderPane = true;
    int overlapStrength = 128;     // 0 to 255
    bool testMode = false;         // objects a page template fixes can be edited
};
