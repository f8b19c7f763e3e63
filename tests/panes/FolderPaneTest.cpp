// The folder pane: captions and the stored folder, the list's orders and the
// filters by use, changes in the folder, thumbnail sizes, the tab pool, the
// history and opening files with another program.

#include "foundation/ProgramMessages.h"
#include "panes/CFolderPane.h"
#include "panes/FolderPaneSorting.h"

#include "ui/CQVXFileThumbnailWnd.h"
#include "ui/CQVXMenu.h"
#include "ui/CQVXToolBarComboBoxButton.h"

#include "foundation/FolderPanePaths.h"
#include "shared/CKD_DibBuffer.h"
#include "shared/CKD_ThumbnailDataManager.h"
#include "shared/PathUtilities.h"
#include "platform/AppMessageNumbers.h"
#include "platform/Registry.h"

#include "support/FakeFolderPaneFrame.h"
#include "support/FakeFoundationServices.h"
#include "support/FakePaneHost.h"
#include "support/FakeThumbnailListHost.h"
#include "support/FakeUiServices.h"
#include "support/TestFiles.h"
#include "support/TestImages.h"
#include "support/TestWait.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <mutex>

namespace {

// Answers the lists' questions about their panes from the panes themselves,
// as the frame does.
class CPaneListHost : public CFakeThumbnailListHost {
public:
    // Gives -1 for a widget that is in no folder pane. The answer is read from the pane at each
    // call, so there is no second copy of the sort kind that could fall behind.
    int GetPaneSortKind(QWidget* pane) const override
    {
        const CFolderPane* folderPane = FindPane(pane);
        return folderPane ? folderPane->GetSortKind() : -1;
    }
    // Counts the request even when no pane is found, then lets the pane set its own combo box.
    void SyncPaneSortCombo(QWidget* pane) override
    {
        ++m_sortSyncs;
        if (CFolderPane* folderPane = FindPane(pane))
            folderPane->SyncSortCombo();
    }
    // Starts at the widget itself and goes up through its parents, so a list inside a pane and the
    // pane itself both lead to the pane. The cast also accepts derived panes. A null widget ends
    // the loop at once and gives null.
    static CFolderPane* FindPane(QWidget* widget)
    {
        for (QWidget* w = widget; w; w = w->parentWidget()) {
            if (auto* pane = dynamic_cast<CFolderPane*>(w))
                return pane;
        }
        return nullptr;
    }
};

// Counts the listings that folder changes cause.
class CCountingFolderPane : public CFolderPane {
public:
    using CFolderPane::CFolderPane;
    // Counts first and then lets the base class do its work, so the pane behaves as usual while it
    // is watched.
    void OnFolderChanged() override
    {
        ++m_relistings;
        CFolderPane::OnFolderChanged();
    }
    int m_relistings = 0;
};

// The folder history lookup of the application: over the stored folders.
class CRegistryPaneHost : public CFakePaneHost {
public:
    // The leading colons pick the free function, since the plain name would find this method and
    // call it again. The settings are opened anew at each call, so the lookup sees what the panes
    // have stored by then.
    QString GetFolderPanePath(const QString& title) const override
    {
        return ::GetFolderPanePath(CRegistry(GetRegistryFilePath()), title);
    }
};

// Joins the fakes, a temporary folder and a main window. Tests put panes into the frame's pool
// with AddPane, fill folders with MakeFolder, and let the loader finish with WaitForLoader before
// they read the list.
class FolderPaneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The first text is the caption pattern, whose %s takes the folder's name. The second
        // stands in for the name of the root, the third is the entry that leads to the parent
        // folder, and the last is the text for a history entry whose folder has gone.
        m_messages.m_messages = {{106, QStringLiteral("Folder [%s]")}, {208, QStringLiteral("Computer")},
                                 {205, QStringLiteral("(Up)")}, {210, QStringLiteral("Gone")}};
        m_main.resize(900, 700);
    }

    // The index gives both the control id and the slot in the frame's pool, so settings and sizes
    // can be checked per slot. The pane is always the counting kind, which lets tests cast the
    // result to it.
    CFolderPane* AddPane(int index, bool visible = true)
    {
        auto* pane = new CCountingFolderPane(CFolderPane::kFirstControlId + index, m_roles, &m_main);
        EXPECT_TRUE(pane->Create());
        m_main.addDockWidget(Qt::LeftDockWidgetArea, pane);
        m_frame.m_pool[size_t(index)] = pane;
        if (!visible)
            pane->hide();
        return pane;
    }

    // The files are real small pictures, because the loader has to be able to read them. An empty
    // list gives an empty folder. All of it lies in the temporary folder and goes away with it.
    QString MakeFolder(const QString& name, const QStringList& jpegs)
    {
        const QString folder = m_dir.path() + u'/' + name;
        QDir().mkpath(folder);
        for (const QString& file : jpegs)
            EXPECT_TRUE(WriteTestJpeg(folder + u'/' + file, 8, 6));
        return folder;
    }

    // The names come in the order of the list, so tests can check sorting with it. A list without
    // a data manager gives no names.
    static QStringList ShownNames(const CFolderPane* pane)
    {
        QStringList names;
        const CKD_ThumbnailDataManager* items = pane->GetThumbnailWnd()->GetDataManager();
        for (int i = 0; items && i < items->GetCount(); ++i)
            names.append(items->GetAt(i)->m_displayName);
        return names;
    }

    static void WaitForLoader(CFolderPane* pane)
    {
        // Waits for the loader's end with a time limit. A failed assertion leaves this helper, not
        // the test that called it.
        ASSERT_TRUE(WaitUntil([pane] { return !pane->GetThumbnailWnd()->IsLoaderRunning(); }));
        // What the loader posted as it ended (a filter chosen meanwhile is
        // applied then) is handled before the test goes on.
        QCoreApplication::sendPostedEvents();
    }

    // The roles hold plain pointers to the fakes above them. The window comes last so that its
    // panes are destroyed while the fakes and the temporary folder still exist.
    CFakeFoundationServices m_messages;
    CRegistryPaneHost m_paneHost;
    CPaneListHost m_listHost;
    CFakeFolderPaneFrame m_frame;
    CFakeUiServices m_ui;
    TPaneRolesRef m_roles = std::make_shared<TPaneRoles>(
        TPaneRoles{.host = &m_paneHost, .lists = &m_listHost, .ui = &m_ui, .folders = &m_frame});
    QTemporaryDir m_dir;
    QMainWindow m_main;
};

