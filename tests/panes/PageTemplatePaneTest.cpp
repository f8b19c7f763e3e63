// The page-template pane, its list and the listing worker: which templates
// a folder lists, the worker's pause and stop, listing once per page name,
// refreshing the template list and dropping template files.

#include "foundation/ProgramMessages.h"
#include "panes/CPageTemplatePane.h"
#include "ui/ProgramCommands.h"
#include "panes/CQVXPageTemplateThumbnailWnd.h"

#include "foundation/AppFolders.h"
#include "foundation/CQVXThumbnailData.h"
#include "foundation/FoundationServices.h"
#include "foundation/SaveStyle.h"
#include "platform/AppMessageNumbers.h"
#include "project/PageTemplateFiles.h"
#include "ui/CQVXProgressDlg.h"

#include "support/FakePageTemplatePaneFrame.h"
#include "support/ProjectFixture.h"
#include "support/TestWait.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QProgressBar>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

// Makes an entry in memory with no file behind it. The display name is what follows the last
// slash; a path without a slash gives -1 + 1 = 0 and so the whole path.
tagSAVEPAGETEMPLATEDATA Entry(const QString& path)
{
    tagSAVEPAGETEMPLATEDATA entry;
    entry.data = std::make_shared<CQVXThumbnailData>();
    entry.data->m_path = path;
    entry.data->m_displayName = path.mid(path.lastIndexOf(u'/') + 1);
    return entry;
}

QStringList PathsOf(const std::vector<std::shared_ptr<CKD_ThumbnailData>>& items)
{
    QStringList paths;
    for (const auto& item : items)
        paths << item->m_path;
    return paths;
}

// In the view of the whole template folder, Favorite/A is hidden because a.qvpagetpl exists
// outside Favorite, the case of the letter aside, while Favorite/b has no counterpart and stays. A
// category takes the files directly in its folder, so /t/sub leaves out deeper/d. The misfit is
// turned down by the callback in both views.
TEST(TemplateListing, AllHidesFavoriteCopiesAndACategoryListsOnlyItsOwnFiles)
{
    TPageTemplateListingJob job;
    job.templateFolder = QStringLiteral("/t");
    job.favoriteFolder = QStringLiteral("/t/Favorite");
    for (const char* path : {"/t/a.qvpagetpl", "/t/Favorite/A.qvpagetpl", "/t/Favorite/b.qvpagetpl",
                             "/t/sub/c.qvpagetpl", "/t/sub/deeper/d.qvpagetpl", "/t/sub/misfit.qvpagetpl"})
        job.entries.push_back(Entry(QString::fromLatin1(path)));
    const auto fits = [](const tagSAVEPAGETEMPLATEDATA& e) { return !e.data->m_path.contains(u"misfit"); };
    const auto always = [] { return true; };

    job.folder = QStringLiteral("/t");
    EXPECT_EQ(PathsOf(CPageTemplateListing::ChooseEntries(job, fits, always)),
              QStringList({"/t/a.qvpagetpl", "/t/Favorite/b.qvpagetpl", "/t/sub/c.qvpagetpl",
                           "/t/sub/deeper/d.qvpagetpl"}));
    job.folder = QStringLiteral("/t/sub");
    EXPECT_EQ(PathsOf(CPageTemplateListing::ChooseEntries(job, fits, always)), QStringList({"/t/sub/c.qvpagetpl"}));
    job.folder = QStringLiteral("/t/Favorite");
    EXPECT_EQ(PathsOf(CPageTemplateListing::ChooseEntries(job, fits, always)),
              QStringList({"/t/Favorite/A.qvpagetpl", "/t/Favorite/b.qvpagetpl"}));
    // A stop ends the walk; what was kept so far stays.
    int questions = 0;
    job.folder = QStringLiteral("/t");
    // The first question gets true and the second false, so a.qvpagetpl gets through and the walk
    // ends before the rest.
    EXPECT_EQ(PathsOf(CPageTemplateListing::ChooseEntries(job, fits, [&questions] { return ++questions <= 1; })),
              QStringList({"/t/a.qvpagetpl"}));
}

