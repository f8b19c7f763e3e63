// What the controls put on the screen, read back from their pixels.

#include "ui/CQVXCheckButton.h"
#include "ui/CQVXColorListCtrl.h"
#include "ui/CQVXFavoriteListCtrl.h"
#include "ui/CQVXIconTextBtn.h"
#include "ui/CRotateControl.h"
#include "ui/CScrollBarBase.h"
#include "ui/CTrackBarBase.h"

#include <QAbstractScrollArea>
#include <QHeaderView>
#include <QImage>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

// The fixed format gives 8-bit channels without premultiplied alpha, so colours compare exactly
// with the QColor constants. Pixel positions match widget positions at a device pixel ratio of 1.
QImage Grab(QWidget& widget) { return widget.grab().toImage().convertToFormat(QImage::Format_ARGB32); }

} // namespace

TEST(ControlPaintingTest, IconButtonShowsItsBandOfTheParentBackground)
{
    QImage background(200, 100, QImage::Format_ARGB32);
    // Red encodes the row as y * 2, which peaks at 198 and so never overflows a channel. A sampled
    // colour thus tells which background row it came from.
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x)
            background.setPixel(x, y, qRgb(y * 2, 50, 0));
    CQVXIconButton button;
    button.resize(20, 20);
    // The button takes the background from row 30 down: its row 0 shows red 30 * 2 = 60 and its
    // row 19 shows 49 * 2 = 98.
    const RECT rect{50, 30, 70, 50};
    button.SetBackgroundBitmap(&background, &rect);
    button.m_nIconWidth = 5;
    button.m_nIconHeight = 5;
    QPixmap icon(5, 5);
    icon.fill(Qt::blue);
    button.m_hIconNormal = icon;
    const QImage image = Grab(button);
    EXPECT_EQ(image.pixelColor(2, 2), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(10, 0), QColor(60, 50, 0));
    EXPECT_EQ(image.pixelColor(10, 19), QColor(98, 50, 0));

    // The check button ignores the band and fills with its colour.
    CQVXCheckButton check;
    check.resize(20, 20);
    check.m_crBackground = RGB(0, 200, 0);
    // Handing over the same bitmap and rectangle makes the difference visible: a painted band
    // would show blue 0 and green 50, not green 200.
    check.SetBackgroundBitmap(&background, &rect);
    EXPECT_EQ(Grab(check).pixelColor(10, 10), QColor(0, 200, 0));
}

TEST(ControlPaintingTest, DialMarkerPointsAtTheAngle)
{
    CRotateControl control;
    // An odd size gives the dial a true centre pixel at (20, 20), and the sample points lie 14
    // pixels from it.
    control.resize(41, 41);
    struct Case {
        double angle;
        QPoint marker;
        QPoint elsewhere;
    };
    // Angles run counterclockwise from the right: 90 is at the top, 0 at the right and -90 at the
    // bottom. The second point is a place the marker must have left or not reached.
    const Case cases[] = {{90, {20, 6}, {34, 20}}, {0, {34, 20}, {20, 6}}, {-90, {20, 34}, {6, 20}}};
    for (const Case& c : cases) {
        control.SetAngle(c.angle);
        const QImage image = Grab(control);
        const QColor on = image.pixelColor(c.marker);
        const QColor off = image.pixelColor(c.elsewhere);
        // The marker is recognised by its blue tint and not by an exact colour, which leaves room
        // for shading and smoothed edges.
        EXPECT_GT(on.blue(), on.red() + 60) << c.angle;
        EXPECT_LT(off.blue(), off.red() + 20) << c.angle;
    }
}

TEST(ControlPaintingTest, ScrollBarAndTrackBarDrawTheirParts)
{
    QAbstractScrollArea area;
    // The thumb's position comes from the bound area's scroll bar, which stands at 0. The thumb
    // therefore sits near the top, where row 30 meets it and row 300 meets bare track.
    area.verticalScrollBar()->setRange(0, 900);
    area.verticalScrollBar()->setPageStep(100);
    QWidget parent;
    CScrollBarBase bar;
    bar.m_nKind = CScrollBarBase::KIND_VERTICAL;
    bar.m_pBound = &area;
    bar.Create(&parent);
    bar.resize(13, 400);
    bar.UpdateThumb();
    QImage image = Grab(bar);
    EXPECT_EQ(image.pixelColor(1, 1), QColor(0xd6, 0xd6, 0xd6)); // arrow
    EXPECT_EQ(image.pixelColor(0, 300), QColor(0xd8, 0xd8, 0xd8)); // track stretched from its first row
    EXPECT_EQ(image.pixelColor(6, 300), QColor(0xee, 0xee, 0xee));
    EXPECT_EQ(image.pixelColor(6, 30), QColor(0xd6, 0xd6, 0xd6)); // thumb body

    CQVXIconButton host;
    CTrackBarBase track(&host);
    track.m_bButtons = false;
    track.resize(90, 14);
    track.PreSubclassWindow();
    track.SetRange(0, 100);
    track.SetPos(50);
    image = Grab(track);
    EXPECT_EQ(image.pixelColor(0, 0), QColor(0xEE, 0xEE, 0xEE));
    // The control is asked where its thumb is, so the sample follows the thumb instead of relying
    // on a fixed position for 50 out of 100.
    const RECT thumb = track.ThumbRect();
    EXPECT_NE(image.pixelColor((thumb.left + thumb.right) / 2, 4), QColor(0xEE, 0xEE, 0xEE));
}

TEST(ControlPaintingTest, ListsDrawTheirRows)
{
    CQVXColorListCtrl colors;
    colors.setColumnCount(3);
    colors.header()->resizeSection(0, 24);
    colors.header()->resizeSection(1, 150);
    colors.header()->resizeSection(2, 20);
    colors.resize(220, 160);
    auto* row = new QTreeWidgetItem(&colors);
    row->setText(1, QStringLiteral("A name long enough to need a second line in its column"));
    // The row's colour is kept apart from the tree item, at the same index, so both must be added
    // for the swatch to be drawn.
    colors.m_arrColorData.push_back({RGB(200, 0, 0), row->text(1)});
    colors.show();
    // The width is read after show, once the viewport has been laid out.
    const int clientWidth = colors.viewport()->width();
    colors.FitNameColumn();
    // The name column takes what the other two leave: 24 + 20 = 44.
    EXPECT_EQ(colors.columnWidth(1), clientWidth - 44);
    const QRect cell = colors.CellBounds(0, 0);
    const QImage image = colors.viewport()->grab().toImage();
    EXPECT_EQ(image.pixelColor(cell.left() + 10, cell.top() + 20), QColor(200, 0, 0));
    EXPECT_EQ(image.pixelColor(cell.left() + 10, cell.top() + 39), QColor(Qt::black)); // the bottom line

    CQVXFavoriteListCtrl favourites;
    favourites.setColumnCount(1);
    favourites.resize(200, 100);
    new QTreeWidgetItem(&favourites, QStringList{QStringLiteral("A4 book")});
    favourites.show();
    const QImage list = favourites.viewport()->grab().toImage();
    EXPECT_EQ(list.pixelColor(2, 2), QColor(0xE6, 0xE6, 0xE6));
    // Rows are 40 pixels high, so row 39 is the last one of the first item and carries the
    // separating line.
    EXPECT_EQ(list.pixelColor(2, 39), QColor(0x96, 0x96, 0x96));

    CQVXIconTextBtn page;
    page.resize(80, 70);
    page.m_strCaption = QStringLiteral("A caption that breaks");
    EXPECT_EQ(Grab(page).pixelColor(1, 1), QColor(Qt::white));
}
