// The Selvaro folder pane and its list: each photo with its own record, the
// grouped rows and headers, moving between groups, the label band, the
// filters by use, refused drops, Selvaro mode and the turned pictures.

#include "panes/CQVXSelvaroThumbWnd.h"
#include "panes/CSelvaroFolderPane.h"
#include "panes/FolderPaneSorting.h"

#include "definitions/TQVXSelvaroPhotoList.h"
#include "foundation/CQVXSelvaroThumbData.h"
#include "shared/CKD_DibBuffer.h"
#include "shared/CKD_ThumbnailDataManager.h"

#include "support/FakeFoundationServices.h"
#include "support/FakePaneHost.h"
#include "support/FakeSelvaroPaneFrame.h"
#include "support/FakeThumbnailListHost.h"
#include "support/FakeUiServices.h"
#include "support/TestImages.h"
#include "support/TestWait.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMainWindow>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A photo given by name alone gets rate 0 and label 5, the pair for which
// LabelBandFollowsRateAndLabel expects no band.
struct TPhoto {
    QString name;
    int rate = 0;
    int label = 5;
    int angle = 0;
};

// Docks a real pane in a real window, with fakes for the services around it. A test fills m_photos
// through AddFolder, calls Reload on the pane, then WaitForLoader, and reads the list through
// Shown and ShownNames. The member order matters: m_main is declared after the fakes and the photo
// list, so it is destroyed before them, and the pane goes with it while the objects behind its
// pointers are still alive.
class SelvaroPaneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_messages.m_messages = {{34008, QStringLiteral("***")}, {34010, QStringLiteral("*")}};
        // The frame gets the address of the fixture's list, so folders appended later by AddFolder
        // are in place when a test calls Reload.
        m_frame.m_list = &m_photos;
        m_main.resize(900, 700);
        m_pane = new CSelvaroFolderPane(402, 0, QStringLiteral("Selvaro"), 50, m_roles, &m_main);
        m_main.addDockWidget(Qt::LeftDockWidgetArea, m_pane);
        m_main.show();
    }

    // A folder of the list with its photos written as JPEGs (wide: 80 x 40).
    void AddFolder(const QString& name, const std::vector<TPhoto>& photos)
    {
        const QString folder = m_dir.path() + u'/' + name;
        QDir().mkpath(folder);
        auto list = std::make_unique<CSelvaroFolderList>();
        list->name = name;
        for (const TPhoto& p : photos) {
            const QString path = folder + u'/' + p.name;
            // EXPECT rather than ASSERT: a failed write is reported, yet the entry is still
            // appended, so the list keeps the shape the test described.
            EXPECT_TRUE(WriteTestJpeg(path, 80, 40));
            // The angle is cast because brace initialisation refuses to turn an int variable into
            // a double silently.
            list->images.push_back(CSelvaroImageFile{path, p.rate, p.label, double(p.angle)});
        }
        // Ownership moves to m_photos here; the local pointer is empty afterwards.
        m_photos.AppendFolder(std::move(list));
    }

    CQVXSelvaroThumbWnd* List() const { return m_pane->GetSelvaroList(); }

    // The cast is unchecked and relies on the list holding CQVXSelvaroThumbData records. The index
    // must be in range, so tests assert the names or the count before they call this.
    const CQVXSelvaroThumbData* Shown(int index) const
    {
        return static_cast<const CQVXSelvaroThumbData*>(List()->GetDataManager()->GetAt(index));
    }

    // Names come in display order, after sorting and filtering, which may differ from the order
    // given to AddFolder.
    QStringList ShownNames() const
    {
        QStringList names;
        for (int i = 0; i < List()->GetItemCount(); ++i)
            names.append(Shown(i)->m_displayName);
        return names;
    }

    // Call it after Reload and before reading the list. WaitUntil lets the event loop run while it
    // polls. A timeout is a fatal failure, but ASSERT leaves just this helper, so the calling test
    // carries on.
    void WaitForLoader()
    {
        ASSERT_TRUE(WaitUntil([this] { return !m_pane->IsLoaderRunning(); }));
    }

    CFakeFoundationServices m_messages;
    CFakePaneHost m_paneHost;
    CFakeThumbnailListHost m_listHost;
    CFakeUiServices m_ui;
    CFakeSelvaroPaneFrame m_frame;
    // Holds plain pointers to the fakes, so they have to be declared above it and outlive the pane
    // that shares these roles.
    TPaneRolesRef m_roles = std::make_shared<TPaneRoles>(
        TPaneRoles{.host = &m_paneHost, .lists = &m_listHost, .ui = &m_ui, .selvaro = &m_frame});
    TQVXSelvaroPhotoList m_photos;
    QTemporaryDir m_dir;
    QMainWindow m_main;
    // Owned by m_main through Qt's parent relation once it is docked, so the fixture does not
    // delete it.
    CSelvaroFolderPane* m_pane = nullptr;
};

