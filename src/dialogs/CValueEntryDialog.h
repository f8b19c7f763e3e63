#pragma once
// The small template both one-line entry dialogs use: a label, an edit and
// OK/Cancel below. The subclass gives the texts when the dialog first shows;
// OK copies the edit into m_strValue, Cancel and Escape leave it as it was.

#include "ui/CQVXDialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

class CValueEntryDialog : public CQVXDialog {
public:
    int DoModal();
    void setVisible(bool visible) override;
    void accept() override;

    QString m_strValue;
    QLabel* m_label = nullptr;          // a child
    QLineEdit* m_edit = nullptr;        // a child
    QPushButton* m_btnOk = nullptr;     // control 1, a child
    QPushButton* m_btnCancel = nullptr; // control 2, a child

protected:
    CValueEntryDialog(int labelId, int editId, QWidget* parent);

    virtual bool OnInitDialog() = 0;

private:
    bool m_bInitialised = false;
};
