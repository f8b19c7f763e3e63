#pragma once
// The list of the pictures the open book links, with the missing ones
// marked. A double click on a missing one asks for the replacing file and
// relinks it (and, when the user agrees, the other missing pictures whose
// names the chosen folder offers). The frame opens it for its link-list
// command and after opening a book with a missing picture:
//     CDialogLinkImageList dialog(&frame, ui); dialog.DoModal();
#include "dialogs/ILinkImageListHost.h"
#include "shared/CKD_RectW.h"
#include "ui/CQVXDialog.h"

#include <QFont>
#include <QStringList>

class CQVXLinkImageListThumb;
class CProject;
class IDialogFrame;
class QLabel;
class QPushButton;
class IUiServices;

class CDialogLinkImageList : public CQVXDialog, public ILinkImageListHost {
public:
    static constexpr int IDD = 360;

    // frame is not owned and outlives the dialog.
    // ui shows the boxes of the file pick and the relink (not owned; null: none,
    // every question cancelled).
    CDialogLinkImageList(IDialogFrame* frame, IUiServices* ui, QWidget* parent = nullptr);

    int DoModal();
    void setVisible(bool visible) override;
    void reject() override { OnCancel(); }
    void OnCancel() { CQVXDialog::reject(); }
    // The relink of the double-clicked missing picture.
    void OnRelink();

    QStringList GetLinkedImagePaths() const override;
    std::vector<TQVXLinkImageUse> GetImageUses(const QString& path) const override;
    void SetChosenMissingImage(const QString& name, const TQVXLinkImageUse& use) override;
    void ConfirmDialog() override;

    CQVXLinkImageListThumb* GetListView() const { return m_pListView; }

    QStringList m_arrMissingNames;
    QString m_strClickedName;
    QString m_strClickedPage;
    CKD_RectW m_rcClickedBox;

protected:
    bool OnInitDialog();
    // The replacing file, or empty when the user cancelled the pick.
    virtual QString ChooseReplacement();
    void resizeEvent(QResizeEvent* event) override;

private:
    CProject* Project() const;
    void UpdateTitle();
    void Layout();

    IDialogFrame* m_frame;
    IUiServices* m_ui;
    QPushButton* m_btnClose; // control 8
    QLabel* m_hint;          // control 1384
    CQVXLinkImageListThumb* m_pListView = nullptr;
    QFont m_font;
    bool m_bInitialized = false;
};
