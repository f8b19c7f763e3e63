/*
 * Draws a button of variable width from two fixed ends and a stretched middle, with a caption cut
 * to fit. The constructor loads the pieces for the four states; paintEvent hands over to DrawItem,
 * which picks the state from the enabled, down and hover flags. Measuring, cutting and drawing
 * share m_font and CaptionRect, so the width asked for matches the width drawn.
 */
#include "dialogs/project/CQVXIconStretchTextBtn.h"

#include "dialogs/project/CDialogPreviewBar.h"
#include "ui/UiResources.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

// Resource numbers by piece, then by state (normal, pushed, hover, disabled).
constexpr UINT kPieceIcons[3][4] = {
    {817, 819, 815, 812},
    {810, 818, 814, 811},
    {821, 820, 816, 813},
};

// A COLORREF has red in its lowest byte, so it is taken apart here: 0x0000FF is red, not blue.
QColor ToColor(COLORREF colour)
{
    return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

} // namespace

CQVXIconStretchTextBtn::CQVXIconStretchTextBtn(QWidget* parent) : QAbstractButton(parent), m_font(GetPreviewFont(9))
{
    // Comes before the loop, which loads the icons by their resource numbers.
    RegisterPreviewResources();
    for (int piece = 0; piece < 3; ++piece)
        for (int set = 0; set < 4; ++set)
            m_pieces[piece][set] = LoadUiIcon(kPieceIcons[piece][set], 10, 30);
    setFont(m_font);
    setAttribute(Qt::WA_Hover, true);
}

void CQVXIconStretchTextBtn::SetCaption(const QString& caption)
{
    // The caption is kept apart from the text of QAbstractButton, so the accessible name and the
    // repaint have to be seen to here.
    m_strCaption = caption;
    setAccessibleName(caption);
    update();
}

int CQVXIconStretchTextBtn::GetTextWidth(const QString& text) const
{
    return QFontMetrics(m_font).horizontalAdvance(text) + 8;
}

QRect CQVXIconStretchTextBtn::CaptionRect() const
{
    // The 4 pixels on each side are the 8 that GetTextWidth adds: a text of 60 pixels asks for a
    // width of 68 and gets 60 back here. A button narrower than 8 gives width 0, not a negative
    // one.
    return QRect(4, 1, std::max(0, width() - 8), std::max(0, height() - 2));
}

QString CQVXIconStretchTextBtn::GetShownCaption() const
{
    return QFontMetrics(m_font).elidedText(m_strCaption, Qt::ElideRight, CaptionRect().width());
}

QSize CQVXIconStretchTextBtn::sizeHint() const
{
    return QSize(GetTextWidth(m_strCaption), 30);
}

void CQVXIconStretchTextBtn::DrawItem(QPainter& painter)
{
    painter.fillRect(rect(), ToColor(m_crGround));
    int set = SetNormal;
    if (!isEnabled())
        set = SetDisabled;
    else if (isDown())
        set = SetPushed;
    else if (m_bMouseInside && rect().contains(mapFromGlobal(QCursor::pos())))
        set = SetHover;
    const auto piece = [&](int which) -> const QPixmap& {
        const QPixmap& chosen = m_pieces[which][set];
        return chosen.isNull() ? m_pieces[which][SetNormal] : chosen;
    };
    const int w = width();
    if (!piece(PieceLeft).isNull())
        painter.drawPixmap(QRect(0, 0, 10, 30), piece(PieceLeft));
    // At a width of 20 or less the two ends leave no room for a middle; at 68 it is 48 wide.
    if (!piece(PieceMiddle).isNull() && w > 20)
        painter.drawPixmap(QRect(10, 0, w - 20, 30), piece(PieceMiddle));
    if (!piece(PieceRight).isNull())
        painter.drawPixmap(QRect(w - 10, 0, 10, 30), piece(PieceRight));
    painter.setFont(m_font);
    painter.setPen(Qt::white);
    painter.drawText(CaptionRect(), Qt::AlignCenter | Qt::TextSingleLine, GetShownCaption());
}

void CQVXIconStretchTextBtn::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    DrawItem(painter);
}

void CQVXIconStretchTextBtn::enterEvent(QEnterEvent* event)
{
    if (!m_bMouseInside) {
        m_bMouseInside = true;
        update();
    }
    QAbstractButton::enterEvent(event);
}

void CQVXIconStretchTextBtn::leaveEvent(QEvent* event)
{
    m_bMouseInside = false;
    update();
    QAbstractButton::leaveEvent(event);
}
