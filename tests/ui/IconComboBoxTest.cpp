/*
 * Exercises a combo box whose items can be text, icons, colours or pictures. The box keeps a
 * record beside each item, and insertion and removal must move the two together, since drawing
 * depends on both. The tests cover that bookkeeping, the reading of bitmap files, painting into an
 * image, and the popup list, which takes its row height from the box.
 */
#include "ui/CIconComboBox.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QFile>
#include <QPainter>
#include <QPixmap>
#include <QTemporaryDir>

namespace {

QIcon RedIcon()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::red);
    return QIcon(pixmap);
}

}  // namespace

TEST(IconComboBoxTest, ItemsOfEveryKindKeepTheirRecordsInStep)
{
    QTemporaryDir dir;
    CIconComboBox combo;
    // A null icon or a missing file is refused with -1 and must leave no half-made item behind.
    EXPECT_EQ(combo.AddIconItem(QIcon(), "none"), -1);
    EXPECT_EQ(combo.count(), 0);
    EXPECT_EQ(combo.AddFileIconItem(dir.filePath("missing.txt")), -1);
    EXPECT_EQ(combo.count(), 0);

    EXPECT_EQ(combo.AddTextItem("text"), 0);
    EXPECT_EQ(combo.AddIconItem(RedIcon(), "icon"), 1);
    // Inserting at the front shifts the earlier items: the colour is 0, the text 1, the icon 2,
    // and the file added next gets 3.
    EXPECT_EQ(combo.InsertColorItem(0, 0x0000FF), 0);
    QFile file(dir.filePath("note.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
    file.close();
    EXPECT_EQ(combo.AddFileIconItem(file.fileName()), 3);

    // This is a reference, so the checks after RemoveItem see the changed records without fetching
    // them again.
    const auto& records = combo.GetItemRecords();
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0].kind, CIconComboBox::KIND_COLOR);
    EXPECT_EQ(records[1].text, "text");
    EXPECT_EQ(records[2].kind, CIconComboBox::KIND_ICON);
    EXPECT_EQ(records[3].text, file.fileName());
    combo.RemoveItem(1);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(combo.itemText(1), "icon");
    EXPECT_EQ(records[1].text, "icon");
    EXPECT_EQ(combo.MeasureItem(), 18);
}

TEST(IconComboBoxTest, BitmapFileItemsReadTheFileAndRefuseOthers)
{
    QTemporaryDir dir;
    QImage picture(5, 3, QImage::Format_RGB32);
    picture.fill(Qt::green);
    // One red corner in a green picture would expose rows or columns read in the wrong order.
    picture.setPixel(0, 0, qRgb(255, 0, 0));
    const QString bmp = dir.filePath("small.bmp");
    ASSERT_TRUE(picture.save(bmp, "BMP"));
    const QString other = dir.filePath("other.bmp");
    QFile file(other);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a bitmap");
    file.close();

    CIconComboBox combo;
    EXPECT_EQ(combo.AddBitmapFileItem(bmp), 0);
    // Unlike a missing file icon, an unreadable bitmap still gets an item, with a null picture.
    // Inserted at 0, it pushes the good one to index 1.
    EXPECT_EQ(combo.InsertBitmapFileItem(0, other), 0);
    const auto& records = combo.GetItemRecords();
    EXPECT_TRUE(records[0].bitmap.isNull());
    ASSERT_EQ(records[1].bitmap.size(), QSize(5, 3));
    // The mask drops the alpha byte, so the colour alone is compared.
    EXPECT_EQ(records[1].bitmap.pixel(0, 0) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(records[1].bitmap.pixel(4, 2) & 0xFFFFFF, 0x00FF00u);
}

TEST(IconComboBoxTest, DrawingBySwatchAndSelectedIcon)
{
    CIconComboBox combo;
    QImage canvas(40, 20, QImage::Format_ARGB32);
    QPainter painter(&canvas);
    // An empty box answers 0, while a box with items but no selection answers -1 below.
    EXPECT_EQ(combo.DrawSelectedIcon(painter, QRect(0, 0, 40, 20)), 0);
    combo.AddColorItem(0x0000FF);  // red in COLORREF order
    combo.AddIconItem(RedIcon(), QString());
    combo.SetCurSelItem(-1);
    EXPECT_EQ(combo.DrawSelectedIcon(painter, QRect(0, 0, 40, 20)), -1);
    combo.DrawItem(painter, QRect(0, 0, 40, 20), 0, false);
    // The painter is ended before the canvas is read.
    painter.end();
    EXPECT_EQ(canvas.pixel(20, 10) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(canvas.pixel(3, 3) & 0xFFFFFF, 0x000000u);  // the swatch's black border
}

TEST(IconComboBoxTest, TheListIsMadeAtTheFirstOpeningAndDrawsTheBoxsItems)
{
    CIconComboBox combo;
    combo.AddColorItem(0x0000FF);
    combo.resize(80, 22);
    QImage face(combo.size(), QImage::Format_ARGB32);
    combo.render(&face);
    EXPECT_EQ(combo.findChild<QAbstractItemView*>(), nullptr) << "drawing a closed box makes no list";

    combo.showPopup();
    QAbstractItemView* list = combo.findChild<QAbstractItemView*>();
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->itemDelegate(), nullptr);
    EXPECT_EQ(list->itemDelegate()->sizeHint(QStyleOptionViewItem(), combo.model()->index(0, 0)).height(),
              combo.MeasureItem())
        << "the list's rows are the box's own items";
    combo.hidePopup();
}
