#pragma once
// One submission office of the office file: where the user orders books, which
// book index lists its products and which page-match file its Selvaro lists use.
// The chosen office is copied whole into the user's settings.

#include <QString>

struct TQVXXmlOffeceContent {
    QString id;           // the text variable "office" answers the chosen office's id
    int type = 0;         // 0 for "A", 1 for "B"
    QString userIdPrefix;
    QString bookIndex;    // file name below the definition folder
    QString text;         // display name, may be a text reference
    int unit = 1;         // default length unit: 1 mm, 2 inch, 3 pixel, 5 percent
    int connectServer = 0;
    QString selvaroFile;  // page-match file below the definition folder, written with a leading "/"
};
