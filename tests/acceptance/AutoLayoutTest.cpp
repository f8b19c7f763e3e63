// A folder of photos becomes a filled book: a new book, the automatic layout
// opened on it, the folder added to the pool, the layout with its default
// options fills every page, Apply hands the pages to the book, and the saved
// book reopens with the same pages.

#include "AcceptanceTest.h"
#include "ui/ProgramCommands.h"
#include "BookPages.h"
#include "AutoLayoutSteps.h"
#include "ProductChoice.h"

#include "autolayout/CAutoPageWndDlgBar.h"
#include "autolayout/CAutoThumbDlgBar.h"
#include "autolayout/CQVXAutoFrame.h"
#include "autolayout/CQVXAutoInfoWnd.h"
#include "autolayout/CQVXAutoInfoWndTabInfo.h"
#include "autolayout/CQVXAutoThumbnailBase.h"
#include "autolayout/CQVXAutoLayoutEngine.h"
#include "autolayout/CQVXAutoOptionDlg.h"
#include "ui/CQVXIconButton.h"
#include "autolayout/CQVXAutoPhotoPool.h"
#include "autolayout/CQVXAutoThumbBaseDlg.h"
#include "autolayout/CQVXAutoWindowBase.h"
#include "autolayout/CQVXAutoWnd.h"
#include "dialogs/CDialogEditText.h"
#include "editor/CQVXShapeDrawing.h"
#include "editor/CQVXToolInput.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/CQVX_LayerObject_Text.h"
#include "panes/CMaterialPane.h"
#include "platform/AppMessage.h"
#include "platform/AppMessageNumbers.h"
#include "dialogs/project/CDialogProperty.h"
#include "editor/CQVXImageWnd.h"
#include "frame/CMainFrame.h"
#include "model/CQVXLayerManager.h"
#include "panes/CFolderPane.h"
#include "model/CQVXLayerManagerList.h"
#include "project/CProject.h"

#include "support/TestWait.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QTest>

namespace {

// Eight scenarios drive the automatic layout's window through the running program and compare
// lists of strings taken before and after each step. Each one starts the program, opens the layout
// from the Tools or the File menu, and most then fill the pool by a folder or a drop and wait for
// PoolSettled. They read the engine's own project with PlacedPhotos, press OK or Cancel in the
// page bar, and read the main window's project the same way. Answers to modal windows go into
// `m_answers` in the order the windows come, ahead of the click or start that opens them. Pointers
// to the window, the project and the page view are fetched anew once a step has replaced them.
constexpr int kAddFolderButton = 1083;

// The share of the image that is not white paper.
double InkShare(const QImage& image)
{
    // A 64-bit count, as the product of width and height below is also taken in 64 bits.
    qint64 ink = 0;
    for (int y = 0; y < image.height(); ++y) {
        // The cast reads four bytes per pixel, so the image has to be in a 32-bit format; a packed
        // 24-bit or grey image would be read at the wrong places.
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        // One channel under 235 is enough to count: (255, 255, 200) is ink, while (240, 240, 240)
        // passes as paper.
        for (int x = 0; x < image.width(); ++x)
            ink += qRed(row[x]) < 235 || qGreen(row[x]) < 235 || qBlue(row[x]) < 235 ? 1 : 0;
    }
    // 3,000 ink pixels in a 100 x 100 image give exactly 0.3, which does not pass a check for more
    // than 0.3. An empty image gives 0.0 / 0.0, which is NaN; every comparison with it is false,
    // so a wait goes on and an expectation fails.
    return double(ink) / double(qint64(image.width()) * image.height());
}

} // namespace

