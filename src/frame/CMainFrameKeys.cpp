// The keys the frame handles before its windows see them, and its
// accelerators.
#include "frame/CMainFrame.h"

#include "frame/CFrameToolCommands.h"

#include "editor/CDocumentWnd.h"
#include "editor/CQVXImageWnd.h"
#include "editor/CQVXPageGroups.h"
#include "frame/FrameAccelerators.h"
#include "frame/FrameKeys.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>

namespace {

// The active page window for the key rows.
class CFrameKeyPageWindow : public IFrameKeyPageWindow {
public:
    explicit CFrameKeyPageWindow(CDocumentWnd* document) : m_document(document) {}

    bool HasPageWindow() const override { return m_document && m_document->GetView(); }
    double GetZoom() const override { return m_document->GetView()->GetZoom(); }
    double GetPreviousZoom() const override { return m_document->GetView()->GetPrevZoom(); }
    void SetZoom(double zoom) override { m_document->SetZoom(zoom, POINT{-1, -1}); }
    void ClosePageWindow() override
    {
        // Posted, as the window's own close button would be.
        QWidget* window = m_document;
        for (QWidget* w = m_document; w; w = w->parentWidget())
            if (qobject_cast<QMdiSubWindow*>(w)) {
                window = w;
                break;
            }
        QMetaObject::invokeMethod(window, "close", Qt::QueuedConnection);
    }
    void StepImageScale(bool up) override { m_document->GetView()->StepImageScale(up); }
    void Group(bool ungroup) override
    {
        if (ungroup)
            m_document->GetView()->Session().Groups().OnUngroup();
        else
            m_document->GetView()->Session().Groups().OnGroup();
    }
    void ChangeZOrder(int kind) override { m_document->GetView()->Session().Groups().ChangeStackingOrder(kind); }

private:
    CDocumentWnd* m_document;
};

} // namespace

class CFrameKeyTools : public IFrameKeyTools {
public:
    explicit CFrameKeyTools(CMainFrame& frame) : m_frame(frame) {}

    bool IsPropertyComboFocused() const override { return m_frame.IsPropertyComboFocused(); }
    int GetToolMode() const override { return m_frame.m_editState.tool; }
    void SetToolMode(int mode) override { m_frame.m_editState.tool = mode; }
    int GetSavedToolMode() const override { return m_frame.m_editState.previousTool; }
    void SetSavedToolMode(int mode) override { m_frame.m_editState.previousTool = mode; }
    void SelectTool() override { m_frame.OnSelectTool(); }
    void HandTool() override { m_frame.m_toolCommands->OnHandTool(); }

private:
    CMainFrame& m_frame;
};

namespace {

TFrameKeyInput KeyInput(const QKeyEvent& key)
{
    TFrameKeyInput input;
    input.key = key.key();
    input.ctrl = key.modifiers().testFlag(Qt::ControlModifier);
    input.shift = key.modifiers().testFlag(Qt::ShiftModifier);
    input.alt = key.modifiers().testFlag(Qt::AltModifier);
    return input;
}

} // namespace

void CMainFrame::InstallAccelerators()
{
    for (const TFrameAccelerator& accelerator : FrameAccelerators()) {
        QAction* action = MakeAction(accelerator.command, QString());
        action->setShortcuts(accelerator.keys);
        action->setShortcutContext(Qt::WindowShortcut);
        // Held by the frame too, so that a command outside the menus (the
        // hidden zoom buttons) has its key, and every key acts from the
        // frame's floating panes and bars, which are tool windows of it.
        addAction(action);
    }
}

bool CMainFrame::IsOwnKeyWindow(const QWidget* top) const
{
    // Dialogs keep their keys (a letter typed into the text editor is text);
    // floating panes and bars belong to the frame.
    return top && !qobject_cast<const QDialog*>(top) && (top == this || top->parentWidget() == this);
}

bool CMainFrame::KeepsKeyFromShortcuts(const QWidget& widget, const QKeyEvent& key)
{
    // Dialogs and popups are windows of their own, where the frame's
    // accelerators do not act anyway.
    if (!IsOwnKeyWindow(widget.window()))
        return false;
    if (FrameKeyKeptByCombo(KeyInput(key)) && IsPropertyComboFocused())
        return true;
    // The command's state of this moment decides, not that of the last idle
    // update: a key pressed right after a change acts on it.
    if (FrameAcceleratorCommand(key.keyCombination()))
        UpdateCommands();
    return false;
}

bool CMainFrame::PreTranslateMessage(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget)
        return false;
    // A key travels up from the focus widget; the frame looks at it once, at
    // its first receiver.
    QWidget* focus = QApplication::focusWidget();
    if (focus ? widget != focus : !widget->isWindow())
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (type == QEvent::ShortcutOverride) {
        if (!KeepsKeyFromShortcuts(*widget, *key))
            return false;
        event->accept();
        return true;
    }
    if (!IsOwnKeyWindow(widget->window()))
        return false;

    CDocumentWnd* document = GetActiveDocumentWnd();
    CFrameKeyTools tools(*this);
    if (key->key() == Qt::Key_Alt) {
        if (FrameAltChangesCursor(document && document->GetView(), m_editState.tool)) {
            // The view picks its cursor again where the mouse is.
            CQVXImageWnd* view = document->GetView();
            const QPointF local = view->mapFromGlobal(QCursor::pos());
            QMouseEvent move(QEvent::MouseMove, local, QCursor::pos(), Qt::NoButton, QApplication::mouseButtons(),
                             key->modifiers());
            QApplication::sendEvent(view, &move);
        }
        return false;
    }
    if (type == QEvent::KeyRelease) {
        if (key->key() == Qt::Key_Space && !key->isAutoRepeat())
            FrameSpaceUp(tools);
        return false;
    }
    CFrameKeyPageWindow page(document);
    // A focused property combo takes its keys itself: nothing more to do.
    FrameKeyDown(KeyInput(*key), page, tools);
    return false;
}
