/*
 * Watches one widget's drag and drop events through an event filter and passes them to callbacks
 * as file lists, positions and DROPEFFECT values. Register must come first. Enter and move events
 * store the effect their callback chose in m_lastEffect, and HandleDrop gives it to the drop
 * callbacks. A filter result of false leaves the event to the widget itself, while true ends it
 * here.
 */
#include "shared/widgets/CKD_DropTarget.h"

#include "foundation/ThumbDragPayload.h"

#include "platform/Geometry.h"

#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace {

POINT PointOf(const QDropEvent* event)
{
    return ToPOINT(event->position().toPoint());
}

// An effect the handler chose becomes the event's answer; no effect refuses
// the drop at this position.
void Answer(QDropEvent* event, DROPEFFECT effect)
{
    const Qt::DropAction action = ToDropAction(effect);
    if (action == Qt::IgnoreAction) {
        event->ignore();
        return;
    }
    event->setDropAction(action);
    event->accept();
}

} // namespace

CKD_DropTarget::CKD_DropTarget()
    : m_format(QString::fromLatin1(kFileDropMimeType))
{
}

bool CKD_DropTarget::Register(QWidget* window)
{
    if (!window)
        return false;
    // Takes the filter off an earlier window, so only one is watched at a time.
    Revoke();
    m_window = window;
    window->setAcceptDrops(true);
    window->installEventFilter(this);
    return true;
}

void CKD_DropTarget::Revoke()
{
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = nullptr;
}

// Appends to files and returns the new total, so entries already in the list count too.
int CKD_DropTarget::GetDroppedFiles(const QMimeData* data, QStringList& files) const
{
    if (!data)
        return int(files.size());
    if (m_format == QLatin1String(kFileDropMimeType)) {
        // Only files on this machine are files; other addresses are not paths.
        for (const QUrl& url : data->urls()) {
            if (url.isLocalFile())
                files.append(url.toLocalFile());
        }
    } else if (m_format == QLatin1String(kThumbDragMimeType)) {
        // Refuses object tokens that another process sent.
        ReadThumbDragData(data, files);
    } else if (data->hasFormat(m_format)) {
        files.append(ReadDropFiles(data->data(m_format)));
    }
    return int(files.size());
}

bool CKD_DropTarget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_window)
        return false;
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // QDragEnterEvent derives from QDragMoveEvent, so the cast fits both.
        auto* drag = static_cast<QDragMoveEvent*>(event);
        const bool enter = event->type() == QEvent::DragEnter;
        const DragEnterCallback& callback = enter ? m_onDragEnter : m_onDragOver;
        if (!callback) {
            // Moves still reach the drag-over callback when only that one is set.
            if (enter && m_onDragOver) {
                // Qt sends no moves to a widget that ignored the enter.
                drag->accept();
                return true;
            }
            return false;
        }
        QStringList files;
        GetDroppedFiles(drag->mimeData(), files);
        // The effect is kept because the drop arrives as a separate event and its callbacks need
        // to know what was last agreed.
        m_lastEffect = callback(m_window, &files, KeyStateFrom(drag->buttons(), drag->modifiers()), PointOf(drag));
        Answer(drag, m_lastEffect);
        if (enter)
            drag->accept(); // keep receiving moves; each move answers for its own position
        return true;
    }
    case QEvent::DragLeave:
        if (!m_onDragLeave)
            return false;
        m_onDragLeave(m_window);
        return true;
    case QEvent::Drop:
        return HandleDrop(static_cast<QDropEvent*>(event));
    default:
        return false;
    }
}

bool CKD_DropTarget::HandleDrop(QDropEvent* event)
{
    if (!m_onDropEx && !m_onDrop)
        return false;
    QStringList files;
    GetDroppedFiles(event->mimeData(), files);
    // The extended callback goes first; DROPEFFECT_NOT_HANDLED passes the same list on to
    // m_onDrop, while another effect, even one that refuses the drop, ends here.
    if (m_onDropEx) {
        const DROPEFFECT effect = m_onDropEx(m_window, &files, m_lastEffect,
                                             FromDropActions(event->possibleActions()), PointOf(event));
        if (effect != DROPEFFECT_NOT_HANDLED) {
            Answer(event, effect);
            return true;
        }
    }
    // The plain callback only says yes or no, so the effect is the last one a drag callback chose.
    // A refused drop still returns true and does not reach the widget's own handler.
    if (m_onDrop && m_onDrop(m_window, &files, m_lastEffect, PointOf(event)))
        Answer(event, m_lastEffect);
    else
        event->ignore();
    return true;
}