// The list `placed` is taken from the layout's project and then compared with the applied book and
// with the book read back from its file, so a photo that changes its page or its order on the way
// shows at the step that moved it.
TEST_F(CAcceptanceTest, AFolderOfPhotosBecomesAFilledBook)
{
    StartWithNewBook();
    // The fixture photos and more of both orientations beside them.
    const QString folder = PhotoFolder();
    // The prefix keeps the new names apart from the fixtures' own, such as land-3.jpg, so that
    // none of those is overwritten.
    WriteSmallPhotos(folder, 30, QStringLiteral("extra"));
    const int photos = 7 + 30; // the CMYK fixture is refused

    ChooseMenuItem({QStringLiteral("Tools"), QStringLiteral("Automatic layout...")});
    CQVXAutoFrame* window = nullptr;
    // The pointer is set inside the condition, and the && keeps Engine() from being called on
    // null. The project is waited for too, because the window can be found before the engine has
    // one. ASSERT ends the test on a timeout, so the lines below can use both.
    ASSERT_TRUE(WaitUntil([&] { return (window = FindAutoLayoutWindow()) && window->Engine().GetProject(); }, 60000))
        << "the automatic layout did not open on the book";
    EXPECT_TRUE(WaitUntil([&] { return QApplication::activeWindow() == window; })) << "the window is not in front";
    CQVXAutoWnd* pool = window->GetWindowBase()->GetPoolView();

    // Queued before the click, since a folder window that opens without a waiting answer fails the
    // scenario.
    m_answers.Expect(QStringLiteral("photo folder"), ChoosePoolFolder(folder));
    QWidget* addFolder = pool->GetTopBar()->GetControl(kAddFolderButton);
    ASSERT_NE(addFolder, nullptr);
    // click() does nothing on a disabled button. Without this wait the folder window might not
    // open, and the queued answer would stay unused until the timeout.
    ASSERT_TRUE(WaitUntil([addFolder] { return addFolder->isEnabled(); })) << "adding photos is not offered";
    static_cast<QAbstractButton*>(addFolder)->click();
    // AllAnswered speaks for the folder window alone; the photos are read after it has closed.
    // PoolSettled covers the rest: 37 photos taken, their thumbnails loaded and the pages filled.
    // Reading the project earlier could catch a half-filled book.
    ASSERT_TRUE(WaitUntil([&] { return m_answers.AllAnswered() && PoolSettled(*window, photos); }, 60000))
        << "the pool holds " << pool->GetPool().GetCount() << " of " << photos << " photos";
    CProject* laidOut = window->Engine().GetProject();
    const QStringList faults = FilledBookFaults(*laidOut);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    // Strings, not pointers into the project, so the list can still be compared after the layout
    // window has closed and the program has been started again.
    const QStringList placed = PlacedPhotos(*laidOut);

    // The first photo clicked: the information tab shows its facts.
    CQVXAutoThumbnailBase* grid = pool->GetListDlg()->GetGrid();
    ASSERT_NE(grid, nullptr);
    // The pool's thumbnails show their photos, as the folder pane's do.
    RECT thumbnail{};
    grid->GetItemImageRect(&thumbnail, 0);
    // The item's rectangle comes in the list's layout coordinates and is turned into those of the
    // viewport, which the picture below is taken of.
    const RECT thumbnailShown = grid->LayoutToClientRect(thumbnail);
    // QRect takes a width and a height where RECT holds edges: left 10 and right 110 become x 10
    // and width 100.
    const QRect thumbnailArea(int(thumbnailShown.left), int(thumbnailShown.top), int(thumbnailShown.right - thumbnailShown.left),
                              int(thumbnailShown.bottom - thumbnailShown.top));
    // The picture is taken again on each try, because the thumbnail may be painted some time after
    // its photo has loaded.
    EXPECT_TRUE(WaitUntil([&] { return InkShare(ShownImage(grid->viewport()).copy(thumbnailArea)) > 0.3; }, 60000))
        << "the first thumbnail shows no photo";
    RECT cell{};
    grid->GetItemRect(&cell, 0);
    // The click goes to the viewport, the child widget in which a scroll area receives the mouse,
    // at the middle of the first cell.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2));
    CQVXAutoInfoWndTabInfo* info = window->GetWindowBase()->GetInfoPane()->GetInfoTab();
    // The facts arrive after the click, so the file name is waited for before the values are
    // compared.
    EXPECT_TRUE(WaitUntil([info] { return !info->GetFileInfo().fileName.isEmpty(); }, 60000))
        << "the chosen photo's facts are not shown";
    for (int fact = 0; fact < 3; ++fact)
        EXPECT_NE(info->GetValueText(fact), QStringLiteral("*****")) << fact;
    KeepImage(QStringLiteral("layout"), window->grab().toImage());

    // Apply: more photos than places, placed all the same, in a new book in
    // the open one's place.
    m_answers.ExpectMessage(QStringLiteral("OK"));
    m_answers.ExpectMessage(QStringLiteral("OK"));
    // Both answers are queued by now: the click brings up the two message boxes one after the
    // other, and the queue is used in that order.
    window->GetPageBar()->GetOKButton()->click();
    // The answers alone do not tell that the pages were handed over; the layout window's going
    // does. `window` is not used after this line.
    ASSERT_TRUE(WaitUntil([&] { return m_answers.AllAnswered() && !FindAutoLayoutWindow(); }, 60000));
    // The main window's project and page view are replaced by Apply, so both are waited for before
    // a reference to the new book is taken.
    ASSERT_TRUE(WaitUntil([this] { return Frame().GetProject() && ActivePageView() != nullptr; }, 60000));
    CProject& book = *Frame().GetProject();
    // The applied pages have not been written to a file yet, so the book has to count as changed.
    EXPECT_TRUE(Frame().IsBookModified());
    EXPECT_TRUE(FilledBookFaults(book).isEmpty()) << FilledBookFaults(book).join(QLatin1Char('\n')).toStdString();
    // Each entry holds a page and a source path, so equality means the same photos on the same
    // pages in the same order, not just the same number.
    EXPECT_EQ(PlacedPhotos(book), placed);
    for (int p = 0; p < book.GetPageCount(); ++p) {
        // The returned unique_ptr owns the page; `page` is a plain pointer into it and holds until
        // the end of this round of the loop.
        std::unique_ptr<CKD_LayerManager> copy = book.GetPageHistory(p)->GetCurrent(true);
        auto* page = dynamic_cast<CQVXLayerManager*>(copy.get());
        ASSERT_NE(page, nullptr);
        const QImage render = PageRender(*page, 400);
        // The lists above tell where photos belong; the render tells that they are drawn. A page
        // left as white paper has a share of 0 and fails.
        EXPECT_GT(InkShare(render), 0.05) << "page " << p << " shows no photo";
        if (p < 3)
            KeepImage(QStringLiteral("page-%1").arg(p), render);
    }
    EXPECT_GT(InkShare(ShownImage(ActivePageView())), 0.05) << "the page window shows no photo";

    // Saved and opened again after a new start: the same pages.
    const QString path = QDir(qEnvironmentVariable("QVX_USER_ROOT")).absoluteFilePath(QStringLiteral("Books/filled.qv2"));
    // The folder has to be there before the file window is given a path in it. mkpath also
    // succeeds when the folder exists already.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    m_answers.Expect(QStringLiteral("save the book as"), NameBookFile(path));
    m_answers.ExpectShown(QStringLiteral("saving"), LetProgressRun);
    ChooseMenuItem({QStringLiteral("File"), QStringLiteral("Save as...")});
    // The file is asked for as well, since AllAnswered tells about windows and not about what was
    // written.
    ASSERT_TRUE(WaitUntil([&] { return m_answers.AllAnswered() && QFileInfo(path).isFile(); }, 60000));
    // Ending the program makes the comparison below rest on the file and not on a project still in
    // memory. `book` refers into the finished program and is not used from here on.
    Finish();
    m_answers.Expect(QStringLiteral("start guide"), CloseGuide);
    Start();
    ASSERT_TRUE(WaitUntil([this] { return m_answers.AllAnswered(); }, 60000));
    m_answers.Expect(QStringLiteral("open a book"), NameBookFile(path));
    m_answers.ExpectShown(QStringLiteral("opening"), LetProgressRun);
    ChooseMenuItem({QStringLiteral("File"), QStringLiteral("Open...")});
    // The path is compared, so that the wait ends with the saved book and not with some other
    // project. The checks run from left to right, and the project's path is read once there is a
    // project.
    ASSERT_TRUE(WaitUntil(
        [&] { return m_answers.AllAnswered() && Frame().GetProject() && Frame().GetProject()->projectFilePath == path; },
        60000));
    EXPECT_EQ(PlacedPhotos(*Frame().GetProject()), placed);
    EXPECT_TRUE(FilledBookFaults(*Frame().GetProject()).isEmpty());
}

