/*
 * Decides what a chooser does with typed text by resolving it to a clean absolute path and asking
 * the disk what lies there. Folders are tested first, then files, then captions of picked items;
 * whatever is left is refused. A separate split serves choosers that write, where the target may
 * not exist.
 */
#include "dialogs/TypedPathChoice.h"

#include "foundation/ProgramMessages.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

bool MatchesOne(const QString& name, const QStringList& patterns)
{
    if (patterns.isEmpty())
        return true;
    for (const QString& pattern : patterns) {
        // The converted wildcard is anchored, so it has to match the whole file name; "*.jpg"
        // takes "A.JPG" but not "a.jpg.txt".
        const QRegularExpression expression(QRegularExpression::wildcardToRegularExpression(pattern),
                                            QRegularExpression::CaseInsensitiveOption);
        if (expression.match(name).hasMatch())
            return true;
    }
    return false;
}

QString Resolve(const QString& text, const QString& folder)
{
    if (QDir::isAbsolutePath(text))
        return QDir::cleanPath(text);
    // A relative text has no meaning without a folder; the empty result makes the caller skip its
    // folder and file tests.
    if (folder.isEmpty())
        return QString();
    return QDir::cleanPath(QDir(folder).absoluteFilePath(text));
}

} // namespace

TQVXTypedPathChoice ChooseTypedPath(EChooserKind kind, const QString& text, const QString& folder,
                                    const QStringList& patterns, const QStringList& picked)
{
    TQVXTypedPathChoice choice;
    const QString typed = text.trimmed();
    if (typed.isEmpty())
        return choice;
    const QString path = Resolve(typed, folder);
    const QFileInfo info(path);
    // Cleaned like the typed path, so that the two can be compared as strings.
    const QString shown = folder.isEmpty() ? QString() : QDir::cleanPath(folder);
    if (!path.isEmpty() && info.isDir()) {
        // A folder chooser takes even the folder it shows. A file chooser showing D:/photos
        // browses to D:/ for "..", but "." leaves the picked items in force.
        if (kind == EChooserKind::Folder)
            choice.action = ETypedPathAction::TakeFolder;
        else if (path != shown)
            choice.action = ETypedPathAction::BrowseFolder;
        if (choice.action != ETypedPathAction::UseChoice)
            choice.path = path;
        return choice;
    }
    if (!path.isEmpty() && info.isFile() && kind == EChooserKind::File && MatchesOne(info.fileName(), patterns)) {
        // Typing the path of a file already picked keeps the whole selection instead of narrowing
        // it to that one file.
        for (const QString& each : picked)
            if (QDir::cleanPath(each) == path)
                return choice;
        choice.action = ETypedPathAction::TakeFile;
        choice.path = path;
        return choice;
    }
    // A file list puts the clicked item's caption into the field: with
    // items picked, a text that names nothing on the disk is that caption.
    if (kind == EChooserKind::File && !picked.isEmpty() && !QDir::isAbsolutePath(typed) && !info.exists())
        return choice;
    // Also reached by an existing file that fits no pattern, and by a file typed into a folder
    // chooser.
    choice.action = ETypedPathAction::Refuse;
    choice.message = kMsgFileNameRefused;
    return choice;
}

TQVXTypedTarget SplitTypedTarget(const QString& text, const QString& folder)
{
    // The folder need not exist yet: the output makes the folders it writes to.
    const QString typed = text.trimmed();
    if (QDir::isAbsolutePath(typed) && !typed.endsWith(u'/')) {
        const QFileInfo info(QDir::cleanPath(typed));
        // "D:/out/new/a.pdf" gives D:/out/new and a.pdf. A bare root has no file name and falls
        // through to the unchanged text.
        if (!info.fileName().isEmpty())
            return {info.absolutePath(), info.fileName()};
    }
    return {folder, text};
}
