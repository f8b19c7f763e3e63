#pragma once
// The pick of the file that replaces a missing linked picture: folder tree
// and thumbnails above, the name field with OK and Cancel below. It ends
// with IDOK and at least one existing path in m_arrResult, or with IDCANCEL
// and empty m_strFileName and m_strFolder.
#include "dialogs/IFileSelectHost.h"
#include "ui/CQVXDialog.h"

#include <QFont>
#include <QStringList>

class CQVXRetryLinkWnd;
class IDialogFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class IUiServices;

class CDialogLinkImageListFileSelect : public CQVXDialog, public IFileSelectHost {
public:
    static constexpr int IDD = 399;

    // frame is not owned and outlives the dialog; may be null.
    // ui says why a typed path is refused (not owned; null: nothing is said).
    CDialogLinkImageListFileSelect(const QStringList& patterns, const QString& caption, IDialogFrame* frame,
                                   IUiServices* ui, QWidget* parent = nullptr);

    int DoModal();
    void setVisible(bool visible) override;
    void reject() override;
    void OnOK();
    void OnCancel();
    // Enter in the name field: an existing folder is selected and listed and
    // OK gets the focus; otherwise 21028 (or 21010 when empty) and the field
    // goes back to the folder.
    void OnNameEnter();

    TQVXFileSelectSettings GetFileSelectSettings() const override;
    void SetCurrentFolder(const QString& folder) override { m_strFolder = folder; }
    void ShowFolderThumbnails(const QString& folder) override;
    void SetNameText(const QString& text) override;
    // A double click on a thumbnail only fills the name field.
    void ConfirmDialog() override {}

    CQVXRetryLinkWnd* GetSelectWnd() const { return m_pSelectWnd; }
    QLineEdit* GetNameEdit() const { return m_edit; }
    QPushButton* GetOkButton() const { return m_btnOk; }

    QString m_strCaption;
    QStringList m_arrFilters;
    QString m_strInitialFolder;
    QString m_strFolder;
    QString m_strFileName;
    QStringList m_arrResult;
    int m_nThumbScale = 1;

protected:
    bool OnInitDialog();
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Layout();

    IDialogFrame* m_frame;
    IUiServices* m_ui;
    QLabel* m_label;          // control 1249
    QLineEdit* m_edit;        // control 1155
    QPushButton* m_btnOk;     // control 1
    QPushButton* m_btnCancel; // control 2
    CQVXRetryLinkWnd* m_pSelectWnd = nullptr;
    QFont m_font;
    bool m_bInitialized = false;
};
