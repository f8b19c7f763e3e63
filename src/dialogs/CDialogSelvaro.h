#pragma once
// Shown instead of the start guide after a Selvaro photo list was handed to
// the program: the three choices that make sense for such a list. m_nChoice
// 0 new book, 2 organizer, 3 automatic layout (after a yes to message kMsgSelvaroCancelSelvaroImport)
// with IDOK; -1 with IDCANCEL.

#include "ui/CQVXDialog.h"

class QLabel;
class QPushButton;
class IUiServices;

class CDialogSelvaro : public CQVXDialog {
public:
    static constexpr int IDD = 968;

    // ui asks before the automatic layout (not owned; null: it is not chosen).
    explicit CDialogSelvaro(IUiServices* ui, QWidget* parent = nullptr);

    int DoModal();
    void setVisible(bool visible) override;

    QLabel* m_wndText = nullptr;            // control 1386
    QPushButton* m_btnNew = nullptr;        // control 1038
    QPushButton* m_btnOrganizer = nullptr;  // control 1039
    QPushButton* m_btnAutoLayout = nullptr; // control 1037
    int m_nChoice = -1;

protected:
    virtual bool OnInitDialog();
    void OnAutoLayout();

private:
    IUiServices* m_ui;
    bool m_bInitialised = false;
};
