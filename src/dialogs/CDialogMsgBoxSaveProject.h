#pragma once
// The OK/Cancel question about saving a book, optionally with a check box
// whose state is returned. The caller sets m_nMessageId and, to hide the
// check box, m_bShowCheck to 0 (the dialog then loses the check box's row),
// runs DoModal and after IDOK reads m_nCheck.

#include "dialogs/CCheckNoticeDialog.h"

class CDialogMsgBoxSaveProject : public CCheckNoticeDialog {
public:
    static constexpr int IDD = 494;

    explicit CDialogMsgBoxSaveProject(QWidget* parent = nullptr);

    // DoModal: IDOK after OK, IDCANCEL after Cancel or Escape.
    // m_wndText is control 1197, m_chkCheck control 1234.
    QPushButton* m_btnCancel = nullptr; // control 2, a child
    int m_nMessageId = -1;
    // The check box is shown (the first button's flag of the save command).
    int m_bShowCheck = 1;

protected:
    bool OnInitDialog() override;
};