TEST(TemplateListing, PauseHoldsResumeGoesOnStopWhilePausedEnds)
{
    QObject target;
    CPageTemplateListing listing;
    ASSERT_TRUE(listing.Start(std::make_unique<TPageTemplateListingJob>(), &target));
    EXPECT_FALSE(listing.Start(std::make_unique<TPageTemplateListingJob>(), &target)) << "one listing at a time";

    // Resume is tried before Stop, because a stop ends the listing and the other round still needs
    // a running one.
    for (bool stop : {false, true}) {
        SCOPED_TRACE(stop);
        listing.Pause();
        std::atomic<int> answer{-1};
        // The question blocks its caller while the listing is paused, so it is asked on another
        // thread and this one stays free to change the state. The answer starts at -1, a value
        // neither outcome uses.
        std::thread asker([&] { answer = listing.CanContinueListing() ? 1 : 0; });
        // Held: a question asked after the pause waits until the state changes.
        EXPECT_FALSE(WaitUntil([&] { return answer >= 0; }, 200));
        if (stop)
            listing.Stop();
        else
            listing.Resume();
        asker.join();
        EXPECT_EQ(answer, stop ? 0 : 1);
    }
    EXPECT_FALSE(listing.IsRunning());
}

// Works with real template files, exported from page 2 of the fixture book, and with a template
// list that the frame points to: what a test puts into list is what the pane finds through the
// frame. Tests load the list, make a pane, start a listing and wait for its end before they read
// what is shown.
class PageTemplatePaneTest : public CProjectTest {
protected:
    void SetUp() override
    {
        CProjectTest::SetUp();
        // The book's definition converts its inner pages to inner pages, so
        // that a template of an inner page fits inner pages only.
        QByteArray spec = BookSpecFixtureXml();
        // Cuts from the opening tag's indent through the closing tag and its line end, so the new
        // block takes exactly the old one's place. Both markers must be in the fixture text, since
        // indexOf gives -1 for a missing one.
        const qsizetype from = spec.indexOf(" <converts");
        const qsizetype to = spec.indexOf("</converts>") + qsizetype(strlen("</converts>\n"));
        spec.replace(from, to - from,
                     " <converts booktype=\"PHOTO\" size=\"A4\">\n  <conv booktype=\"PHOTO\" size=\"ALL\" page=\"ALL\" "
                     "finish=\"ALL\"><conv-rule from=\"inner\" to=\"inner\"/></conv>\n </converts>\n");
        // The checksum is made after the edit, as it has to match the changed text.
        WriteFixtureFile(GetAppFolderPath(APPFOLDER_DATA_ROOT) + u'/', QStringLiteral("fit/bookspec.xml"),
                         MakeChecksummedXml(spec));
        WriteBookIndex(OneBookIndexXml("fit/bookspec.xml"));
        model.activeSaveStyle = QVXSAVESTYLE_INSIDE;
        templates = GetAppFolderPath(APPFOLDER_PAGETPL);
        // With an empty folder the paths built from it would start at the root of the file system,
        // so the test stops here.
        ASSERT_FALSE(templates.isEmpty());
        frame.project = project.get();
        frame.page = 2;
        frame.list = &list;
        main.resize(600, 600);
    }

    // Saves page 2 as a template and makes the folders on the way. The check is an EXPECT because
    // an ASSERT cannot stand in a function that returns a value; the path comes back even if the
    // save failed.
    QString Export(const QString& path)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        int error = 0;
        EXPECT_EQ(project->SavePageDataFile(path, 2, QVXSAVESTYLE_PAGE_TEMPLATE, &error), 1);
        return path;
    }

    // The main window is the pane's parent and deletes it at the end, unless the test has done so
    // before.
    CPageTemplatePane* MakePane()
    {
        auto* pane = new CPageTemplatePane(1385, 9, QStringLiteral("Templates"), 100, roles, &main);
        main.addDockWidget(Qt::LeftDockWidgetArea, pane);
        return pane;
    }

    static QStringList Shown(CPageTemplatePane* pane)
    {
        QStringList names;
        const CKD_ThumbnailDataManager* items = pane->GetTemplateList()->GetDataManager();
        for (int i = 0; items && i < items->GetCount(); ++i)
            names << items->GetAt(i)->m_displayName;
        return names;
    }

    static bool ListingDone(CPageTemplatePane* pane)
    {
        return WaitUntil([pane] { return !pane->GetTemplateList()->IsListing(); });
    }

    QString templates;
    CPageTemplateList list;
    CFakePageTemplatePaneFrame frame;
    TPaneRolesRef roles = std::make_shared<TPaneRoles>(TPaneRoles{.templates = &frame});
    QMainWindow main;
};

