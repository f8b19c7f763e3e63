/*
 * Draws a button from four segment pictures chosen by its state. paintEvent turns Qt's down and
 * enabled states into ODS_ flags and calls DrawItem through a back buffer; DrawItem takes the
 * places from GetPositionButtonSegmentRects and the pictures from ChooseSegments. Enter and move
 * events share OnMouseMove, which starts the hover once, and the leave event ends it. The hover
 * flag is read at each paint, so its changes are followed by a repaint.
 */
#include "ui/CQVXOrgPositionButton.h"

#include "platform/Geometry.h"
#include "ui/ControlDrawing.h"
#include "ui/CQVXIconButton.h"
#include "ui/UiResources.h"

#include <QPainter>

namespace {

constexpr int kSegmentWidth = 20;
constexpr int kCapHeight = 5;
constexpr int kMarkHeight = 16;

void LoadSet(CQVXOrgPositionButton::IconSet& set, UINT mark, UINT top, UINT middle, UINT bottom)
{
    set[POSSEGMENT_MARK] = LoadUiIcon(mark);
    set[POSSEGMENT_TOP] = LoadUiIcon(top);
    set[POSSEGMENT_MIDDLE] = LoadUiIcon(middle);
    set[POSSEGMENT_BOTTOM] = LoadUiIcon(bottom);
}

// Null pictures in `by` leave the earlier ones in place, so a state's set need only hold the
// segments that differ from the normal look.
void Replace(CQVXOrgPositionButton::IconSet& segments, const CQVXOrgPositionButton::IconSet& by)
{
    for (size_t i = 0; i < segments.size(); ++i) {
        if (!by[i].isNull())
            segments[i] = by[i];
    }
}

} // namespace

bool GetPositionButtonSegmentRects(int clientHeight, std::array<RECT, 4>* rects)
{
    // At 26 pixels the middle runs from 5 to 21 and the 16-pixel mark covers exactly that. Any
    // lower and the mark would run into the caps.
    if (clientHeight < 26 || !rects)
        return false;
    (*rects)[POSSEGMENT_TOP] = RECT{0, 0, kSegmentWidth, kCapHeight};
    (*rects)[POSSEGMENT_MIDDLE] = RECT{0, kCapHeight, kSegmentWidth, clientHeight - kCapHeight};
    (*rects)[POSSEGMENT_BOTTOM] = RECT{0, clientHeight - kCapHeight, kSegmentWidth, clientHeight};
    // Half the mark's height above the centre: a height of 100 puts the mark from 42 to 58.
    const int markTop = clientHeight / 2 - 8;
    (*rects)[POSSEGMENT_MARK] = RECT{0, markTop, kSegmentWidth, markTop + kMarkHeight};
    return true;
}

CQVXOrgPositionButton::CQVXOrgPositionButton(QWidget* parent) : QAbstractButton(parent)
{
    // Without tracking, Qt reports moves only while a mouse button is held down.
    setMouseTracking(true);
}

void CQVXOrgPositionButton::SetNormalIcons(UINT mark, UINT top, UINT middle, UINT bottom)
{
    LoadSet(m_normal, mark, top, middle, bottom);
}

void CQVXOrgPositionButton::SetPressedIcons(UINT mark, UINT top, UINT middle, UINT bottom)
{
    LoadSet(m_pressed, mark, top, middle, bottom);
}

void CQVXOrgPositionButton::SetDisabledIcons(UINT mark, UINT top, UINT middle, UINT bottom)
{
    LoadSet(m_disabled, mark, top, middle, bottom);
}

void CQVXOrgPositionButton::SetHoverIcons(UINT mark, UINT top, UINT middle, UINT bottom)
{
    LoadSet(m_hover, mark, top, middle, bottom);
}

// Starts from the normal set and lays the state's set over it. When both flags are set the
// disabled pictures go on last and win. Hover counts only when neither flag is set.
CQVXOrgPositionButton::IconSet CQVXOrgPositionButton::ChooseSegments(UINT itemState, bool hover) const
{
    IconSet segments = m_normal;
    if (itemState & ODS_SELECTED)
        Replace(segments, m_pressed);
    if (itemState & ODS_DISABLED)
        Replace(segments, m_disabled);
    if (!(itemState & (ODS_SELECTED | ODS_DISABLED)) && hover)
        Replace(segments, m_hover);
    return segments;
}

void CQVXOrgPositionButton::DrawItem(QPainter& painter, UINT itemState)
{
    std::array<RECT, 4> rects{};
    if (!GetPositionButtonSegmentRects(height(), &rects))
        return;
    const IconSet segments = ChooseSegments(itemState, m_bHover);
    // The mark comes last because it lies over the middle segment.
    for (int segment : {POSSEGMENT_TOP, POSSEGMENT_MIDDLE, POSSEGMENT_BOTTOM, POSSEGMENT_MARK}) {
        if (!segments[size_t(segment)].isNull())
            painter.drawPixmap(ToQRect(rects[size_t(segment)]), segments[size_t(segment)]);
    }
}

void CQVXOrgPositionButton::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    UINT state = 0;
    if (isDown())
        state |= ODS_SELECTED;
    if (!isEnabled())
        state |= ODS_DISABLED;
    DrawThroughBackBuffer(painter, RECT{0, 0, width(), height()}, this,
                          [this, state](QPainter& p) { DrawItem(p, state); });
}

// The flag is set before OnHoverStart, so an override already sees the button as hovered. Further
// moves only repaint, and OnHoverStart runs again only after the cursor has left.
void CQVXOrgPositionButton::OnMouseMove()
{
    if (!m_bHover) {
        m_bHover = true;
        OnHoverStart();
    }
    repaint();
}

void CQVXOrgPositionButton::OnMouseLeave()
{
    m_bHover = false;
    repaint();
}

void CQVXOrgPositionButton::enterEvent(QEnterEvent* event)
{
    OnMouseMove();
    QAbstractButton::enterEvent(event);
}

void CQVXOrgPositionButton::mouseMoveEvent(QMouseEvent* event)
{
    OnMouseMove();
    QAbstractButton::mouseMoveEvent(event);
}

void CQVXOrgPositionButton::leaveEvent(QEvent* event)
{
    OnMouseLeave();
    QAbstractButton::leaveEvent(event);
}
