/*
 * Lays out, paints and stores a toolbar button whose icon is stretched to a width of its own. The
 * size calculation, the drawing and the archive share that width, and 0 or less means the usual
 * one.
 */
#include "ui/CQVXToolBarStretchButton.h"

#include "ui/CQVXToolBar.h"
#include "ui/CQVXToolBarIcon.h"

#include <QDataStream>
#include <QPainter>
#include <QWidget>

CQVXToolBarStretchButton::CQVXToolBarStretchButton(UINT command, int image, UINT style, int width)
    : CQVXToolBarButtonBase(command, image, {}, style), m_width(width)
{
}

QSize CQVXToolBarStretchButton::OnCalculateSize(QSize defaultSize, bool horizontal) const
{
    if (IsHidden())
        return {0, 0};
    // An unchanged result is taken as the sign of a button without text: a default of 24 x 22 with
    // m_width 100 then becomes 100 x 22.
    QSize size = CQVXToolBarButtonBase::OnCalculateSize(defaultSize, horizontal);
    // A button that shows text keeps the computed size.
    if (size == defaultSize && m_width > 0)
        size.setWidth(m_width);
    return size;
}

void CQVXToolBarStretchButton::OnDraw(QPainter& painter, const TQVXButtonPaint& paint)
{
    if (!m_icon) {
        CQVXToolBarButtonBase::OnDraw(painter, paint);
        return;
    }
    FillInterior(painter, paint);
    const QSize size(m_width > 0 ? m_width : paint.imageSize.width(), paint.imageSize.height());
    if (m_bImage)
        painter.drawImage(ImageRect(paint, size), m_icon->Render(size, paint.widget ? paint.widget->devicePixelRatioF() : 1.0));
    DrawText(painter, paint);
}

void CQVXToolBarStretchButton::OnSize(int size)
{
    m_width = size;
    if (CQVXToolBar* bar = GetParentBar())
        bar->UpdateButton(this);
}

void CQVXToolBarStretchButton::Serialize(QDataStream& archive, bool storing)
{
    CQVXToolBarButtonBase::Serialize(archive, storing);
    if (storing) {
        archive << qint32(m_width);
        return;
    }
    // The width follows the base class's data, in the order it was written. On a short archive the
    // status is not Ok and the present width stays.
    qint32 width = 0;
    archive >> width;
    if (archive.status() == QDataStream::Ok)
        OnSize(width);
}
