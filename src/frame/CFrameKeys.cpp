// The keys the frame handles before its windows see them.

#include "frame/CFrameKeys.h"

#include "editor/CDocumentWnd.h"
#include "editor/CQVXImageWnd.h"
#include "editor/CQVXToolInput.h"
#include "editor/CQVXKeyboardEdits.h"
#include "editor/CQVXPageGroups.h"
#include "frame/CFrameToolCommands.h"
#include "frame/FrameAccelerators.h"
#include "frame/FrameKeys.h"
#include "frame/TFrameEditState.h"

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMouseEvent>

namespace {

// The active page window for the key rows.
class CFrameKeyPageWindow : public IFrameKeyPageWindow {
public:
    explicit CFrameKeyPageWindow(CDocumentWnd* document) : m_document(document) {}

    bool HasPageWindow() const override { return m_document && m_document->GetView(); }
    double GetZoom() const override { return m_document->GetView()->GetZoom(); }
    double GetPreviousZoom() const override { return m_document->GetView()->Display().prevZoom; }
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
    void StepImageScale(bool up) override { m_document->GetView()->Tools().Drags().keys->StepImageScale(up); }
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

CFrameKeys::CFrameKeys(QWidget& frame, TFrameEditState& state, CFrameToolCommands& tools,
                       std::function<CDocumentWnd*()> activeWindow, std::function<bool()> comboFocused,
                       std::function<void()> updateCommands)
    : m_frame(frame), m_state(state), m_tools(tools), m_activeWindow(std::move(activeWindow)),
      m_comboFocused(std::move(comboFocused)), m_updateCommands(std::move(updateCommands))
{
}

bool CFrameKeys::IsPropertyComboFocused() const { return m_comboFocused(); }
int CFrameKeys::GetToolMode() const { return m_state.tool; }
void CFrameKeys::SetToolMode(int mode) { m_state.tool = mode; }
int CFrameKeys::GetSavedToolMode() const { return m_state.previousTool; }
void CFrameKeys::SetSavedToolMode(int mode) { m_state.previousTool = mode; }
void CFrameKeys::SelectTool() { m_tools.OnSelectTool(); }
void CFrameKeys::HandTool() { m_tools.OnHandTool(); }

bool CFrameKeys::IsOwnKeyWindow(const QWidget* top) const
{
    // Dialogs keep their keys (a letter typed into the text editor is text);
    // floating panes and bars belong to the frame.
    return top && !qobject_cast<const QDialog*>(top) && (top == &m_frame || top->parentWidget() == &m_frame);
}

bool CFrameKeys::KeepsKeyFromShortcuts(const QWidget& widget, const QKeyEvent& key) const
{
    // Dialogs and popups are windows of their own, where the frame's
    // accelerators do not act anyway.
    if (!IsOwnKeyWindow(widget.window()))
        return false;
    if (FrameKeyKeptByCombo(KeyInput(key)) && m_comboFocused())
        return true;
    // The command's state of this moment decides, not that of the last idle
    // update: a key pressed right after a change acts on it.
    if (FrameAcceleratorCommand(key.keyCombination()) && m_updateCommands)
        m_updateCommands();
    return false;
}

bool CFrameKeys::PreTranslateMessage(QObject* watched, QEvent* event)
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

    CDocumentWnd* document = m_activeWindow();
    IFrameKeyTools& tools = *this;
    if (key->key() == Qt::Key_Alt) {
        if (FrameAltChangesCursor(document && document->GetView(), m_state.tool)) {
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
