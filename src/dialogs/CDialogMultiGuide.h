#pragma once
// After an M-variant book opened: open all its pages or choose them.
// DoModal gives IDOK with m_nChoice 0 (all) or 1 (choose), or IDCANCEL
// (Escape) with -1.
#include "ui/CQVXDialog.h"

#include <QFont>

class QLabel;
class QPushButton;

class CDialogMultiGuide : public CQVXDialog {
public:
    static constexpr int IDD = 991;

    explicit CDialogMultiGuide(QWidget* parent = nullptr);

    int DoModal();
    void setVisible(bool visible) override;
    void Choose(int choice);

    QPushButton* GetOpenAllButton() const { return m_btnOpenAll; }
    QPushButton* GetChooseButton() const { return m_btnChoose; }

    QFont m_font;
    int m_nChoice = -1;

protected:
    bool OnInitDialog();

private:
    QPushButton* m_btnOpenAll; // control 1364
    QPushButton* m_btnChoose;  // control 1366
    QLabel* m_text;            // control 1197
    bool m_bInitialized = false;
};
