// The organizer-files pane and its list: pages, placing, removal, refresh,
// the orders, the tooltip, the drag payload, folder notices and the marks.

#include "foundation/SaveStyle.h"
#include "panes/COrganizerPane.h"
#include "ui/ProgramCommands.h"
#include "panes/CQVXOrganizerThumbnailWnd.h"
#include "panes/FolderPaneSorting.h"

#include "foundation/CQVXOrgThumbnailData.h"
#include "foundation/ImageFileChecks.h"
#include "shared/CKD_DibBuffer.h"
#include "shared/CKD_ThumbnailDataManager.h"
#include "platform/AppMessageNumbers.h"

#include "support/FakeOrganizerPaneFrame.h"
#include "support/FakePaneHost.h"
#include "support/FakeThumbnailListHost.h"
#include "support/FakeUiServices.h"
#include "support/ProjectFixture.h"
#include "support/TestImages.h"
#include "support/TestWait.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMainWindow>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Only the list entry is made here: the helper writes no file at the path it stores. That is
// enough for tests of lists, orders and texts; a test that needs the file on disk uses Photo
// instead. Without a date argument the item keeps a null QDateTime, which the sort and tooltip
// tests rely on.
std::shared_ptr<CQVXOrgThumbnailData> OrgItem(const QString& name, qint64 size = 0, QDateTime date = {})
{
    auto item = std::make_shared<CQVXOrgThumbnailData>();
    item->m_path = QStringLiteral("/photos/") + name;
    item->m_displayName = name;
    item->m_fileSize = size;
    item->m_shootingDate = date;
    return item;
}

// A null list gives an empty result, so a test may pass the pane's current list straight in and
// compare names in list order.
QStringList NamesOf(const CKD_ThumbnailDataManager* items)
{
    QStringList names;
    for (int i = 0; items && i < items->GetCount(); ++i)
        names.append(items->GetAt(i)->m_displayName);
    return names;
}

// The tests call the pane's handlers directly and read the results from the fakes, the book and
// the list. Member order matters: members are destroyed in reverse, so m_main goes first and takes
// the docked pane with it, while the book, the roles and the fakes they point to still exist.
class OrganizerPaneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_main.resize(900, 700);
        m_pane = new COrganizerPane(1620, 0, QStringLiteral("Organizer"), 50, m_roles, &m_main);
        m_main.addDockWidget(Qt::LeftDockWidgetArea, m_pane);
        m_main.show();
        // The photos get a folder of their own below the temporary one, so a test can put a
        // working copy outside the folder that the list watches.
        m_folder = m_dir.path() + QStringLiteral("/photos");
        QDir().mkpath(m_folder);
    }

    // A real photo of the folder as the organizer makes it.
    std::shared_ptr<CQVXOrgThumbnailData> Photo(const QString& name, QColor colour = Qt::blue)
    {
        QString path = m_folder + u'/' + name;
        EXPECT_TRUE(WriteTestJpeg(path, 80, 60, colour));
        std::unique_ptr<CQVXOrgThumbnailData> item = CreateOrgThumbnailData(path);
        EXPECT_NE(item, nullptr);
        // The picture is loaded here and the state set to done, so the item enters a list with its
        // picture ready and a test need not wait for it.
        item->m_picture = LoadImageFileToDib(path, 1, 0, 0);
        item->m_loadState = THUMBLOAD_DONE;
        return std::shared_ptr<CQVXOrgThumbnailData>(std::move(item));
    }

    // The frame gets a plain pointer and m_book stays the owner. The result lets a test stop with
    // ASSERT_TRUE before it touches a null project.
    bool MakeBook()
    {
        if (!m_book.CreateBook())
            return false;
        m_frame.m_book = m_book.project.get();
        return true;
    }

    CQVXOrganizerThumbnailWnd* List() const { return m_pane->GetOrganizerList(); }

    // Draws one item into an off-screen image of exactly one cell and reads the middle of its
    // picture area. With the origin at 0,0 the coordinates of GetImageRect are also those of the
    // image; a rectangle from 10 to 70, for example, is read at 40.
    QColor CentrePixelOfItem(int index)
    {
        const SIZE cell = List()->GetCellSize();
        QImage image(cell.cx, cell.cy, QImage::Format_RGB32);
        // White matches neither colour the tests look for, so an item that draws nothing fails the
        // check.
        image.fill(Qt::white);
        {
            // The block ends the painter before the pixel is read, as an image should not be read
            // while a painter is still active on it.
            QPainter painter(&image);
            const POINT origin{0, 0};
            List()->DrawItem(painter, index, &origin);
        }
        const RECT picture = List()->GetImageRect();
        return image.pixelColor((picture.left + picture.right) / 2, (picture.top + picture.bottom) / 2);
    }

    CFakeFoundationServices m_messages;
    CFakePaneHost m_paneHost;
    CFakeThumbnailListHost m_listHost;
    CFakeUiServices m_ui;
    CFakeOrganizerPaneFrame m_frame;
    // The roles hold bare addresses of the fakes above, so each fake has to live as long as the
    // pane uses the roles.
    TPaneRolesRef m_roles = std::make_shared<TPaneRoles>(
        TPaneRoles{.host = &m_paneHost, .lists = &m_listHost, .ui = &m_ui, .organizer = &m_frame});
    CProjectFixture m_book;
    QTemporaryDir m_dir;
    QString m_folder;
    QMainWindow m_main;
    // Docking makes m_main the parent, which deletes the pane; a test must not delete it.
    COrganizerPane* m_pane = nullptr;
};