// An entry can have a date, have none, or have one that failed to convert. The last state is told
// by dateValid being false, the middle one by an empty date with dateValid left true.
std::shared_ptr<CKD_ThumbnailData> Item(const QString& name, qint64 size = 0, QDateTime date = {},
                                        bool dateValid = true)
{
    auto item = std::make_shared<CQVXFileThumbnailData>();
    item->m_displayName = name;
    item->m_fileSize = size;
    item->m_shootingDate = date;
    item->m_shootingDateValid = dateValid;
    return item;
}

QStringList Names(const std::vector<std::shared_ptr<CKD_ThumbnailData>>& items)
{
    QStringList names;
    for (const auto& item : items)
        names.append(item->m_displayName);
    return names;
}

TEST_F(FolderPaneTest, CaptionsNameTheFolderAndEveryChangeIsStored)
{
    CFolderPane* pane = AddPane(0);
    EXPECT_EQ(pane->windowTitle(), QStringLiteral("Folder [Computer]"));
    struct Case {
        QString folder;
        QString caption;
    };
    // These names test two rules of the caption. What follows the dot is dropped, so Trip.2019
    // shows as Trip, and an ampersand is doubled, because a window title would otherwise take it
    // as a shortcut mark.
    const QString trip = MakeFolder(QStringLiteral("Trip.2019"), {});
    const QString amp = MakeFolder(QStringLiteral("A&B"), {});
    for (const Case& c : {Case{QStringLiteral("/"), QStringLiteral("Folder [Computer]")},
                          Case{trip, QStringLiteral("Folder [Trip]")}, Case{amp, QStringLiteral("Folder [A&&B]")}}) {
        SCOPED_TRACE(c.folder.toStdString());
        pane->SetFolder(c.folder);
        EXPECT_EQ(pane->windowTitle(), c.caption);
        // The settings are opened afresh for each case, so the check sees what was stored and not
        // what the pane remembers. The stored path keeps the dot and the single ampersand that the
        // caption changes.
        EXPECT_EQ(CRegistry(GetRegistryFilePath())
                      .GetString(QStringLiteral("UserSetting\\FolderPane-1610"), QStringLiteral("FolderPath"), {}),
                  c.folder);
    }
    // The root has no parent: no "up" entry.
    pane->SetFolder(QStringLiteral("/"));
    EXPECT_FALSE(pane->GetSubfolderCombo()->GetItems().contains(QStringLiteral("(Up)")));
    pane->SetFolder(trip);
    // value() gives an empty text when the list is empty, so a missing entry fails the comparison
    // and does not stop the program.
    EXPECT_EQ(pane->GetSubfolderCombo()->GetItems().value(0), QStringLiteral("(Up)"));

    // Closing turns "&&" back and finds the stored folder for the history.
    CFolderPane* second = AddPane(1);
    m_main.tabifyDockWidget(pane, second);
    pane->SetFolder(amp);
    pane->close();
    // The title "Folder [A&&B]" becomes "Folder [A&B]", and the host finds the stored path by it.
    // The history therefore holds the real folder and not the caption.
    EXPECT_EQ(m_paneHost.m_history, QStringList{amp});
}

