/*
 * Checks by pixel what a separator control paints in its two ways of drawing: a plain colour in
 * mode 0 and a stretched icon in mode 2. The tests set the mode and size, call SetImage, render
 * the control offscreen and compare single pixels with the icon or colour. The mode has to be set
 * before SetImage, because a call in mode 0 stores nothing.
 */
#include "ui/CQVXSeparator.h"
#include "ui/UiResources.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

QImage SeparatorRender(CQVXSeparator& separator)
{
    QImage image(separator.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // Without the window background flag, pixels the control does not paint stay transparent,
    // which lets the tests recognise a missing icon.
    separator.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

TEST(CQVXSeparator, IconIsStretchedOverTheControl)
{
    const QImage icon = LoadUiIcon(768).toImage();
    ASSERT_EQ(icon.size(), QSize(2, 24));
    const QRgb left = icon.pixel(0, 12);
    const QRgb right = icon.pixel(1, 12);
    ASSERT_NE(left, right);

    CQVXSeparator separator;
    separator.resize(2, 40);
    separator.m_mode = 2;
    separator.SetImage(768);
    const QImage image = SeparatorRender(separator);
    // Rows 30 and 39 lie below the icon's own 24 rows, so they are filled only if the icon is
    // stretched to the height of 40.
    for (int y : {0, 20, 30, 39}) {
        EXPECT_EQ(image.pixel(0, y), left) << y;
        EXPECT_EQ(image.pixel(1, y), right) << y;
    }
}

TEST(CQVXSeparator, SetImageInModeZeroChangesNothing)
{
    CQVXSeparator separator;
    separator.resize(4, 10);
    separator.m_colour = RGB(10, 20, 30);
    separator.SetImage(768);
    const QImage image = SeparatorRender(separator);
    EXPECT_EQ(image.pixel(0, 0), qRgb(10, 20, 30));
    EXPECT_EQ(image.pixel(3, 9), qRgb(10, 20, 30));

    // Switched to icons afterwards, no icon was kept from that call.
    separator.m_mode = 2;
    EXPECT_EQ(SeparatorRender(separator).pixel(1, 5), qRgba(0, 0, 0, 0));
}

TEST(CQVXSeparator, SecondIconReplacesTheFirst)
{
    CQVXSeparator separator;
    separator.resize(12, 12);
    separator.m_mode = 2;
    separator.SetImage(768);
    separator.SetImage(778);
    const QImage image = SeparatorRender(separator);
    // Both images are brought to ARGB32, so that pixel values, alpha included, compare directly.
    const QImage icon = LoadUiIcon(778).toImage().convertToFormat(QImage::Format_ARGB32);
    for (const QPoint& point : {QPoint(6, 6), QPoint(3, 4), QPoint(1, 6), QPoint(0, 0)})
        EXPECT_EQ(image.pixel(point), icon.pixel(point)) << point.x() << "," << point.y();

    // A picture that cannot be loaded leaves the control without one.
    separator.SetImage(99999);
    EXPECT_EQ(SeparatorRender(separator).pixel(6, 6), qRgba(0, 0, 0, 0));
}

} // namespace
