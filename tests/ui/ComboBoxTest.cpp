// The combo box face, painted offscreen and sampled.

#include "ui/CQVXComboBox.h"
#include "ui/CQVXVisualManager.h"

#include <QCursor>
#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QStyle>

#include <gtest/gtest.h>

namespace {

struct Face {
    QImage image;
    QRect text;  // where text may be drawn
};

// Sizes the box to 160 by 24 and renders it with its children into an image of the same size, so
// widget coordinates double as pixel coordinates. The sample points in the tests depend on that
// size.
Face Paint(CQVXComboBox& combo)
{
    combo.resize(160, 24);
    // The box and the pointer are put far apart so that the face is not painted in a hover state.
    combo.move(400, 400);
    QCursor::setPos(0, 0);
    Face face;
    face.image = QImage(combo.size(), QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so it is cleared before the box paints over it.
    face.image.fill(Qt::transparent);
    combo.render(&face.image);
    const int extent = combo.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &combo);
    // The drop button starts at 160 - extent + 1, and the text area stops 2 pixels short of it.
    // With an extent of 16 the button starts at 145 and the area is 139 by 16, covering x 4 to 142
    // and y 4 to 19.
    face.text = QRect(4, 4, 160 - extent + 1 - 4 - 2, 24 - 8);
    return face;
}

} // namespace

TEST(CQVXComboBox, EnabledFaceIsTheWindowColourInsideTheNormalBorder)
{
    // The colours below are expected of a visual manager that can draw images, so the test stops
    // here without one.
    ASSERT_TRUE(CQVXVisualManager::GetInstance()->CanDrawImage());
    CQVXComboBox combo;
    combo.addItem(QStringLiteral("Millimetres"));
    const Face face = Paint(combo);
    const QRgb base = combo.palette().color(QPalette::Base).rgb();
    EXPECT_EQ(face.image.pixel(0, 12), qRgb(102, 102, 102));
    EXPECT_EQ(face.image.pixel(80, 0), qRgb(102, 102, 102));
    EXPECT_EQ(face.image.pixel(2, 12), base);
    EXPECT_EQ(face.image.pixel(2, 2), base);
    // The drop button: lighter at the top, with a black arrow in its middle.
    EXPECT_GT(qRed(face.image.pixel(153, 3)), qRed(face.image.pixel(153, 20)));
    // Finding a single pure black pixel in rows 6 to 15 of the button's column is enough, which
    // leaves the arrow's exact shape and row open.
    bool arrow = false;
    for (int y = 6; y < 16; ++y)
        arrow = arrow || face.image.pixel(153, y) == qRgb(0, 0, 0);
    EXPECT_TRUE(arrow);
    // Glyph shapes depend on the font, so the test asks for no more than one pixel that differs
    // from the background.
    bool text = false;
    for (int y = face.text.top(); y < face.text.top() + face.text.height(); ++y)
        for (int x = face.text.left(); x < face.text.left() + face.text.width(); ++x)
            text = text || face.image.pixel(x, y) != base;
    EXPECT_TRUE(text);
}

TEST(CQVXComboBox, DisabledFaceIsTheButtonFaceInsideTheHighlightFrame)
{
    CQVXComboBox combo;
    combo.addItem(QStringLiteral("Pixels"));
    combo.setEnabled(false);
    const Face face = Paint(combo);
    const QPalette& palette = combo.palette();
    EXPECT_EQ(face.image.pixel(0, 12), qRgb(204, 204, 204));
    // The frame is nested: grey in column 0, the palette's Light colour at column 2 and the button
    // face from column 3.
    EXPECT_EQ(face.image.pixel(2, 12), palette.color(QPalette::Light).rgb());
    EXPECT_EQ(face.image.pixel(80, 2), palette.color(QPalette::Light).rgb());
    EXPECT_EQ(face.image.pixel(3, 12), palette.color(QPalette::Button).rgb());
    // The disabled button: framed in the theme's disabled colour, filled with the button face.
    const int extent = combo.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &combo);
    // The same left edge as in Paint. Rows 1 and 22 lie one pixel inside the 24-pixel height, so
    // they sample the button's own frame and not the edge of the box.
    const int buttonLeft = 160 - extent + 1;
    EXPECT_EQ(face.image.pixel(158, 12), qRgb(204, 204, 204));
    EXPECT_EQ(face.image.pixel(buttonLeft + 2, 1), qRgb(204, 204, 204));
    EXPECT_EQ(face.image.pixel(buttonLeft + 2, 22), qRgb(204, 204, 204));
    EXPECT_EQ(face.image.pixel(buttonLeft, 3), palette.color(QPalette::Button).rgb());
}

TEST(CQVXComboBox, EmptyTextDrawsNoText)
{
    CQVXComboBox combo;
    const Face face = Paint(combo);
    const QRgb base = combo.palette().color(QPalette::Base).rgb();
    // ASSERT ends the test at the first stray pixel; EXPECT could report thousands.
    for (int y = face.text.top(); y < face.text.top() + face.text.height(); ++y)
        for (int x = face.text.left(); x < face.text.left() + face.text.width(); ++x)
            ASSERT_EQ(face.image.pixel(x, y), base) << x << "," << y;
}

TEST(CQVXComboBox, AnEditableFaceLeavesTheTextToItsEditPartAndShowsTheItemsIcon)
{
    // The face alone, without the edit part drawn over it: a text painted
    // there would show wherever the edit part leaves room, beside its own.
    const auto faceAlone = [](CQVXComboBox& combo) {
        combo.resize(160, 24);
        QImage image(combo.size(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        // The flags leave out DrawChildren, which render includes by default, so the line edit is
        // not painted.
        combo.render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        return image;
    };
    QPixmap red(16, 16);
    red.fill(Qt::red);
    const struct {
        bool icon;
    } cases[] = {{false}, {true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.icon);
        CQVXComboBox combo;
        combo.setEditable(true);
        combo.setIconSize(QSize(16, 16));
        if (c.icon)
            combo.addItem(QIcon(red), QStringLiteral("Sans Serif"));
        else
            combo.addItem(QStringLiteral("Sans Serif"));
        combo.setCurrentIndex(0);
        const QImage face = faceAlone(combo);
        const QRect edit = combo.lineEdit()->geometry();
        const QRgb base = combo.palette().color(QPalette::Base).rgb();
        int redPixels = 0;
        // Rows 4 to 19 are as tall as the 16-pixel icon. Up to the right edge of the edit part, a
        // pixel must be either pure red or the background, so even a faint glyph edge fails.
        for (int y = 4; y < 20; ++y) {
            for (int x = 4; x < edit.left() + edit.width(); ++x) {
                const QRgb pixel = face.pixel(x, y);
                if (pixel == qRgb(255, 0, 0)) {
                    ++redPixels;
                    EXPECT_LT(x, edit.left()) << "icon under the edit part";
                } else {
                    ASSERT_EQ(pixel, base) << x << "," << y;
                }
            }
        }
        // Red must appear when the item has an icon and must be absent when it has none.
        EXPECT_EQ(redPixels > 0, c.icon);
    }
}
