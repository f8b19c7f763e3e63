/*
 * Exercises the colour, effect and favourite lists: renaming in place, dragging, fixed row heights
 * and tooltips. The tests call the list's handlers directly with points taken from cell bounds, in
 * the order begin, move, end. The colour list changes neither files nor row order itself; it
 * reports to its parent, whose recorder keeps the messages for checking. Names already used are
 * files in the colour folder, which the rename tests share.
 */
#include "foundation/ProgramMessages.h"
#include "support/FakeUiServices.h"
#include "ui/MessageRecorder.h"
#include "foundation/AppFolders.h"
#include "ui/CLVEdit.h"
#include "ui/CQVXColorListCtrl.h"
#include "ui/CQVXFavoriteListCtrl.h"

#include "support/TestWait.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>

#include <gtest/gtest.h>

namespace {

// A colour list of three rows shown in a recording parent.
struct ColorListFixture {
    // Column 0 is the swatch, 1 the name and 2 the delete mark. Rows and colour data are filled
    // together, so a row's index is also the index of its data.
    ColorListFixture()
    {
        parent.resize(320, 240);
        list = new CQVXColorListCtrl(&parent);
        list->setGeometry(0, 0, 320, 240);
        list->setColumnCount(3);
        list->header()->resizeSection(0, 24);
        list->header()->resizeSection(1, 200);
        list->header()->resizeSection(2, 20);
        for (const char* name : {"Old", "Sky", "Sand"}) {
            auto* item = new QTreeWidgetItem(list);
            item->setText(1, QString::fromLatin1(name));
            list->m_arrColorData.push_back({RGB(1, 2, 3), QString::fromLatin1(name)});
        }
        parent.show();
    }

    // The centre of a cell, so that the point falls clearly in one column. Coordinates are the
    // list's own.
    POINT In(int item, int column) const
    {
        const QRect cell = list->CellBounds(item, column);
        return POINT{cell.center().x(), cell.center().y()};
    }

    CMessageRecorder parent;
    // Owned by the parent through Qt's parent-child relation, so the fixture deletes nothing.
    CQVXColorListCtrl* list;
};

} // namespace

TEST(ColorListTest, RenameTable)
{
    const QString folder = GetAppFolderPath(APPFOLDER_COLOR);
    ASSERT_FALSE(folder.isEmpty());
    ASSERT_TRUE(QDir().mkpath(folder));
    // An empty file is enough to make the name count as used.
    QFile taken(folder + QStringLiteral("/Taken.qvxdata"));
    ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    taken.close();

    struct Case {
        const char* typed; // null: cancelled
        bool refused;      // message kMsgNameRefused
        bool notified;
        const char* shown;
    };
    // A used name or one unfit as a plain file name is refused with a message; an empty or
    // cancelled entry ends quietly. In these cases the old text returns and the parent hears
    // nothing.
    const Case cases[] = {
        {"Taken", true, false, "Old"},
        {"Bad?", true, false, "Old"},
        {"../Up", true, false, "Old"},
        {"Fresh", false, true, "Fresh"},
        {"old", false, true, "old"}, // letter case alone is a new file name
        {"", false, false, "Old"},
        {nullptr, false, false, "Old"},
    };
    for (const Case& c : cases) {
        CFakeUiServices services;
        // A fresh list for each case, so row 0 starts as "Old" and no messages are left from the
        // case before.
        ColorListFixture fixture;
        ASSERT_TRUE(fixture.list->OnBeginLabelEdit(0, fixture.In(0, 1))) << c.typed;
        EXPECT_EQ(fixture.list->EditColumn(), 1);
        EXPECT_EQ(fixture.list->topLevelItem(0)->text(1), QString()); // blanked while editing
        const QString typed = c.typed ? QString::fromLatin1(c.typed) : QString();
        // A null pointer means cancelled, which differs from a pointer to an empty text, though
        // both keep the old name.
        fixture.list->OnEndLabelEdit(0, c.typed ? &typed : nullptr);

        EXPECT_EQ(services.ShownNumbers(), c.refused ? std::vector<int>{40004} : std::vector<int>{}) << c.typed;
        const auto renamed = fixture.parent.Of(WM_QVX_COLORNAMECHANGED);
        ASSERT_EQ(renamed.size(), c.notified ? 1u : 0u) << c.typed;
        if (c.notified) {
            // wParam carries the row and the text carries the new name.
            EXPECT_EQ(renamed[0].wParam, 0u);
            EXPECT_EQ(renamed[0].text, typed);
        }
        EXPECT_EQ(fixture.list->topLevelItem(0)->text(1), QString::fromLatin1(c.shown)) << c.typed;
        // Whatever the outcome, the edit state is gone: no column, no editor, no selection.
        EXPECT_EQ(fixture.list->EditColumn(), -1);
        EXPECT_EQ(fixture.list->LabelEditor(), nullptr);
        EXPECT_FALSE(fixture.list->topLevelItem(0)->isSelected());
    }
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/Fresh.qvxdata"))); // the list renames nothing itself
}