// The pool starts with the one photo the book holds and gets five more by a drop. Six photos fit
// the 24 pages, so the page count has to stay, although the product could also be made with 40.
TEST_F(CAcceptanceTest, PhotosDroppedOnTheAutomaticLayoutKeepTheBookAsItIs)
{
    // A hardcover book offers 24 and 40 pages; the book has 24.
    ExpectFirstStart(ChooseNewBook);
    // The new-book window is opened by the start guide's answer, so its own answer stands next in
    // the queue and is there before Start().
    m_answers.Expect(QStringLiteral("new book"), CreateBook(2));
    Start();
    ASSERT_TRUE(WaitUntil([this] { return m_answers.AllAnswered() && ActivePageView() != nullptr; }, 60000));
    const int pages = Frame().GetProject()->GetPageCount();
    // The book holds a photo already.
    CQVXImageWnd* view = ActivePageView();
    // Counted beforehand, as a new page may have objects of its own: if it starts with 2, the
    // added photo makes 3.
    const int objects = view->GetWorkingPage()->GetObjectCount();
    CFolderPane& pane = ShowFolder(PhotoFolder());
    DoubleClickPhoto(pane, PhotoFolder() + QStringLiteral("/land-3.jpg"));
    ASSERT_TRUE(WaitUntil([view, objects] { return view->GetWorkingPage()->GetObjectCount() == objects + 1; }));

    ChooseMenuItem({QStringLiteral("Tools"), QStringLiteral("Automatic layout...")});
    CQVXAutoFrame* window = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (window = FindAutoLayoutWindow()) && window->Engine().GetProject(); }, 60000));
    CQVXAutoWnd* pool = window->GetWindowBase()->GetPoolView();
    // Nothing has been added to the pool by hand; the one photo expected here comes from the book
    // itself.
    ASSERT_TRUE(WaitUntil([&] { return m_answers.AllAnswered() && PoolSettled(*window, 1); }, 60000))
        << "the book's photo is not in the pool";
    EXPECT_TRUE(WaitUntil([&] { return QApplication::activeWindow() == window; })) << "the window is not in front";
    CAutoPageWndDlgBar* bar = window->GetPageBar();
    EXPECT_TRUE(bar->bookDescription.endsWith(QStringLiteral("24 pages"))) << bar->bookDescription.toStdString();

    // Dropped from the folder pane onto the pool.
    QStringList dropped;
    // land-3.jpg is left out, as the book has already brought it into the pool. The names are
    // therefore all different, and the total is 1 + 5 = 6.
    for (const char* name : {"land-1.jpg", "port-1.jpg", "land-2.jpg", "port-2.jpg", "exif-6.jpg"})
        dropped << PhotoFolder() + QLatin1Char('/') + QLatin1String(name);
    QWidget* grid = pool->GetListDlg()->GetGrid()->viewport();
    ASSERT_TRUE(grid->isVisible());
    // The point lies ten pixels inside the lower right corner: in a viewport of 400 x 300 it is
    // (390, 290).
    DropFiles(grid, dropped, QPoint(grid->width() - 10, grid->height() - 10));
    const int photos = 1 + int(dropped.size());
    ASSERT_TRUE(WaitUntil([&] { return PoolSettled(*window, photos); }, 60000))
        << "the pool holds " << pool->GetPool().GetCount() << " of " << photos << " photos";
    EXPECT_TRUE(bar->bookDescription.endsWith(QStringLiteral("24 pages"))) << bar->bookDescription.toStdString();
    const QStringList placed = PlacedPhotos(*window->Engine().GetProject());
    // There is one entry for each filled photo box, so six entries for six photos leave no room
    // for a photo used twice unless another was left out.
    EXPECT_EQ(placed.size(), photos);

    // The book's properties, from the window's own menu.
    QStringList properties;
    // The lambda fills the local list by reference; the wait below keeps the list alive until the
    // answer has run. Returning false for another kind of window refuses it as the one expected.
    m_answers.Expect(QStringLiteral("book properties"), [&properties](QWidget* shown) {
        auto* dialog = dynamic_cast<CDialogProperty*>(shown);
        if (!dialog)
            return false;
        // The fields are read before OK is pressed, since the dialog closes with that click.
        for (int i = 0; i < 6; ++i)
            properties << dialog->GetField(i)->text();
        dialog->GetOKButton()->click();
        return true;
    });
    window->FindAction(ID_QVX_FILE_PROPERTIES)->trigger();
    ASSERT_TRUE(WaitUntil([&] { return m_answers.AllAnswered(); }));
    // An ASSERT, because properties[3] below would be out of range if the dialog had not been
    // read.
    ASSERT_EQ(properties.size(), 6);
    // In Qt a null string equals an empty one, so one blank field among the six is enough to fail
    // this.
    EXPECT_FALSE(properties.contains(QString())) << properties.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(properties[3], QStringLiteral("24 pages"));

    // Fewer photos than places, placed all the same: the book keeps its pages.
    m_answers.ExpectMessage(QStringLiteral("OK"));
    m_answers.ExpectMessage(QStringLiteral("OK"));
    window->GetPageBar()->GetOKButton()->click();
    ASSERT_TRUE(WaitUntil([&] { return m_answers.AllAnswered() && !FindAutoLayoutWindow(); }, 60000));
    ASSERT_TRUE(WaitUntil([this] { return Frame().GetProject() && ActivePageView() != nullptr; }, 60000));
    // GetPageCount() is held against the number noted at the start, and the text in pageCount
    // against the product's 24, so the pages and the book's stated size are both checked.
    EXPECT_EQ(Frame().GetProject()->GetPageCount(), pages);
    EXPECT_EQ(Frame().GetProject()->pageCount.value, QStringLiteral("24"));
    EXPECT_EQ(PlacedPhotos(*Frame().GetProject()), placed);
}

