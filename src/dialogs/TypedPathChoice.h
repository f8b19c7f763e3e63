#pragma once
// What OK does with a path the user typed into a chooser's name field, the
// same in every file and folder chooser: a whole path to an existing folder
// or file is taken as if it had been picked, so that a user who knows where
// the photos are need not browse there. A name relative to the folder shown
// counts too. Facts are read from the disk.

#include <QString>
#include <QStringList>

enum class ETypedPathAction {
    UseChoice,    // nothing typed beyond what was picked: the picked items count
    TakeFolder,   // a folder chooser takes `path`
    TakeFile,     // a file chooser takes the file `path`
    BrowseFolder, // a file chooser shows the folder `path` and stays open
    Refuse,       // `message` is shown and the chooser stays open
};

struct TQVXTypedPathChoice {
    ETypedPathAction action = ETypedPathAction::UseChoice;
    QString path;    // absolute and clean
    int message = 0; // with Refuse
};

enum class EChooserKind { Folder, File };

// `text` is the name field; `folder` the folder the chooser shows (empty
// when none); `patterns` the file kinds a file chooser offers ("*.jpg";
// empty: any file); `picked` the files picked in the chooser's list.
TQVXTypedPathChoice ChooseTypedPath(EChooserKind kind, const QString& text, const QString& folder,
                                    const QStringList& patterns, const QStringList& picked);

// The folder and the name of a whole path typed into a chooser that writes
// a file or makes a folder: an absolute path splits into both (its folder
// may be one still to make); anything else keeps `folder` and the text as
// the name.
struct TQVXTypedTarget {
    QString folder;
    QString name;
};
TQVXTypedTarget SplitTypedTarget(const QString& text, const QString& folder);