TEST_F(FolderPaneTest, VanishedHistoryEntryKeepsTheFolder)
{
    CFolderPane* pane = AddPane(0);
    const QString kept = MakeFolder(QStringLiteral("Kept"), {});
    const QString other = MakeFolder(QStringLiteral("Other"), {});
    pane->SetFolder(kept);
    // The first entry names a folder that was never made, the second one that exists. Both are
    // chosen by their position in the history.
    m_paneHost.m_history = {m_dir.path() + QStringLiteral("/gone"), other};
    // The folder is checked before the pane changes over to it. When it is missing the call
    // returns false, message 210 is shown and the pane keeps its folder.
    EXPECT_FALSE(pane->OnHistoryEntry(0));
    EXPECT_EQ(m_ui.ShownNumbers(), std::vector<int>{210});
    EXPECT_EQ(pane->GetFolder(), kept);
    EXPECT_TRUE(pane->OnHistoryEntry(1));
    EXPECT_EQ(pane->GetFolder(), other);
}

TEST(FolderPaneSorting, NamesSizesAndDates)
{
    using Items = std::vector<std::shared_ptr<CKD_ThumbnailData>>;
    Items names{Item("x10"), Item("X2"), Item("x1")};
    SortFolderPaneItems(names, FOLDERSORT_NAME, true);
    // Digits compare as numbers and case is ignored: 1, 2, 10. A plain text comparison would put
    // X2 first and x10 before it could count as ten.
    EXPECT_EQ(Names(names), (QStringList{"x1", "X2", "x10"}));

    // Equal sizes fall back to the name in the sort's direction.
    Items sizes{Item("b", 5), Item("a", 5), Item("c", 1)};
    SortFolderPaneItems(sizes, FOLDERSORT_SIZE, true);
    EXPECT_EQ(Names(sizes), (QStringList{"c", "a", "b"}));
    SortFolderPaneItems(sizes, FOLDERSORT_SIZE, false);
    // Turning the direction also turns the names of equal sizes, so b comes before a among the two
    // items of size 5.
    EXPECT_EQ(Names(sizes), (QStringList{"b", "a", "c"}));

    // Dates less than half a second apart order by name; then missing dates,
    // then dates that failed to convert, each by name.
    const QDateTime t0 = QDateTime::fromMSecsSinceEpoch(1'600'000'000'000);
    // "a" is 400 milliseconds later than "z" but still comes first, because the gap is under half
    // a second and the name decides. "late" is 10 seconds away, so its date decides.
    Items dates{Item("bad2", 0, {}, false), Item("none", 0), Item("late", 0, t0.addSecs(10)),
                Item("z", 0, t0),           Item("a", 0, t0.addMSecs(400)), Item("bad1", 0, {}, false)};
    SortFolderPaneItems(dates, FOLDERSORT_DATE, true);
    EXPECT_EQ(Names(dates), (QStringList{"a", "z", "late", "none", "bad1", "bad2"}));
    SortFolderPaneItems(dates, FOLDERSORT_DATE, false);
    // The descending order is the exact reverse, groups included: the failed dates come first and
    // the real ones last.
    EXPECT_EQ(Names(dates), (QStringList{"bad2", "bad1", "none", "late", "z", "a"}));
}