// The same path as the first scenario at a larger size, without rendering or saving: each page has
// to be filled, and Apply must not move any of the photos.
TEST_F(CAcceptanceTest, AFolderOfFiveHundredPhotosFillsEveryPage)
{
    StartWithNewBook();
    const QString folder = QDir(qEnvironmentVariable("QVX_USER_ROOT")).absoluteFilePath(QStringLiteral("Many"));
    const int photos = int(WriteSmallPhotos(folder, 500, QStringLiteral("many")).size());
    // Checked ahead of the long wait, so that a wrong number of files fails here at once and not
    // as a pool that did not fill.
    ASSERT_EQ(photos, 500);

    ChooseMenuItem({QStringLiteral("Tools"), QStringLiteral("Automatic layout...")});
    CQVXAutoFrame* window = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (window = FindAutoLayoutWindow()) && window->Engine().GetProject(); }, 60000));
    CQVXAutoWnd* pool = window->GetWindowBase()->GetPoolView();
    m_answers.Expect(QStringLiteral("photo folder"), ChoosePoolFolder(folder));
    QWidget* addFolder = pool->GetTopBar()->GetControl(kAddFolderButton);
    ASSERT_TRUE(WaitUntil([addFolder] { return addFolder->isEnabled(); }));
    static_cast<QAbstractButton*>(addFolder)->click();
    // Four minutes instead of the usual one, as 500 thumbnails have to load before the pool counts
    // as settled.
    ASSERT_TRUE(WaitUntil([&] { return m_answers.AllAnswered() && PoolSettled(*window, photos); }, 240000))
        << "the pool holds " << pool->GetPool().GetCount() << " of " << photos << " photos";
    EXPECT_TRUE(FilledBookFaults(*window->Engine().GetProject()).isEmpty())
        << FilledBookFaults(*window->Engine().GetProject()).join(QLatin1Char('\n')).toStdString();
    const QStringList placed = PlacedPhotos(*window->Engine().GetProject());

    m_answers.ExpectMessage(QStringLiteral("OK"));
    m_answers.ExpectMessage(QStringLiteral("OK"));
    window->GetPageBar()->GetOKButton()->click();
    ASSERT_TRUE(WaitUntil([&] { return m_answers.AllAnswered() && !FindAutoLayoutWindow(); }, 60000));
    ASSERT_TRUE(WaitUntil([this] { return Frame().GetProject() && ActivePageView() != nullptr; }, 60000));
    EXPECT_TRUE(FilledBookFaults(*Frame().GetProject()).isEmpty());
    EXPECT_EQ(PlacedPhotos(*Frame().GetProject()), placed);
}

// The layout works on a project of its own until OK. This scenario lets it place a photo there,
// leaves with Cancel, and checks that the main window still has the same project object with the
// same contents.
TEST_F(CAcceptanceTest, CancellingTheAutomaticLayoutLeavesTheBookAsItWas)
{
    StartWithNewBook();
    CQVXImageWnd* view = ActivePageView();
    const int objects = view->GetWorkingPage()->GetObjectCount();
    CFolderPane& pane = ShowFolder(PhotoFolder());
    DoubleClickPhoto(pane, PhotoFolder() + QStringLiteral("/port-1.jpg"));
    ASSERT_TRUE(WaitUntil([view, objects] { return view->GetWorkingPage()->GetObjectCount() == objects + 1; }));
    CProject* book = Frame().GetProject();
    const int pages = book->GetPageCount();
    // Noted as strings before the layout opens; the pointer `book` alone would not show a change
    // made inside the same object.
    const QStringList before = PlacedPhotos(*book);

    ChooseMenuItem({QStringLiteral("Tools"), QStringLiteral("Automatic layout...")});
    CQVXAutoFrame* window = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (window = FindAutoLayoutWindow()) && PoolSettled(*window, 1); }, 60000));
    // The layout has to have placed something by now; otherwise the unchanged book at the end
    // would say little about Cancel.
    EXPECT_FALSE(PlacedPhotos(*window->Engine().GetProject()).isEmpty());

    // Leaving without the result is confirmed once.
    m_answers.ExpectMessage(QStringLiteral("Yes"));
    window->GetPageBar()->GetCancelButton()->click();
    ASSERT_TRUE(WaitUntil([&] { return m_answers.AllAnswered() && !FindAutoLayoutWindow(); }, 60000));
    // The main window must take the user's input again after the layout window has gone; it may
    // become enabled a moment later, hence the wait.
    EXPECT_TRUE(WaitUntil([this] { return Frame().isEnabled(); }));
    // The same pointer means that the book was not exchanged for an equal copy.
    EXPECT_EQ(Frame().GetProject(), book);
    EXPECT_EQ(book->GetPageCount(), pages);
    EXPECT_EQ(PlacedPhotos(*book), before);
}

