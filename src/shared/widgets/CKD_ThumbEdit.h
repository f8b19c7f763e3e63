#pragma once
// The in-place editor of a thumbnail's name. It belongs to its thumbnail
// window (a hidden child until a rename starts) and tells the window that the
// edit is over by posting WM_KD_LABELEDITEND: accepted on Enter, on losing the
// focus and on a click outside it; cancelled on Escape. The window may get
// the message more than once for one edit and ignores all but the first.
//
// While shown it holds the mouse, so that a click anywhere else ends the edit
// instead of reaching another window.

#include <QLineEdit>
#include <QString>

class QObject;

class CKD_ThumbEdit : public QLineEdit {
public:
    // window receives the end-of-edit message; not owned.
    CKD_ThumbEdit(QWidget* parent, QObject* window);

    QString m_itemPath; // the item whose name is being edited

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void PostEnd(bool accept);

    QObject* m_window; // not owned
};
