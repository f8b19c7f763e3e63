/*
 * Asks the application's questions through modal dialogs and the installed message boxes. The
 * dialogs work on the caller's settings record and character set through pointers, so those must
 * stay alive until the call returns. The parent is fetched anew for each dialog.
 */
#include "app/CAppPrompts.h"

#include "definitions/TQVXSystemSetting.h"
#include "dialogs/CDialogLanguage.h"
#include "dialogs/CDialogMsgBoxConfirm.h"
#include "dialogs/CDialogUserInfoA.h"
#include "ui/UiServices.h"

#include <QApplication>

bool CAppPrompts::ConfirmWithCheckBox(int textMessage, int checkMessage, bool checked)
{
    QApplication::beep();
    CDialogMsgBoxConfirm dialog(m_parent());
    dialog.m_nMessageId = textMessage;
    dialog.m_nCheckTextId = checkMessage;
    // m_nCheck carries the state both ways: it presets the box here and holds the answer after
    // DoModal.
    dialog.m_nCheck = checked ? 1 : 0;
    dialog.DoModal();
    // The result is the check state alone; DoModal's own return value is not looked at.
    return dialog.m_nCheck != 0;
}

bool CAppPrompts::AskYesNo(int message)
{
    IUiServices* ui = GetUiServices();
    // Without installed message boxes nobody can agree, so the answer is no.
    return ui && ui->ShowMessage(message, MB_YESNO) == IDYES;
}

void CAppPrompts::ShowMessage(int message)
{
    if (IUiServices* ui = GetUiServices())
        ui->ShowMessage(message, MB_OK);
}

bool CAppPrompts::CheckStoredSelection(TQVXSystemSetting& setting, CQVXXmlCharaSet& charaSet, int* loadFailed)
{
    return CDialogLanguage::CheckStoredSelection(&setting.language, setting.office, &charaSet, loadFailed);
}

bool CAppPrompts::AskLanguageAndOffice(TQVXSystemSetting& setting, CQVXXmlCharaSet& charaSet)
{
    CDialogLanguage dialog(&setting, &charaSet, setting.language.id, setting.office.id, m_parent());
    return dialog.DoModal() == IDOK;
}

bool CAppPrompts::AskUserIdentity(TQVXSystemSetting& setting, const QString& prefix)
{
    CDialogUserInfoA dialog(&setting, prefix, m_parent());
    return dialog.DoModal() == IDOK;
}
