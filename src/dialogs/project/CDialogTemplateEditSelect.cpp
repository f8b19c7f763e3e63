/*
 * Puts one question with three buttons and reports which was pressed. Each button closes the modal
 * dialog with its own code, and DoModal turns every other ending into IDCANCEL. The constructor
 * builds and places the controls without texts; the first setVisible(true) has OnInitDialog fill
 * in the texts and the position.
 */
#include "dialogs/project/CDialogTemplateEditSelect.h"

#include "dialogs/DialogSupport.h"
#include "foundation/ProgramMessages.h"
#include "ui/ControlIds.h"
#include "ui/UiServices.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>

namespace {

// The warning sign beside the question: a yellow triangle with a mark.
QPixmap WarningPicture()
{
    QPixmap picture(32, 32);
    // A new QPixmap has undefined contents, so without this fill the corners outside the triangle
    // could show stray pixels.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath triangle;
    triangle.moveTo(16, 2);
    triangle.lineTo(30, 29);
    triangle.lineTo(2, 29);
    triangle.closeSubpath();
    painter.setPen(QPen(QColor(0x80, 0x60, 0x00), 1.5));
    painter.setBrush(QColor(0xff, 0xd0, 0x20));
    painter.drawPath(triangle);
    // Without this the mark would be outlined with the triangle's brown pen.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawRoundedRect(QRectF(14.5, 10, 3, 11), 1.5, 1.5);
    painter.drawEllipse(QPointF(16, 25), 1.8, 1.8);
    return picture;
}

} // namespace

CDialogTemplateEditSelect::CDialogTemplateEditSelect(QWidget* parent)
    : CQVXDialog(parent), m_icon(new QLabel(this)), m_text(new QLabel(this)), m_edit(new QPushButton(this)),
      m_organizer(new QPushButton(this)), m_autoLayout(new QPushButton(this))
{
    setModal(true);
    SetTemplateFont(9, GetDialogFont().family());
    SetTemplateSize(250, 130);
    SetDlgCtrlID(m_text, 1354);
    SetDlgCtrlID(m_edit, 1355);
    SetDlgCtrlID(m_organizer, 1364);
    SetDlgCtrlID(m_autoLayout, 1356);
    m_icon->setPixmap(WarningPicture());
    m_text->setWordWrap(true);
    PlaceControl(m_icon, 10, 10, 21, 20);
    PlaceControl(m_text, 40, 10, 200, 36);
    PlaceControl(m_edit, 40, 54, 200, 18);
    PlaceControl(m_organizer, 40, 78, 200, 18);
    PlaceControl(m_autoLayout, 40, 102, 200, 18);
    // The codes 100 to 102 stay clear of QDialog's own results 0 (rejected) and 1 (accepted), so
    // DoModal can tell a button from a dismissal.
    connect(m_edit, &QPushButton::clicked, this, [this] { done(kEdit); });
    connect(m_organizer, &QPushButton::clicked, this, [this] { done(kOrganizer); });
    connect(m_autoLayout, &QPushButton::clicked, this, [this] { done(kAutoLayout); });
}

int CDialogTemplateEditSelect::DoModal()
{
    const int result = exec();
    return result == kEdit || result == kAutoLayout || result == kOrganizer ? result : IDCANCEL;
}

void CDialogTemplateEditSelect::setVisible(bool visible)
{
    // The flag is set before the call, so a nested show cannot initialise twice. Showing the same
    // object again keeps its texts and position and does not beep.
    if (visible && !m_initialized) {
        m_initialized = true;
        OnInitDialog();
    }
    CQVXDialog::setVisible(visible);
}

// Runs before the base class shows the window, so the dialog appears with its texts set and
// already centred. With neither a parent nor an active window the move is left out.
bool CDialogTemplateEditSelect::OnInitDialog()
{
    setWindowTitle(GetDialogMessage(kMsgAutoLayoutBookTemplate));
    m_text->setText(GetDialogMessage(kMsgAutoLayoutWhatWantWithTemplate));
    m_edit->setText(GetDialogMessage(kMsgAutoLayoutMakeBook));
    m_autoLayout->setText(GetDialogMessage(kMsgAutoLayoutUseAutomaticLayout));
    m_organizer->setText(GetDialogMessage(kMsgAutoLayoutUseOrganizer));
    ApplyDialogFont(this, GetDialogFont());
    // Centred over the main window, as the dialog has no parent of its own.
    if (QWidget* main = parentWidget() ? parentWidget() : QApplication::activeWindow())
        move(main->frameGeometry().center() - rect().center());
    QApplication::beep();
    return true;
}