// Closeness in time does not carry over: 0 and 400 milliseconds count as equal, and so do 400 and
// 800, but 0 and 800 do not. A comparison of pairs alone could make the result depend on the
// starting order, so the same items are sorted from two opposite orders.
TEST(FolderPaneSorting, ManyRandomDatesSortTheSameWay)
{
    auto* random = QRandomGenerator::global();
    std::vector<std::shared_ptr<CKD_ThumbnailData>> items;
    const QDateTime t0 = QDateTime::fromMSecsSinceEpoch(1'600'000'000'000);
    // 3000 items share 500 names, and about a third have dates spread over 20 seconds, so close
    // dates and equal names are frequent. The generator is not seeded here, so the data differ
    // between runs.
    for (int i = 0; i < 3000; ++i) {
        const int status = int(random->bounded(3));
        items.push_back(Item(QStringLiteral("f%1").arg(random->bounded(500)), 0,
                             status == 0 ? t0.addMSecs(random->bounded(20000)) : QDateTime(), status != 2));
    }
    auto copy = items;
    std::reverse(copy.begin(), copy.end());
    SortFolderPaneItems(items, FOLDERSORT_DATE, true);
    SortFolderPaneItems(copy, FOLDERSORT_DATE, true);
    // Names are compared and not items, since items with the same name may change places.
    EXPECT_EQ(Names(items), Names(copy));
}

TEST_F(FolderPaneTest, FiltersByUseAndBack)
{
    CFolderPane* pane = AddPane(0);
    const QString folder = MakeFolder(QStringLiteral("Filter"), {"a.jpg", "b.jpg", "c.jpg"});
    pane->SetFolder(folder);
    WaitForLoader(pane);
    ASSERT_EQ(ShownNames(pane).size(), 3);

    // Without a book kind 5 shows every file and kind 6 none.
    pane->OnSortKindSelected(3);
    // The argument 3 chooses the files not used in the book and 4 the used ones. Going back to 0
    // must bring back the files that a filter took out of the list.
    EXPECT_EQ(ShownNames(pane).size(), 3);
    pane->OnSortKindSelected(4);
    EXPECT_TRUE(ShownNames(pane).isEmpty());
    pane->OnSortKindSelected(0);
    EXPECT_EQ(ShownNames(pane), (QStringList{"a.jpg", "b.jpg", "c.jpg"}));

    m_listHost.m_book = true;
    // Uses are looked up by the full path, so the key has to be built just as the list builds it.
    m_listHost.m_uses[folder + QStringLiteral("/b.jpg")] = 2;
    pane->OnSortKindSelected(4);
    EXPECT_EQ(ShownNames(pane), QStringList{"b.jpg"});
    pane->OnSortKindSelected(3);
    EXPECT_EQ(ShownNames(pane), (QStringList{"a.jpg", "c.jpg"}));
}