// The new book starts at 24 pages and grows with the pool: 47 photos take it to 40. Because a book
// is open as well, OK brings three questions, about the photos and places, the page count and the
// open book.
TEST_F(CAcceptanceTest, ANewBookForTheAutomaticLayoutTakesThePagesItsPhotosNeed)
{
    StartWithNewBook();
    // More photos than a 24-page hardcover book has places.
    const QString folder = PhotoFolder();
    WriteSmallPhotos(folder, 40, QStringLiteral("extra"));
    const int photos = 7 + 40;

    // A hardcover book, chosen in the layout's own new-book window.
    m_answers.Expect(QStringLiteral("new book for the layout"), CreateBook(2));
    ChooseMenuItem({QStringLiteral("File"), QStringLiteral("Automatic layout...")});
    CQVXAutoFrame* window = nullptr;
    // The new-book window comes first and the layout window after it, so a finished answer and a
    // window with a project are asked for together.
    ASSERT_TRUE(WaitUntil(
        [&] { return m_answers.AllAnswered() && (window = FindAutoLayoutWindow()) && window->Engine().GetProject(); },
        60000));
    EXPECT_TRUE(WaitUntil([&] { return QApplication::activeWindow() == window; })) << "the window is not in front";

    CQVXAutoWnd* pool = window->GetWindowBase()->GetPoolView();
    m_answers.Expect(QStringLiteral("photo folder"), ChoosePoolFolder(folder));
    QWidget* addFolder = pool->GetTopBar()->GetControl(kAddFolderButton);
    ASSERT_TRUE(WaitUntil([addFolder] { return addFolder->isEnabled(); }));
    static_cast<QAbstractButton*>(addFolder)->click();
    ASSERT_TRUE(WaitUntil([&] { return m_answers.AllAnswered() && PoolSettled(*window, photos); }, 60000));
    const QString description = window->GetPageBar()->bookDescription;
    // The whole text is compared, so the product and its format are checked along with the page
    // count.
    EXPECT_EQ(description, QStringLiteral("Hardcover Square 21 x 21 cm 40 pages"));
    EXPECT_TRUE(FilledBookFaults(*window->Engine().GetProject()).isEmpty());
    const QStringList placed = PlacedPhotos(*window->Engine().GetProject());

    // More photos than places; the 40 pages the window did not show before
    // the photos came; the new book in the open one's place.
    m_answers.ExpectMessage(QStringLiteral("OK"));
    m_answers.ExpectMessage(QStringLiteral("OK"));
    m_answers.ExpectMessage(QStringLiteral("OK"));
    window->GetPageBar()->GetOKButton()->click();
    ASSERT_TRUE(WaitUntil([&] { return m_answers.AllAnswered() && !FindAutoLayoutWindow(); }, 60000));
    ASSERT_TRUE(WaitUntil([this] { return Frame().GetProject() && ActivePageView() != nullptr; }, 60000));
    // The texts are joined because the page-count question is not the last of the three boxes.
    EXPECT_TRUE(m_answers.Texts().join(u'\n').contains(QStringLiteral("from 24 to 40 pages")))
        << m_answers.Texts().join(u'\n').toStdString();
    // The last box names the book that gives way; it was not saved in this scenario and so is
    // called Untitled.
    EXPECT_TRUE(m_answers.Texts().last().contains(QStringLiteral("Untitled"))) << m_answers.Texts().last().toStdString();
    CProject& book = *Frame().GetProject();
    EXPECT_EQ(book.bookType.value, QStringLiteral("HC"));
    EXPECT_EQ(book.pageCount.value, QStringLiteral("40"));
    EXPECT_TRUE(FilledBookFaults(book).isEmpty()) << FilledBookFaults(book).join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(PlacedPhotos(book), placed);
    // The result's page window fills the page area under its tab, as any
    // page window opened under tabs does.
    QWidget* sub = ActivePageView();
    // Climbs from the page view through its parents to the sub-window that holds it. With no such
    // parent the loop ends at null, which the ASSERT below catches.
    while (sub && !qobject_cast<QMdiSubWindow*>(sub))
        sub = sub->parentWidget();
    ASSERT_NE(sub, nullptr);
    EXPECT_TRUE(sub->isMaximized());
}

namespace {

// The main window's menu item by its labels (without '&'); null when missing.
QAction* MenuAction(CMainFrame& frame, const QString& menu, const QString& item)
{
    // Looks one level deep: the menus of the bar and their direct items, not the items of
    // submenus.
    for (QAction* top : frame.menuBar()->actions()) {
        // text() returns a copy, so removing the '&' leaves the action itself as it is: "&Tools"
        // is compared as "Tools". An entry without a menu is passed over.
        if (top->text().remove(QLatin1Char('&')) != menu || !top->menu())
            continue;
        // A shortcut written after a tab is cut off, so "Open...\tCtrl+O" matches "Open...".
        for (QAction* action : top->menu()->actions())
            if (action->text().remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0) == item)
                return action;
    }
    return nullptr;
}

} // namespace

