#pragma once
// The options dialog's user page for an office of the first kind: user ID,
// name, phone number and password, filled from the settings record. The
// options dialog runs its check on OK while that kind of office is chosen.

#include "definitions/TQVXSystemSetting.h"
#include "ui/CQVXDialog.h"

class QGroupBox;
class QLabel;
class QLineEdit;
struct TQVXOptionResult;

class CDialogOptionUserInfoA : public CQVXDialog {
public:
    static constexpr int IDD = 744;

    // `setting` is the record as stored when the options dialog opened; the
    // check compares the entries with it.
    explicit CDialogOptionUserInfoA(const TQVXSystemSetting& setting, QWidget* parent = nullptr);

    // Texts, the stored values, and the password row only for an office that
    // connects to the service. The host calls it once after creating the page.
    bool OnInitDialog();
    void ShowPasswordRow(bool show);

    // The OK check against the office chosen at OK; in user-information mode
    // changed data also needs a password. On success the four entries go into
    // the result; a refusal shows its message and returns false.
    bool CheckUserData(const TQVXXmlOffeceContent& office, bool userInfoMode, TQVXOptionResult* result);

    QGroupBox* m_wndGroup = nullptr;     // control 1284
    QLabel* m_wndUserId = nullptr;       // control 1283
    QLabel* m_wndName = nullptr;         // control 1016
    QLabel* m_wndPhone = nullptr;        // control 1017
    QLabel* m_wndPassword = nullptr;     // control 1305
    QLineEdit* m_editUserId = nullptr;   // control 1155
    QLineEdit* m_editName = nullptr;     // control 1019
    QLineEdit* m_editPhone = nullptr;    // control 1020
    QLineEdit* m_editPassword = nullptr; // control 1306
    QString m_strUserId;
    QString m_strName;
    QString m_strPhone;
    QString m_strPassword;

private:
    TQVXSystemSetting m_setting;
};
