/*
 * Draws a button from nine pictures and works out its look afresh at each paint. LoadImages fills
 * m_images in the order Pieces lays down, and paintEvent finds a picture there by part x 3 + look.
 * The mouse handlers keep only the hover flag; whether the button is held and where the cursor is
 * are asked when CurrentLook runs. Without LoadImages the caption and the focus mark are still
 * drawn.
 */
#include "dialogs/CQVXGuideTextBtn.h"

#include "dialogs/DialogSupport.h"
#include "ui/UiResources.h"

#include <QCursor>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace {

constexpr int CAP_WIDTH = 5;
constexpr int PIECE_HEIGHT = 21;
constexpr QRgb CAPTION_COLOUR = 0x333333;

} // namespace

// Both special looks need the cursor inside, so a button held and dragged out is Normal even while
// the hover flag is still set.
EGuideButtonLook GetGuideButtonLook(bool buttonDown, bool cursorInside, bool hover)
{
    if (buttonDown && cursorInside)
        return EGuideButtonLook::Pressed;
    if (hover && cursorInside)
        return EGuideButtonLook::Hover;
    return EGuideButtonLook::Normal;
}

CQVXGuideTextBtn::CQVXGuideTextBtn(QWidget* parent) : QAbstractButton(parent), m_font(GetDialogFont())
{
    setMouseTracking(true);
    setFont(m_font);
}

std::vector<SUiPicture> CQVXGuideTextBtn::Pieces(int middleWidth)
{
    std::vector<SUiPicture> pieces(9);
    for (int look = 0; look < 3; ++look) {
        // For look 2 the three lines fill slots 2, 5 and 8 with pictures 864, 861 and 867.
        pieces[size_t(look)] = {false, UINT(862 + look), CAP_WIDTH, PIECE_HEIGHT};
        pieces[size_t(3 + look)] = {false, UINT(859 + look), middleWidth, PIECE_HEIGHT};
        pieces[size_t(6 + look)] = {false, UINT(865 + look), CAP_WIDTH, PIECE_HEIGHT};
    }
    return pieces;
}

void CQVXGuideTextBtn::LoadImages(int middleWidth)
{
    RegisterDialogResources();
    // m_images has nine places, so Pieces must not return more than nine.
    const std::vector<SUiPicture> pieces = Pieces(middleWidth);
    for (size_t i = 0; i < pieces.size(); ++i)
        m_images[i] = LoadUiIcon(pieces[i].id, pieces[i].width, pieces[i].height);
}

EGuideButtonLook CQVXGuideTextBtn::CurrentLook() const
{
    // The cursor is asked for directly, because a paint carries no mouse position.
    const bool inside = rect().contains(mapFromGlobal(QCursor::pos()));
    return GetGuideButtonLook(isDown(), inside, m_bHover != 0);
}

void CQVXGuideTextBtn::enterEvent(QEnterEvent* event)
{
    m_bHover = 1;
    repaint();
    QAbstractButton::enterEvent(event);
}

void CQVXGuideTextBtn::leaveEvent(QEvent* event)
{
    m_bHover = 0;
    repaint();
    QAbstractButton::leaveEvent(event);
}

void CQVXGuideTextBtn::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_bHover && rect().contains(event->position().toPoint()))
        m_bHover = 1;
    QAbstractButton::mouseMoveEvent(event);
    // Held and dragged out, the button shows its plain look at once.
    update();
}

void CQVXGuideTextBtn::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    const int look = int(CurrentLook());
    const auto piece = [&](int part) -> const QPixmap& {
        const QPixmap& chosen = m_images[size_t(part * 3 + look)];
        // A missing pressed right cap, slot 8, gives way to slot 6; if that is null too, the part
        // is left out below.
        return chosen.isNull() ? m_images[size_t(part * 3)] : chosen;
    };
    const int w = width();
    if (!piece(1).isNull())
        painter.drawPixmap(QRect(CAP_WIDTH, 0, w - 2 * CAP_WIDTH, PIECE_HEIGHT), piece(1));
    if (!piece(0).isNull())
        painter.drawPixmap(QRect(0, 0, CAP_WIDTH, PIECE_HEIGHT), piece(0));
    if (!piece(2).isNull())
        painter.drawPixmap(QRect(w - CAP_WIDTH, 0, CAP_WIDTH, PIECE_HEIGHT), piece(2));

    painter.setFont(m_font);
    // fromRgb ignores the alpha byte, which is 0 in this constant, so the caption is opaque.
    painter.setPen(QColor::fromRgb(CAPTION_COLOUR));
    const QRect area = rect().adjusted(2, 1, -2, -1);
    const QString caption = painter.fontMetrics().elidedText(text(), Qt::ElideRight, area.width());
    painter.drawText(area, Qt::AlignCenter | Qt::TextSingleLine, caption);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(3, 3, -3, -3);
        focus.backgroundColor = palette().color(QPalette::Button);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}