TEST_F(OrganizerPaneTest, PagesComboShowsAPageAndAChoiceOpensItsWindow)
{
    // A project on which CreateBook was not called has no pages to offer, so combo and list stay
    // empty. It is a local that dies before the pane, which is why frame and pane are moved to the
    // real book further down.
    CProject empty;
    m_frame.m_book = &empty;
    m_pane->SetProjectPages(&empty);
    EXPECT_EQ(m_pane->GetPageCombo()->count(), 0);
    EXPECT_EQ(List()->GetItemCount(), 0);
    EXPECT_TRUE(m_frame.m_openedPages.empty());

    ASSERT_TRUE(MakeBook());
    CProject& book = *m_book.project;
    ASSERT_GE(book.pageOrganizerLists.size(), 3u);
    // Pages 0 and 2 get different names and counts, so the name list alone tells which page is
    // shown.
    book.pageOrganizerLists[0]->Add(OrgItem(QStringLiteral("a.jpg")));
    book.pageOrganizerLists[2]->Add(OrgItem(QStringLiteral("c1.jpg")));
    book.pageOrganizerLists[2]->Add(OrgItem(QStringLiteral("c2.jpg")));
    m_pane->SetProjectPages(&book);
    EXPECT_EQ(m_pane->GetPageCombo()->count(), book.GetPageCount());
    EXPECT_EQ(NamesOf(List()->GetDataManager()), QStringList{QStringLiteral("a.jpg")});
    // Filling the combo shows the first page but must not count as a choice: no page window may
    // open until OnPageSelected runs.
    EXPECT_TRUE(m_frame.m_openedPages.empty());

    m_pane->OnPageSelected(2);
    EXPECT_EQ(m_frame.m_openedPages, std::vector<int>{2});
    EXPECT_EQ(NamesOf(List()->GetDataManager()), (QStringList{QStringLiteral("c1.jpg"), QStringLiteral("c2.jpg")}));
    const QString name = m_pane->GetPageCombo()->itemText(2);
    // The page lookup ignores case, and an unknown name gives -1, which cannot be a combo index.
    EXPECT_EQ(m_pane->FindPageInCombo(name.toUpper()), 2);
    EXPECT_EQ(m_pane->FindPageInCombo(QStringLiteral("no such page")), -1);

    m_pane->ClearList();
    EXPECT_EQ(m_pane->GetPageCombo()->count(), 0);
    EXPECT_EQ(List()->GetItemCount(), 0);
}

