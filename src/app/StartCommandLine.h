#pragma once
// The one file the editor takes from its command line: the text after the
// program's name is a single path (spaces need no quotes), classified by its
// extension. A path that names no existing file counts as no file at all.
// Only --version and --help, as the first argument, are not a path: the
// editor prints its answer and ends without starting.

#include "platform/WinTypes.h"

#include <QString>
#include <QStringList>

struct TQVXCommandLine {
    QString path;     // the text with its outer quotes removed
    UINT kind = 0;    // file kind of the path; 0 when no file exists there
    QString bookPath; // the path when it names a book or book template
    bool selvaro = false; // the path names a Selvaro photo list
};

// What the editor prints for `arguments` (without the program's name) in
// place of a start: the version or the usage text, ending in a line feed;
// empty when the arguments are for a start.
QString CommandLineInformation(const QStringList& arguments);

// Qt hands the arguments split: those left after Qt took its own are joined
// with one space, so a path with spaces given without quotes comes back whole.
QString JoinCommandLineArguments(const QStringList& arguments);

// Removes every double quote at the end, then every one at the start, and
// classifies what is left.
TQVXCommandLine ReadCommandLine(const QString& text);

bool IsBookFileKind(UINT kind);
bool IsPageDataFileKind(UINT kind);
