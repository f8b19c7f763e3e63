#pragma once
// An angle dial of the effect pages: a disc with a marker at the angle,
// turned by dragging around the centre. Angles are degrees counter-clockwise
// from the right (90 points up), kept in [-180, 180). The drag starts at the
// press and ends on release, on any key but Escape or when the mouse grab is
// lost; then the parent gets WM_NOTIFY QVXN_ANGLECHANGED once, changed or not.

#include "platform/WinTypes.h"

#include <QPixmap>
#include <QWidget>

class CRotateControl : public QWidget {
public:
    static constexpr int DIAL_SIZE = 41;

    explicit CRotateControl(QWidget* parent = nullptr);

    // Stores the angle brought into [-180, 180) and returns it; no repaint.
    double SetAngle(double degrees);
    double GetAngle();

    // The drag, as the mouse and keys drive it (client coordinates).
    void OnClicked(POINT cursor);
    void OnDragMove(POINT cursor);
    // A key during the drag; true when it ended the drag.
    bool OnDragKey(int key);
    void OnCaptureLost();
    void EndDrag();
    bool IsDragging() const { return m_bDragging; }

protected:
    virtual void DrawItem(QPainter& painter, const QRect& item);

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    double m_dAngle = 0.0;
    bool m_bDragging = false;
    POINT m_ptCentre{0, 0};
    POINT m_ptPrevious{0, 0};
    QPixmap m_dial;
    QPixmap m_marker;
};
