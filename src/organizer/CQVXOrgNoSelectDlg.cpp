/*
 * Paints the hint shown in an empty photo area and turns a double click into a folder choice. The
 * box is sized from the measured text on each paint.
 */
#include "organizer/CQVXOrgNoSelectDlg.h"

#include "foundation/ProgramMessages.h"
#include "organizer/IOrgPhotoPool.h"
#include "foundation/FoundationServices.h"

#include <QFontDatabase>
#include <QMouseEvent>
#include <QPainter>

// The text gets 15 pixels on each side: in a client of 400 by 300 a text of 200 gives a box 230
// wide at (85, 136).
QRect CQVXOrgNoSelectDlg::HintBoxRect(const QRect& client, int textWidth)
{
    const int x = client.left() + (client.width() - textWidth - 30) / 2;
    const int y = (client.height() - 28) / 2;
    return QRect(x, y, textWidth + 30, 28);
}

void CQVXOrgNoSelectDlg::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect client = rect();
    painter.fillRect(client, Qt::white);
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSize(9);
    painter.setFont(font);
    const QString text = GetFoundationMessageText(kMsgOrgPrompt);
    const int width = std::min(396, painter.fontMetrics().horizontalAdvance(text));
    const QRect box = HintBoxRect(client, width);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QColor(204, 204, 204));
    painter.setBrush(QColor(245, 245, 245));
    // The half-pixel inset puts the one-pixel outline on pixel centres, which keeps it sharp with
    // antialiasing. Radius 14 is half the height, so the ends are round.
    painter.drawRoundedRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QColor(51, 51, 51));
    painter.drawText(QRect(box.left() + 15, box.top(), width, 28), Qt::AlignCenter | Qt::TextSingleLine, text);
    painter.setPen(QColor(204, 204, 204));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(client.adjusted(0, 0, -1, -1));
}

void CQVXOrgNoSelectDlg::mouseDoubleClickEvent(QMouseEvent* event)
{
    CQVXOrgThumbBaseDlg::mouseDoubleClickEvent(event);
    // Without a photo pool among the windows found from here, the double click does nothing more.
    if (IOrgPhotoPool* pool = FindOrgWindow<IOrgPhotoPool>(this))
        pool->BrowseFolder();
}