namespace {

// Records the wait windows shown while it lives: caption, text and the
// position of the bar when the window went away.
class CShownProgressWindows : public QObject {
public:
    // The wait window comes and goes inside a single command, so a test cannot look at it
    // afterwards. A filter on the application sees the events of the main thread's objects and can
    // note the values as they pass.
    CShownProgressWindows() { qApp->installEventFilter(this); }
    ~CShownProgressWindows() override { qApp->removeEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* window = dynamic_cast<CQVXProgressDlg*>(watched);
        // Caption and text are read as the Show event arrives, so they must be set before the
        // window is shown. The bar is read at Hide, while the window still exists.
        if (window && event->type() == QEvent::Show) {
            captions << window->windowTitle();
            texts << window->m_text->text();
        } else if (window && event->type() == QEvent::Hide) {
            finalPositions << window->m_progress->value();
        }
        // False lets the event go on to its window; true would swallow it.
        return false;
    }

    QStringList captions;
    QStringList texts;
    QList<int> finalPositions;
};

} // namespace

TEST_F(PageTemplatePaneTest, ListsTheFittingTemplatesOfTheFolderOncePerPageName)
{
    // Four files give three names: Favorite/inner is hidden behind the inner.qvpagetpl in the main
    // folder, while Favorite/mine has no other copy and is listed.
    Export(templates + QStringLiteral("/inner.qvpagetpl"));
    Export(templates + QStringLiteral("/Favorite/inner.qvpagetpl"));
    Export(templates + QStringLiteral("/Favorite/mine.qvpagetpl"));
    Export(templates + QStringLiteral("/Flowers/rose.qvpagetpl"));
    ASSERT_TRUE(LoadTemplateFolder(list, templates));
    ASSERT_EQ(list.size(), 4u);

    CPageTemplatePane* pane = MakePane();
    ASSERT_TRUE(pane->ReloadCategories());
    ASSERT_TRUE(ListingDone(pane));
    EXPECT_EQ(Shown(pane), QStringList({"inner.qvpagetpl", "mine.qvpagetpl", "rose.qvpagetpl"}));
    EXPECT_EQ(frame.indexLoads, 1);

    // Page 3 has the same page name: the list is listed for it already.
    frame.page = 3;
    EXPECT_TRUE(pane->GetTemplateList()->IsListedForActivePage());
    EXPECT_FALSE(pane->ReloadCategories());
    EXPECT_EQ(frame.indexLoads, 1);
    // The cover is another page: it lists again, and nothing fits it.
    frame.page = 0;
    EXPECT_FALSE(pane->GetTemplateList()->IsListedForActivePage());
    ASSERT_TRUE(pane->ReloadCategories());
    ASSERT_TRUE(ListingDone(pane));
    EXPECT_TRUE(Shown(pane).isEmpty());

    frame.page = 2;
    pane->OnCommand(ID_QVX_TEMPLATEPANE_CATEGORY_FIRST + 1);
    ASSERT_TRUE(ListingDone(pane));
    EXPECT_EQ(pane->GetCurrentFolder(), templates + QStringLiteral("/Flowers"));
    EXPECT_EQ(Shown(pane), QStringList({"rose.qvpagetpl"}));

    // Double click applies the selection through the frame.
    pane->GetTemplateList()->SelectItem(0, false, false);
    SendAppMessage(pane, WM_QVX_THUMBACTIVATE, THUMBACTIVATE_DOUBLECLICK, 0);
    EXPECT_EQ(frame.appliedHow, 1);
    EXPECT_EQ(frame.applied, QStringList({templates + QStringLiteral("/Flowers/rose.qvpagetpl")}));
}

