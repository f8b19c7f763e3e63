#pragma once
// The modal choice with which the organizer and the automatic layout take
// photos in: in file mode image files of a folder, in folder mode a folder
// with or without its sub-folders. It embeds the organizer's file-selection
// window (folder tree and thumbnails) above a path edit, the sub-folder box
// and OK and Cancel. A path typed into the edit counts as the choosers'
// typed paths do (TypedPathChoice.h).
#include "dialogs/IFileSelectHost.h"

#include "ui/CQVXDialog.h"

#include <QString>
#include <QStringList>

class CQVXOrgAutoWnd;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class CDialogOrganizerFileSelect : public CQVXDialog, public IFileSelectHost {
public:
    enum EMode { MODE_FILES = 0, MODE_FOLDER = 1 };
    enum EControl { IDC_PATH_LABEL = 1249, IDC_PATH = 1155, IDC_SUBFOLDERS = 1250 };

    // An empty initial folder opens the user's Pictures folder (made when
    // missing).
    CDialogOrganizerFileSelect(int mode, const QStringList& filters, const QString& caption,
                               const QString& initialFolder, QWidget* parent = nullptr);
    ~CDialogOrganizerFileSelect() override;

    // Builds the controls and the embedded window; run by exec and show.
    void InitDialog();

    // Results after OK: the folder last chosen or typed, the sub-folder flag
    // (0 in file mode) and the chosen files.
    QString GetCurrentFolder() const { return m_currentFolder; }
    QString GetInitialFolder() const { return m_initialFolder; }
    int GetIncludeSubfolders() const { return m_includeSubfolders; }
    QStringList GetChosenFiles() const { return m_chosenFiles; }
    int GetMode() const { return m_mode; }

    // Enter in the path edit.
    void OnPathEnter();
    void OnOK();
    void OnCancel();

    QLineEdit* GetPathEdit() const { return m_path; }
    QCheckBox* GetSubfolderBox() const { return m_subfolders; }
    QPushButton* GetOkButton() const { return m_ok; }

    TQVXFileSelectSettings GetFileSelectSettings() const override;
    void SetCurrentFolder(const QString& folder) override;
    void ShowFolderThumbnails(const QString& folder) override;
    void SetNameText(const QString& text) override;
    void ConfirmDialog() override;

    void accept() override;
    void reject() override;
    int exec() override;

protected:
    // The embedded window's part, replaced in tests.
    virtual QWidget* CreateSelectWindow();
    virtual void ShowFolderInWindow(const QString& folder);
    virtual void SelectFolderInWindowTree(const QString& folder);
    virtual QStringList GetWindowSelectedFiles() const;
    virtual void ShowMessage(int number);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void Layout();

    int m_mode = MODE_FILES;
    QStringList m_filters;
    QString m_caption;
    QString m_initialFolder;
    QString m_currentFolder;
    int m_includeSubfolders = 0;
    QStringList m_chosenFiles;
    QWidget* m_window = nullptr; // a child
    QLabel* m_label = nullptr;
    QLineEdit* m_path = nullptr;
    QCheckBox* m_subfolders = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    bool m_initialized = false;
    bool m_layoutReady = false;
};
