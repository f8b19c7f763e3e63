#pragma once
// Asks for the position of a guide line of the page editor. The caller puts
// the current position as text into m_strValue, runs DoModal and after IDOK
// parses m_strValue; Cancel and Escape leave it as it was.

#include "ui/CQVXDialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

class CDialogGuideLine : public CQVXDialog {
public:
    static constexpr int IDD = 464;

    // Orientation 0 or 1 chooses the label; the parent is the page view.
    explicit CDialogGuideLine(int orientation, QWidget* parent = nullptr);

    int DoModal();
    void setVisible(bool visible) override;
    void accept() override;

    QLineEdit* m_edit = nullptr; // control 1113, a child
    int m_nOrientation = 0;
    QLabel* m_label = nullptr;   // control 1114, a child
    QString m_strValue;
    QPushButton* m_btnOk = nullptr;     // control 1, a child
    QPushButton* m_btnCancel = nullptr; // control 2, a child

protected:
    virtual bool OnInitDialog();

private:
    bool m_bInitialised = false;
};
