/*
 * Paints a push button from one pixmap per state over a plain colour or a stored piece of the
 * parent's background. Mouse events only change m_bHover and repaint; paintEvent combines that
 * flag with ItemState, and ChooseIcon turns both into the pixmap to draw.
 */
#include "ui/CQVXIconButton.h"

#include "platform/Geometry.h"
#include "ui/ControlDrawing.h"

#include <QMouseEvent>
#include <QPainter>

CQVXIconButton::CQVXIconButton(QWidget* parent) : QAbstractButton(parent)
{
    // Without tracking, move events would come only while a mouse button is held.
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover, true);
}

void CQVXIconButton::SetBackgroundBitmap(const QImage* parentBackground, const RECT* buttonRect)
{
    // Unusable input leaves the earlier background in place.
    if (!parentBackground || parentBackground->isNull() || !buttonRect)
        return;
    const int width = RectWidth(*buttonRect);
    const int height = RectHeight(*buttonRect);
    if (width <= 0 || height <= 0)
        return;
    // Only the width is stretched; the height stays, so that buttonRect->top still counts rows of
    // the parent's picture.
    const QImage stretched = parentBackground->scaled(width, parentBackground->height(), Qt::IgnoreAspectRatio,
                                                      Qt::FastTransformation);
    QImage band(width, height, QImage::Format_ARGB32_Premultiplied);
    band.fill(Qt::transparent);
    {
        QPainter painter(&band);
        // For a button at top 40 and 20 high, rows 40 to 59 of the stretched picture land in the
        // band.
        painter.drawImage(QPoint(0, -buttonRect->top), stretched);
    }
    m_background = band;
}

UINT CQVXIconButton::ItemState() const
{
    UINT state = 0;
    if (isDown())
        state |= ODS_SELECTED;
    if (!isEnabled())
        state |= ODS_DISABLED;
    return state;
}

const QPixmap* CQVXIconButton::ChooseIcon(UINT itemState, bool hover) const
{
    const QPixmap* icon = &m_hIconNormal;
    // The later test wins, so disabled beats pressed. A state without a pixmap of its own keeps
    // the icon chosen so far, and hover counts only when neither flag is set.
    if ((itemState & ODS_SELECTED) && !m_hIconPressed.isNull())
        icon = &m_hIconPressed;
    if ((itemState & ODS_DISABLED) && !m_hIconDisabled.isNull())
        icon = &m_hIconDisabled;
    if (!(itemState & (ODS_SELECTED | ODS_DISABLED)) && hover && !m_hIconHover.isNull())
        icon = &m_hIconHover;
    return icon->isNull() ? nullptr : icon;
}

void CQVXIconButton::DrawBackground(QPainter& painter)
{
    // The source is limited to the band's size, so a button that has grown larger stretches the
    // band to fill itself.
    if (!m_background.isNull())
        painter.drawImage(QRect(0, 0, width(), height()), m_background,
                          QRect(0, 0, std::min(width(), m_background.width()),
                                std::min(height(), m_background.height())));
    else
        FillRectColor(painter, RECT{0, 0, width(), height()}, m_crBackground);
}

void CQVXIconButton::DrawItem(QPainter& painter, UINT itemState)
{
    DrawBackground(painter);
    // The pixmap is scaled to the icon size set by the owner and placed at the top left corner.
    if (const QPixmap* icon = ChooseIcon(itemState, m_bHover))
        painter.drawPixmap(QRect(0, 0, m_nIconWidth, m_nIconHeight), *icon);
}

void CQVXIconButton::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    const RECT client{0, 0, width(), height()};
    DrawThroughBackBuffer(painter, client, this, [this](QPainter& p) { DrawItem(p, ItemState()); });
}

void CQVXIconButton::enterEvent(QEnterEvent* event)
{
    OnMouseMove();
    QAbstractButton::enterEvent(event);
}

void CQVXIconButton::mouseMoveEvent(QMouseEvent* event)
{
    OnMouseMove();
    QAbstractButton::mouseMoveEvent(event);
}

void CQVXIconButton::leaveEvent(QEvent* event)
{
    OnMouseLeave();
    QAbstractButton::leaveEvent(event);
}

void CQVXIconButton::OnMouseMove()
{
    if (!m_bHover)
        m_bHover = true;
    // Repaints at once on each move, even when the hover flag was already set.
    repaint();
}

void CQVXIconButton::OnMouseLeave()
{
    m_bHover = false;
    repaint();
}
