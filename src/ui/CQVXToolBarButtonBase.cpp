/*
 * Gives a button its default size, drawing and archived form, which derived classes extend or
 * replace. OnDraw paints from back to front: panel, image, then text. When there is text,
 * ImageRect and DrawText divide the rectangle at the same place, the image width plus 6, and
 * OnCalculateSize reserves the room for both; a change to one of the three has to be matched in
 * the others.
 */
#include "ui/CQVXToolBarButtonBase.h"

#include "ui/CQVXToolBar.h"

#include <QDataStream>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>

#include <algorithm>

namespace {

constexpr int kTextMargin = 3;

} // namespace

CQVXToolBarButtonBase::CQVXToolBarButtonBase(UINT command, int image, const QString& text, UINT style)
    : m_nID(command), m_iImage(image), m_nStyle(style), m_strText(text)
{
}

CQVXToolBarButtonBase::~CQVXToolBarButtonBase() = default;

bool CQVXToolBarButtonBase::IsSeparator() const
{
    return m_nStyle & TBBS_SEPARATOR;
}

bool CQVXToolBarButtonBase::IsHidden() const
{
    return m_nStyle & TBBS_HIDDEN;
}

QSize CQVXToolBarButtonBase::OnCalculateSize(QSize defaultSize, bool horizontal) const
{
    if (IsHidden())
        return {0, 0};
    // With a default size of 22 x 21, a text 40 wide and a font 16 high, an image button becomes
    // 22 + 46 = 68 wide and max(21, 22) = 22 high. Without an image it is 46 wide.
    if (!m_bText || m_strText.isEmpty())
        return defaultSize;
    // A button not yet placed has no bar and is measured in the application's default font, so its
    // size can change once it is placed.
    const QFontMetrics metrics(m_bar ? m_bar->font() : QFont());
    const int textWidth = metrics.horizontalAdvance(m_strText) + 2 * kTextMargin;
    const int imageWidth = m_bImage && m_iImage >= 0 ? defaultSize.width() : 0;
    return {imageWidth + textWidth, std::max(defaultSize.height(), metrics.height() + 2 * kTextMargin)};
}

void CQVXToolBarButtonBase::FillInterior(QPainter& painter, const TQVXButtonPaint& paint) const
{
    const bool checked = m_nStyle & TBBS_CHECKED;
    const bool pressed = m_nStyle & TBBS_PRESSED;
    // An idle button paints no panel, and the bar's background shows through.
    if (!paint.widget || !(checked || pressed || paint.highlighted))
        return;
    QStyleOption option;
    option.initFrom(paint.widget);
    option.rect = paint.rect;
    // Replaces the state that initFrom took from the widget, so the panel follows only the style
    // bits and the paint data. State_Enabled is set even for a disabled widget, which therefore
    // isn't greyed.
    option.state = QStyle::State_Enabled | QStyle::State_AutoRaise;
    if (checked)
        option.state |= QStyle::State_On;
    if (pressed)
        option.state |= QStyle::State_Sunken;
    if (paint.highlighted)
        option.state |= QStyle::State_MouseOver;
    if (paint.horizontal)
        option.state |= QStyle::State_Horizontal;
    paint.widget->style()->drawPrimitive(QStyle::PE_PanelButtonTool, &option, &painter, paint.widget);
}

QRect CQVXToolBarButtonBase::ImageRect(const TQVXButtonPaint& paint, QSize size) const
{
    QRect free = paint.rect;
    if (m_bText && !m_strText.isEmpty())
        free.setWidth(std::min(free.width(), paint.imageSize.width() + 6));
    QRect image(QPoint(0, 0), size);
    // A 16 x 15 image in a 22 x 21 rectangle lands at offset (3, 3), or (4, 4) while pressed,
    // which makes the button appear to sink.
    image.moveTopLeft(QPoint(free.x() + (free.width() - size.width()) / 2,
                             free.y() + (free.height() - size.height()) / 2));
    if (m_nStyle & TBBS_PRESSED)
        image.translate(1, 1);
    return image;
}

void CQVXToolBarButtonBase::DrawText(QPainter& painter, const TQVXButtonPaint& paint) const
{
    if (!m_bText || m_strText.isEmpty())
        return;
    QRect text = paint.rect.adjusted(kTextMargin, 0, -kTextMargin, 0);
    if (m_bImage && !paint.image.isNull())
        text.setLeft(paint.rect.x() + paint.imageSize.width() + 6);
    if (paint.widget)
        painter.setPen(paint.widget->palette().color(QPalette::ButtonText));
    painter.drawText(text, Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextSingleLine, m_strText);
}

void CQVXToolBarButtonBase::OnDraw(QPainter& painter, const TQVXButtonPaint& paint)
{
    FillInterior(painter, paint);
    // The size in device-independent pixels: a 32 x 30 image with a pixel ratio of 2 is centred as
    // 16 x 15.
    if (m_bImage && !paint.image.isNull())
        painter.drawImage(ImageRect(paint, paint.image.deviceIndependentSize().toSize()), paint.image);
    DrawText(painter, paint);
}

QWidget* CQVXToolBarButtonBase::CreateControl(CQVXToolBar*)
{
    return nullptr;
}

void CQVXToolBarButtonBase::Serialize(QDataStream& archive, bool storing)
{
    // Both branches must keep the same fields, order and widths, or whatever follows in the
    // archive is misread. The byte order is the one the caller has set on the stream.
    if (storing) {
        archive << quint32(m_nID) << qint32(m_iImage) << quint32(m_nStyle) << m_strText << qint32(m_bText)
                << qint32(m_bImage);
        return;
    }
    quint32 command = 0, style = 0;
    qint32 image = -1, text = 0, showImage = 1;
    QString label;
    // Read into locals first, so a short or damaged archive leaves the button unchanged; the
    // caller learns of the failure from the stream's status.
    archive >> command >> image >> style >> label >> text >> showImage;
    if (archive.status() != QDataStream::Ok)
        return;
    m_nID = command;
    m_iImage = image;
    m_nStyle = style;
    m_strText = label;
    m_bText = text != 0;
    m_bImage = showImage != 0;
}
