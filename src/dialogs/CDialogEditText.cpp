/*
 * Edits the text of one text object in a frameless popup placed over a view. The first show takes
 * its start values from m_textObj, m_rcText, m_dZoom and m_font, so they have to be set before it.
 * Each text change is measured, and the grown window is fitted to the view by MoveWithinView. Keys
 * and deactivation end the dialog through a posted WM_COMMAND that event passes on to
 * OnAppMessage; a click outside calls OnOK directly, and closeEvent handles a close from outside.
 * m_bEnding lets only the first ending count, and m_strText receives the kept text with CR LF line
 * ends.
 */
#include "dialogs/CDialogEditText.h"

#include "dialogs/DialogSupport.h"
#include "dialogs/EditTextGeometry.h"
#include "dialogs/PropertyTextColour.h"
#include "foundation/ProgramMessages.h"
#include "foundation/StringFunctions.h"
#include "platform/AppMessageNumbers.h"
#include "platform/Geometry.h"
#include "shared/widgets/CKD_LayerImageWndOrg.h"
#include "ui/ControlIds.h"
#include "ui/UiServices.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QInputMethod>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTextOption>

namespace {

// The frame around the edit, in pixels.
constexpr int FRAME_WIDTH = 1;

// COLORREF keeps red in its lowest byte: 0x0000FF becomes QColor(255, 0, 0).
QColor ToQColor(COLORREF colour) { return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour)); }

RECT GlobalRect(const QWidget* widget, const RECT& local)
{
    const QPoint topLeft = widget->mapToGlobal(QPoint(local.left, local.top));
    return RECT{topLeft.x(), topLeft.y(), topLeft.x() + RectWidth(local), topLeft.y() + RectHeight(local)};
}

} // namespace

CDialogEditText::CDialogEditText(QWidget* parent)
    : CQVXDialog(parent, Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint)
{
    setModal(true);
    m_edit = new CQVXEditText(this);
    // The typed text starts where the page's text does, just inside the frame.
    m_edit->document()->setDocumentMargin(1);
    SetDlgCtrlID(m_edit, 1155);
    m_edit->installEventFilter(this);
    m_btnOk = new QPushButton(this);
    SetDlgCtrlID(m_btnOk, IDOK);
    m_btnOk->hide();
    m_btnCancel = new QPushButton(this);
    SetDlgCtrlID(m_btnCancel, IDCANCEL);
    m_btnCancel->hide();
    connect(m_edit, &QTextEdit::textChanged, this, [this] { OnEditChange(); });
}

int CDialogEditText::DoModal() { return exec() == QDialog::Accepted ? IDOK : IDCANCEL; }

void CDialogEditText::setVisible(bool visible)
{
    if (visible && !m_bInitialised) {
        m_bInitialised = true;
        OnInitDialog();
    }
    CQVXDialog::setVisible(visible);
}

bool CDialogEditText::IsCompositingDisplay()
{
    // Wayland composes every window; on X11 a compositor is not guaranteed,
    // and see-through parts would come out black.
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

bool CDialogEditText::OnInitDialog()
{
    setWindowTitle(GetDialogMessage(kMsgProgressEditTextTitle));
    QString text = m_textObj.text;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));

    // Has to come before MoveWithinView, which hands m_bSeeThrough to the fitting.
    m_bSeeThrough = IsCompositingDisplay();
    m_rcText = GetInitialEditTextRect(m_textObj, m_rcText, m_dZoom);
    MoveWithinView(GetEditWindowRect(m_rcText));

    setCursor(Qt::IBeamCursor);
    m_edit->viewport()->setCursor(Qt::IBeamCursor);
    m_edit->setFont(m_font);
    Qt::Alignment alignment = Qt::AlignLeft;
    if (m_textObj.alignment == 1)
        alignment = Qt::AlignHCenter;
    else if (m_textObj.alignment == 2)
        alignment = Qt::AlignRight;
    QTextOption option = m_edit->document()->defaultTextOption();
    option.setAlignment(alignment);
    m_edit->document()->setDefaultTextOption(option);
    {
        // The text the popup opens with is no change by the user.
        const QSignalBlocker blocker(m_edit);
        // m_bInitialised is already true here, so without the blocker OnEditChange would run and
        // refit the window.
        m_edit->setPlainText(text);
    }
    m_edit->moveCursor(QTextCursor::End);
    m_edit->setFocus();

    const COLORREF textColour = GetPropertyTextColour() & 0xFFFFFF;
    m_crKey = GetEditKeyColour(textColour);
    const bool seeThrough = m_bSeeThrough;
    // Qt wants this attribute set before the window is first shown; OnInitDialog runs ahead of the
    // base class's setVisible, so it is in time.
    setAttribute(Qt::WA_TranslucentBackground, seeThrough);
    const QColor background = seeThrough ? QColor(Qt::transparent) : ToQColor(m_crKey);
    QPalette palette = m_edit->palette();
    palette.setColor(QPalette::Text, ToQColor(textColour));
    palette.setColor(QPalette::Base, background);
    palette.setColor(QPalette::Window, background);
    m_edit->setPalette(palette);
    m_edit->viewport()->setAutoFillBackground(!seeThrough);
    QPalette own = this->palette();
    own.setColor(QPalette::Window, background);
    setPalette(own);
    setAutoFillBackground(!seeThrough);
    return true;
}

