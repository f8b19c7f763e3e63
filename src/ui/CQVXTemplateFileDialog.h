#pragma once
// The save dialog for a book template: the file dialog with a panel below
// its controls holding a check box and a comment that must not be empty. The
// entered name always gets the book-template extension; names that cannot be
// used are refused with the reason, an existing file is overwritten only
// after the user agrees. After acceptance the caller reads the full path,
// the comment and the check box state; the dialog itself writes nothing.

#include "platform/WinTypes.h"

#include <QFileDialog>
#include <QString>

#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class IUiServices;

class CQVXTemplateFileDialog : public QFileDialog {
public:
    static constexpr UINT IDD = 995;

    // What the acceptance test decided.
    struct SFileNameCheck {
        int refusal = 0;     // the message of the reason; 0 when the name can be used
        bool exists = false; // the file is there: ask before overwriting it
        QString path;        // folder + "/" + name with the template extension
    };

    // The acceptance test for the current folder and the entered name
    // (without folder); fileExists tells whether a path exists.
    static SFileNameCheck CheckFileName(const QString& folder, const QString& name, const QString& comment,
                                        const std::function<bool(const QString&)>& fileExists);

    // filter: in the program's form ("text(*.ext)|*.ext||").
    // ui shows the refusals and the overwrite question (not owned; null:
    // none, an existing file is not overwritten).
    CQVXTemplateFileDialog(const QString& defaultExtension, const QString& fileName, const QString& filter,
                           IUiServices* ui, QWidget* parent = nullptr);

    // Runs the acceptance test on the entered name; a refusal or a No to the
    // overwrite question keeps the dialog open with the entries unchanged.
    // A name that is a folder opens the folder.
    void accept() override;

    QString GetResultPath() const { return m_resultPath; }
    QString GetComment() const { return m_comment; }
    bool GetCheckFlag() const { return m_checkFlag; }

private:
    void AddTemplatePanel();

    QGroupBox* m_groupBox = nullptr;   // a child of the dialog
    QCheckBox* m_checkBox = nullptr;   // a child of the dialog
    QLabel* m_label = nullptr;         // a child of the dialog
    QLineEdit* m_commentEdit = nullptr; // a child of the dialog
    IUiServices* m_ui;
    QString m_resultPath;
    QString m_comment;
    bool m_checkFlag = false;
};
