#pragma once
// The options dialog's user page for an office of the second kind: that
// kind's user ID and the password, filled from the settings record. The
// options dialog runs its check on OK while that kind of office is chosen.

#include "definitions/TQVXSystemSetting.h"
#include "ui/CQVXDialog.h"

class QGroupBox;
class QLabel;
class QLineEdit;
struct TQVXOptionResult;

class CDialogOptionUserInfoB : public CQVXDialog {
public:
    static constexpr int IDD = 745;

    // `setting` is the record as stored when the options dialog opened.
    explicit CDialogOptionUserInfoB(const TQVXSystemSetting& setting, QWidget* parent = nullptr);

    bool OnInitDialog();
    void ShowPasswordRow(bool show);

    // Only a changed user ID is checked; in user-information mode it also
    // needs a password. On success both entries go into the result.
    bool CheckUserData(bool userInfoMode, TQVXOptionResult* result);

    QGroupBox* m_wndGroup = nullptr;     // control 1285
    QLabel* m_wndUserId = nullptr;       // control 1283
    QLabel* m_wndPassword = nullptr;     // control 1307
    QLineEdit* m_editUserId = nullptr;   // control 1155
    QLineEdit* m_editPassword = nullptr; // control 1308
    QString m_strUserId;
    QString m_strPassword;

private:
    TQVXSystemSetting m_setting;
};