// Both rectangles come out in screen coordinates, which setGeometry takes for a top-level window.
// A layer view supplies the two separately. For another widget, for the primary screen when there
// is no view, or for m_rcText when there is no screen either, both are the same.
void CDialogEditText::GetViewRects(RECT* client, RECT* area) const
{
    const QWidget* view = m_pView ? m_pView : parentWidget();
    if (const auto* layerView = dynamic_cast<const CKD_LayerImageWndOrg*>(view)) {
        RECT whole, inner;
        layerView->GetViewClientRect(&whole, false);
        layerView->GetViewClientRect(&inner, true);
        *client = GlobalRect(layerView->viewport(), whole);
        *area = GlobalRect(layerView->viewport(), inner);
        return;
    }
    if (view) {
        *client = GlobalRect(view, RECT{0, 0, view->width(), view->height()});
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        *client = ToRECT(screen->geometry());
    } else {
        *client = m_rcText;
    }
    *area = *client;
}

void CDialogEditText::MoveWithinView(const RECT& window)
{
    RECT client, area;
    GetViewRects(&client, &area);
    setGeometry(ToQRect(FitEditWindowToView(window, area, client, m_textObj.alignment, m_bSeeThrough)));
}

// Growth starts from the present geometry, not from m_rcText, so earlier growth and shifts by
// MoveWithinView carry over.
void CDialogEditText::OnEditChange()
{
    if (!m_bInitialised || m_bEnding)
        return;
    const CKD_RectW box = MeasureEditText(m_textObj, m_edit->toPlainText(), m_dZoom);
    MoveWithinView(GrowEditWindow(ToRECT(geometry()), box, m_textObj.alignment));
}

void CDialogEditText::resizeEvent(QResizeEvent* event)
{
    CQVXDialog::resizeEvent(event);
    // A window of 200 by 50 gives the edit 198 by 48 at (1, 1), which leaves the outermost pixels
    // to the frame drawn in paintEvent.
    m_edit->setGeometry(rect().adjusted(FRAME_WIDTH, FRAME_WIDTH, -FRAME_WIDTH, -FRAME_WIDTH));
}

void CDialogEditText::paintEvent(QPaintEvent* event)
{
    CQVXDialog::paintEvent(event);
    // The highlight colour stands out from both key colours and from the page.
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::Highlight), FRAME_WIDTH));
    painter.setBrush(Qt::NoBrush);
    // Qt centres a pen on its line, so the half-pixel inset keeps the stroke inside the window: a
    // line at 0.5 covers 0 to 1.
    painter.drawRect(QRectF(rect()).adjusted(FRAME_WIDTH / 2.0, FRAME_WIDTH / 2.0, -FRAME_WIDTH / 2.0,
                                             -FRAME_WIDTH / 2.0));
}

bool CDialogEditText::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_edit && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape) {
            // Posted rather than called, so that the key event is finished before the dialog
            // closes.
            PostAppMessage(this, WM_COMMAND, IDCANCEL);
            return true;
        }
        // Plain Enter stays with the edit as a line break; keypad Enter and Ctrl+Enter confirm the
        // text.
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (enter && (key->modifiers() & (Qt::KeypadModifier | Qt::ControlModifier))) {
            PostAppMessage(this, WM_COMMAND, IDOK);
            return true;
        }
    }
    return CQVXDialog::eventFilter(watched, event);
}

bool CDialogEditText::event(QEvent* event)
{
    if (HandleAppMessageEvent(event, this))
        return true;
    // The visibility test skips a deactivation that arrives once the dialog is hidden.
    if (event->type() == QEvent::WindowDeactivate && isVisible())
        OnDeactivate();
    return CQVXDialog::event(event);
}

LRESULT CDialogEditText::OnAppMessage(UINT message, WPARAM wParam, LPARAM)
{
    if (message != WM_COMMAND)
        return 0;
    // The low word of wParam holds the control id, so 0x00030001 still reads as 1, which is IDOK.
    if ((wParam & 0xFFFF) == IDOK)
        OnOK();
    else if ((wParam & 0xFFFF) == IDCANCEL)
        OnCancel();
    return 0;
}

void CDialogEditText::OnDeactivate()
{
    if (m_bEnding)
        return;
    // Text still being composed in an input method is not yet part of the document; committing it
    // first lets OnOK pick it up.
    QGuiApplication::inputMethod()->commit();
    PostAppMessage(this, WM_COMMAND, IDOK);
}

void CDialogEditText::mousePressEvent(QMouseEvent* event)
{
    // A popup also receives presses outside itself, at positions such as (-5, 10) that rect() does
    // not contain.
    if (event->button() == Qt::LeftButton && !rect().contains(event->position().toPoint())) {
        OnOK();
        return;
    }
    CQVXDialog::mousePressEvent(event);
}

void CDialogEditText::closeEvent(QCloseEvent* event)
{
    // Closed from outside (the popup was dismissed): the text is kept.
    if (!m_bEnding && isVisible()) {
        QGuiApplication::inputMethod()->commit();
        m_strText = NormalizeToCrLf(m_edit->toPlainText());
        m_bEnding = true;
        // QDialog's own closeEvent would end in reject, so the base class is not called; the
        // result set here makes DoModal return IDOK.
        setResult(QDialog::Accepted);
    }
    event->accept();
}

void CDialogEditText::OnOK()
{
    if (m_bEnding || !isVisible())
        return;
    // Set before accept, because hiding the window can bring further deactivate or close events,
    // which must not end the dialog a second time.
    m_bEnding = true;
    m_strText = NormalizeToCrLf(m_edit->toPlainText());
    CQVXDialog::accept();
}

// Leaves m_strText untouched. The visibility test drops a posted command that arrives after the
// dialog has closed.
void CDialogEditText::OnCancel()
{
    if (m_bEnding || !isVisible())
        return;
    m_bEnding = true;
    CQVXDialog::reject();
}