// Covers the two menu entries with no book open: the one under Tools is off, the one under File
// makes its own book. The options window and then the layout are left by their Cancel buttons, and
// the unexpected windows are listed to show that no further question came.
TEST_F(CAcceptanceTest, WithoutABookTheAutomaticLayoutAsksNothingAndItsButtonsSayWhatTheyDo)
{
    StartFirstTime();
    // Tools > Automatic layout works on the open book: without one it is off.
    QAction* toolsItem = MenuAction(Frame(), QStringLiteral("Tools"), QStringLiteral("Automatic layout..."));
    ASSERT_NE(toolsItem, nullptr);
    // The item's state may be brought up to date after the start has finished, so it is waited for
    // and not read once.
    EXPECT_TRUE(WaitUntil([toolsItem] { return !toolsItem->isEnabled(); })) << "offered without a book";

    // File > Automatic layout makes its own book first, then shows the window in front.
    m_answers.Expect(QStringLiteral("new book for the layout"), CreateBook(1));
    ChooseMenuItem({QStringLiteral("File"), QStringLiteral("Automatic layout...")});
    CQVXAutoFrame* window = nullptr;
    ASSERT_TRUE(WaitUntil(
        [&] { return m_answers.AllAnswered() && (window = FindAutoLayoutWindow()) && window->Engine().GetProject(); },
        60000));
    EXPECT_TRUE(WaitUntil([&] { return QApplication::activeWindow() == window; })) << "the window is not in front";
    EXPECT_TRUE(m_answers.Unexpected().isEmpty()) << m_answers.Unexpected().join(QStringLiteral("\n")).toStdString();

    // The bottom row's buttons say what they do.
    CAutoPageWndDlgBar* bar = window->GetPageBar();
    EXPECT_EQ(bar->GetButton(CAutoPageWndDlgBar::IDC_OPTIONS)->toolTip(), QStringLiteral("Layout options"));
    EXPECT_EQ(bar->GetButton(CAutoPageWndDlgBar::IDC_CHOOSESET)->toolTip(), QStringLiteral("Choose a layout set"));
    EXPECT_EQ(bar->GetButton(CAutoPageWndDlgBar::IDC_SAVESET)->toolTip(), QStringLiteral("Save the layout set"));

    // The options window's Cancel closes it and asks nothing.
    m_answers.Expect(QStringLiteral("layout options"), [](QWidget* dialog) {
        // The type is checked first; the && then keeps Cancel from being pressed in a window of
        // another kind.
        return dynamic_cast<CQVXAutoOptionDlg*>(dialog) && CModalAnswers::PressButton(dialog, QStringLiteral("Cancel"));
    });
    bar->GetButton(CAutoPageWndDlgBar::IDC_OPTIONS)->click();
    // The layout window stays open here, so the end is recognised by no modal window waiting any
    // more.
    ASSERT_TRUE(WaitUntil([&] { return m_answers.AllAnswered() && !CModalAnswers::WaitingWindow(); }));
    EXPECT_TRUE(m_answers.Unexpected().isEmpty()) << m_answers.Unexpected().join(QStringLiteral("\n")).toStdString();
    EXPECT_EQ(FindAutoLayoutWindow(), window);

    // Leaving before anything was laid out.
    m_answers.ExpectMessage(QStringLiteral("Yes"));
    window->GetPageBar()->GetCancelButton()->click();
    ASSERT_TRUE(WaitUntil([&] { return m_answers.AllAnswered() && !FindAutoLayoutWindow(); }, 60000));
}

// Goes through the same OK twice. The first time the page-count question is refused, and window,
// project and page count must be as before; the second time it is agreed to, and the book comes
// out with 40 pages.
TEST_F(CAcceptanceTest, TheAutomaticLayoutTellsBeforeItChangesTheBooksPageCount)
{
    // A 24-page hardcover book, which the product also makes with 40 pages.
    ExpectFirstStart(ChooseNewBook);
    m_answers.Expect(QStringLiteral("new book"), CreateBook(2));
    Start();
    ASSERT_TRUE(WaitUntil([this] { return m_answers.AllAnswered() && ActivePageView() != nullptr; }, 60000));
    CProject* book = Frame().GetProject();
    // The rest depends on this start: with another page count the question "from 24 to 40 pages"
    // could not come.
    ASSERT_EQ(book->pageCount.value, QStringLiteral("24"));
    const QString folder = QDir(qEnvironmentVariable("QVX_USER_ROOT")).absoluteFilePath(QStringLiteral("Thirty"));
    ASSERT_TRUE(QDir().mkpath(folder));
    WriteSmallPhotos(folder, 30, QStringLiteral("p"));

    ChooseMenuItem({QStringLiteral("Tools"), QStringLiteral("Automatic layout...")});
    CQVXAutoFrame* window = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (window = FindAutoLayoutWindow()) && window->Engine().GetProject(); }, 60000));
    CQVXAutoWnd* pool = window->GetWindowBase()->GetPoolView();
    m_answers.Expect(QStringLiteral("photo folder"), ChoosePoolFolder(folder));
    QWidget* addFolder = pool->GetTopBar()->GetControl(kAddFolderButton);
    ASSERT_TRUE(WaitUntil([addFolder] { return addFolder->isEnabled(); }));
    static_cast<QAbstractButton*>(addFolder)->click();
    ASSERT_TRUE(WaitUntil([&] { return m_answers.AllAnswered() && PoolSettled(*window, 30); }, 60000));

    // OK: the photos-and-places question, then the page count; Cancel keeps
    // the window and the book.
    m_answers.ExpectMessage(QStringLiteral("OK"));
    // The order matters: OK goes to the question about photos and places, Cancel to the page
    // count. The other way round, the first box would end the attempt before the page count was
    // mentioned.
    m_answers.ExpectMessage(QStringLiteral("Cancel"));
    window->GetPageBar()->GetOKButton()->click();
    // A refused Apply leaves the layout window open, so the wait looks for the end of the modal
    // boxes and not for the window's end.
    ASSERT_TRUE(WaitUntil([&] { return m_answers.AllAnswered() && !CModalAnswers::WaitingWindow(); }, 60000));
    // The refused box was the last one shown, so its text is the last in the list.
    EXPECT_TRUE(m_answers.Texts().last().contains(QStringLiteral("from 24 to 40 pages")))
        << m_answers.Texts().last().toStdString();
    EXPECT_EQ(FindAutoLayoutWindow(), window);
    EXPECT_EQ(Frame().GetProject(), book);
    EXPECT_EQ(book->pageCount.value, QStringLiteral("24"));

    // Asked again and agreed: the book has the pages its photos need.
    m_answers.ExpectMessage(QStringLiteral("OK"));
    m_answers.ExpectMessage(QStringLiteral("OK"));
    m_answers.ExpectMessage(QStringLiteral("OK"));
    // The questions start over after a refusal: photos and places, page count, and, now that the
    // count is agreed, the open book's place. That makes three answers.
    window->GetPageBar()->GetOKButton()->click();
    ASSERT_TRUE(WaitUntil([&] { return m_answers.AllAnswered() && !FindAutoLayoutWindow(); }, 60000));
    ASSERT_TRUE(WaitUntil([this] { return Frame().GetProject() && ActivePageView() != nullptr; }, 60000));
    EXPECT_EQ(Frame().GetProject()->pageCount.value, QStringLiteral("40"));
    EXPECT_TRUE(m_answers.Unexpected().isEmpty()) << m_answers.Unexpected().join(QStringLiteral("\n")).toStdString();
}

