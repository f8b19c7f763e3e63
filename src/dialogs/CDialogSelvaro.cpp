/*
 * Asks which of three ways to go on with and keeps the answer in m_nChoice: 0, 2 or 3 for the
 * buttons, -1 for none. DoModal tells only whether a choice was accepted, so a caller needs both.
 */
#include "dialogs/CDialogSelvaro.h"

#include "dialogs/DialogSupport.h"
#include "foundation/ProgramMessages.h"
#include "ui/ControlIds.h"
#include "ui/UiServices.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>

CDialogSelvaro::CDialogSelvaro(IUiServices* ui, QWidget* parent) : CQVXDialog(parent), m_ui(ui)
{
    setModal(true);
    SetTemplateFont(9, GetDialogFont().family());
    SetTemplateSize(230, 76);
    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    PlaceControl(icon, 10, 10, 21, 20);
    m_wndText = new QLabel(this);
    m_wndText->setWordWrap(true);
    m_wndText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    SetDlgCtrlID(m_wndText, 1386);
    PlaceControl(m_wndText, 40, 10, 180, 32);
    // The three calls use x = 10, 82 and 154: 66 wide with gaps of 6, ending at 220 in a template
    // 230 wide.
    const auto make = [this](int id, int x) {
        auto* button = new QPushButton(this);
        SetDlgCtrlID(button, id);
        PlaceControl(button, x, 52, 66, 14);
        return button;
    };
    m_btnNew = make(1038, 10);
    m_btnOrganizer = make(1039, 82);
    m_btnAutoLayout = make(1037, 154);
    connect(m_btnNew, &QPushButton::clicked, this, [this] {
        m_nChoice = 0;
        accept();
    });
    connect(m_btnOrganizer, &QPushButton::clicked, this, [this] {
        m_nChoice = 2;
        accept();
    });
    connect(m_btnAutoLayout, &QPushButton::clicked, this, [this] { OnAutoLayout(); });
}

int CDialogSelvaro::DoModal() { return exec() == QDialog::Accepted ? IDOK : IDCANCEL; }

// Hooks the first show, whichever call causes it, so the texts are set before the window appears.
// Later shows skip this and keep the previous m_nChoice.
void CDialogSelvaro::setVisible(bool visible)
{
    if (visible && !m_bInitialised) {
        m_bInitialised = true;
        OnInitDialog();
    }
    CQVXDialog::setVisible(visible);
}

bool CDialogSelvaro::OnInitDialog()
{
    setWindowTitle(GetDialogMessage(kMsgSelvaroTitle));
    m_wndText->setText(GetDialogMessage(kMsgSelvaroWhatWantWithChosen));
    m_btnNew->setText(GetDialogMessage(kMsgSelvaroNewBook));
    m_btnOrganizer->setText(GetDialogMessage(kMsgSelvaroOrganizer));
    m_btnAutoLayout->setText(GetDialogMessage(kMsgSelvaroAutomaticLayout));
    m_nChoice = -1;
    return true;
}

void CDialogSelvaro::OnAutoLayout()
{
    // Without a UI service the question cannot be asked, which counts as a no. Any answer but Yes
    // leaves the dialog open with m_nChoice unchanged.
    if (!m_ui || m_ui->ShowMessage(kMsgSelvaroCancelSelvaroImport, MB_YESNO) != IDYES)
        return;
    m_nChoice = 3;
    accept();
}
