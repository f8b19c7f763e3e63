#pragma once
// The first-run question for the user's identity towards an office of the
// first kind: user ID, name and telephone number. The caller gives the
// settings record (not owned) and the chosen office's user-ID prefix. The
// dialog always ends with IDOK: "enter later", Escape and the close button
// leave the record as it was; only a confirmed entry is stored, as typed.

#include "ui/CQVXDialog.h"

class QLabel;
class QLineEdit;
class QPushButton;
struct TQVXSystemSetting;

class CDialogUserInfoA : public CQVXDialog {
public:
    static constexpr int IDD = 416;

    CDialogUserInfoA(TQVXSystemSetting* setting, const QString& prefix, QWidget* parent = nullptr);

    int DoModal();
    void setVisible(bool visible) override;
    // Escape and the close button end the dialog as "enter later" does.
    void reject() override;

    void InitTexts();
    void OnConfirm();

    QLineEdit* m_editUserId = nullptr; // control 1018
    QLineEdit* m_editName = nullptr;   // control 1019
    QLineEdit* m_editPhone = nullptr;  // control 1020
    QLabel* m_wndGuide = nullptr;      // control 1101
    QLabel* m_wndUserId = nullptr;     // control 1015
    QLabel* m_wndName = nullptr;       // control 1016
    QLabel* m_wndPhone = nullptr;      // control 1017
    QPushButton* m_btnOk = nullptr;    // control 1
    QPushButton* m_btnLater = nullptr; // control 1038
    QString m_strPrefix;

protected:
    virtual bool OnInitDialog();

private:
    TQVXSystemSetting* m_pSetting; // not owned
    bool m_bInitialised = false;
};
