#pragma once
// What the file-selection window (tree and thumbnails) needs of the dialog
// that embeds it: the dialog's settings, its current folder and folder
// listing, its name field and its confirmation. Each dialog that embeds the
// window implements it; tests use a fake.
#include <QString>
#include <QStringList>

struct TQVXFileSelectSettings {
    QStringList patterns;
    QString startFolder;
    int folderPick = 0; // 1: a folder chosen in the tree goes into the name field
    int clear = 0;      // 1: a folder chosen in the tree empties the name field
    int loaderMode = 1; // 1 thumbnails of images, 2 previews embedded in program files
    int dialogKind = 0; // 3 folder choice; 8 and 9 propose a new name
};

class IFileSelectHost {
public:
    virtual ~IFileSelectHost() = default;
    virtual TQVXFileSelectSettings GetFileSelectSettings() const = 0;
    virtual void SetCurrentFolder(const QString& folder) = 0;
    // The dialog lists the folder (through CQVXFileSelectWnd::ShowFolder).
    virtual void ShowFolderThumbnails(const QString& folder) = 0;
    // The name field shows the text; nothing when the dialog has none.
    virtual void SetNameText(const QString& text) = 0;
    // The dialog ends as if OK had been pressed (posted by the dialog).
    virtual void ConfirmDialog() = 0;
};
