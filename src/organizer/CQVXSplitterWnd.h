#pragma once
// One bar of the organizer window's split: a 12-pixel strip with a collapse
// button in its middle, highlighted under the pointer. A click on the button
// collapses or restores the pane beside it, dragging elsewhere moves the bar
// within the window base's limits; the window base decides and re-divides.

#include <QWidget>

class CQVXOrgWindowBase;

class CQVXSplitterWnd : public QWidget {
public:
    // The outer bar below the top area, the bottom area's bar between the
    // page row and the automatic-layout row, the bar beside the info pane.
    enum EKind { OUTER_BAR, BOTTOM_BAR, COLUMN_BAR };

    CQVXSplitterWnd(EKind kind, CQVXOrgWindowBase* owner);
    EKind GetKind() const { return m_kind; }
    bool IsRowBar() const { return m_kind != COLUMN_BAR; }
    // Where the button lies (70 pixels along the bar, 8 across).
    QRect GetButtonRect() const;
    bool IsDragging() const { return m_dragging; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool IsCollapsedLook() const;

    EKind m_kind;
    CQVXOrgWindowBase* m_owner;
    bool m_onButton = false;
    bool m_dragging = false;
};