// The first file is a valid JPEG but its "._" name keeps it out of the list. Were the records
// matched by position in the unfiltered folder, b.jpg would show rate 1, label 1 and angle 0
// instead of its own 2, 2 and 90.
TEST_F(SelvaroPaneTest, EveryPhotoKeepsItsOwnRecordAfterADroppedPath)
{
    AddFolder(QStringLiteral("Trip"), {{QStringLiteral("._hidden.jpg"), 1, 1, 0},
                                       {QStringLiteral("b.jpg"), 2, 2, 90},
                                       {QStringLiteral("c.jpg"), 4, 3, 180}});
    AddFolder(QStringLiteral("Home"), {{QStringLiteral("d.jpg"), 5, 4, 270}});
    m_pane->Reload();
    WaitForLoader();
    // Fatal on a mismatch, because the loop below reads indexes 0 to 2.
    ASSERT_EQ(ShownNames(), (QStringList{"b.jpg", "c.jpg", "d.jpg"}));
    struct Expect {
        int rate, label;
        double angle;
        const char* folder;
    };
    const Expect expected[] = {{2, 2, 90, "Trip"}, {4, 3, 180, "Trip"}, {5, 4, 270, "Home"}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Shown(i)->m_rate, expected[i].rate) << i;
        EXPECT_EQ(Shown(i)->m_label, expected[i].label) << i;
        EXPECT_DOUBLE_EQ(Shown(i)->m_angle, expected[i].angle) << i;
        EXPECT_EQ(Shown(i)->m_folder, QString::fromLatin1(expected[i].folder)) << i;
    }
}

// With four columns, five photos take one full row and one cell of the next. The second group then
// starts row 2 although row 1 has three free cells.
TEST_F(SelvaroPaneTest, GroupsStartNewRowsUnderCountedHeaders)
{
    QStringList folders;
    for (int i = 0; i < 5; ++i)
        folders << QStringLiteral("A");
    for (int i = 0; i < 5; ++i)
        folders << QStringLiteral("b");
    // It sits in the middle of the second group: a comparison by case would split that group at
    // index 7 and push the photos after it into further rows.
    folders[7] = QStringLiteral("B"); // folder names compare without case
    const TSelvaroRowLayout layout = CQVXSelvaroThumbWnd::LayoutRows(folders, 4);
    EXPECT_EQ(layout.row, (std::vector<int>{0, 0, 0, 0, 1, 2, 2, 2, 2, 3}));
    EXPECT_EQ(layout.rows, 4);
    EXPECT_EQ(layout.FirstItemOfRow(2), 5);
    // Row 9 lies past the four rows; the answer is still a valid index, that of the last of the
    // ten items.
    EXPECT_EQ(layout.FirstItemOfRow(9), 9);

    std::vector<TPhoto> five;
    for (int i = 0; i < 5; ++i)
        five.push_back({QStringLiteral("p%1.jpg").arg(i)});
    AddFolder(QStringLiteral("First"), five);
    AddFolder(QStringLiteral("Second"), five);
    m_pane->Reload();
    WaitForLoader();
    EXPECT_EQ(List()->GetHeaderTexts(), (QStringList{"First (5枚)", "Second (5枚)"}));
    // Hovering the first header's label names its folder.
    List()->viewport()->repaint();
    RECT first;
    List()->GetItemRect(&first, 0);
    // The header lies directly above its group's first row, so its top is kHeaderHeight above the
    // cell, and the point is 10 pixels below that.
    EXPECT_EQ(List()->HeaderFolderAt(QPoint(15, first.top - CQVXSelvaroThumbWnd::kHeaderHeight + 10)),
              QStringLiteral("First"));
    // A point inside the photo's cell belongs to no header and gives an empty name.
    EXPECT_EQ(List()->HeaderFolderAt(QPoint(first.left + 5, first.top + 5)), QString());
}

