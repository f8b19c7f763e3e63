#include "app/StartCommandLine.h"

#include "foundation/FileKinds.h"

#include <QFileInfo>

QString JoinCommandLineArguments(const QStringList& arguments)
{
    return arguments.join(QLatin1Char(' '));
}

bool IsBookFileKind(UINT kind)
{
    switch (kind) {
    case FILEKIND_BOOK:
    case FILEKIND_BOOK_P:
    case FILEKIND_BOOK_L:
    case FILEKIND_BOOK_M:
    case FILEKIND_BOOK_TEMPLATE:
        return true;
    default:
        return false;
    }
}

bool IsPageDataFileKind(UINT kind)
{
    return kind == FILEKIND_PAGE || kind == FILEKIND_PAGE_L || kind == FILEKIND_PAGE_P;
}

TQVXCommandLine ReadCommandLine(const QString& text)
{
    TQVXCommandLine line;
    QString path = text;
    while (path.endsWith(QLatin1Char('"')))
        path.chop(1);
    while (path.startsWith(QLatin1Char('"')))
        path.remove(0, 1);
    line.path = path;
    // A folder exists too: it is then classified by its name like a file.
    line.kind = !path.isEmpty() && QFileInfo::exists(path) ? GetFileKind(path) : 0;
    if (IsBookFileKind(line.kind))
        line.bookPath = path;
    else if (line.kind == FILEKIND_SELVARO_DATA)
        line.selvaro = true;
    return line;
}
