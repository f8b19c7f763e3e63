#pragma once
// The program's own file and folder chooser: folder tree and thumbnails
// above, the name field, the optional list of file kinds and OK/Cancel
// below. The mode picks the job (0 save a book, 1 save page files, 3 choose
// a folder by typing, 5 open a page file, 6 and 9 name a new folder, 7
// choose a folder, 8 name a new output folder). After IDOK read
// m_strResultPath, m_strFolder, m_strFileName and m_nFileFormat; after
// IDCANCEL the folder, name and result are empty.
#include "dialogs/FileSelectRules.h"
#include "dialogs/IFileSelectHost.h"
#include "ui/CQVXDialog.h"

#include <QFont>
#include <QStringList>

class CQVXFileSelectWnd;
class IDialogFrame;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class CDialogFileSelectWithThumb : public CQVXDialog, public IFileSelectHost {
public:
    static constexpr int IDD = 358;

    // loaderMode is that of the thumbnails (0 shows them at 0.8, else full
    // size). frame is not owned and outlives the dialog; may be null.
    CDialogFileSelectWithThumb(bool open, bool showKinds, const QString& defaultExtension, const QStringList& patterns,
                               const QString& caption, bool folderMode, const QString& initialFolder, int loaderMode,
                               int mode, IDialogFrame* frame, QWidget* parent = nullptr);

    int DoModal();
    void setVisible(bool visible) override;
    void reject() override { OnCancel(); }
    void OnOK();
    void OnCancel();
    void OnKindChanged();
    // Enter in the name field while choosing a folder by typing (mode 3).
    void OnNameEnter();
    void SetPathText(const QString& text);

    TQVXFileSelectSettings GetFileSelectSettings() const override;
    void SetCurrentFolder(const QString& folder) override { m_strFolder = folder; }
    void ShowFolderThumbnails(const QString& folder) override;
    void SetNameText(const QString& text) override { SetPathText(text); }
    void ConfirmDialog() override;

    QLineEdit* GetNameEdit() const { return m_edit; }
    QComboBox* GetKindsList() const { return m_kinds; }
    CQVXFileSelectWnd* GetSelectWnd() const { return m_pSelectWnd; }

    bool m_bOpen;
    bool m_bFolderMode;
    bool m_bShowKinds;
    int m_nFileFormat = 0;
    int m_nThumbScale;
    QString m_strCaption;
    QString m_strDefExt;
    QStringList m_arrFilters;
    QString m_strInitialFolder;
    QString m_strFolder;
    QString m_strFileName;
    QString m_strResultPath;
    int m_nMode;
    QStringList m_arrNames;
    // The new folder's proposed name (modes 6, 8 and 9); empty: the default.
    QString m_strProposedName;

protected:
    bool OnInitDialog();
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Asks one question of the OK flow; tests replace it.
    virtual int Ask(EFileSelectAsk kind, int message, const QString& argument);

private:
    void Layout();
    int ChosenFormat() const;

    IDialogFrame* m_frame;
    QLineEdit* m_edit;          // control 1096
    QLabel* m_label;            // control 1097
    QPushButton* m_btnOk;       // control 1
    QPushButton* m_btnCancel;   // control 2
    QPushButton* m_btnNewFolder; // control 1364
    QLabel* m_kindsLabel;       // control 1295
    QComboBox* m_kinds;         // control 1037
    CQVXFileSelectWnd* m_pSelectWnd = nullptr;
    std::vector<int> m_kindFormats;
    QFont m_font;
    bool m_bInitialized = false;
};
