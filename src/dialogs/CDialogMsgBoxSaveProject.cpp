/*
 * Adds a save and a do-not-save button to the shared notice with a check box. OnInitDialog loads
 * the texts and, when m_bShowCheck is 0, closes the gap that the hidden check box would leave.
 */
#include "dialogs/CDialogMsgBoxSaveProject.h"

#include "dialogs/DialogSupport.h"
#include "foundation/ProgramMessages.h"
#include "ui/ControlIds.h"
#include "ui/UiServices.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

CDialogMsgBoxSaveProject::CDialogMsgBoxSaveProject(QWidget* parent) : CCheckNoticeDialog(1197, 1234, parent)
{
    m_btnOk = new QPushButton(this);
    m_btnOk->setDefault(true);
    SetDlgCtrlID(m_btnOk, IDOK);
    PlaceControl(m_btnOk, 58, 60, 50, 14);
    m_btnCancel = new QPushButton(this);
    SetDlgCtrlID(m_btnCancel, IDCANCEL);
    PlaceControl(m_btnCancel, 112, 60, 50, 14);
    connect(m_btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool CDialogMsgBoxSaveProject::OnInitDialog()
{
    setWindowTitle(GetDialogMessage(kMsgProgramName));
    m_wndText->setText(GetDialogMessage(m_nMessageId));
    m_btnOk->setText(GetDialogMessage(kMsgFileSaveButton));
    m_btnCancel->setText(GetDialogMessage(kMsgFileNotSave));
    if (m_bShowCheck) {
        m_chkCheck->setText(GetDialogMessage(kMsgFileNotAskAgain));
    } else {
        // The row of the check box goes: same width, the buttons move up.
        const int row = m_chkCheck->height();
        // The height is in pixels, as placed, and everything below the box moves by it. With a row
        // of 20, a dialog 150 high shrinks to 130 and buttons at y 110 go to y 90; shrinking alone
        // would cut the buttons off.
        m_chkCheck->hide();
        setFixedSize(width(), height() - row);
        m_btnOk->move(m_btnOk->x(), m_btnOk->y() - row);
        m_btnCancel->move(m_btnCancel->x(), m_btnCancel->y() - row);
    }
    QApplication::beep();
    return true;
}
