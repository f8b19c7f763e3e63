#include "ui/CQVXProgressDlg.h"

#include "foundation/FoundationServices.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QWindow>

CQVXProgressDlg::CQVXProgressDlg(QWidget* parent)
    : CQVXDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint |
                             Qt::WindowDoesNotAcceptFocus)
{
    setModal(false);
    setAttribute(Qt::WA_ShowWithoutActivating);
    // A window activated while this one is up (one that its run brings to
    // the front) is the one to hand activation back to, not the one that
    // was active when this window went up.
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this] {
        QWidget* active = QApplication::activeWindow();
        if (isVisible() && active && active != this)
            m_previousActive = active;
    });
}

bool CQVXProgressDlg::Create()
{
    if (m_progress)
        return true;
    SetTemplateFont(9, QStringLiteral("MS UI Gothic"));
    SetTemplateSize(202, 52);
    m_text = new QLabel(this);
    PlaceControl(m_text, 15, 11, 169, 8);
    m_progress = new QProgressBar(this);
    m_progress->setTextVisible(false);
    PlaceControl(m_progress, 18, 24, 166, 14);

    QRect area;
    if (QWidget* over = parentWidget())
        area = over->window()->frameGeometry();
    else if (const QScreen* screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    if (area.isValid()) {
        QRect placed(QPoint(), size());
        placed.moveCenter(area.center());
        move(placed.topLeft());
    }
    return true;
}

void CQVXProgressDlg::SetCaptionById(int message)
{
    setWindowTitle(GetFoundationMessageText(message));
}

void CQVXProgressDlg::SetTextById(int message)
{
    if (m_text)
        m_text->setText(GetFoundationMessageText(message));
}

void CQVXProgressDlg::Pump()
{
    repaint();
}

void CQVXProgressDlg::showEvent(QShowEvent* event)
{
    m_previousActive = QApplication::activeWindow();
    CQVXDialog::showEvent(event);
}

void CQVXProgressDlg::changeEvent(QEvent* event)
{
    CQVXDialog::changeEvent(event);
    // Some platforms activate every window that appears; the window that
    // had the focus gets it back.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_previousActive &&
        m_previousActive != this)
        m_previousActive->activateWindow();
}
