#pragma once
// The rules of the file and folder chooser with thumbnails, without a
// window: the file kinds it offers, the folder name it proposes and what a
// confirmed entry becomes (the questions it asks on the way, the message of
// a refusal and the results). Folder and file facts are read from the disk;
// paths join with "/".
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// The format codes of the kinds list.
constexpr int FILESELECT_FORMAT_NONE = 0;
constexpr int FILESELECT_FORMAT_PLAIN = 1;
constexpr int FILESELECT_FORMAT_P = 2;
constexpr int FILESELECT_FORMAT_L = 3;
constexpr int FILESELECT_FORMAT_M = 4;

struct TQVXFileKindList {
    std::vector<int> formats; // the items' format codes, in list order
    int selected = -1;
    QString defaultExtension; // set when the entry format asks for the plain extension
};

// Mode 0 lists book formats, other modes page formats. M is offered only
// while the organizer-request flag is clear; L only for entry format 3 or one
// outside 1 to 4.
TQVXFileKindList BuildFileKindList(int mode, int entryFormat, bool organizerRequest);
// The extension of the format's book kind (mode 0), page kind (mode 1) or
// none (other modes).
QString GetFileSelectKindExtension(int mode, int format);

// Modes 6, 8 and 9 turn a picked folder into folder/name, numbered "(1)",
// "(2)" ... while taken; the name is `name`, or the mode's default name when
// that is empty. Other modes and an empty text keep the text.
QString ProposeFileSelectPath(int mode, const QString& text, const QString& name = QString());

struct TQVXFileSelectInput {
    bool open = false;
    bool folderMode = false;
    bool showKinds = false;
    int mode = 0;
    QString defaultExtension;
    QString folder;   // selected in the tree
    QString nameText; // the name field
    QStringList names;
    int entryFormat = 0;
    int chosenFormat = FILESELECT_FORMAT_NONE; // of the kinds list
};

// The kinds of question the OK flow asks.
enum class EFileSelectAsk { YesNo, OkCancel, SaveProjectBox };
// Asks the question (message, filled with argument when not empty); returns
// IDYES, IDNO, IDOK or IDCANCEL.
using FileSelectAsker = std::function<int(EFileSelectAsk kind, int message, const QString& argument)>;

struct TQVXFileSelectOutcome {
    bool accepted = false;
    int message = 0;          // the refusal shown in a box owned by the dialog; 0 none
    bool resetName = false;   // the name field goes back to the folder
    QString folder;           // the dialog's folder afterwards
    QString fileName;         // the normalised name
    QString resultPath;
    int fileFormat = 0;       // the entry format, or the chosen one with the kinds list
};

TQVXFileSelectOutcome RunFileSelectOk(const TQVXFileSelectInput& input, const FileSelectAsker& ask);
