#include "ui/CQVXOrgPositionButton.h"

#include "platform/Geometry.h"
#include "ui/BackBufferDrawing.h"
#include "ui/CQVXIconButton.h"
#include "ui/UiResources.h"

#include <QPainter>

namespace {

constexpr int kPieceWidth = 20;
constexpr int kCapHeight = 5;
constexpr int kMarkHeight = 16;

void LoadSet(CQVXOrgPositionButton::IconSet& set, UINT mark, UINT top, UINT middle, UINT bottom)
{
    set[POSPIECE_MARK] = LoadUiIcon(mark);
    set[POSPIECE_TOP] = LoadUiIcon(top);
    set[POSPIECE_MIDDLE] = LoadUiIcon(middle);
    set[POSPIECE_BOTTOM] = LoadUiIcon(bottom);
}

void Replace(CQVXOrgPositionButton::IconSet& pieces, const CQVXOrgPositionButton::IconSet& by)
{
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (!by[i].isNull())
            pieces[i] = by[i];
    }
}

} // namespace

bool GetPositionButtonPieceRects(int clientHeight, std::array<RECT, 4>* rects)
{
    if (clientHeight < 26 || !rects)
        return false;
    (*rects)[POSPIECE_TOP] = RECT{0, 0, kPieceWidth, kCapHeight};
    (*rects)[POSPIECE_MIDDLE] = RECT{0, kCapHeight, kPieceWidth, clientHeight - kCapHeight};
    (*rects)[POSPIECE_BOTTOM] = RECT{0, clientHeight - kCapHeight, kPieceWidth, clientHeight};
    const int markTop = clientHeight / 2 - 8;
    (*rects)[POSPIECE_MARK] = RECT{0, markTop, kPieceWidth, markTop + kMarkHeight};
    return true;
}

CQVXOrgPositionButton::CQVXOrgPositionButton(QWidget* parent) : QAbstractButton(parent)
{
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

CQVXOrgPositionButton::IconSet CQVXOrgPositionButton::ChoosePieces(UINT itemState, bool hover) const
{
    IconSet pieces = m_normal;
    if (itemState & ODS_SELECTED)
        Replace(pieces, m_pressed);
    if (itemState & ODS_DISABLED)
        Replace(pieces, m_disabled);
    if (!(itemState & (ODS_SELECTED | ODS_DISABLED)) && hover)
        Replace(pieces, m_hover);
    return pieces;
}

void CQVXOrgPositionButton::DrawItem(QPainter& painter, UINT itemState)
{
    std::array<RECT, 4> rects{};
    if (!GetPositionButtonPieceRects(height(), &rects))
        return;
    const IconSet pieces = ChoosePieces(itemState, m_bHover);
    for (int piece : {POSPIECE_TOP, POSPIECE_MIDDLE, POSPIECE_BOTTOM, POSPIECE_MARK}) {
        if (!pieces[size_t(piece)].isNull())
            painter.drawPixmap(ToQRect(rects[size_t(piece)]), pieces[size_t(piece)]);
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
