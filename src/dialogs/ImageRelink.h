#pragma once
// Relinking of a missing picture over every page history of a book: the
// double-clicked box alone, or, when the user agrees, every missing picture
// whose name matches a file of the chosen file's folder.
#include "shared/CKD_RectW.h"

#include <QString>
#include <QStringList>

#include <functional>

class CProject;
class IDialogFrame;
class IUiServices;

struct TQVXRelinkRequest {
    QString chosenPath;       // the file the user picked
    QStringList missingNames; // file names of every missing use
    QString clickedName;      // file name of the double-clicked missing picture
    QString clickedPage;      // its page's name
    CKD_RectW clickedBox;     // its box on that page
};

struct TQVXRelinkResult {
    bool refused = false;      // the chosen file cannot be linked; nothing changed
    bool relinkOthers = false; // the user agreed to relink the matching files
    int total = 0;             // boxes relinked
    QStringList candidates;    // the files linked, the chosen one last
};

// The chosen file is checked once (readable picture, no "._" name, a
// supported kind); a refusal shows one message. Otherwise the pages are
// walked in order and each changed page gets a new history state and a
// reload of its window; every page gets the view-changed notice and the
// candidates' folders are watched. With more than one missing use, question
// 33001 is asked when the chosen folder offers candidates; 33002 reports the
// total when the user agreed. `progress` (may be empty) gets the position
// (0 to 1000) after each page.
TQVXRelinkResult RelinkMissingImages(CProject& project, const TQVXRelinkRequest& request, IDialogFrame& frame,
                                     IUiServices* ui, const std::function<void(int)>& progress = {});

// The image files of the folder whose names stand for missing names (title
// without case, any image extension), in name order, each once, leaving out
// files the relink would refuse.
QStringList FindRelinkCandidates(const QString& folder, const QStringList& missingNames);

// 0 when the file can replace a missing picture, else the message that
// refuses it (211 unreadable, 30044 a "._" file, 41014 unsupported).
int CheckRelinkFile(const QString& path);
