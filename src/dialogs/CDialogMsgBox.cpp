/*
 * Builds a modal notice with a warning icon, a text and an OK button, and fills it in at its first
 * show. DoModal runs exec, which shows the window through the setVisible override; that calls
 * OnInitDialog once, so m_nMessageId has to be set before the box is first shown.
 */
#include "dialogs/CDialogMsgBox.h"

#include "dialogs/DialogSupport.h"
#include "foundation/ProgramMessages.h"
#include "ui/ControlIds.h"
#include "ui/UiServices.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

namespace {

QLabel* MakeWarningIcon(QWidget* parent)
{
    auto* icon = new QLabel(parent);
    icon->setPixmap(parent->style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    return icon;
}

} // namespace

CDialogMsgBox::CDialogMsgBox(QWidget* parent) : CQVXDialog(parent)
{
    setModal(true);
    SetTemplateFont(9, GetDialogFont().family());
    SetTemplateSize(200, 70);
    PlaceControl(MakeWarningIcon(this), 10, 10, 21, 20);
    m_wndText = new QLabel(this);
    m_wndText->setWordWrap(true);
    m_wndText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    SetDlgCtrlID(m_wndText, 1197);
    PlaceControl(m_wndText, 40, 10, 150, 30);
    m_btnOk = new QPushButton(this);
    m_btnOk->setDefault(true);
    SetDlgCtrlID(m_btnOk, IDOK);
    PlaceControl(m_btnOk, 75, 48, 50, 14);
    m_btnOk->setText(QStringLiteral("OK"));
    connect(m_btnOk, &QPushButton::clicked, this, &QDialog::accept);
}

int CDialogMsgBox::DoModal() { return exec() == QDialog::Accepted ? IDOK : IDCANCEL; }

void CDialogMsgBox::setVisible(bool visible)
{
    // The flag goes up before OnInitDialog runs, so the set-up cannot be entered twice. A second
    // show of the same object keeps its text and does not centre or beep again.
    if (visible && !m_bInitialised) {
        m_bInitialised = true;
        OnInitDialog();
    }
    CQVXDialog::setVisible(visible);
}

bool CDialogMsgBox::OnInitDialog()
{
    // The box belongs to the screen, not to its owner: it comes up where the
    // user looks first even when the owner lies on another screen.
    // The frame's size is known once the window exists.
    winId();
    // Without a primary screen the box stays where it is. With a 1920 x 1080 screen at (0, 0) and
    // an outer frame of 400 x 200, it moves to (760, 440).
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        const QSize outer = frameGeometry().size();
        move(area.left() + (area.width() - outer.width()) / 2, area.top() + (area.height() - outer.height()) / 2);
    }
    setWindowTitle(GetDialogMessage(kMsgProgramName));
    m_wndText->setText(GetDialogMessage(m_nMessageId));
    QApplication::beep();
    return true;
}
