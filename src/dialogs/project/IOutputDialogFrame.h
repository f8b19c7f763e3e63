#pragma once
// What the order output dialogs need of the main frame and the application:
// the active book and its modified flag, the save, the remembered output
// folder, the user settings the order page reads and the options dialog on
// its user tab. The frame implements it; tests use a fake. GUI thread only.

#include <QString>

class CProject;

// The user settings the order page reads.
struct TOrderPageUser {
    QString userId;           // towards an office of type 0
    QString userIdSecondKind; // towards any other office type
    QString officeId;
    QString languageId;
    QString version; // the text variable "version-all"
    int officeType = 0;
    int connectServer = 0; // 1: the office signs in to the service
    bool passwordStored = false;
};

class IOutputDialogFrame {
public:
    virtual ~IOutputDialogFrame() = default;
    // The book of the automatic-layout window while it is open, else the
    // frame's book; null without one. Not owned.
    virtual CProject* GetOutputProject() const = 0;
    virtual bool IsBookModified() const = 0;
    // Saves the book, asking for a name when it has none, under progress;
    // true only when the book was written.
    virtual bool SaveBook() = 0;
    virtual QString GetPdfOutputFolder() const = 0;
    virtual void SetPdfOutputFolder(const QString& folder) = 0;
    virtual TOrderPageUser GetOrderPageUser() const = 0;
    // The options dialog on its user-information tab; on OK its values are
    // applied and true is returned.
    virtual bool RunUserOptions() = 0;
    // Stores an option-form value as the application's text variable of that
    // name: "userid", "username" and "usertel" change the user's settings,
    // "finish" the active book's finish value and its display text `text`,
    // any other name a custom variable.
    virtual void SetTextVariable(const QString& name, const QString& value, const QString& text) = 0;
};