// From index 4, adding the column count would give 6, 7 or 8 for 2, 3 or 4 columns. The expected 5
// is the first photo of the next group in each case.
TEST_F(SelvaroPaneTest, DownFromAGroupsLastRowGoesToTheNextGroup)
{
    std::vector<TPhoto> five;
    for (int i = 0; i < 5; ++i)
        five.push_back({QStringLiteral("p%1.jpg").arg(i)});
    AddFolder(QStringLiteral("First"), five);
    AddFolder(QStringLiteral("Second"), five);
    m_pane->Reload();
    WaitForLoader();
    m_pane->OnThumbSizeChanged(100); // larger cells: fewer columns than photos in a group
    List()->RecalcLayout();
    const int columns = List()->GetColumns();
    // The bounds ensure that a group of five wraps; in a single row the last photo would not be in
    // a separate last row.
    ASSERT_GE(columns, 2);
    ASSERT_LT(columns, 5);
    // The last photo of the first group: the one straight below would be in
    // the second group's second row, or nothing.
    List()->SetScrollPosition(List()->GetRowLayout().row[4]);
    RECT cell;
    // Asked for after the scroll, so that the click lands where the cell now is.
    List()->GetItemRect(&cell, 4);
    QTest::mouseClick(List()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2));
    // The key press starts from the focused item, so the test stops if the click did not put the
    // focus on 4.
    ASSERT_EQ(List()->GetFocusIndex(), 4);
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::sendEvent(List(), &down);
    EXPECT_EQ(List()->GetFocusIndex(), 5);
}

TEST_F(SelvaroPaneTest, LabelBandFollowsRateAndLabel)
{
    AddFolder(QStringLiteral("F"), {{QStringLiteral("a.jpg"), 3, 5, 0},
                                    {QStringLiteral("b.jpg"), 0, 5, 0},
                                    {QStringLiteral("c.jpg"), 3, 0, 0}});
    m_pane->Reload();
    WaitForLoader();
    const SIZE cell = List()->GetCellSize();
    const RECT text = List()->GetTextRect();
    // Draws one item into an image prefilled with grey 0xED and samples a point in the band area.
    // An item without a band leaves that grey there, which is what the last two checks look for.
    auto bandPixels = [&](int index) {
        QImage image(cell.cx, cell.cy, QImage::Format_RGB32);
        image.fill(QColor(0xED, 0xED, 0xED));
        QPainter painter(&image);
        const POINT origin{0, 0};
        List()->DrawItem(painter, index, &origin);
        painter.end();
        // The band's left fill, away from the centred text.
        const int y = text.top - 25 + 7;
        // Half the band's width left of the text's centre is the band's left edge; 10 more pixels
        // step inside it.
        const int x = (text.left + text.right) / 2 - CQVXSelvaroThumbWnd::kLabelBandWidth / 2 + 10;
        return image.pixelColor(x, y);
    };
    // Indexes are looked up by name, so the checks do not depend on the sort order.
    const int index[] = {ShownNames().indexOf("a.jpg"), ShownNames().indexOf("b.jpg"), ShownNames().indexOf("c.jpg")};
    EXPECT_EQ(bandPixels(index[0]), QColor(167, 167, 167));
    EXPECT_EQ(bandPixels(index[1]), QColor(0xED, 0xED, 0xED));
    EXPECT_EQ(bandPixels(index[2]), QColor(0xED, 0xED, 0xED));
}