// Placing needs two things at once: the active page is the one in the combo, and the activation is
// more than a press. Each is missing once before the call that succeeds.
TEST_F(OrganizerPaneTest, PlacesOnlyOnTheComboPageWithWorkCopies)
{
    ASSERT_TRUE(MakeBook());
    auto first = OrgItem(QStringLiteral("a.jpg"));
    // One item has a working copy and the other has none, so the placed paths must mix both kinds:
    // the copy where there is one, otherwise m_path.
    first->m_workingCopy = QStringLiteral("/work/a.jpg");
    auto second = OrgItem(QStringLiteral("b.jpg"));
    m_book.project->pageOrganizerLists[1]->Add(first);
    m_book.project->pageOrganizerLists[1]->Add(second);
    m_pane->SetProjectPages(m_book.project.get());
    m_pane->OnPageSelected(1);
    List()->SelectAll(false);
    const QString page = m_pane->GetPageCombo()->itemText(1);

    // The combo shows page 1 while page 0 is active, so even a double click places nothing.
    m_frame.m_activePage = m_pane->GetPageCombo()->itemText(0);
    m_pane->OnThumbActivate(THUMBACTIVATE_DOUBLECLICK);
    EXPECT_TRUE(m_frame.m_placed.empty());

    // The lower-case name still counts as the same page, so it is the kind of activation that
    // stops the press and lets Enter through.
    m_frame.m_activePage = page.toLower();
    m_pane->OnThumbActivate(THUMBACTIVATE_PRESS);
    EXPECT_TRUE(m_frame.m_placed.empty());
    m_pane->OnThumbActivate(THUMBACTIVATE_ENTER);
    ASSERT_EQ(m_frame.m_placed.size(), 1u);
    EXPECT_EQ(m_frame.m_placed[0], (QStringList{QStringLiteral("/work/a.jpg"), QStringLiteral("/photos/b.jpg")}));

    // The drag carries the same paths behind the organizer tag.
    const QStringList payload = List()->MakeDragPayload();
    // One tag and two paths make three entries; mid(1) drops the tag.
    ASSERT_EQ(payload.size(), 3);
    EXPECT_EQ(payload.mid(1), m_frame.m_placed[0]);
    EXPECT_EQ(m_pane->GetOriginalPath(QStringLiteral("/work/a.jpg")), QStringLiteral("/photos/a.jpg"));
    // Unlike the page name, a path is matched with its case, so the upper-case folder finds
    // nothing and gives an empty string.
    EXPECT_EQ(m_pane->GetOriginalPath(QStringLiteral("/WORK/a.jpg")), QString());
}

TEST_F(OrganizerPaneTest, RemovalAsksAndEmptiesOnlyThePageList)
{
    ASSERT_TRUE(MakeBook());
    auto keep = Photo(QStringLiteral("keep.jpg"));
    auto drop = Photo(QStringLiteral("drop.jpg"));
    m_book.project->pageOrganizerLists[0]->Add(keep);
    m_book.project->pageOrganizerLists[0]->Add(drop);
    m_pane->SetProjectPages(m_book.project.get());
    List()->SelectItemByPath(drop->m_path, false, false);

    // After a refusal the question has been counted, but both the book's list and the shown list
    // still hold two items.
    m_frame.m_answerOk = false;
    m_pane->OnCommand(ID_QVX_ORGPANE_REMOVE);
    EXPECT_EQ(m_frame.m_questions, 1);
    EXPECT_EQ(m_book.project->pageOrganizerLists[0]->GetCount(), 2);
    EXPECT_EQ(List()->GetItemCount(), 2);

    m_frame.m_answerOk = true;
    m_pane->OnCommand(ID_QVX_ORGPANE_REMOVE);
    EXPECT_EQ(NamesOf(m_book.project->pageOrganizerLists[0].get()), QStringList{QStringLiteral("keep.jpg")});
    EXPECT_EQ(List()->GetItemCount(), 1);
    // Removal takes the entry out of the book and leaves the photo on disk.
    EXPECT_TRUE(QFile::exists(drop->m_path));
}

TEST_F(OrganizerPaneTest, RefreshRunsOnlyInSaveStyleThree)
{
    ASSERT_TRUE(MakeBook());
    auto photo = Photo(QStringLiteral("gone.jpg"));
    m_book.project->pageOrganizerLists[0]->Add(photo);
    m_pane->SetProjectPages(m_book.project.get());
    // The file goes after the pages were set, so m_available still says 1 until a refresh looks at
    // the disk.
    ASSERT_TRUE(QFile::remove(photo->m_path));
    // Reads the item from the book on each call instead of through photo, so the check also holds
    // if a refresh puts another object in its place.
    auto available = [this] {
        return static_cast<const CQVXOrgThumbnailData*>(m_book.project->pageOrganizerLists[0]->GetAt(0))->m_available;
    };

    // The file is already gone, so a value that stays 1 shows that the command did nothing in this
    // style.
    m_book.project->saveStyle = QVXSAVESTYLE_INSIDE;
    m_pane->OnCommand(ID_QVX_ORGPANE_REFRESH);
    EXPECT_EQ(available(), 1);
    m_book.project->saveStyle = QVXSAVESTYLE_LINKED;
    m_pane->OnCommand(ID_QVX_ORGPANE_REFRESH);
    EXPECT_EQ(available(), 0);
}

