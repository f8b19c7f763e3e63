#pragma once
// The dialogs of the page pane's output and replace commands and the
// folders they open in. The frame answers them with its prompts; a dialog
// that is not available answers as its Cancel does. Tests script them.

#include "foundation/SaveStyle.h"

#include <QString>
#include <QStringList>

// The program's chooser with thumbnails (dialog 358).
struct TPagePaneFileRequest {
    bool open = false;
    bool pickFolder = false;
    // The chooser's job: 1 save page files, 5 open a page file, 9 name a
    // folder for several pages.
    int mode = 1;
    int captionMessage = 0;
    QStringList patterns;
    QString defaultExtension;
    QString startFolder;
    QString fileName;
    QStringList names; // the names the pages get in the chosen folder
};

struct TPagePaneFileChoice {
    QString path;   // the chosen file, or the chosen folder when picking folders
    QString folder; // the folder shown in the tree
    int saveStyle = QVXSAVESTYLE_INSIDE;
};

class IPagePaneDialogs {
public:
    virtual ~IPagePaneDialogs() = default;
    virtual bool AskThumbFile(const TPagePaneFileRequest& request, TPagePaneFileChoice* choice) = 0;
    // A plain JPEG file dialog (save or open) titled by the message.
    virtual bool AskJpegFile(bool save, int captionMessage, const QString& fileName, const QString& startFolder,
                             QString* path) = 0;
    // The box output dialog for a copy of the page's current state; true
    // after it wrote a box (the box pane then reloads).
    virtual bool RunOutputBox(int page) = 0;
    // The first usable start folder: the last output folder, then (when
    // asked) the last page-data path, then the desktop, then the program folder.
    virtual QString GetStartFolder(bool withPageDataPath) const = 0;
    virtual void SetLastOutputFolder(const QString& folder) = 0;
    // A text made by the book (an error list) in an OK box.
    virtual void ShowText(const QString& text) = 0;
};
