#pragma once
// One layout set as the automatic layout keeps it in its lists of standard
// and user sets: the rules read from the set's file, the products the file
// names and where it lies. A plain record.

#include "definitions/TQVXLayoutItem.h"

#include <QString>

#include <vector>

struct TQVXLayoutSet;

class CQVXLayoutset {
public:
    CQVXLayoutset() = default;
    // Name, custom flag (as the user flag) and items of a set the reader
    // read; the collector fills in the rest.
    explicit CQVXLayoutset(const TQVXLayoutSet& set);

    QString name;
    // 0 a standard set, 1 a user set.
    int user = 0;
    std::vector<TQVXLayoutItem> items;
    // The file's product lists ("ALL" or comma lists).
    QString bookType;
    QString size;
    QString filePath;
};
