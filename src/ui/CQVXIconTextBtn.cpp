/*
 * Paints a button with an icon centred at the top and a caption below it that is broken to fit the
 * width. The icon follows m_nPressed and m_bHover, and the enter and leave events keep the latter
 * up to date.
 */
#include "ui/CQVXIconTextBtn.h"

#include "foundation/CFontTextWidthMeasurer.h"
#include "platform/Geometry.h"
#include "ui/ControlDrawing.h"
#include "ui/TextFitting.h"

#include <QApplication>
#include <QPainter>

CQVXIconTextBtn::CQVXIconTextBtn(QWidget* parent) : QAbstractButton(parent) {}

QFont CQVXIconTextBtn::CaptionFont() const
{
    QFont font = QApplication::font();
    font.setPointSize(9);
    return font;
}

RECT CQVXIconTextBtn::CaptionRect() const
{
    // The icon is drawn from y = 5, so the 10 leaves 5 pixels between it and the caption: a 32
    // pixel icon ends at 37 and the text begins at 42.
    return RECT{kCaptionInset, m_nIconHeight + 10, width() - kCaptionInset, height()};
}

QString CQVXIconTextBtn::FitCaption(const ITextWidthMeasurer& measurer) const
{
    return BreakTextOnce(m_strCaption, RectWidth(CaptionRect()), measurer);
}

void CQVXIconTextBtn::DrawItem(QPainter& painter)
{
    painter.save();
    const QFont font = CaptionFont();
    painter.setFont(font);
    painter.setPen(Qt::black);
    FillRectColor(painter, RECT{0, 0, width(), height()}, m_crBackground);

    // Must measure with the font set on the painter, or the line break would not match the drawn
    // width.
    const CFontTextWidthMeasurer measurer(font);
    painter.drawText(ToQRect(CaptionRect()), Qt::AlignHCenter | Qt::AlignTop, FitCaption(measurer));

    const QPixmap* icon = &m_hIconNormal;
    // Pressed goes before hover. There is no fallback to the normal icon: a null pixmap leaves
    // just the caption.
    if (m_nPressed == 1)
        icon = &m_hIconPressed;
    else if (m_bHover)
        icon = &m_hIconHover;
    if (!icon->isNull())
        painter.drawPixmap(QRect((width() - m_nIconWidth) / 2, 5, m_nIconWidth, m_nIconHeight), *icon);
    painter.restore();
}

void CQVXIconTextBtn::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    DrawItem(painter);
}

void CQVXIconTextBtn::enterEvent(QEnterEvent* event)
{
    if (!m_bHover) {
        m_bHover = true;
        update();
    }
    QAbstractButton::enterEvent(event);
}

void CQVXIconTextBtn::leaveEvent(QEvent* event)
{
    m_bHover = false;
    update();
    QAbstractButton::leaveEvent(event);
}
