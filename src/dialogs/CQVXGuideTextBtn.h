#pragma once
// The buttons of the start guide: drawn from a left cap, a stretched middle
// and a right cap (5, width - 10 and 5 pixels wide, 21 high), each piece with
// a normal, a hover and a pressed look, and a one-line caption in 0x333333
// that ends in an ellipsis when it is too long. The caption is the button's
// text (its name for a screen reader); with the keyboard focus the button
// shows the style's focus mark inside its edge, and Space presses it.

#include "ui/UiResources.h"

#include <QAbstractButton>
#include <QPixmap>

#include <array>
#include <vector>

enum class EGuideButtonLook { Normal, Hover, Pressed };

// Pressed while the button is held down with the cursor inside; else hover
// while hovering with the cursor inside; else normal.
EGuideButtonLook GetGuideButtonLook(bool buttonDown, bool cursorInside, bool hover);

class CQVXGuideTextBtn : public QAbstractButton {
public:
    explicit CQVXGuideTextBtn(QWidget* parent = nullptr);

    // The nine pieces: left caps 862-864, middles 859-861 at the given width,
    // right caps 865-867, each as normal, hover, pressed.
    void LoadImages(int middleWidth);
    // The pieces LoadImages draws, in its order.
    static std::vector<SUiPicture> Pieces(int middleWidth);

    // The look the button is drawn in now.
    EGuideButtonLook CurrentLook() const;

    // Order: left normal, hover, pressed; middle ...; right ...; a missing
    // hover or pressed piece falls back to the normal one.
    std::array<QPixmap, 9> m_images;
    int m_bHover = 0;
    QFont m_font;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
};
