/*
 * Shows a colour and lets a click change it through the picker service. OnShowColorPopup waits for
 * the picker's answer and then takes one of two ways: UpdateColor for a confirmed colour, or a
 * message with the old colour to the parent.
 */
#include "ui/CQVXColorButton.h"

#include "platform/AppMessageNumbers.h"
#include "ui/ControlIds.h"
#include "ui/UiServices.h"

#include <QPainter>
#include <QStyleOptionButton>

CQVXColorButton::CQVXColorButton(QWidget* parent) : QAbstractButton(parent)
{
    connect(this, &QAbstractButton::clicked, this, [this] { OnShowColorPopup(); });
}

void CQVXColorButton::SetColor(COLORREF color)
{
    m_Color = color;
    update();
}

void CQVXColorButton::OnShowColorPopup()
{
    COLORREF chosen = m_Color;
    IUiServices* services = GetUiServices();
    // Picks go to the button's window: on an effect page, the panel.
    if (services && services->SelectColor(m_Color, window(), 1, &chosen)) {
        UpdateColor(chosen);
        return;
    }
    // This goes to the direct parent, which need not be the window handed to the picker.
    if (parentWidget())
        SendAppMessage(parentWidget(), WM_QVX_COLORPICKED, WPARAM(m_Color), 0);
}

void CQVXColorButton::UpdateColor(COLORREF color)
{
    SetColor(color);
    // Paints at once instead of waiting for the event loop, so the new colour is on screen before
    // the parent handles the command.
    repaint();
    SendCommandToParent(this, BN_CLICKED);
}

void CQVXColorButton::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    QStyleOptionButton option;
    option.initFrom(this);
    if (isDown())
        option.state |= QStyle::State_Sunken;
    style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, this);
    const QRect swatch = rect().adjusted(4, 4, -4, -4);
    painter.fillRect(swatch, QColor(GetRValue(m_Color), GetGValue(m_Color), GetBValue(m_Color)));
    painter.setPen(isEnabled() ? Qt::black : Qt::gray);
    // drawRect reaches one pixel past a QRect's width and height; one less keeps the frame on the
    // swatch's outermost pixels.
    painter.drawRect(swatch.adjusted(0, 0, -1, -1));
}
