#pragma once
// The sloppy borders and masks that a page-data file carries after its page.

#include "platform/WinTypes.h"

#include <QString>

struct TQVXXMLSlopyBorderData {
    int index = 0;
    QString originalPath;
    COLORREF colour = 0;
    // The image file of the border.
    QString file;
    int templateFlag = 0;
};

struct TQVXXMLStencilData {
    int index = 0;
    QString originalPath;
    QString file;
    int templateFlag = 0;
};
