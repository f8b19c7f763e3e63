/*
 * Builds a modal form that asks for a user ID, a name and a telephone number and writes them into
 * the settings record it was given. The constructor only creates, numbers and places the controls;
 * their texts and stored values come from InitTexts, which the first showing triggers through
 * OnInitDialog. The OK button goes through OnConfirm, which checks the entries before it stores
 * them. The later button and reject() go straight to accept(), past both the checks and the
 * record.
 */
#include "dialogs/CDialogUserInfoA.h"

#include "definitions/TQVXSystemSetting.h"
#include "dialogs/DialogSupport.h"
#include "foundation/ProgramMessages.h"
#include "ui/ControlIds.h"
#include "ui/UiServices.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

CDialogUserInfoA::CDialogUserInfoA(TQVXSystemSetting* setting, const QString& prefix, QWidget* parent)
    : CQVXDialog(parent), m_strPrefix(prefix), m_pSetting(setting)
{
    setModal(true);
    SetTemplateFont(9, GetDialogFont().family());
    SetTemplateSize(230, 110);
    m_wndGuide = new QLabel(this);
    m_wndGuide->setWordWrap(true);
    SetDlgCtrlID(m_wndGuide, 1101);
    PlaceControl(m_wndGuide, 10, 8, 210, 18);
    // Takes the addresses of the members because the controls are created in here. The label sits
    // 2 units lower and is 3 units less high than its edit: for y = 30 it spans 32 to 42 beside an
    // edit from 30 to 43.
    const auto row = [this](QLabel** label, int labelId, QLineEdit** edit, int editId, int y) {
        *label = new QLabel(this);
        SetDlgCtrlID(*label, labelId);
        PlaceControl(*label, 10, y + 2, 60, 10);
        *edit = new QLineEdit(this);
        SetDlgCtrlID(*edit, editId);
        PlaceControl(*edit, 74, y, 146, 13);
    };
    row(&m_wndUserId, 1015, &m_editUserId, 1018, 30);
    row(&m_wndName, 1016, &m_editName, 1019, 48);
    row(&m_wndPhone, 1017, &m_editPhone, 1020, 66);
    m_btnOk = new QPushButton(this);
    SetDlgCtrlID(m_btnOk, IDOK);
    m_btnOk->setDefault(true);
    PlaceControl(m_btnOk, 90, 88, 62, 14);
    m_btnLater = new QPushButton(this);
    SetDlgCtrlID(m_btnLater, 1038);
    // Push buttons in a QDialog are auto-default unless told otherwise, and one with the focus
    // would then take Enter. Without that, OK remains the default button.
    m_btnLater->setAutoDefault(false);
    PlaceControl(m_btnLater, 158, 88, 62, 14);
    connect(m_btnOk, &QPushButton::clicked, this, [this] { OnConfirm(); });
    connect(m_btnLater, &QPushButton::clicked, this, [this] { accept(); });
}

int CDialogUserInfoA::DoModal()
{
    // The result of exec() can be dropped, since reject() is turned into accept() as well.
    exec();
    return IDOK;
}

void CDialogUserInfoA::setVisible(bool visible)
{
    // Filled on first showing, not in the constructor, where a virtual OnInitDialog would not
    // reach an override. The flag keeps a later showing from overwriting what was typed.
    if (visible && !m_bInitialised) {
        m_bInitialised = true;
        OnInitDialog();
    }
    CQVXDialog::setVisible(visible);
}

void CDialogUserInfoA::reject() { accept(); }

bool CDialogUserInfoA::OnInitDialog()
{
    InitTexts();
    return true;
}

void CDialogUserInfoA::InitTexts()
{
    setWindowTitle(GetDialogMessage(kMsgUserInfoTitle));
    m_wndGuide->setText(GetDialogMessage(kMsgUserInfoEnterUserInformation));
    m_wndUserId->setText(GetDialogMessage(kMsgUserInfoUserIdLabel));
    m_wndName->setText(GetDialogMessage(kMsgUserInfoNameLabel));
    m_wndPhone->setText(GetDialogMessage(kMsgUserInfoPhoneLabel));
    m_btnOk->setText(GetDialogMessage(kMsgUserInfoOk));
    m_btnLater->setText(GetDialogMessage(kMsgUserInfoEnterLater));
    // The office's rule for the ID stands in the field before it is refused.
    if (!m_strPrefix.isEmpty()) {
        // A placeholder is visible only while the field is empty, so the tooltip carries the same
        // rule once an ID is filled in.
        const QString rule = FormatText(GetDialogMessage(kMsgUserInfoPrefixRule), {m_strPrefix});
        m_editUserId->setPlaceholderText(rule);
        m_editUserId->setToolTip(rule);
    }
    // Without a record the fields start empty; OnConfirm still checks the entry but stores
    // nothing.
    if (m_pSetting) {
        m_editUserId->setText(m_pSetting->userId);
        m_editName->setText(m_pSetting->userName);
        m_editPhone->setText(m_pSetting->phoneNumber);
    }
    ApplyDialogFont(this, font());
}

void CDialogUserInfoA::OnConfirm()
{
    const QString userId = m_editUserId->text();
    const QString name = m_editName->text();
    const QString phone = m_editPhone->text();
    // The checks stop at the first failure, so one message is shown at a time and the dialog stays
    // open with the entries kept.
    if (userId.isEmpty()) {
        ShowDialogMessageBox(kMsgUserInfoNoUserId);
        return;
    }
    if (name.isEmpty()) {
        ShowDialogMessageBox(kMsgUserInfoNoName);
        return;
    }
    if (phone.isEmpty()) {
        ShowDialogMessageBox(kMsgUserInfoNoPhone);
        return;
    }
    // Case counts: with the prefix "K1", "K12" passes and "k12" is refused. An empty prefix admits
    // every ID.
    if (!m_strPrefix.isEmpty() && !userId.startsWith(m_strPrefix, Qt::CaseSensitive)) {
        ShowDialogMessageBox(kMsgUserInfoPrefixMismatch, {m_strPrefix});
        return;
    }
    // Written only after all checks have passed, so a refusal never leaves the record half
    // changed.
    if (m_pSetting) {
        m_pSetting->userId = userId;
        m_pSetting->userName = name;
        m_pSetting->phoneNumber = phone;
    }
    accept();
}
