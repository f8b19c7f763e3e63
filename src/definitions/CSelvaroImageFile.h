#pragma once
// One photo of a Selvaro photo list: a plain record owned by its folder.

#include <QString>

struct CSelvaroImageFile {
    QString path;
    int rate = 0;       // the list's rating, truncated
    int label = 0;      // colour label, truncated: 1 red, 2 yellow, 3 green, 4 blue, 5 none
    double angle = 0.0; // rotation in degrees, a multiple of 90
};