TEST(ColorListTest, SameNameAgainShowsNothing)
{
    CFakeUiServices services;
    ColorListFixture fixture;
    const QString folder = GetAppFolderPath(APPFOLDER_COLOR);
    ASSERT_TRUE(QDir().mkpath(folder));
    // The row's own file exists, so a bare check for an existing file would refuse the unchanged
    // name. It must count as no change, with neither message nor notification.
    QFile own(folder + QStringLiteral("/Old.qvxdata"));
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.close();
    ASSERT_TRUE(fixture.list->OnBeginLabelEdit(0, fixture.In(0, 1)));
    const QString same = QStringLiteral("Old");
    fixture.list->OnEndLabelEdit(0, &same);
    EXPECT_TRUE(services.m_shown.isEmpty());
    EXPECT_TRUE(fixture.parent.Of(WM_QVX_COLORNAMECHANGED).empty());
    EXPECT_EQ(fixture.list->topLevelItem(0)->text(1), same);
    // The folder outlives this test, so the file is taken out again.
    QFile::remove(own.fileName());
}

TEST(ColorListTest, SwatchColumnStartsNoRenameButTheNameColumnStillDoes)
{
    ColorListFixture fixture;
    fixture.list->topLevelItem(1)->setSelected(true);
    EXPECT_FALSE(fixture.list->OnBeginLabelEdit(1, fixture.In(1, 0)));
    EXPECT_EQ(fixture.list->EditColumn(), -1);
    EXPECT_EQ(fixture.list->topLevelItem(1)->text(1), QStringLiteral("Sky"));
    EXPECT_FALSE(fixture.list->OnBeginLabelEdit(1, fixture.In(1, 2))); // the delete mark
    EXPECT_TRUE(fixture.list->OnBeginLabelEdit(1, fixture.In(1, 1)));
    // The editor holds the name while the row's own text is blank; cancelling below puts it back.
    EXPECT_EQ(fixture.list->LabelEditor()->text(), QStringLiteral("Sky"));
    fixture.list->OnEndLabelEdit(1, nullptr);
    EXPECT_EQ(fixture.list->topLevelItem(1)->text(1), QStringLiteral("Sky"));

    // The list may go while a rename is open.
    EXPECT_TRUE(fixture.list->OnBeginLabelEdit(2, fixture.In(2, 1)));
}

TEST(ColorListTest, DragPostsDraggedAndTargetAndReordersNothing)
{
    ColorListFixture fixture;
    struct Case {
        int target; // -1: below the rows
    };
    for (const Case c : {Case{2}, Case{-1}}) {
        // Otherwise the drop of the first round would satisfy the wait in the second.
        fixture.parent.messages.clear();
        fixture.list->OnBeginDrag(fixture.In(0, 1));
        EXPECT_TRUE(fixture.list->IsDragging());
        // y = 230 is inside the 240-pixel list but below its three rows, which gives target -1.
        const POINT to = c.target >= 0 ? fixture.In(c.target, 1) : POINT{100, 230};
        fixture.list->OnDragMouseMove(to);
        EXPECT_EQ(fixture.list->TargetItem(), c.target);
        fixture.list->OnDragButtonUp();
        // The drop message is posted, so it arrives only once events are processed.
        ASSERT_TRUE(WaitUntil([&] { return !fixture.parent.Of(WM_QVX_LISTITEMDROPPED).empty(); }));
        const auto dropped = fixture.parent.Of(WM_QVX_LISTITEMDROPPED);
        EXPECT_EQ(dropped[0].wParam, 0u);
        // A drop below the rows is still reported, with -1, so the receiver has to handle that
        // value as well as row numbers.
        EXPECT_EQ(dropped[0].lParam, c.target);
        EXPECT_FALSE(fixture.list->IsDragging());
    }
    EXPECT_EQ(fixture.list->topLevelItem(0)->text(1), QStringLiteral("Old"));
    EXPECT_EQ(fixture.list->topLevelItem(2)->text(1), QStringLiteral("Sand"));

    // A drag that starts off the rows is no drag.
    fixture.list->OnBeginDrag(POINT{100, 230});
    EXPECT_FALSE(fixture.list->IsDragging());
}

TEST(ListRowsTest, RowsStayFortyPixelsAfterAFontChange)
{
    CQVXEffectListCtrl effects;
    CQVXFavoriteListCtrl favourites;
    for (QTreeWidget* list : {static_cast<QTreeWidget*>(&effects), static_cast<QTreeWidget*>(&favourites)}) {
        list->setColumnCount(2);
        list->resize(300, 300);
        new QTreeWidgetItem(list, QStringList{QStringLiteral("One")});
        new QTreeWidgetItem(list, QStringList{QStringLiteral("Two")});
        list->show();
        EXPECT_EQ(list->visualItemRect(list->topLevelItem(1)).height(), 40);
        QFont big = list->font();
        // At 96 dpi, 40 points are about 53 pixels, more than a row's height, so a height taken
        // from the font would show.
        big.setPointSize(40);
        list->setFont(big);
        EXPECT_EQ(list->visualItemRect(list->topLevelItem(1)).height(), 40);
        // The second row starting at 40 shows that the first one kept its height too.
        EXPECT_EQ(list->visualItemRect(list->topLevelItem(1)).top(), 40);
    }
}

TEST(FavoriteListTest, TooltipKeepsSeventyNineCharacters)
{
    CQVXFavoriteListCtrl list;
    list.setColumnCount(2);
    list.resize(300, 300);
    // One hundred characters, of which the tooltip must keep the first 79.
    const QString name = QString(100, QLatin1Char('n'));
    new QTreeWidgetItem(&list, QStringList{name, QStringLiteral("A4")});
    list.show();
    const QRect row = list.visualItemRect(list.topLevelItem(0));
    const std::optional<QString> text = list.ToolTipText(row.center());
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, name.left(79));
    // Below the only row there is no tooltip at all, which is not the same as an empty one.
    EXPECT_FALSE(list.ToolTipText(QPoint(10, 250)).has_value());
}