// Here no book is open in the main window, so a refusal has to leave it without one, and agreeing
// takes two answers where an open book would need a third.
TEST_F(CAcceptanceTest, ANewBookOfTheAutomaticLayoutTellsBeforeItTakesMorePagesThanItShowed)
{
    StartFirstTime();
    const QString folder = QDir(qEnvironmentVariable("QVX_USER_ROOT")).absoluteFilePath(QStringLiteral("Thirty"));
    ASSERT_TRUE(QDir().mkpath(folder));
    WriteSmallPhotos(folder, 30, QStringLiteral("p"));

    // No book open: File > Automatic layout makes a hardcover book, shown at
    // its 24 pages while the pool is empty.
    m_answers.Expect(QStringLiteral("new book for the layout"), CreateBook(2));
    ChooseMenuItem({QStringLiteral("File"), QStringLiteral("Automatic layout...")});
    CQVXAutoFrame* window = nullptr;
    ASSERT_TRUE(WaitUntil(
        [&] { return m_answers.AllAnswered() && (window = FindAutoLayoutWindow()) && window->Engine().GetProject(); },
        60000));
    CAutoPageWndDlgBar* bar = window->GetPageBar();
    EXPECT_TRUE(bar->bookDescription.endsWith(QStringLiteral("24 pages"))) << bar->bookDescription.toStdString();
    CQVXAutoWnd* pool = window->GetWindowBase()->GetPoolView();
    m_answers.Expect(QStringLiteral("photo folder"), ChoosePoolFolder(folder));
    QWidget* addFolder = pool->GetTopBar()->GetControl(kAddFolderButton);
    ASSERT_TRUE(WaitUntil([addFolder] { return addFolder->isEnabled(); }));
    static_cast<QAbstractButton*>(addFolder)->click();
    ASSERT_TRUE(WaitUntil([&] { return m_answers.AllAnswered() && PoolSettled(*window, 30); }, 60000));
    // The description follows the pool: 24 pages while it was empty, 40 once the 30 photos are in.
    // The question after OK compares with the 24 shown first.
    EXPECT_TRUE(bar->bookDescription.endsWith(QStringLiteral("40 pages"))) << bar->bookDescription.toStdString();

    // OK: the photos and places, then the page count; Cancel keeps the window.
    m_answers.ExpectMessage(QStringLiteral("OK"));
    m_answers.ExpectMessage(QStringLiteral("Cancel"));
    bar->GetOKButton()->click();
    ASSERT_TRUE(WaitUntil([&] { return m_answers.AllAnswered() && !CModalAnswers::WaitingWindow(); }, 60000));
    EXPECT_TRUE(m_answers.Texts().last().contains(QStringLiteral("from 24 to 40 pages")))
        << m_answers.Texts().last().toStdString();
    EXPECT_EQ(FindAutoLayoutWindow(), window);
    // The refused layout has not handed its book over; the main window still has none.
    EXPECT_EQ(Frame().GetProject(), nullptr);

    // Agreed: the book has the pages its photos need.
    m_answers.ExpectMessage(QStringLiteral("OK"));
    // There is no open book to replace, so the page count is the last question.
    m_answers.ExpectMessage(QStringLiteral("OK"));
    bar->GetOKButton()->click();
    ASSERT_TRUE(WaitUntil([&] { return m_answers.AllAnswered() && !FindAutoLayoutWindow(); }, 60000));
    ASSERT_TRUE(WaitUntil([this] { return Frame().GetProject() && ActivePageView() != nullptr; }, 60000));
    EXPECT_EQ(Frame().GetProject()->pageCount.value, QStringLiteral("40"));
    EXPECT_TRUE(m_answers.Unexpected().isEmpty()) << m_answers.Unexpected().join(QStringLiteral("\n")).toStdString();
}

