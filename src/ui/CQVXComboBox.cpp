/*
 * Replaces the combo box's own painting. Each paint event works out the rectangles and the
 * enabled, open and hover states afresh, has the visual manager draw the border and the drop
 * button, and fills in the face between those two calls. All of it goes into an image that is
 * copied to the widget in one step, and no state is kept between paints.
 */
#include "ui/CQVXComboBox.h"

#include "ui/CQVXVisualManager.h"
#include "ui/ThemeDrawing.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCursor>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>

CQVXComboBox::CQVXComboBox(QWidget* parent)
    : QComboBox(parent)
{
}

void CQVXComboBox::paintEvent(QPaintEvent* event)
{
    OnPaint();
}

void CQVXComboBox::OnPaint()
{
    CQVXVisualManager* manager = CQVXVisualManager::GetInstance();
    const QRect client = rect();
    if (client.isEmpty() || !manager)
        return;
    const QRect border = client;
    const int scrollExtent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    QRect button = client;
    // For a client 100 wide and a scroll bar extent of 17, the button spans x 83 to 99, and 84 to
    // 98 once the next line insets it.
    button.setLeft(client.x() + client.width() - scrollExtent);
    button.adjust(1, 1, -1, -1);

    const bool enabled = isEnabled();
    // Asking for the list would make it; a box whose list is open has it as
    // the open popup.
    const QWidget* popup = QApplication::activePopupWidget();
    const bool dropped = popup && popup->parentWidget() == this;
    const bool highlighted = client.contains(mapFromGlobal(QCursor::pos()));

    // Drawn whole off screen first, so the face never flickers between its parts.
    QImage buffer(client.size() * devicePixelRatio(), QImage::Format_ARGB32_Premultiplied);
    // With the ratio set, the painter works in the widget's logical coordinates: at ratio 2 a 100
    // by 22 box has 200 by 44 pixels. A new QImage starts with undefined pixels, so the white fill
    // has to come first.
    buffer.setDevicePixelRatio(devicePixelRatio());
    {
        QPainter memory(&buffer);
        FillSolidRect(memory, client, RGB(255, 255, 255));
        memory.setFont(font());

        manager->OnDrawComboBoxBorder(memory, border, !enabled, dropped, highlighted, this);

        const QPalette& colors = palette();
        const QRect face = border.adjusted(2, 2, -2, -2);
        FillSolidRect(memory, face, ToCOLORREF(colors.color(enabled ? QPalette::Base : QPalette::Button)));
        if (!enabled)
            FrameRect(memory, face, ToCOLORREF(colors.color(QPalette::Light)));

        // The button overlaps the right end of the face, so it must be drawn after the face is
        // filled.
        manager->OnDrawComboBoxDropButton(memory, button, !enabled, dropped, highlighted, this);

        const QString text = currentText();
        if (const QLineEdit* edit = lineEdit()) {
            // The edit part shows the text; what it leaves free at its left is
            // the room the box keeps for the current item's icon.
            const QIcon icon = currentIndex() >= 0 ? itemIcon(currentIndex()) : QIcon();
            const QSize size = iconSize();
            // With the face starting at 2 and the edit at 24, the room starts at 3 and is 21 wide;
            // a 16 pixel icon is then painted at x 5.
            const QRect room(face.left() + 1, face.top(), edit->geometry().left() - face.left() - 1, face.height());
            if (!icon.isNull() && room.width() >= size.width())
                icon.paint(&memory, QRect(room.left() + (room.width() - size.width()) / 2,
                                          room.top() + (room.height() - size.height()) / 2, size.width(),
                                          size.height()));
        } else if (!text.isEmpty()) {
            QRect textRect = face;
            textRect.setRight(button.x() - 1);
            textRect.adjust(2, 2, -2, -2);
            memory.setPen(colors.color(QPalette::Text));
            memory.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
        }
    }
    QPainter screen(this);
    screen.drawImage(0, 0, buffer);
}