TEST_F(FolderPaneTest, FilterChosenWhileLoadingAppliesWhenTheLoaderEnds)
{
    m_listHost.m_book = true;
    CFolderPane* pane = AddPane(0);
    QStringList files;
    // Forty pictures give the loader enough work that the filter below is chosen while it is still
    // running. The test does not wait in between for that reason.
    for (int i = 0; i < 40; ++i)
        files.append(QStringLiteral("p%1.jpg").arg(i));
    const QString folder = MakeFolder(QStringLiteral("Many"), files);
    m_listHost.m_uses[folder + QStringLiteral("/p3.jpg")] = 1;
    pane->SetFolder(folder);
    pane->OnSortKindSelected(3);
    // The choice is reported at once, although the list is filtered later. The 40 files less the
    // used p3 leave the 39 that are waited for.
    EXPECT_EQ(pane->GetSortKind(), FOLDERSORT_UNUSED);
    EXPECT_TRUE(WaitUntil([&] { return ShownNames(pane).size() == 39; }));
    EXPECT_FALSE(ShownNames(pane).contains(QStringLiteral("p3.jpg")));

    // A refresh lists every file; the filter returns when its loader ends.
    QFile::remove(folder + QStringLiteral("/p7.jpg"));
    pane->OnRefresh();
    // After the removal 39 files are left. The refreshed list first shows them all, p3 included,
    // so the count of 38 is reached when the filter has been applied again.
    EXPECT_TRUE(WaitUntil([&] { return ShownNames(pane).size() == 38; }));
    EXPECT_FALSE(ShownNames(pane).contains(QStringLiteral("p3.jpg")));
    EXPECT_FALSE(ShownNames(pane).contains(QStringLiteral("p7.jpg")));
}

// What a list shows of each item: its id and picture, by name.
struct TShownItem {
    ThumbnailItemId id = 0;
    const CKD_DibBuffer* picture = nullptr; // not owned
};

QMap<QString, TShownItem> ShownItems(const CFolderPane* pane)
{
    // The map is ordered by name, not by the list's order. Its keys can therefore be compared with
    // a sorted list of names.
    QMap<QString, TShownItem> shown;
    const CKD_ThumbnailDataManager* items = pane->GetThumbnailWnd()->GetDataManager();
    for (int i = 0; items && i < items->GetCount(); ++i)
        shown.insert(items->GetAt(i)->m_displayName, {items->GetAt(i)->GetId(), items->GetAt(i)->m_picture.get()});
    return shown;
}

// The changes of a busy folder: files that come and go at once, new files, a
// deleted one, a renamed one and one written anew with another size.
void ChangeFolderInABurst(const QString& folder)
{
    // These files are gone before the list can look at the folder, so none of them may appear in
    // it or reach the loader.
    for (int i = 0; i < 25; ++i) {
        const QString passing = folder + QStringLiteral("/t%1.jpg").arg(i);
        EXPECT_TRUE(WriteTestJpeg(passing, 8, 6));
        QFile::remove(passing);
    }
    EXPECT_TRUE(WriteTestJpeg(folder + QStringLiteral("/e.jpg"), 8, 6));
    EXPECT_TRUE(WriteTestJpeg(folder + QStringLiteral("/f.jpg"), 8, 6));
    QFile::remove(folder + QStringLiteral("/b.jpg"));
    QFile::rename(folder + QStringLiteral("/d.jpg"), folder + QStringLiteral("/g.jpg"));
    // Of the four files the folder starts with, a.jpg alone is untouched. The list has to end as
    // a, c, e, f, g, with c as a new item under its old name.
    EXPECT_TRUE(WriteTestJpeg(folder + QStringLiteral("/c.jpg"), 64, 48));
}

