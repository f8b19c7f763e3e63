#pragma once
// The file dialog in which the user names the book file to save or picks the
// book or template to open. Its filter entries are paired with extensions:
// the entry picked decides the file's extension and the book format, and the
// entry preselected follows the current book's format. On confirmation it
// normalises the name, checks it and, when saving, asks before overwriting,
// before saving beside a folder of the book's name and before switching
// between certain formats (ProjectFileNameRules). The dialog closes on a
// confirmation it takes. A refused name (its message shown, or a question
// answered No or Cancel) keeps it open with the name, as does saving a book
// under a typed book extension of another type than the one chosen: it then
// shows the name the file would get and waits for the user to confirm that.
// The result path stays empty until a name is taken.
//
// The filter is the program's "description|pattern|...|" text. The current
// book's format and where the request came from are the caller's
// TBookFileDialogFor.
#include "dialogs/ProjectFileNameRules.h"

#include "platform/WinTypes.h"

#include <QFileDialog>

// The book a save or open dialog of the main window is for.
struct TBookFileDialogFor {
    // The current book's file save style, or the application's when no book is open.
    int currentSaveStyle = 0;
    // The save or open was asked for from the organizer window.
    bool organizerRequest = false;
};
class IUiServices;

class CQVXFileDialog : public QFileDialog {
public:
    // book: null where no main window asks (the organizer's entries, style 0).
    CQVXFileDialog(bool open, int nameChecks, const QString& defaultExtension, const QString& fileName, DWORD flags,
                   const QString& filter, const QString& title, const QString& startFolder, int mode,
                   const TBookFileDialogFor* book, IUiServices* ui, QWidget* parent = nullptr);

    // IDOK with a name taken, or IDCANCEL.
    int DoModal();
    // Works out the result from the dialog's folder and the confirmed name;
    // true when the name is taken.
    virtual bool OnFileNameOK();
    // The name and folder the dialog holds when confirmed, and the
    // 1-based filter entry.
    virtual bool OnFileNameOK(const QString& folder, const QString& name, int filterIndex);
    void accept() override;

    // Qt name filters of the program's "description|pattern|" text.
    static QStringList ConvertFilter(const QString& filter);
    // The program chooser of the open-with commands: starts among the
    // installed programs and takes only a file that can be run; empty when
    // cancelled.
    static QString ChooseProgramFile(QWidget* parent, const QString& filter);

    int m_open = 0;
    int m_nameChecks = 0;
    int m_saveStyle = 0;
    QString m_defaultExtension;
    QString m_startFolder;
    QString m_folder;
    QString m_fileName;
    QString m_resultPath;
    QStringList m_extensions;
    int m_mode = FILEDIALOG_SAVE_BOOK;

private:
    IUiServices* m_ui; // not owned; null: no boxes, the name is refused
    // Saving a book with the name checks: the name follows the type.
    bool IsBookSave() const;
    // The name in the name field, without its folder.
    QString TypedName() const;
    void ShowName(const QString& name);
};
