#pragma once
// The file choosers and output dialogs of the main frame's page-data,
// output, rasterize and replace commands. The program implements them over
// its dialogs (CFrameOutputPrompts); tests script the choices. Modal; GUI
// thread only. A dialog that is not available answers as its Cancel does.

#include "foundation/SaveStyle.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class CProject;
class CQVXLayerManager;
class CQVXLayerManagerList;
class CQVXPreViewOverLap;
struct TQVXGuideLineSet;
struct TPdfOutputJob;

// The program's chooser with thumbnails (dialog 358).
struct TThumbFileRequest {
    bool open = false;
    // The chooser's job: 1 save page files, 5 open a page file, 7 choose a
    // folder, 9 name a new folder in the chosen one.
    int mode = 1;
    int captionMessage = 0;
    QStringList patterns;
    QString defaultExtension;
    QString startFolder;
    QString fileName;
    // The list of save styles under the name (page-data output).
    bool showKinds = false;
    // The names the pages will get in the new folder (mode 9).
    QStringList names;
    // The name the new folder is proposed under (modes 6, 8 and 9); empty:
    // the chooser's own.
    QString proposedName;
};

struct TThumbFileChoice {
    QString path;   // the file, or the new folder of mode 9, or the folder of mode 7
    QString folder; // the folder chosen in the tree
    int saveStyle = QVXSAVESTYLE_INSIDE;
};

// A plain file dialog.
struct TPlainFileRequest {
    bool save = true;
    int captionMessage = 0;
    QString filter;        // as the dialog shows it: "JPEG (*.jpg *.jpeg *.jpe)"
    QString defaultSuffix; // added to a name typed without one
    QString fileName;
    QString startFolder;
};

// What the page-template output dialog (359) returns.
struct TPageTemplateOutput {
    QString path;
    QString title;
    int check = 0;
};

// What the output progress dialog (481) runs: the plain PDF to the path, or,
// with a worker, the JPEG pages that the worker writes into the path's folder.
struct TOutputProgressRun {
    QString path;
    bool jpeg = false;
    // Runs on the dialog's thread and reports to it; null: the PDF worker.
    std::function<int(std::shared_ptr<TPdfOutputJob>)> worker;
};

class IFrameOutputPrompts {
public:
    virtual ~IFrameOutputPrompts() = default;

    // False when the user cancelled.
    virtual bool AskThumbFile(const TThumbFileRequest& request, TThumbFileChoice* choice) = 0;
    virtual bool AskPlainFile(const TPlainFileRequest& request, QString* path) = 0;
    // Dialog 359 for the page's state; false when cancelled.
    virtual bool AskPageTemplateOutput(CQVXLayerManagerList& history, CQVXLayerManager& state,
                                       TPageTemplateOutput* output) = 0;
    // Dialogs 476 and 340; true when they wrote a box layout or guide-line set
    // or made a category folder: the pane's list is then to be refreshed.
    virtual bool RunOutputBox(CQVXLayerManagerList& history, CQVXLayerManager& state) = 0;
    virtual bool RunOutputGuideLine(CQVXLayerManagerList& history, CQVXLayerManager& state,
                                    TQVXGuideLineSet& guides) = 0;
    // The book preview from the page with the overlap set (may be null).
    virtual void RunPreview(CProject& book, int startPage, const CQVXPreViewOverLap* overlap) = 0;
    // The order output from its guide to the finished output or the closed
    // guide (the steps in RunOrderOutput).
    virtual void RunOrderPdfGuide(CProject& book) = 0;
    // The output progress dialog (481); true when it ended with OK.
    virtual bool RunOutputProgress(CProject& book, const TOutputProgressRun& run) = 0;
};