TEST_F(FolderPaneTest, ABurstOfFolderChangesIsListedOnceAndOnlyChangedFilesAreLoaded)
{
    auto* pane = static_cast<CCountingFolderPane*>(AddPane(0));
    const QString folder = MakeFolder(QStringLiteral("Busy"), {"a.jpg", "b.jpg", "c.jpg", "d.jpg"});
    pane->SetFolder(folder);
    WaitForLoader(pane);
    CQVXFileThumbnailWnd* list = pane->GetFileList();
    std::mutex loadedLock;
    QStringList loaded;
    // Set after the first load has ended, so it records just what the change makes the list load.
    // It runs on the loader's side, hence the lock, and then calls the real loading function. It
    // refers to local variables, so the loader has to finish before the test ends.
    list->SetLoaderFunction([&](const QString& path, CKD_ThumbnailData*) {
        std::lock_guard lock(loadedLock);
        loaded.append(ExtractFileName(path));
        return CQVXThumbnailWnd::LoadThumbnailImage(path);
    });
    const QMap<QString, TShownItem> before = ShownItems(pane);
    // Without a picture here the later comparison of addresses could succeed with two null
    // pointers.
    ASSERT_TRUE(before.value(QStringLiteral("a.jpg")).picture);

    // The notices of the burst, as the watch posts them, gather into one
    // change that waits for its timer.
    list->EnableFolderWatch(false);
    ChangeFolderInABurst(folder);
    for (int i = 0; i < 40; ++i)
        PostAppMessage(list, CKD_ThumbnailWnd::WM_KD_FOLDERCHANGED, WPARAM(1 + i % 5), 0);
    QCoreApplication::sendPostedEvents();
    // All the notices have been delivered at this point, but they have only been gathered. The
    // folder has not been listed again.
    EXPECT_TRUE(list->IsFolderChangePending());
    EXPECT_EQ(pane->m_relistings, 0);
    // Called directly in place of waiting for the timer. The first call uses up the gathered
    // change, so the second has nothing to do and the count stays at 1.
    list->HandleGatheredFolderChange();
    list->HandleGatheredFolderChange(); // nothing left to handle
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(pane->m_relistings, 1);

    EXPECT_EQ(ShownNames(pane), (QStringList{"a.jpg", "c.jpg", "e.jpg", "f.jpg", "g.jpg"}));
    WaitForLoader(pane);
    const QMap<QString, TShownItem> after = ShownItems(pane);
    EXPECT_EQ(after.value(QStringLiteral("a.jpg")).id, before.value(QStringLiteral("a.jpg")).id);
    EXPECT_EQ(after.value(QStringLiteral("a.jpg")).picture, before.value(QStringLiteral("a.jpg")).picture);
    // The rewritten file keeps its name but must get a new item, otherwise its old picture would
    // go on being shown.
    EXPECT_NE(after.value(QStringLiteral("c.jpg")).id, before.value(QStringLiteral("c.jpg")).id);
    for (const TShownItem& item : after)
        EXPECT_TRUE(item.picture);
    std::lock_guard lock(loadedLock);
    loaded.sort();
    // Sorted first, since the order in which the loader takes the files does not matter here. The
    // renamed file is loaded as g.jpg, while a.jpg and the files that came and went are absent.
    EXPECT_EQ(loaded, (QStringList{"c.jpg", "e.jpg", "f.jpg", "g.jpg"}));
}

// The same burst with the real watch left on. When and in how many steps its notices arrive is not
// fixed, so the test waits for the final state and does not count listings.
TEST_F(FolderPaneTest, TheFolderWatchListsABusyFolderRight)
{
    CFolderPane* pane = AddPane(0);
    const QString folder = MakeFolder(QStringLiteral("Watched"), {"a.jpg", "b.jpg", "c.jpg", "d.jpg"});
    pane->SetFolder(folder);
    WaitForLoader(pane);
    const TShownItem kept = ShownItems(pane).value(QStringLiteral("a.jpg"));
    ChangeFolderInABurst(folder);
    // No events have been handled since the burst, so this is still the id of the old item. A
    // different id later shows that the rewritten file was noticed.
    const ThumbnailItemId written = ShownItems(pane).value(QStringLiteral("c.jpg")).id;
    EXPECT_TRUE(WaitUntil([&] {
        const QMap<QString, TShownItem> shown = ShownItems(pane);
        // The names alone would not be enough: the change of c.jpg shows only in its id, and the
        // picture of g.jpg shows that loading has got that far.
        return shown.keys() == QStringList{"a.jpg", "c.jpg", "e.jpg", "f.jpg", "g.jpg"} &&
               shown.value(QStringLiteral("c.jpg")).id != written && shown.value(QStringLiteral("g.jpg")).picture;
    }));
    EXPECT_EQ(ShownItems(pane).value(QStringLiteral("a.jpg")).id, kept.id);
    EXPECT_EQ(ShownItems(pane).value(QStringLiteral("a.jpg")).picture, kept.picture);
}

