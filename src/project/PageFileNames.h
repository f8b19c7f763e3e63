#pragma once
// The names pages get as files when several are written into one folder:
// the book's safe page labels, made distinct, so the page pane and the
// frame's page exports name files alike.
#include <QString>
#include <QStringList>

#include <vector>

class TQVXBookSpecData;

// The names made distinct (without case): a name used before gets " (2)",
// " (3)", ... in order.
QStringList MakeNamesUnique(const QStringList& names);

// The safe page labels of the pages, in the given order, made distinct.
QStringList PageFileNames(const TQVXBookSpecData& spec, const std::vector<int>& pages);
