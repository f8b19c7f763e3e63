#pragma once
// A tall, narrow button of the organizer built from four icon segments: a top
// cap, a middle stretched to the height, a bottom cap and a centred mark, in
// four sets (normal, pressed, disabled, hover). Nothing is drawn below 26
// pixels of height. The button owns its icons. Pixels.

#include "platform/WinTypes.h"

#include <QAbstractButton>
#include <QPixmap>

#include <array>

class QPainter;

enum EQVXPositionSegment { POSSEGMENT_MARK = 0, POSSEGMENT_TOP = 1, POSSEGMENT_MIDDLE = 2, POSSEGMENT_BOTTOM = 3 };

// Where the segments go in a client area of the height, in the order of
// EQVXPositionSegment; false (nothing to draw) below 26 pixels.
bool GetPositionButtonSegmentRects(int clientHeight, std::array<RECT, 4>* rects);

class CQVXOrgPositionButton : public QAbstractButton {
public:
    using IconSet = std::array<QPixmap, 4>; // by EQVXPositionSegment

    explicit CQVXOrgPositionButton(QWidget* parent = nullptr);

    // Each loads the set's four icons (resource ids) at their own sizes.
    void SetNormalIcons(UINT mark, UINT top, UINT middle, UINT bottom);
    void SetPressedIcons(UINT mark, UINT top, UINT middle, UINT bottom);
    void SetDisabledIcons(UINT mark, UINT top, UINT middle, UINT bottom);
    void SetHoverIcons(UINT mark, UINT top, UINT middle, UINT bottom);

    // The segments shown in the state (ODS_ flags); a null segment is not drawn.
    IconSet ChooseSegments(UINT itemState, bool hover) const;

    IconSet m_normal;
    IconSet m_pressed;
    IconSet m_disabled;
    IconSet m_hover;

protected:
    virtual void DrawItem(QPainter& painter, UINT itemState);
    // Hover starts (first move over the button) and ends (the cursor left).
    virtual void OnHoverStart() {}
    virtual void OnMouseLeave();

    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

    bool m_bHover = false;

private:
    void OnMouseMove();
};