// Puts a photo, a text, an illustration and a mount on one page, saves the book and lays it out
// again. The page's own content is compared as a sorted list of words, and the saved file byte by
// byte.
TEST_F(CAcceptanceTest, TheAutomaticLayoutOnASavedBookSaysWhatItReplacesAndKeepsItsTextsAndDecorations)
{
    StartWithNewBook();
    CProject* book = Frame().GetProject();
    constexpr int kPage = 1;
    std::vector<DWORD> pages{DWORD(kPage)};
    // The message carries the address of the local vector, which therefore has to exist until the
    // message has been handled.
    SendAppMessage(&Frame(), WM_QVX_PAGEWINDOWS, 0, LPARAM(&pages));
    ASSERT_TRUE(WaitUntil([&] { return ActivePageView() && ActivePageView()->Session().GetPageIndex() == kPage; }));
    // Fetched after the wait, since the message changes which page window is the active one.
    CQVXImageWnd* view = ActivePageView();
    // A photo, a text, an illustration and a mount on the page.
    CFolderPane& folderPane = ShowFolder(PhotoFolder());
    const QString photo = PhotoFolder() + QStringLiteral("/port-1.jpg");
    DoubleClickPhoto(folderPane, photo);
    ASSERT_TRUE(WaitUntil([&] { return PlacedPhotos(*book).size() == 1; }));
    // Index -1 names no object, so the photo just added does not stay selected when the text is
    // made.
    view->Session().SelectLayerObject(-1, false);
    const QString words = QStringLiteral("Summer by the sea");
    // The answer types the words as key presses and closes the editor by its own OK. It uses
    // `words` by reference, which lives until the wait below has seen the answer used.
    m_answers.Expect(QStringLiteral("text editor"), [&](QWidget* window) {
        auto* editor = dynamic_cast<CDialogEditText*>(window);
        if (!editor)
            return false;
        QTest::keyClicks(editor->m_edit, words);
        editor->OnOK();
        return true;
    });
    const RECT shown = view->GetPageRect();
    // The text goes a tenth of the page in from the left and the top: on a page 500 wide that
    // starts at 100, x is 150.
    view->Tools().Drags().shapes->EditText(
        POINT{shown.left + (shown.right - shown.left) / 10, shown.top + (shown.bottom - shown.top) / 10}, true, -1);
    ASSERT_TRUE(WaitUntil([&] { return m_answers.AllAnswered(); }));
    view->Session().SelectLayerObject(-1, false);
    CMaterialPane& illustrations = MaterialPane(WM_QVX_ADDILLUSTRATIONS);
    const QString illustration = ShowMaterials(illustrations);
    ASSERT_FALSE(illustration.isEmpty());
    ActivateItem(illustrations.GetMaterialList(), illustration, EActivation::DoubleClick);
    CMaterialPane& mounts = MaterialPane(WM_QVX_APPLYMOUNT);
    const QString mount = ShowMaterials(mounts);
    ASSERT_FALSE(mount.isEmpty());
    // With no object selected the mount goes to the page itself, where ownContent finds it in
    // board.path.
    view->Session().SelectLayerObject(-1, false);
    ActivateItem(mounts.GetMaterialList(), mount, EActivation::DoubleClick);
    // What the page holds besides its photo.
    const auto ownContent = [](const CQVXLayerManager& page) {
        QStringList content;
        for (int i = 0; i < page.GetObjectCount(); ++i) {
            // Two kinds of object are counted: texts that are not marked as descriptions, and
            // boxes marked as illustrations. The photo's box is passed over, so the list stays the
            // same when the layout puts the photo into another box.
            if (const auto* text = dynamic_cast<const CQVX_LayerObject_Text*>(page.GetObjectAt(i)); text && !text->description)
                content << QStringLiteral("text ") + text->text;
            else if (const auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(page.GetObjectAt(i)); box && box->illustration)
                content << QStringLiteral("illustration");
        }
        if (!page.board.path.isEmpty())
            content << QStringLiteral("mount");
        // Sorted, because the layout may stack the objects in another order; `made` below is
        // written in the same alphabetical order.
        content.sort();
        return content;
    };
    const QStringList made{QStringLiteral("illustration"), QStringLiteral("mount"), QStringLiteral("text ") + words};
    ASSERT_TRUE(WaitUntil([&] { return ownContent(*book->GetCurrentState(kPage)) == made; }))
        << ownContent(*book->GetCurrentState(kPage)).join(u',').toStdString();
    const QString path = QDir(qEnvironmentVariable("QVX_USER_ROOT")).absoluteFilePath(QStringLiteral("summer.qv2"));
    m_answers.Expect(QStringLiteral("save the book as"), NameBookFile(path));
    m_answers.ExpectShown(QStringLiteral("saving"), LetProgressRun);
    ChooseMenuItem({QStringLiteral("File"), QStringLiteral("Save as...")});
    ASSERT_TRUE(WaitUntil([&] { return m_answers.AllAnswered() && QFileInfo(path).isFile(); }, 60000));
    // Called on the spot, so the file is closed again before the layout starts. If it cannot be
    // opened, the result is an empty array.
    const QByteArray saved = [&] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();

    ChooseMenuItem({QStringLiteral("Tools"), QStringLiteral("Automatic layout...")});
    CQVXAutoFrame* window = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (window = FindAutoLayoutWindow()) && PoolSettled(*window, 1); }, 60000));

    // Apply says what takes the book's place before it does.
    m_answers.ExpectMessage(QStringLiteral("OK"));
    // Three conditions before OK is pressed: the box belongs to the layout window, it names the
    // saved file, and it has the button. If one of them does not hold, the answer is refused and
    // the scenario fails.
    m_answers.Expect(QStringLiteral("the book's place"), [window](QWidget* shownBox) {
        return shownBox->parentWidget() && shownBox->parentWidget()->window() == window
            && CModalAnswers::WindowText(shownBox).contains(QStringLiteral("summer.qv2"))
            && CModalAnswers::PressButton(shownBox, QStringLiteral("OK"));
    });
    window->GetPageBar()->GetOKButton()->click();
    ASSERT_TRUE(WaitUntil([&] { return m_answers.AllAnswered() && !FindAutoLayoutWindow(); }, 60000));
    ASSERT_TRUE(WaitUntil([this] { return Frame().GetProject() && ActivePageView() != nullptr; }, 60000));
    EXPECT_TRUE(m_answers.Unexpected().isEmpty()) << m_answers.Unexpected().join(QStringLiteral("\n")).toStdString();

    // The laid-out book holds the photo and, on their page, the text, the
    // illustration and the mount; the book's file is as it was saved.
    CProject* laidOut = Frame().GetProject();
    // Read from the project fetched after Apply; `book` pointed to the one that was replaced and
    // is no longer used.
    EXPECT_EQ(PlacedPhotos(*laidOut).size(), 1);
    EXPECT_TRUE(PlacedPhotos(*laidOut).join(u',').contains(photo)) << PlacedPhotos(*laidOut).join(u',').toStdString();
    // The same page index as before: the content has to come back on its own page, with the same
    // words in the text.
    EXPECT_EQ(ownContent(*laidOut->GetCurrentState(kPage)), made);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Equal bytes show that Apply changed the open book and left the saved file alone.
    EXPECT_EQ(file.readAll(), saved);
}
