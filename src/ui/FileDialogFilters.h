#pragma once
// File filters in the program's form, pairs of description and patterns
// separated by "|" and ended by "||" ("Pictures(*.jpg)|*.jpg;*.jpeg||"), as
// the name filters of a Qt file dialog.

#include <QString>
#include <QStringList>

// One name filter per pair; the dialog filters by the parenthesised end of
// a name filter, with blanks between the patterns. A description that ends
// with its own patterns in parentheses keeps them there, blank-separated;
// any other gets " (patterns)" appended.
QStringList ConvertFileFilter(const QString& filter);
