#pragma once
// One folder of a Selvaro photo list: its name and its photos in list order.
// A path may stand in several folders (and twice in one); each occurrence is
// a record of its own.

#include "definitions/CSelvaroImageFile.h"

#include <QString>

#include <vector>

struct CSelvaroFolderList {
    QString name;
    std::vector<CSelvaroImageFile> images;
};