TEST_F(PageTemplatePaneTest, RefreshFollowsTheFolderAndDropsCopyOnlyNewTemplates)
{
    const QString gone = Export(templates + QStringLiteral("/gone.qvpagetpl"));
    Export(templates + QStringLiteral("/kept.qvpagetpl"));
    ASSERT_TRUE(LoadTemplateFolder(list, templates));
    CPageTemplatePane* pane = MakePane();
    ASSERT_TRUE(pane->ReloadCategories());
    ASSERT_TRUE(ListingDone(pane));

    ASSERT_TRUE(QFile::remove(gone));
    // One file is gone, one is saved outside the folder and one is copied into it without the list
    // knowing. The refresh must drop the first, pass over the second and pick up the third.
    const QString outside = Export(FixturePath(QStringLiteral("elsewhere/new.qvpagetpl")));
    ASSERT_TRUE(QFile::copy(outside, templates + QStringLiteral("/added.qvpagetpl")));
    // The refresh shows its wait window while it reads the folder.
    CShownProgressWindows progress;
    pane->OnCommand(ID_QVX_LIST_REFRESH);
    ASSERT_TRUE(ListingDone(pane));
    EXPECT_EQ(progress.captions, QStringList{GetFoundationMessageText(kMsgProgressRefreshCaption)});
    EXPECT_EQ(progress.texts, QStringList{GetFoundationMessageText(kMsgProgressWait)});
    EXPECT_EQ(progress.finalPositions, QList<int>{1000});
    QStringList paths;
    for (const auto& entry : list)
        paths << PageTemplatePath(entry);
    EXPECT_EQ(paths, QStringList({templates + QStringLiteral("/added.qvpagetpl"),
                                  templates + QStringLiteral("/kept.qvpagetpl")}));

    // A drop copies template files only, never over a file, and asks for a refresh.
    const QString other = WriteFixtureFile(FixturePath(QStringLiteral("elsewhere")), QStringLiteral("note.txt"),
                                           QByteArray("x"));
    const QString clash = Export(FixturePath(QStringLiteral("clash/kept.qvpagetpl")));
    // Cut to 10 bytes, this file can be told from the one of the same name already in the folder:
    // a size above 10 afterwards shows that kept.qvpagetpl was not overwritten.
    QFile(clash).resize(10);
    QStringList dropped{outside, other, clash};
    CQVXPageTemplateThumbnailWnd* view = pane->GetTemplateList();
    EXPECT_EQ(view->OnDropExFiles(view, &dropped, DROPEFFECT_COPY, DROPEFFECT_COPY, POINT{5, 5}), DROPEFFECT_COPY);
    EXPECT_TRUE(QFileInfo::exists(templates + QStringLiteral("/new.qvpagetpl")));
    EXPECT_FALSE(QFileInfo::exists(templates + QStringLiteral("/note.txt")));
    EXPECT_GT(QFileInfo(templates + QStringLiteral("/kept.qvpagetpl")).size(), 10);
    // The drop asks for a refresh that runs a little later, so the list is waited for: added, kept
    // and new make three.
    ASSERT_TRUE(WaitUntil([this] { return list.size() == 3; }));
    ASSERT_TRUE(ListingDone(pane));
}

TEST_F(PageTemplatePaneTest, ClosingThePaneOrTheBookMidListingIsClean)
{
    for (int i = 0; i < 3; ++i)
        Export(templates + QStringLiteral("/t%1.qvpagetpl").arg(i));
    ASSERT_TRUE(LoadTemplateFolder(list, templates));
    // Many entries, so that the listing is still under way.
    const CPageTemplateList three = list;
    // The inserted range comes from a separate copy, because the list may move its own elements
    // while it grows. 3 + 200 * 3 gives 603 entries.
    for (int i = 0; i < 200; ++i)
        list.insert(list.end(), three.begin(), three.end());

    CPageTemplatePane* pane = MakePane();
    ASSERT_TRUE(pane->ReloadCategories());
    // The worker is held from here on, so deleting the pane must also wake and end a paused
    // listing; otherwise its thread would wait on.
    pane->GetTemplateList()->PauseListing();
    delete pane;

    pane = MakePane();
    ASSERT_TRUE(pane->ReloadCategories());
    // The frame stops the listing before the book goes.
    pane->ClearList();
    // The frame's pointer is cleared before the project is destroyed, so that the pane finds no
    // book rather than one that is gone. RefreshList then returns false.
    frame.project = nullptr;
    project.reset();
    EXPECT_FALSE(pane->GetTemplateList()->IsListing());
    EXPECT_FALSE(pane->RefreshList());
    delete pane;
}

} // namespace
