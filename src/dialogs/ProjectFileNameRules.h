#pragma once
// The rules of the book file dialog, without a window: which extensions its
// filter entries stand for and which one is preselected, and what a confirmed
// name becomes (the normalised name, the folder, the chosen book format and
// the questions to ask before it is taken). The folder and file facts are
// read from the disk.
#include <QString>
#include <QStringList>

#include <vector>

// Dialog modes.
constexpr int FILEDIALOG_SAVE_BOOK = 0;
constexpr int FILEDIALOG_OPEN_BOOK = 4;

struct TQVXFileDialogEntries {
    QStringList extensions; // one per filter entry, without dot
    int defaultIndex = 0;   // position of the preselected entry
};

// The entries of a mode for the book's save style; the M format is left out
// of the save list when the request comes from the organizer.
TQVXFileDialogEntries BuildFileDialogEntries(int mode, int saveStyle, bool organizer);

// The book format of an extension: qv2 1, qv2p 2, qv2l 3, qv2m 4; else 0.
int GetBookFormatOfExtension(const QString& extension);

struct TQVXFileNameInput {
    bool open = false;
    bool nameChecks = true;
    int mode = FILEDIALOG_SAVE_BOOK;
    QString folder;           // the dialog's folder
    QString name;             // the confirmed name, a plain name
    QStringList extensions;   // of the filter entries
    int filterIndex = 1;      // 1-based; 0 none
    int bookSaveStyle = 0;    // the current book's format
};

// A question asked before the name is taken; any answer but Yes or OK
// refuses the name.
struct TQVXFileNameQuestion {
    enum EKind { OVERWRITE, SAVE_PROJECT, CONFIRM } kind = CONFIRM;
    int message = 0;
    QString argument; // the folder for message kMsgFilePicturesKeptGo, else empty
};

struct TQVXFileNameResult {
    int refusal = 0; // the message shown for a refused name; 0 when taken
    QString name;
    QString folder;
    int format = 0; // the chosen format, 0 without name checks or entry
    QString path;   // folder/name, with the default extension when it has none
    std::vector<TQVXFileNameQuestion> questions;
};

TQVXFileNameResult CheckProjectFileName(const TQVXFileNameInput& input);

// The name the save window shows for a filter entry: a book or page
// extension typed (or none) gives way to the entry's, so the window shows the
// name the file gets; other names and an empty one stay.
QString NameForEntry(const QString& name, const QString& extension);
// True when a confirmed save name carries a book or page extension other
// than the entry's: the file would be written under another name than the
// one typed, so the window shows that name first.
bool RenamesTypedExtension(const QString& name, const QString& extension);
