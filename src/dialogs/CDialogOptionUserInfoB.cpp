/*
 * Shows a user ID and a password from a copied settings record and hands them to the options
 * result after a short check. The constructor builds the controls, OnInitDialog fills them, and
 * CheckUserData compares the ID with the copy, so the filling has to come first.
 */
#include "dialogs/CDialogOptionUserInfoB.h"

#include "dialogs/DialogSupport.h"
#include "dialogs/TQVXOptionResult.h"
#include "foundation/ProgramMessages.h"
#include "ui/ControlIds.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

CDialogOptionUserInfoB::CDialogOptionUserInfoB(const TQVXSystemSetting& setting, QWidget* parent)
    : CQVXDialog(parent, Qt::Widget), m_setting(setting)
{
    // A page, not a window of its own (a dialog is a window unless told).
    setWindowFlags(Qt::Widget);
    SetTemplateFont(9, GetDialogFont().family());
    SetTemplateSize(248, 120);
    m_wndGroup = AddControl<QGroupBox>(1285, 7, 4, 234, 60);
    m_wndUserId = AddControl<QLabel>(1283, 18, 22, 70, 10);
    m_editUserId = AddControl<QLineEdit>(1155, 92, 20, 138, 13);
    m_wndPassword = AddControl<QLabel>(1307, 18, 42, 70, 10);
    m_editPassword = AddControl<QLineEdit>(1308, 92, 40, 138, 13);
    m_editPassword->setEchoMode(QLineEdit::Password);
}

bool CDialogOptionUserInfoB::OnInitDialog()
{
    ApplyDialogFont(this, font());
    m_wndGroup->setTitle(GetDialogMessage(kMsgOptionsSign));
    m_wndUserId->setText(GetDialogMessage(kMsgOptionsSignInUserIdLabel));
    m_wndPassword->setText(GetDialogMessage(kMsgOptionsSignInPasswordLabel));
    // This ID has a field of its own, but the password is the same record field that
    // CDialogOptionUserInfoA shows.
    m_editUserId->setText(m_setting.userIdSecondKind);
    m_editPassword->setText(m_setting.password);
    ShowPasswordRow(m_setting.office.connectServer != 0);
    return true;
}

// CheckUserData reads this state back through isHidden: a hidden edit is never demanded, yet its
// text is still stored.
void CDialogOptionUserInfoB::ShowPasswordRow(bool show)
{
    m_wndPassword->setVisible(show);
    m_editPassword->setVisible(show);
}

bool CDialogOptionUserInfoB::CheckUserData(bool userInfoMode, TQVXOptionResult* result)
{
    m_strUserId = m_editUserId->text();
    m_strPassword = m_editPassword->text();
    // An unchanged ID passes even when it is empty, and a password changed alone is accepted as it
    // stands, including an empty one.
    if (m_strUserId != m_setting.userIdSecondKind) {
        if (m_strUserId.isEmpty()) {
            ShowDialogMessageBox(kMsgUserInfoNoUserId);
            return false;
        }
        // Only a password the user can see and fill in is asked for.
        if (userInfoMode && !m_editPassword->isHidden() && m_strPassword.isEmpty()) {
            ShowDialogMessageBox(kMsgOptionsSignInNoPassword);
            return false;
        }
    }
    // Reached only when nothing was refused, so a refusal leaves both fields of the result alone.
    result->userIdSecondKind = m_strUserId;
    result->password = m_strPassword;
    return true;
}