TEST_F(OrganizerPaneTest, SortsThroughThePaneInTotalOrders)
{
    ASSERT_TRUE(MakeBook());
    const QDateTime t0(QDate(2024, 5, 1), QTime(10, 0, 0));
    // Month 13 does not exist, so the date part is invalid while the time part is set. That
    // differs from the null QDateTime of z.jpg and x.jpg, and the date order keeps the two kinds
    // apart.
    const QDateTime failed(QDate(2024, 13, 40), QTime(10, 0, 0)); // set, not valid
    CKD_ThumbnailDataManager& page = *m_book.project->pageOrganizerLists[0];
    page.Add(OrgItem(QStringLiteral("b.jpg"), 100, t0.addMSecs(400)));
    page.Add(OrgItem(QStringLiteral("a.jpg"), 100, t0));
    page.Add(OrgItem(QStringLiteral("z.jpg"), 50, QDateTime()));
    page.Add(OrgItem(QStringLiteral("m.jpg"), 50, failed));
    page.Add(OrgItem(QStringLiteral("c.jpg"), 300, t0.addSecs(-60)));
    page.Add(OrgItem(QStringLiteral("y.jpg"), 60, failed));
    page.Add(OrgItem(QStringLiteral("x.jpg"), 70, QDateTime()));
    m_pane->SetProjectPages(m_book.project.get());

    // The entry is the index in the sort combo: 0 sorts by name, 1 by size and 2 by date.
    struct Case {
        int entry;
        bool ascending;
        QStringList names;
    };
    // Equal keys fall back to the name: m.jpg and z.jpg both have size 50, so m comes first
    // although it was added later. By date the valid ones lead, then the null dates x and z, then
    // the failed dates m and y. Descending is the exact reverse, ties included.
    const Case cases[] = {
        {1, true, {"m.jpg", "z.jpg", "y.jpg", "x.jpg", "a.jpg", "b.jpg", "c.jpg"}},
        {1, false, {"c.jpg", "b.jpg", "a.jpg", "x.jpg", "y.jpg", "z.jpg", "m.jpg"}},
        {2, true, {"c.jpg", "a.jpg", "b.jpg", "x.jpg", "z.jpg", "m.jpg", "y.jpg"}},
        {2, false, {"y.jpg", "m.jpg", "z.jpg", "x.jpg", "b.jpg", "a.jpg", "c.jpg"}},
        {0, true, {"a.jpg", "b.jpg", "c.jpg", "m.jpg", "x.jpg", "y.jpg", "z.jpg"}},
    };
    for (const Case& c : cases) {
        // The command only flips the direction, so it is sent just when the direction differs.
        // Each case sorts what the one before left behind, so a result that depended on the
        // earlier order would show up here.
        if (m_pane->IsAscending() != c.ascending)
            m_pane->OnToggleSortDirection();
        m_pane->OnSortKindSelected(c.entry);
        EXPECT_EQ(NamesOf(List()->GetDataManager()), c.names) << c.entry << " " << c.ascending;
    }
}

TEST_F(OrganizerPaneTest, TooltipShowsMissingDateAndNameAsItIs)
{
    ASSERT_TRUE(MakeBook());
    // The ampersand must come out single and in place, not be taken as a shortcut mark. The 4096
    // bytes give the 4 KB of the last line.
    auto item = OrgItem(QStringLiteral("Tom & Ann.jpg"), 4096);
    item->m_userValue2 = 640;
    item->m_userValue3 = 480;
    m_book.project->pageOrganizerLists[0]->Add(item);
    m_pane->SetProjectPages(m_book.project.get());
    // Without a date each part prints as -1; the year is padded to four places and so reads -001.
    EXPECT_EQ(List()->GetItemText(0),
              QStringLiteral("Tom & Ann.jpg\r\n(W,H) 640, 480\r\ndate:-001/-1/-1 -1:-1:-1\r\n4 KB"));
    // The list has one item, so index 5 is out of range and gives an empty text.
    EXPECT_EQ(List()->GetItemText(5), QString());
}

