/*
 * Gives derived bars their outline, dragging and input routing. A bar sets its size, which also
 * cuts its mask, and binds its buttons; from then on clicks leave as WM_COMMAND messages to the
 * parent widget, and key presses are resent to that same parent. A drag lives in two fields, a
 * flag and the grab offset, from button press to release.
 */
#include "dialogs/project/CDialogPreviewBar.h"

#include "dialogs/DialogSupport.h"
#include "platform/AppMessage.h"
#include "platform/AppMessageNumbers.h"
#include "ui/ControlIds.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainterPath>
#include <QRegion>

// Outside any namespace: the registration function is declared where it is called.
static void RegisterDialogsPreviewFile()
{
    Q_INIT_RESOURCE(DialogsPreview);
}

void RegisterPreviewResources()
{
    // The static's initialiser runs on the first call only, so every constructor and cursor load
    // may call this freely.
    static const bool registered = [] {
        RegisterDialogsPreviewFile();
        return true;
    }();
    (void)registered;
}

QFont GetPreviewFont(int pointSize)
{
    QFont font = GetDialogFont();
    font.setPointSize(pointSize);
    return font;
}

QCursor LoadPreviewCursor(UINT id)
{
    // Must come before the lookup below, which finds the picture only in a registered resource.
    RegisterPreviewResources();
    const QPixmap picture = QIcon(QStringLiteral(":/res/cursor/%1.svg").arg(id)).pixmap(19, 19);
    if (picture.isNull())
        return QCursor(Qt::ArrowCursor);
    return QCursor(picture, 9, 9);
}

CDialogPreviewBar::CDialogPreviewBar(QWidget* parent) : QWidget(parent)
{
    RegisterPreviewResources();
    setAttribute(Qt::WA_StyledBackground, false);
    setAutoFillBackground(false);
    setFocusPolicy(Qt::ClickFocus);
}

void CDialogPreviewBar::SetBarSize(int width, int height)
{
    resize(width, height);
    QPainterPath outline;
    outline.addRoundedRect(QRectF(0, 0, width + 1, height + 1), 3, 3);
    setMask(QRegion(outline.toFillPolygon().toPolygon()));
}

void CDialogPreviewBar::BindButton(QAbstractButton* button, int commandId)
{
    SetDlgCtrlID(button, commandId);
    button->setFocusPolicy(Qt::NoFocus);
    button->installEventFilter(this);
    connect(button, &QAbstractButton::clicked, this, [this, commandId] {
        if (QWidget* owner = parentWidget())
            SendAppMessage(owner, WM_COMMAND, MakeCommandWParam(commandId, BN_CLICKED), 0);
    });
}

void CDialogPreviewBar::PassKeyToParent(QKeyEvent* event)
{
    if (QWidget* owner = parentWidget()) {
        // sendEvent returns after delivery, so a copy on the stack lives long enough.
        QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->text(), event->isAutoRepeat(),
                       ushort(event->count()));
        QCoreApplication::sendEvent(owner, &copy);
    }
    // Accepted even without a parent; otherwise Qt would propagate the key upward and the dialog
    // could get it twice.
    event->accept();
}

bool CDialogPreviewBar::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        PassKeyToParent(static_cast<QKeyEvent*>(event));
        // Consumes the key so the button cannot act on it as well, for example Space as a click.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void CDialogPreviewBar::keyPressEvent(QKeyEvent* event)
{
    PassKeyToParent(event);
}

void CDialogPreviewBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_dragging = true;
        m_dragOffset = event->position().toPoint();
    }
    event->accept();
}

void CDialogPreviewBar::mouseMoveEvent(QMouseEvent* event)
{
    // Keeps the grabbed point under the mouse: a bar at x 100 grabbed at 10, with the mouse now at
    // local 14, moves to 114 - 10 = 104.
    if (m_dragging)
        move(mapToParent(event->position().toPoint()) - m_dragOffset);
    event->accept();
}

void CDialogPreviewBar::mouseReleaseEvent(QMouseEvent* event)
{
    m_dragging = false;
    event->accept();
}
