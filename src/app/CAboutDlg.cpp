/*
 * Shows a modal box with the program icon, three one-line rows, a wrapped text area and an OK
 * button. The constructor creates the controls and sets the opening size, while texts, fonts and
 * row positions wait for the first time the dialog becomes visible. From then on, resize events
 * lay the rows out again and a change of the application font puts the dialog's own font back;
 * both are ignored before that.
 */
#include "app/CAboutDlg.h"

#include "app/AppResources.h"
#include "dialogs/DialogSupport.h"
#include "foundation/ProgramMessages.h"
#include "platform/TextFormat.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>

namespace {

// The rows' left edge and the space kept right of them.
constexpr int kRowLeft = 74;
// Taken off the client width to give a row's width, so it includes the left edge: 396 - 130 = 266,
// a row from x 74 to 340 with 56 pixels free on its right.
constexpr int kRowMargin = 130;

} // namespace

CAboutDlg::CAboutDlg(const QString& version, QWidget* parent)
    : CQVXDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , m_version(version)
    , m_font(GetDialogFont())
{
    SetTemplateFont(9, QStringLiteral("MS UI Gothic"));
    m_wndIcon = new QLabel(this);
    m_wndVersion = new QLabel(this);
    m_wndSecond = new QLabel(this);
    m_wndCredit = new QLabel(this);
    m_wndText = new QLabel(this);
    m_wndText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_wndText->setWordWrap(true);
    m_btnOk = new QPushButton(this);
    m_btnOk->setDefault(true);
    connect(m_btnOk, &QPushButton::clicked, this, &QDialog::accept);
    PlaceControl(m_wndIcon, 11, 17, 21, 20);
    m_wndIcon->setPixmap(GetProgramIcon().pixmap(32, 32));
    // The client size at which the rows' pixel layout fits the window: the
    // rows end 130 pixels and the text area 124 pixels short of it.
    resize(396, 234);
}

// Returns 1 when OK closes the box and 2 for any other way out, such as Escape or the close
// button.
int CAboutDlg::DoModal()
{
    return exec() == QDialog::Accepted ? 1 : 2;
}

void CAboutDlg::setVisible(bool visible)
{
    // exec() shows the dialog through here, so the texts are in place before it appears. The flag
    // keeps a later hide and show from initialising again.
    if (visible && !m_bInitialised) {
        m_bInitialised = true;
        OnInitDialog();
    }
    CQVXDialog::setVisible(visible);
}

bool CAboutDlg::OnInitDialog()
{
    setWindowIcon(GetProgramIcon());
    setWindowTitle(GetDialogMessage(kMsgAboutTitle));
    m_wndVersion->setText(FormatText(GetDialogMessage(kMsgAboutVersion), {m_version}));
    m_wndSecond->setText(GetDialogMessage(kMsgAboutPhotoBookEditor));
    m_wndCredit->setText(GetDialogMessage(kMsgAboutAllRightsReserved));
    m_wndText->setText(GetDialogMessage(kMsgAboutTalvenor));
    m_btnOk->setText(GetDialogMessage(kMsgAboutOk));
    ApplyDialogFont(this, m_font);

    // These positions equal what OnSize computes for a 396 x 234 client area; change both
    // together, or the rows jump at the first resize.
    m_wndVersion->setGeometry(kRowLeft, 19, 266, 12);
    m_wndSecond->setGeometry(kRowLeft, 39, 266, 12);
    m_wndCredit->setGeometry(kRowLeft, 59, 266, 12);
    m_wndText->setGeometry(kRowLeft, 84, 266, 110);
    m_btnOk->setGeometry(240, 199, 100, 28);
    // The opening size is the least the box may take.
    m_openingSize = size();
    setMinimumSize(m_openingSize);
    return true;
}

void CAboutDlg::OnSize(int cx, int cy)
{
    const int width = cx - kRowMargin;
    m_wndVersion->setGeometry(kRowLeft, 19, width, 12);
    m_wndSecond->setGeometry(kRowLeft, 39, width, 12);
    m_wndCredit->setGeometry(kRowLeft, 59, width, 12);
    // At the opening height this gives 234 - 124 = 110. The minimum size set in OnInitDialog keeps
    // the height and the row widths from shrinking to nothing.
    m_wndText->setGeometry(kRowLeft, 84, width, cy - 124);
    m_btnOk->setGeometry(cx - 156, cy - 35, 100, 28);
    update();
}

void CAboutDlg::resizeEvent(QResizeEvent* event)
{
    CQVXDialog::resizeEvent(event);
    if (m_bInitialised)
        OnSize(event->size().width(), event->size().height());
}

void CAboutDlg::changeEvent(QEvent* event)
{
    CQVXDialog::changeEvent(event);
    // A changed system font would otherwise reach the controls.
    if (event->type() == QEvent::ApplicationFontChange && m_bInitialised)
        ApplyDialogFont(this, m_font);
}
