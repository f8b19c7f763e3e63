#pragma once
// A notice with a check box, used for do-not-show-again choices. The caller
// sets m_nMessageId, m_nCheckTextId and m_nCheck, runs DoModal and reads
// m_nCheck: OK stores the box's state there, Escape leaves it as it was.

#include "dialogs/CCheckNoticeDialog.h"

class CDialogMsgBoxConfirm : public CCheckNoticeDialog {
public:
    static constexpr int IDD = 930;

    explicit CDialogMsgBoxConfirm(QWidget* parent = nullptr);

    // m_wndText is control 1352, m_chkCheck control 1353.
    int m_nMessageId = 0;
    int m_nCheckTextId = 0;

protected:
    bool OnInitDialog() override;
};