TEST_F(FolderPaneTest, AFilteredListFollowsTheFolderAndKeepsItsFilter)
{
    m_listHost.m_book = true;
    auto* pane = static_cast<CCountingFolderPane*>(AddPane(0));
    const QString folder = MakeFolder(QStringLiteral("Used"), {"a.jpg", "b.jpg", "c.jpg"});
    m_listHost.m_uses[folder + QStringLiteral("/b.jpg")] = 1;
    // This file does not exist yet. Its use is entered beforehand, so that it passes the filter
    // when it appears.
    m_listHost.m_uses[folder + QStringLiteral("/n.jpg")] = 1;
    pane->SetFolder(folder);
    WaitForLoader(pane);
    pane->OnSortKindSelected(4);
    ASSERT_EQ(ShownNames(pane), QStringList{"b.jpg"});
    const TShownItem used = ShownItems(pane).value(QStringLiteral("b.jpg"));

    CQVXFileThumbnailWnd* list = pane->GetFileList();
    list->EnableFolderWatch(false);
    // One new file is used and the other is not, and a file hidden by the filter is deleted. Each
    // must have the right effect on the filtered list and on the full one later.
    EXPECT_TRUE(WriteTestJpeg(folder + QStringLiteral("/n.jpg"), 8, 6));
    EXPECT_TRUE(WriteTestJpeg(folder + QStringLiteral("/u.jpg"), 8, 6));
    QFile::remove(folder + QStringLiteral("/a.jpg"));
    PostAppMessage(list, CKD_ThumbnailWnd::WM_KD_FOLDERCHANGED, 3, 0);
    QCoreApplication::sendPostedEvents();
    list->HandleGatheredFolderChange();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(pane->m_relistings, 1);
    // The new used file joins the list, and the unused u.jpg stays out although the same listing
    // found it.
    EXPECT_EQ(ShownNames(pane), (QStringList{"b.jpg", "n.jpg"}));
    EXPECT_EQ(ShownItems(pane).value(QStringLiteral("b.jpg")).id, used.id);
    WaitForLoader(pane);

    // Every file again, each with its picture.
    pane->OnSortKindSelected(0);
    // The files that the filter kept back appear now: c.jpg from before the change and u.jpg from
    // the change itself. The deleted a.jpg does not return.
    EXPECT_EQ(ShownNames(pane), (QStringList{"b.jpg", "c.jpg", "n.jpg", "u.jpg"}));
    WaitForLoader(pane);
    for (const TShownItem& item : ShownItems(pane))
        EXPECT_TRUE(item.picture);
}

TEST_F(FolderPaneTest, SizeMessagesSetTheScaleInRange)
{
    CFolderPane* pane = AddPane(2);
    struct Case {
        int size;
        double scale;
        int stored;
    };
    // Gives a known start: 0.5 + 50 / 100 is a scale of 1.0. The first two cases are out of range
    // and must leave both this scale and the stored 50.
    pane->OnThumbSizeChanged(50);
    for (const Case& c : {Case{14, 1.0, 50}, Case{201, 1.0, 50}, Case{15, 0.65, 15}, Case{200, 2.5, 200}}) {
        SCOPED_TRACE(c.size);
        // Goes through the message that carries the size as its first parameter, not through a
        // direct call. The size ends in the frame's entry for slot 2, the slot of this pane.
        SendAppMessage(pane, WM_QVX_DOCZOOMSLIDER, WPARAM(c.size), 0);
        EXPECT_DOUBLE_EQ(pane->GetThumbnailScale(), c.scale);
        EXPECT_EQ(m_frame.m_sizes[2], c.stored);
    }
}

