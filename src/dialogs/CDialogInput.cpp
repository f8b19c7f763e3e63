/*
 * Runs a one-line text prompt: the constructor builds the controls, the first show fills them, and
 * OnOK decides whether the dialog may end. The Ok button and a plain accept() both lead to OnOK,
 * so the text is checked on either way out.
 */
#include "dialogs/CDialogInput.h"

#include "dialogs/DialogSupport.h"
#include "foundation/ProgramMessages.h"
#include "ui/ControlIds.h"
#include "ui/UiServices.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

void ShowRefusal()
{
    if (IUiServices* services = GetUiServices())
        services->ShowMessage(kMsgNameRefused, MB_OK);
}

} // namespace

CDialogInput::CDialogInput(const QString& caption, const QString& initial, PFN_VALIDATE_TEXT validator,
                           QWidget* parent)
    : CQVXDialog(parent), m_strCaption(caption), m_strInitial(initial), m_pfnValidate(validator)
{
    setModal(true);
    SetTemplateFont(9, GetDialogFont().family());
    SetTemplateSize(186, 50);
    m_edit = new QLineEdit(this);
    SetDlgCtrlID(m_edit, 1155);
    PlaceControl(m_edit, 7, 7, 172, 14);
    m_btnOk = new QPushButton(this);
    m_btnOk->setDefault(true);
    SetDlgCtrlID(m_btnOk, IDOK);
    PlaceControl(m_btnOk, 75, 29, 50, 14);
    m_btnCancel = new QPushButton(this);
    SetDlgCtrlID(m_btnCancel, IDCANCEL);
    PlaceControl(m_btnCancel, 129, 29, 50, 14);
    connect(m_btnOk, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

int CDialogInput::DoModal() { return exec() == QDialog::Accepted ? IDOK : IDCANCEL; }

void CDialogInput::setVisible(bool visible)
{
    // Filled on the first show, not in the constructor, since the caller may set the button texts
    // in between. The flag keeps a later show from overwriting typed text.
    if (visible && !m_bInitialised) {
        m_bInitialised = true;
        OnInitDialog();
    }
    CQVXDialog::setVisible(visible);
}

bool CDialogInput::OnInitDialog()
{
    setWindowTitle(m_strCaption);
    m_btnOk->setText(m_strOkText);
    m_btnCancel->setText(m_strCancelText);
    if (!m_strInitial.isEmpty())
        m_edit->setText(m_strInitial);
    m_edit->setFocus();
    ApplyDialogFont(this, GetDialogFont());
    return true;
}

void CDialogInput::OnOK()
{
    m_strResult = m_edit->text();
    // With a validator, it alone decides, even for an empty text.
    const bool passes = m_pfnValidate ? m_pfnValidate(m_strResult) : !m_strResult.isEmpty();
    if (!passes) {
        if (m_pfnValidate)
            m_strResult.clear();
        ShowRefusal();
        return;
    }
    // The base class is named because this class's accept() calls OnOK again and would recurse.
    CQVXDialog::accept();
}
