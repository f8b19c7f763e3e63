#pragma once
// The floating bars of the book preview share this base: a small child of
// the preview dialog with rounded corners, dragged by its background, that
// hands every button's command (WM_COMMAND, sent) and every key pressed on
// it or its buttons (the same key event, sent) to the dialog. Pixels of the
// dialog's client area.

#include "platform/WinTypes.h"

#include <QCursor>
#include <QFont>
#include <QPoint>
#include <QWidget>

class QAbstractButton;

// The face of the default GUI font at the point size.
QFont GetPreviewFont(int pointSize);
// Makes the preview artwork (icons 790 to 821, cursors 457 and 462) known.
void RegisterPreviewResources();
// Cursor ":/res/cursor/<id>.svg" at 19 x 19 with its hot spot in the middle;
// the arrow when there is none.
QCursor LoadPreviewCursor(UINT id);

class CDialogPreviewBar : public QWidget {
public:
    explicit CDialogPreviewBar(QWidget* parent);

protected:
    // Size and rounded outline (corner ellipses of 6 x 6 pixels).
    void SetBarSize(int width, int height);
    // The button sends its id as a command to the parent and passes its keys on.
    void BindButton(QAbstractButton* button, int commandId);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void PassKeyToParent(QKeyEvent* event);
    bool m_dragging = false;
    QPoint m_dragOffset;
};
