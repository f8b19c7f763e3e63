#pragma once
// A static control for divider lines and small marks in dialogs: it fills
// itself with a colour (mode 0), copies a bitmap to its top-left corner at
// the stored image size (mode 1), or draws an icon stretched over the whole
// control (mode 2); any other mode paints nothing. The owner sets the mode
// (and for mode 1 the image size) before SetImage. A picture that cannot be
// loaded leaves the control without one.

#include "platform/WinTypes.h"

#include <QImage>
#include <QWidget>

class CQVXSeparator : public QWidget {
public:
    explicit CQVXSeparator(QWidget* parent = nullptr);

    // Mode 1 replaces the bitmap, mode 2 the icon, by resource number; mode 0
    // changes nothing.
    void SetImage(UINT resourceId);

    int m_mode = 0;
    COLORREF m_colour = 0;
    int m_imageWidth = 0;
    int m_imageHeight = 0;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_bitmap;
    QImage m_icon;
};
