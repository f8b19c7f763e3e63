/*
 * Builds the question for one subfolder and reduces the ways out of it to two results. The
 * constructor creates the controls and has OnInitDialog fill in their texts; DoModal then runs the
 * dialog. The wish to include all further subfolders doesn't show in the result, which is IDOK
 * either way, but in m_includeSubfolders, to be read afterwards.
 */
#include "autolayout/CQVXAutoSubfolderCheckDlg.h"

#include "dialogs/DialogSupport.h"
#include "foundation/ProgramMessages.h"
#include "platform/TextFormat.h"
#include "ui/UiServices.h"
#include "ui/ControlIds.h"

#include <QLabel>
#include <QPushButton>

CQVXAutoSubfolderCheckDlg::CQVXAutoSubfolderCheckDlg(const QString& folderPath, const QString& subfolderName,
                                                     QWidget* parent)
    : CQVXDialog(parent), m_folderText(folderPath + subfolderName)
{
    SetTemplateFont(9, GetDialogFont().family());
    SetTemplateSize(184, 81);
    m_question = new QLabel(this);
    m_question->setWordWrap(true);
    m_question->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    SetDlgCtrlID(m_question, 1294);
    PlaceControl(m_question, 40, 10, 136, 40);
    m_btnInclude = new QPushButton(this);
    SetDlgCtrlID(m_btnInclude, 1038);
    PlaceControl(m_btnInclude, 7, 60, 70, 14);
    m_btnOk = new QPushButton(this);
    SetDlgCtrlID(m_btnOk, IDOK);
    PlaceControl(m_btnOk, 81, 60, 46, 14);
    m_btnCancel = new QPushButton(this);
    SetDlgCtrlID(m_btnCancel, IDCANCEL);
    PlaceControl(m_btnCancel, 131, 60, 46, 14);
    // Without autoDefault these two don't become the default button on gaining focus, so Enter
    // keeps meaning OK.
    m_btnInclude->setAutoDefault(false);
    m_btnCancel->setAutoDefault(false);
    m_btnOk->setDefault(true);
    connect(m_btnInclude, &QPushButton::clicked, this, [this] { OnIncludeSubfolders(); });
    connect(m_btnOk, &QPushButton::clicked, this, [this] { done(IDOK); });
    connect(m_btnCancel, &QPushButton::clicked, this, [this] { done(IDCANCEL); });
    // Comes last, because it sets texts and focus on the controls created above.
    OnInitDialog();
}

void CQVXAutoSubfolderCheckDlg::OnInitDialog()
{
    ApplyDialogFont(this, font());
    // The folder is an argument of the text, never its format.
    m_question->setText(FormatText(GetDialogMessage(kMsgOrgTakePicturesAndSubfolders), {m_folderText}));
    m_btnInclude->setText(GetDialogMessage(kMsgAllSubfolders));
    m_btnOk->setText(GetDialogMessage(kMsgSubfolderOk));
    m_btnCancel->setText(GetDialogMessage(kMsgSubfolderCancel));
    setWindowTitle(GetDialogMessage(kMsgProgramName));
    m_btnOk->setFocus();
}

int CQVXAutoSubfolderCheckDlg::DoModal()
{
    const int result = exec();
    // Escape and the close box reject with 0: both skip the subfolder.
    return result == IDOK ? IDOK : IDCANCEL;
}

void CQVXAutoSubfolderCheckDlg::OnIncludeSubfolders()
{
    // Set before done() ends the dialog, so the flag is in place when DoModal returns. Plain OK
    // leaves it at 0.
    m_includeSubfolders = 1;
    done(IDOK);
}
