#pragma once
// The page views' floating text editor while it runs: known to the frame
// for as long as it exists, so that presses beside it commit the text and a
// right press inside opens its menu.

#include <QPointer>

class CDialogEditText;
class QEvent;
class QObject;
class QPoint;

class CFrameTextEditorGuard {
public:
    // Runs the editor modally; it is the running editor meanwhile.
    int RunTextEditor(CDialogEditText& editor);
    // The running editor, or null (set and cleared by RunTextEditor).
    void SetTextEditor(CDialogEditText* editor);
    CDialogEditText* GetTextEditor() const { return m_guard ? m_editor : nullptr; }
    // A press at a screen point while the editor runs: outside, a left press
    // commits the composition and the text; inside, a right press opens the
    // editor's menu. True when the press was taken.
    bool OnTextEditorPress(const QPoint& globalPos, bool left);
    // A press Qt delivers to the running editor, the presses beside it
    // included; true when it was taken.
    bool FilterTextEditorPress(QObject* watched, QEvent* event);

private:
    CDialogEditText* m_editor = nullptr; // not owned
    QPointer<QObject> m_guard;           // null once the editor is gone
};