TEST_F(OrganizerPaneTest, FolderNoticesRebuildCrossAndKeepWorkCopies)
{
    ASSERT_TRUE(MakeBook());
    m_book.project->saveStyle = QVXSAVESTYLE_LINKED;
    auto changed = Photo(QStringLiteral("changed.jpg"));
    // The angle is set on the old item only; the rebuilt item has to take it over.
    changed->m_rotation = 90.0;
    auto lost = Photo(QStringLiteral("lost.jpg"));
    auto copied = Photo(QStringLiteral("copied.jpg"));
    // The working copy lies outside m_folder, so it outlives the original. The folder list checked
    // below still names just the photo folder.
    copied->m_workingCopy = m_dir.path() + QStringLiteral("/copied-work.jpg");
    ASSERT_TRUE(WriteTestJpeg(copied->m_workingCopy, 80, 60, Qt::blue));
    for (const auto& item : {changed, lost, copied})
        m_book.project->pageOrganizerLists[0]->Add(item);
    m_pane->SetProjectPages(m_book.project.get());
    // Name order: changed, copied, lost.
    QStringList watched;
    m_pane->GetWatchedFolders(watched);
    EXPECT_EQ(watched, QStringList{m_folder});
    // The id is kept as a value because the notice replaces the item itself.
    const ThumbnailItemId oldId = List()->GetDataManager()->GetAt(0)->GetId();

    ASSERT_TRUE(WriteTestJpeg(changed->m_path, 40, 20, Qt::green));
    QFile file(changed->m_path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // Moves the file time a minute ahead, so the change shows even where two quick writes would
    // get the same time.
    file.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime);
    file.close();
    ASSERT_TRUE(QFile::remove(lost->m_path));
    ASSERT_TRUE(QFile::remove(copied->m_path));
    m_listHost.m_book = true;
    m_listHost.m_uses.insert(copied->m_path, 1);

    // The handler is called directly, so the test does not depend on when the system reports the
    // changes.
    List()->OnFolderChanged(2, m_folder);
    const CKD_ThumbnailDataManager* items = List()->GetDataManager();
    ASSERT_EQ(items->GetCount(), 3);
    const auto* rebuilt = static_cast<const CQVXOrgThumbnailData*>(items->GetAt(0));
    EXPECT_NE(rebuilt->GetId(), oldId);
    EXPECT_EQ(rebuilt->m_path, changed->m_path);
    ASSERT_NE(rebuilt->m_picture, nullptr);
    // The new 40 x 20 file, turned by the old angle: twice as high as wide.
    EXPECT_EQ(GetDibHeight(rebuilt->m_picture.get()), 2 * GetDibWidth(rebuilt->m_picture.get()));
    // Both originals are gone, but copied.jpg at index 1 stays available through its working copy
    // while lost.jpg at index 2 does not.
    EXPECT_EQ(static_cast<const CQVXOrgThumbnailData*>(items->GetAt(2))->m_available, 0);
    EXPECT_EQ(static_cast<const CQVXOrgThumbnailData*>(items->GetAt(1))->m_available, 1);
    // The book keeps what the notice found.
    EXPECT_EQ(m_book.project->pageOrganizerLists[0]->GetAt(0)->GetId() != oldId, true);

    // A lost photo has pure red at its centre. The kept one shows its blue picture, tested with
    // limits because JPEG does not keep colours exactly.
    EXPECT_EQ(CentrePixelOfItem(2), QColor(255, 0, 0));
    const QColor kept = CentrePixelOfItem(1);
    EXPECT_LT(kept.red(), 80);
    EXPECT_GT(kept.blue(), 150);
    EXPECT_EQ(List()->GetUseMarkIconId(1), 681u);
    EXPECT_EQ(List()->GetUseMarkIconId(0), 0u);

    // Notices on their way when the watchers go are dropped.
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(WriteTestJpeg(m_folder + QStringLiteral("/new%1.jpg").arg(i), 8, 6));
    // The files just written may have notices waiting. The watchers go first and the events run
    // afterwards, so a late notice would arrive with no watcher left.
    List()->RemoveAllWatchers();
    QCoreApplication::processEvents();
    watched.clear();
    m_pane->GetWatchedFolders(watched);
    EXPECT_TRUE(watched.isEmpty());
}

// The accepted sizes run from 15 to 200 with both ends included, so 14 and 201 must leave the
// scale as it was.
TEST_F(OrganizerPaneTest, SizeMessagesInRangeOnly)
{
    const double before = m_pane->GetThumbnailScale();
    for (int size : {14, 201}) {
        m_pane->OnAppMessage(WM_QVX_DOCZOOMSLIDER, WPARAM(size), 0);
        EXPECT_DOUBLE_EQ(m_pane->GetThumbnailScale(), before);
    }
    m_pane->OnAppMessage(WM_QVX_DOCZOOMSLIDER, 15, 0);
    // Both accepted ends fit 0.5 plus a hundredth of the size: 15 gives 0.65 and 200 gives 2.5.
    // The accepted size also reaches the frame to be stored.
    EXPECT_DOUBLE_EQ(m_pane->GetThumbnailScale(), 0.65);
    EXPECT_EQ(m_frame.m_storedSize, 15);
    m_pane->OnAppMessage(WM_QVX_DOCZOOMSLIDER, 200, 0);
    EXPECT_DOUBLE_EQ(m_pane->GetThumbnailScale(), 2.5);
}

} // namespace