// Without a book the use counts are ignored: entry 3 shows both photos and entry 4 none, although
// used.jpg has two uses. With a book, entry 3 keeps the unused photo and entry 4 the used one.
TEST_F(SelvaroPaneTest, UseFiltersWithAndWithoutABook)
{
    AddFolder(QStringLiteral("F"), {{QStringLiteral("used.jpg")}, {QStringLiteral("free.jpg")}});
    m_pane->Reload();
    WaitForLoader();
    const QString used = m_dir.path() + QStringLiteral("/F/used.jpg");

    struct Case {
        bool book;
        int entry;
        QStringList names;
    };
    const Case cases[] = {
        {false, 3, {"free.jpg", "used.jpg"}},
        {false, 4, {}},
        {true, 3, {"free.jpg"}},
        {true, 4, {"used.jpg"}},
    };
    m_listHost.m_uses.insert(used, 2);
    for (const Case& c : cases) {
        m_listHost.m_book = c.book;
        // Choosing entry 0 first makes the next call a real change of kind, since picking the
        // current kind again does nothing.
        m_pane->OnSortKindSelected(0);
        m_pane->OnSortKindSelected(c.entry);
        EXPECT_EQ(ShownNames(), c.names) << c.book << " " << c.entry;
    }
    // The kind already set changes nothing, even when the uses changed.
    m_listHost.m_uses.insert(used, 0);
    // With its count now 0, used.jpg would vanish if the filter ran again; its staying shows that
    // the call left the list alone.
    m_pane->OnSortKindSelected(4);
    EXPECT_EQ(ShownNames(), QStringList{"used.jpg"});
}

TEST_F(SelvaroPaneTest, DropsAreRefusedAndPlacingGoesToTheFrame)
{
    AddFolder(QStringLiteral("F"), {{QStringLiteral("a.jpg")}});
    m_pane->Reload();
    WaitForLoader();
    // A path that exists, so the refusal does not come from a bad file name.
    QStringList files{m_dir.path() + QStringLiteral("/F")};
    EXPECT_EQ(List()->OnDragOverFiles(List(), &files, 0, POINT{5, 5}), DROPEFFECT(DROPEFFECT_NONE));
    EXPECT_EQ(List()->OnDropExFiles(List(), &files, DROPEFFECT_COPY, DROPEFFECT_COPY, POINT{5, 5}),
              DROPEFFECT(DROPEFFECT_NONE));

    List()->SelectAll(false);
    m_pane->OnThumbActivate(THUMBACTIVATE_ENTER);
    ASSERT_EQ(m_frame.m_added.size(), 1u);
    EXPECT_EQ(m_frame.m_added[0].first, 2);
    EXPECT_EQ(m_frame.m_added[0].second, QStringList{m_dir.path() + QStringLiteral("/F/a.jpg")});
    m_pane->OnThumbActivate(THUMBACTIVATE_PREVIEW);
    EXPECT_EQ(m_frame.m_previews, 1);
}

TEST_F(SelvaroPaneTest, SelvaroModeShowsThePaneAndTurnsPictures)
{
    AddFolder(QStringLiteral("F"), {{QStringLiteral("turned.jpg"), 0, 5, 90}});
    for (bool mode : {true, false}) {
        m_frame.m_mode = mode;
        // Qt ignores show() on a visible widget, so hiding first makes each pass a real change.
        // With the mode off, the pane stays hidden even after show().
        m_pane->hide();
        m_pane->show();
        EXPECT_EQ(m_pane->isVisible(), mode);
        m_pane->Reload();
        WaitForLoader();
        ASSERT_EQ(List()->GetItemCount(), 1);
        // The record is there before its picture, so a finished loader is not enough to wait for.
        // Shown(0) is fetched anew on each poll.
        ASSERT_TRUE(WaitUntil([this] { return Shown(0)->m_picture != nullptr; }));
        const int w = GetDibWidth(Shown(0)->m_picture.get());
        const int h = GetDibHeight(Shown(0)->m_picture.get());
        // The file is 80 x 40, wider than high. Its angle of 90 makes the picture higher than wide
        // with the mode on; with it off the picture stays wide.
        EXPECT_EQ(h > w, mode) << w << " x " << h;
    }
}

TEST_F(SelvaroPaneTest, AListWhoseFilesVanishedReloadsEmpty)
{
    AddFolder(QStringLiteral("F"), {{QStringLiteral("a.jpg")}, {QStringLiteral("b.jpg")}});
    m_pane->Reload();
    WaitForLoader();
    ASSERT_EQ(List()->GetItemCount(), 2);
    // Just the files go; m_photos still lists both photos, so the second Reload has to notice that
    // they are gone.
    ASSERT_TRUE(QDir(m_dir.path() + QStringLiteral("/F")).removeRecursively());
    m_pane->Reload();
    WaitForLoader();
    EXPECT_EQ(List()->GetItemCount(), 0);
    EXPECT_EQ(m_pane->GetItems()->GetCount(), 0);
}

} // namespace
