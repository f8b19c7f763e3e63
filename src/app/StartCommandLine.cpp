/*
 * Turns the program's arguments into either a text to print or one file to open.
 * CommandLineInformation decides by the first argument alone; for a start, the joined arguments go
 * to ReadCommandLine, which strips quotes, checks that the path exists and classifies it. The kind
 * tests also serve the hand-over to a running instance.
 */
#include "app/StartCommandLine.h"

#include "app/VersionParts.h"

#include "foundation/FileKinds.h"

#include <QFileInfo>

QString CommandLineInformation(const QStringList& arguments)
{
    if (arguments.isEmpty())
        return QString();
    const QString& first = arguments.first();
    if (first == u"--version")
        return QStringLiteral("QuentarisZuzav2 %1\n").arg(GetProgramVersionPart(QStringLiteral("all")));
    // Anything else, an unknown option included, gives empty text and so counts as a start.
    if (first != u"--help" && first != u"-h")
        return QString();
    return QStringLiteral(
        "Usage: QuentarisZuzav2 [FILE]\n"
        "An editor for printed photo books.\n"
        "\n"
        "FILE is a book (.qv2, .qv2l, .qv2p, .qv2m), a book template (.qv2template)\n"
        "or a Selvaro photo list to open; a path with spaces needs no quotes. An\n"
        "editor that runs already for this user takes the file over.\n"
        "\n"
        "  --help     print this text and exit\n"
        "  --version  print the version and exit\n"
        "\n"
        "Qt's own options (such as -platform offscreen) may come before FILE.\n"
        "QVX_USER_ROOT=FOLDER keeps the settings, the cache and the per-user data\n"
        "in FOLDER instead of the home folder's.\n");
}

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
    // Quotes need not be paired: "/a/my book.qv2 with only the opening one still gives /a/my
    // book.qv2. A text of nothing but quotes ends up empty and gets kind 0.
    while (path.endsWith(QLatin1Char('"')))
        path.chop(1);
    while (path.startsWith(QLatin1Char('"')))
        path.remove(0, 1);
    line.path = path;
    // A folder exists too: it is then classified by its name like a file.
    line.kind = !path.isEmpty() && QFileInfo::exists(path) ? GetFileKind(path) : 0;
    // The path is kept even when kind is 0, so callers must look at kind before they open it.
    if (IsBookFileKind(line.kind))
        line.bookPath = path;
    else if (line.kind == FILEKIND_SELVARO_DATA)
        line.selvaro = true;
    return line;
}
