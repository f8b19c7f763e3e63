/*
 * Shows four user entries from a copied settings record and checks them before they reach the
 * options result. OnInitDialog must fill the edits before CheckUserData runs, because the check
 * compares them with that same record. Each refusal shows a message and returns before the result
 * is touched.
 */
#include "dialogs/CDialogOptionUserInfoA.h"

#include "dialogs/DialogSupport.h"
#include "dialogs/TQVXOptionResult.h"
#include "foundation/ProgramMessages.h"
#include "ui/ControlIds.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

CDialogOptionUserInfoA::CDialogOptionUserInfoA(const TQVXSystemSetting& setting, QWidget* parent)
    : CQVXDialog(parent, Qt::Widget), m_setting(setting)
{
    // A page, not a window of its own (a dialog is a window unless told).
    setWindowFlags(Qt::Widget);
    SetTemplateFont(9, GetDialogFont().family());
    SetTemplateSize(248, 120);
    m_wndGroup = new QGroupBox(this);
    SetDlgCtrlID(m_wndGroup, 1284);
    PlaceControl(m_wndGroup, 7, 4, 234, 100);
    // The label starts 2 units below its edit so that the texts line up: for y = 20 the edit
    // covers 20 to 33 and the label 22 to 32.
    const auto row = [this](QLabel** label, int labelId, QLineEdit** edit, int editId, int y) {
        *label = new QLabel(this);
        SetDlgCtrlID(*label, labelId);
        PlaceControl(*label, 18, y + 2, 70, 10);
        *edit = new QLineEdit(this);
        SetDlgCtrlID(*edit, editId);
        PlaceControl(*edit, 92, y, 138, 13);
    };
    row(&m_wndUserId, 1283, &m_editUserId, 1155, 20);
    row(&m_wndName, 1016, &m_editName, 1019, 40);
    row(&m_wndPhone, 1017, &m_editPhone, 1020, 60);
    row(&m_wndPassword, 1305, &m_editPassword, 1306, 80);
    m_editPassword->setEchoMode(QLineEdit::Password);
}

bool CDialogOptionUserInfoA::OnInitDialog()
{
    ApplyDialogFont(this, font());
    m_wndGroup->setTitle(GetDialogMessage(kMsgOptionsUserInformation));
    m_wndUserId->setText(GetDialogMessage(kMsgOptionsUserIdLabel));
    m_wndName->setText(GetDialogMessage(kMsgOptionsNameLabel));
    m_wndPhone->setText(GetDialogMessage(kMsgOptionsPhoneLabel));
    m_wndPassword->setText(GetDialogMessage(kMsgOptionsPasswordLabel));
    m_editUserId->setText(m_setting.userId);
    // The placeholder is seen only while the edit is empty; the tooltip keeps the rule available
    // once something is typed.
    if (const QString& prefix = m_setting.office.userIdPrefix; !prefix.isEmpty()) {
        const QString rule = FormatText(GetDialogMessage(kMsgUserInfoPrefixRule), {prefix});
        m_editUserId->setPlaceholderText(rule);
        m_editUserId->setToolTip(rule);
    }
    m_editName->setText(m_setting.userName);
    m_editPhone->setText(m_setting.phoneNumber);
    m_editPassword->setText(m_setting.password);
    ShowPasswordRow(m_setting.office.connectServer != 0);
    return true;
}

// Hiding keeps the edit's text, so a stored password still passes through CheckUserData into the
// result.
void CDialogOptionUserInfoA::ShowPasswordRow(bool show)
{
    m_wndPassword->setVisible(show);
    m_editPassword->setVisible(show);
}

bool CDialogOptionUserInfoA::CheckUserData(const TQVXXmlOffeceContent& office, bool userInfoMode,
                                           TQVXOptionResult* result)
{
    // The members take the entries before any check, so they hold the typed values even after a
    // refusal.
    m_strUserId = m_editUserId->text();
    m_strName = m_editName->text();
    m_strPhone = m_editPhone->text();
    m_strPassword = m_editPassword->text();

    // The password is left out: changing it alone does not start the checks for empty fields.
    const bool unchanged = m_strUserId == m_setting.userId && m_strName == m_setting.userName &&
                           m_strPhone == m_setting.phoneNumber;
    // An untouched record passes even with empty fields. The password test below uses isHidden,
    // which reports only an explicit hide as done by ShowPasswordRow; isVisible would also be
    // false while the whole page is out of sight.
    if (!unchanged) {
        if (m_strUserId.isEmpty()) {
            ShowDialogMessageBox(kMsgUserInfoNoUserId);
            return false;
        }
        if (m_strName.isEmpty()) {
            ShowDialogMessageBox(kMsgUserInfoNoName);
            return false;
        }
        if (m_strPhone.isEmpty()) {
            ShowDialogMessageBox(kMsgUserInfoNoPhone);
            return false;
        }
        // Only a password the user can see and fill in is asked for.
        if (userInfoMode && !m_editPassword->isHidden() && m_strPassword.isEmpty()) {
            ShowDialogMessageBox(kMsgOptionsNoPassword);
            return false;
        }
    }
    // Runs for unchanged data too, and against the office passed in, which may differ from the
    // stored one. With the prefix "AB", "AB12" passes, while "ab12" and an empty ID are refused.
    if (!office.userIdPrefix.isEmpty() && !m_strUserId.startsWith(office.userIdPrefix, Qt::CaseSensitive)) {
        ShowDialogMessageBox(kMsgUserInfoPrefixMismatch, {office.userIdPrefix});
        return false;
    }
    result->userId = m_strUserId;
    result->userName = m_strName;
    result->phoneNumber = m_strPhone;
    result->password = m_strPassword;
    return true;
}