TEST_F(FolderPaneTest, NewTabTakesTheFirstHiddenPane)
{
    CFolderPane* first = AddPane(0);
    // Fills the rest of the pool and leaves just slots 4 and 6 hidden, so a search from the front
    // has to pass over panes in use and then choose between two.
    for (int i = 1; i < IFolderPaneFrame::kPoolSize; ++i)
        AddPane(i, i != 4 && i != 6);
    m_main.show();
    const QString folder = MakeFolder(QStringLiteral("Tab"), {});
    first->OnOpenFolderTab(folder);
    ASSERT_EQ(m_frame.m_activated.size(), 1u);
    CFolderPane* taken = m_frame.m_activated.front();
    EXPECT_EQ(taken, m_frame.m_pool[4]);
    EXPECT_EQ(taken->GetFolder(), folder);
    EXPECT_FALSE(taken->isHidden());

    first->OnOpenFolderTab(folder);
    // Slot 4 was shown by the first call and no longer counts as free, so the next hidden one is
    // taken. The same folder may be open in two tabs.
    EXPECT_EQ(m_frame.m_activated.back(), m_frame.m_pool[6]);
    first->OnOpenFolderTab(folder);
    // With no hidden pane left nothing is activated, so the count stays where it was.
    EXPECT_EQ(m_frame.m_activated.size(), 2u); // all ten in use
}

TEST_F(FolderPaneTest, PaneMenuListsHistoryNewestFirstWithoutProperties)
{
    // The text for Properties is supplied on purpose: its absence from the menu is then due to the
    // menu and not to a missing text.
    m_messages.m_messages.insert(1260, QStringLiteral("Properties"));
    m_messages.m_messages.insert(kMsgFolderPaneRefresh, QStringLiteral("Refresh"));
    CFolderPane* pane = AddPane(0);
    m_paneHost.m_history = {QStringLiteral("/old"), QStringLiteral("/new A&B")};
    pane->OnPaneMenu();
    // Opening the menu leaves it as a direct child of the pane, where it can be found and read
    // without clicking. It is hidden again before the checks.
    auto* menu = pane->findChild<CQVXMenu*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(menu, nullptr);
    QStringList texts;
    for (const QAction* action : menu->actions())
        texts.append(action->text());
    menu->hide();
    EXPECT_FALSE(texts.contains(QStringLiteral("Properties")));
    const qsizetype refresh = texts.indexOf(QStringLiteral("Refresh"));
    ASSERT_GE(refresh, 0);
    // The history entries start two places after Refresh, past the one action in between. The
    // stored order is oldest first, so the menu turns it round, and it doubles the ampersand for
    // display.
    EXPECT_EQ(texts.mid(refresh + 2), (QStringList{"/new A&&B", "/old"}));
}

TEST(FolderPaneOpenWith, EveryPathIsOneArgument)
{
    QTemporaryDir dir;
    // The script stands in for the other program. It writes each argument on its own line and then
    // a line with "end", so an argument split at a blank would show as extra lines.
    const QString script = dir.path() + QStringLiteral("/record.sh");
    const QString out = dir.path() + QStringLiteral("/args.txt");
    ASSERT_TRUE(WriteTestFile(script, QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '%1'; "
                                                     "done\nprintf 'end\\n' >> '%1'\n")
                                          .arg(out)
                                          .toUtf8()));
    // The script is started as a program, so its owner needs the right to execute it.
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // One name begins with a dash and contains a blank, the other contains two blanks in a row.
    // Both must arrive unchanged, without splitting and without the blanks being merged.
    const QStringList files{QStringLiteral("-odd name.jpg"), dir.path() + QStringLiteral("/two  blanks.jpg")};
    ASSERT_TRUE(CFolderPane::StartProgramWithFiles(script, files));
    // The program runs on its own after the start, so the last line is waited for. Reading earlier
    // could find part of the arguments.
    ASSERT_TRUE(WaitUntil([&] { return ReadTestFile(out).endsWith("end\n"); }));
    EXPECT_EQ(QString::fromUtf8(ReadTestFile(out)), files.join(u'\n') + QStringLiteral("\nend\n"));
}

} // namespace
