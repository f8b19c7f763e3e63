#pragma once
// One rule of a layout set: the pages it applies to and the box layout to use
// there. The layout lives in a box file of its own (written by the layout-set
// reader into the layout-set cache), so that the layout catalogue reads it
// like any other box file. A plain record.

#include <QString>

struct TQVXLayoutItem {
    QString id;         // compared with a page's white-base id
    QString idMatching; // "part": the id is a part of the page's id; else the whole id
    QString layoutFile; // path of the box file; empty when the item has no layout
    int noRepeat = 0;
};
