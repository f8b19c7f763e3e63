/*
 * Makes a text-only button: painting clears the pressed and checked bits in the stored style
 * itself, then gives the base a copy without highlight.
 */
#include "ui/CQVXToolBarStringButton.h"

CQVXToolBarStringButton::CQVXToolBarStringButton(UINT command, int image, const QString& text, UINT style)
    : CQVXToolBarButtonBase(command, image, text, style)
{
    m_bText = true;
    m_bImage = false;
}

void CQVXToolBarStringButton::OnDraw(QPainter& painter, const TQVXButtonPaint& paint)
{
    m_nStyle &= ~(TBBS_PRESSED | TBBS_CHECKED);
    TQVXButtonPaint plain = paint;
    plain.highlighted = false;
    CQVXToolBarButtonBase::OnDraw(painter, plain);
}
