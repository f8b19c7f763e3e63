// The organizer from photos to pages: a new book opened in the organizer, a
// folder of photos added with the program's own folder pick, one photo put
// on each of the first four pages, and the book showing them on its pages.

#include "AcceptanceTest.h"
#include "ProductChoice.h"

#include "dialogs/CDialogEditText.h"
#include "dialogs/CDialogOrganizerFileSelect.h"
#include "dialogs/CQVXFileSelectThumb.h"
#include "dialogs/CQVXOrgAutoWnd.h"
#include "editor/CQVXImageWnd.h"
#include "editor/CQVXShapeDrawing.h"
#include "editor/CQVXToolInput.h"
#include "foundation/CQVXOrgThumbnailData.h"
#include "foundation/ThumbDragPayload.h"
#include "frame/CFramePhotoPanes.h"
#include "frame/CMainFrame.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/CQVX_LayerObject_Text.h"
#include "model/CQVXLayerManagerList.h"
#include "foundation/CIslInterface.h"
#include "organizer/COrgPageWndDlgBar.h"
#include "organizer/COrgThumbDlgBarBottom.h"
#include "organizer/COrgThumbDlgBarTop.h"
#include "organizer/CQVXOrgAutoPageCellWnd.h"
#include "organizer/CQVXOrgAutoPageScrollWnd.h"
#include "organizer/CQVXOrgPageCellWnd.h"
#include "organizer/CQVXOrgNoSelectDlg.h"
#include "organizer/CQVXOrgPageScrollWnd.h"
#include "organizer/CQVXOrgThumbBaseDlg.h"
#include "organizer/CQVXOrgThumbnailBase.h"
#include "organizer/CQVXOrgInfoWndTabKeyword.h"
#include "organizer/CQVXOrganizerInfoWnd.h"
#include "organizer/CQVXOrganizerFrame.h"
#include "organizer/CQVXOrganizerPageWnd.h"
#include "organizer/CQVXOrganizerWnd.h"
#include "panes/CFolderPane.h"
#include "panes/COrganizerPane.h"
#include "panes/CPagePane.h"
#include "panes/CQVXPageThumbnailWnd.h"
#include "panes/CQVXOrganizerThumbnailWnd.h"
#include "platform/AppMessageNumbers.h"
#include "project/CProject.h"
#include "shared/CKD_DibBuffer.h"
#include "ui/CQVXIconButton.h"
#include "ui/CQVXThumbnailWnd.h"
#include "ui/CQVXBmpTextBtn.h"

#include "support/TestWait.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QFileDialog>
#include <QImageWriter>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QWheelEvent>

#include <memory>

namespace {

CQVXOrganizerFrame* ShownOrganizerWindow()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* organizer = dynamic_cast<CQVXOrganizerFrame*>(window); organizer && organizer->isVisible())
            return organizer;
    return nullptr;
}

// The photos of the master list whose pictures have loaded.
int LoadedPhotos(const CQVXOrganizerWnd& area)
{
    int loaded = 0;
    for (const auto& item : area.GetMasterList())
        loaded += item->m_loadState == THUMBLOAD_DONE && item->m_picture ? 1 : 0;
    return loaded;
}

const CQVXOrgThumbnailData* PhotoOf(const CQVXOrganizerWnd& area, const QString& name)
{
    for (const auto& item : area.GetMasterList())
        if (QFileInfo(item->m_path).fileName() == name)
            return item.get();
    return nullptr;
}

// The program's photo pick, when `window` is it in `mode`, showing `folder`.
CDialogOrganizerFileSelect* PickIn(QWidget* window, int mode, const QString& folder)
{
    auto* pick = dynamic_cast<CDialogOrganizerFileSelect*>(window);
    if (!pick || pick->GetMode() != mode)
        return nullptr;
    pick->GetPathEdit()->setText(folder);
    pick->OnPathEnter();
    return pick;
}

QPoint OrganizerCentreOf(const RECT& r) { return QPoint(int(r.left + r.right) / 2, int(r.top + r.bottom) / 2); }

// A click on the photo in the grid, then the drag the grid starts for its
// selection, ending on the page cell.
void DragPhotoToCell(CQVXOrgThumbnailBase& grid, const QString& path, CQVXOrgPageCellWnd& cell)
{
    const int index = grid.FindItem(path);
    ASSERT_GE(index, 0) << path.toStdString() << " is not in the view";
    RECT image{};
    grid.GetItemImageRect(&image, index);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, OrganizerCentreOf(grid.LayoutToClientRect(image)));
    QStringList chosen;
    grid.GetSelectedFiles(chosen);
    ASSERT_EQ(chosen, QStringList{path});
    std::unique_ptr<QMimeData> data(CreateThumbDragData(MakeThumbDragPayload(THUMBDND_ORG, chosen)));
    QWidget* target = cell.viewport();
    const QPoint at(target->width() / 2, target->height() / 3);
    QDragEnterEvent enter(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QDropEvent drop(at, Qt::CopyAction, data.get(), Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
}

// The user's photos the page's image boxes show, by their original files.
QStringList PagePhotos(const CQVXLayerManager& page)
{
    QStringList paths;
    for (int i = 0; i < page.GetObjectCount(); ++i) {
        const auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(page.GetObjectAt(i));
        if (box && box->hasImage && QFileInfo::exists(box->path))
            paths << box->originalPath;
    }
    return paths;
}

// The file names of the photos of the organizer's list and of its first page cells.
QStringList ListedPhotos(const CQVXOrganizerWnd& area)
{
    QStringList names;
    for (const auto& item : area.GetMasterList())
        names << QFileInfo(item->m_path).fileName();
    names.sort();
    return names;
}

QStringList CellPhotos(CQVXOrgPageScrollWnd& strip, int cells)
{
    QStringList names;
    for (int page = 0; page < cells; ++page) {
        TOrgCellItems items;
        if (CQVXOrgPageCellWnd* cell = strip.GetCell(page))
            cell->GetPhotos(items);
        QStringList onPage;
        for (const auto& item : items)
            onPage << QFileInfo(item->m_path).fileName();
        names << onPage.join(QLatin1Char('+'));
    }
    return names;
}

QStringList PhotoNames(const CQVXOrganizerWnd& area)
{
    QStringList names;
    for (const auto& item : area.GetMasterList())
        names << QFileInfo(item->m_path).fileName();
    return names;
}

// The organizer's scenarios begin as a new user who opens it on a new book.
class COrganizerAcceptanceTest : public CAcceptanceTest {
protected:
    // The first start, then File > New book for the organizer: the organizer
    // window, null when it did not open.
    CQVXOrganizerFrame* OpenOnANewBook()
    {
        StartFirstTime();
        m_answers.Expect(QStringLiteral("new book for the organizer"), CreateBook(1));
        ChooseMenuItem({QStringLiteral("File"), QStringLiteral("New book for the organizer...")});
        WaitUntil([] { return ShownOrganizerWindow() != nullptr; }, 60000);
        return ShownOrganizerWindow();
    }

    // The photo folder added with the organizer's own folder pick; false
    // when its photos did not all come in with their pictures.
    bool AddPhotoFolder(CQVXOrganizerFrame& organizer) { return AddPhotoFolder(organizer, PhotoFolder(), -1); }
    // `expected` photos of the folder; -1: every one but the CMYK one.
    bool AddPhotoFolder(CQVXOrganizerFrame& organizer, const QString& folder, int expected)
    {
        CQVXOrganizerWnd* area = organizer.GetPhotoArea();
        m_answers.Expect(QStringLiteral("photo folder"), [folder](QWidget* window) {
            CDialogOrganizerFileSelect* pick = PickIn(window, CDialogOrganizerFileSelect::MODE_FOLDER, folder);
            if (!pick)
                return false;
            pick->GetOkButton()->click();
            return true;
        });
        QTest::mouseClick(area->GetTopBar()->GetControl(COrgThumbDlgBarTop::IDC_ADD_FOLDER), Qt::LeftButton);
        if (!WaitUntil([this] { return m_answers.AllAnswered(); }, 60000))
            return false;
        if (expected < 0)
            expected = int(QDir(folder).entryList(QDir::Files).size()) - 1;
        return WaitUntil([&] { return LoadedPhotos(*area) >= expected; }, 60000);
    }
};

// The grid's picture of the photo, in its viewport.
QPoint PictureOf(CQVXOrgThumbnailBase& grid, const QString& path)
{
    RECT image{};
    grid.GetItemImageRect(&image, grid.FindItem(path));
    return OrganizerCentreOf(grid.LayoutToClientRect(image));
}

// Photos of 4000 x 3000 pixels, as a camera takes them, in a folder of the
// per-user root: three across and one stored lying (Exif orientation 6).
QString WriteSharpPhotos()
{
    const QString folder = QDir(qEnvironmentVariable("QVX_USER_ROOT")).absoluteFilePath(QStringLiteral("Sharp"));
    QDir().mkpath(folder);
    const struct {
        const char* name;
        QRgb colour;
        bool lying;
    } photos[] = {{"sharp-1.jpg", qRgb(200, 60, 40), false},
                  {"sharp-2.jpg", qRgb(40, 90, 200), false},
                  {"sharp-3.jpg", qRgb(40, 150, 60), false},
                  {"sharp-turned.jpg", qRgb(190, 140, 30), true}};
    for (const auto& photo : photos) {
        QImage image(4000, 3000, QImage::Format_RGB32);
        image.fill(photo.colour);
        QImageWriter writer(folder + QLatin1Char('/') + QLatin1String(photo.name), "jpeg");
        if (photo.lying)
            writer.setTransformation(QImageIOHandler::TransformationRotate90);
        EXPECT_TRUE(writer.write(image)) << writer.errorString().toStdString();
    }
    return folder;
}

CPagePane* PagePaneOf(CMainFrame& frame)
{
    for (CDockablePaneWithThumb* pane : frame.Panes())
        if (auto* pages = dynamic_cast<CPagePane*>(pane))
            return pages;
    return nullptr;
}

TEST_F(COrganizerAcceptanceTest, TheOrganizerTakesAFolderOfPhotosOntoThePages)
{
    CQVXOrganizerFrame* organizer = OpenOnANewBook();
    ASSERT_NE(organizer, nullptr) << "the organizer did not open";
    CQVXOrganizerWnd* area = organizer->GetPhotoArea();
    ASSERT_NE(area, nullptr);

    // The folder, chosen with the program's own folder pick.
    const QString folder = PhotoFolder();
    m_answers.Expect(QStringLiteral("photo folder"), [folder](QWidget* window) {
        CDialogOrganizerFileSelect* pick = PickIn(window, CDialogOrganizerFileSelect::MODE_FOLDER, folder);
        if (!pick)
            return false;
        pick->GetOkButton()->click();
        return true;
    });
    QWidget* addFolder = area->GetTopBar()->GetControl(COrgThumbDlgBarTop::IDC_ADD_FOLDER);
    ASSERT_NE(addFolder, nullptr);
    ASSERT_TRUE(addFolder->isEnabled());
    QTest::mouseClick(addFolder, Qt::LeftButton);
    ASSERT_TRUE(WaitUntil([this] { return m_answers.AllAnswered(); }, 60000)) << "no folder pick";
    // Every photo but the CMYK one, each with its picture.
    const int expected = int(QDir(folder).entryList(QDir::Files).size()) - 1;
    EXPECT_TRUE(WaitUntil([&] { return LoadedPhotos(*area) >= expected; }, 60000))
        << LoadedPhotos(*area) << " of " << expected << " photos loaded";
    KeepImage(QStringLiteral("photos-added"), organizer->grab().toImage());
    // The photo stored lying shows upright.
    const CQVXOrgThumbnailData* turned = PhotoOf(*area, QStringLiteral("exif-6.jpg"));
    ASSERT_NE(turned, nullptr);
    ASSERT_NE(turned->m_picture, nullptr);
    EXPECT_LT(GetDibWidth(turned->m_picture.get()), GetDibHeight(turned->m_picture.get()));

    // One photo on each of the first four pages.
    CQVXOrgThumbBaseDlg* view = area->GetViewDialog(area->GetCurrentView());
    ASSERT_NE(view, nullptr);
    CQVXOrgPageScrollWnd* strip = organizer->GetPageWindow()->GetStrip();
    ASSERT_GE(strip->GetCellCount(), 4);
    const QStringList names = {QStringLiteral("land-1.jpg"), QStringLiteral("port-1.jpg"),
                               QStringLiteral("land-2.jpg"), QStringLiteral("exif-6.jpg")};
    CQVXOrgAutoPageScrollWnd* layoutRow = organizer->GetAutoStripWindow();
    ASSERT_NE(layoutRow, nullptr);
    for (int page = 0; page < 4; ++page) {
        CQVXOrgPageCellWnd* cell = strip->GetCell(page);
        ASSERT_NE(cell, nullptr);
        strip->EnsureCellVisible(cell);
        // The automatic layout's row, scrolled in step, shows the page with its photo.
        CQVXOrgAutoPageCellWnd* laidOut = layoutRow->GetOrgCell(page);
        ASSERT_NE(laidOut, nullptr);
        const QImage empty = ShownImage(laidOut);
        DragPhotoToCell(*view->GetGrid(), folder + QLatin1Char('/') + names[page], *cell);
        EXPECT_TRUE(WaitUntil([cell] { return cell->GetItemCount() == 1; })) << "page " << page;
        // Within the page, where the selection frame does not reach.
        const QRect inside(laidOut->width() * 3 / 8, laidOut->height() / 4, laidOut->width() / 4, laidOut->height() / 2);
        EXPECT_TRUE(WaitUntil([&] { return ChangedShare(empty, ShownImage(laidOut), inside) > 0.2; }))
            << "the automatic layout's row shows page " << page << " empty";
    }
    KeepImage(QStringLiteral("photos-placed"), organizer->grab().toImage());
    const QStringList listed = ListedPhotos(*area);
    const QStringList cells = CellPhotos(*strip, 4);
    EXPECT_EQ(cells, names);

    // Into the book.
    m_answers.ExpectMessage(QStringLiteral("OK"));
    auto* bar = dynamic_cast<COrgPageWndDlgBar*>(organizer->GetPageBar());
    ASSERT_NE(bar, nullptr);
    QWidget* next = bar->GetControl(COrgPageWndDlgBar::IDC_NEXT);
    ASSERT_NE(next, nullptr);
    QTest::mouseClick(next, Qt::LeftButton);
    ASSERT_TRUE(WaitUntil([] { return ShownOrganizerWindow() == nullptr; }, 60000)) << "the organizer stayed open";
    ASSERT_TRUE(WaitUntil([this] { return Frame().isEnabled(); }));

    CProject* book = Frame().GetProject();
    ASSERT_NE(book, nullptr);
    for (int page = 0; page < 4; ++page) {
        std::vector<DWORD> pages{DWORD(page)};
        SendAppMessage(&Frame(), WM_QVX_PAGEWINDOWS, 0, LPARAM(&pages));
        ASSERT_TRUE(WaitUntil([&] { return ActivePageView() && ActivePageView()->Session().GetPageIndex() == page; }))
            << "page " << page << " did not open";
        CQVXImageWnd* pageView = ActivePageView();
        EXPECT_EQ(PagePhotos(*pageView->GetWorkingPage()).join(QLatin1Char(',')).toStdString(),
                  (folder + QLatin1Char('/') + names[page]).toStdString())
            << "page " << page;
        KeepImage(QStringLiteral("page-%1").arg(page), ShownImage(pageView));
    }

    // Saved, the program started again, the book opened and the organizer
    // opened on it: the same photos, the same pages.
    const QString path = QDir(qEnvironmentVariable("QVX_USER_ROOT")).absoluteFilePath(QStringLiteral("organized.qv2"));
    m_answers.Expect(QStringLiteral("save the book as"), NameBookFile(path));
    m_answers.ExpectShown(QStringLiteral("saving"), LetProgressRun);
    ChooseMenuItem({QStringLiteral("File"), QStringLiteral("Save as...")});
    ASSERT_TRUE(WaitUntil([this, path] { return m_answers.AllAnswered() && QFileInfo(path).isFile(); }, 60000));
    Finish();

    m_answers.Expect(QStringLiteral("start guide"), CloseGuide);
    Start();
    ASSERT_TRUE(WaitUntil([this] { return m_answers.AllAnswered(); }, 60000));
    m_answers.Expect(QStringLiteral("open a book"), NameBookFile(path));
    m_answers.ExpectShown(QStringLiteral("opening"), LetProgressRun);
    ChooseMenuItem({QStringLiteral("File"), QStringLiteral("Open...")});
    ASSERT_TRUE(WaitUntil(
        [this, path] { return m_answers.AllAnswered() && Frame().GetProject() && Frame().GetProject()->projectFilePath == path; },
        60000));
    ChooseMenuItem({QStringLiteral("Tools"), QStringLiteral("Organizer...")});
    ASSERT_TRUE(WaitUntil([] { return ShownOrganizerWindow() != nullptr; }, 60000)) << "the organizer did not open again";
    CQVXOrganizerFrame* again = ShownOrganizerWindow();
    EXPECT_EQ(ListedPhotos(*again->GetPhotoArea()), listed);
    EXPECT_TRUE(again->GetPhotoArea()->GetBottomBar()->GetCountLabel()->text().contains(QString::number(listed.size())))
        << again->GetPhotoArea()->GetBottomBar()->GetCountLabel()->text().toStdString();
    EXPECT_EQ(CellPhotos(*again->GetPageWindow()->GetStrip(), 4).join(QLatin1Char(',')).toStdString(),
              cells.join(QLatin1Char(',')).toStdString());
    KeepImage(QStringLiteral("reopened"), again->grab().toImage());

    // The program ends with the organizer up: its window goes with the main
    // window, and nothing posted to it runs after them.
    Finish();
    QCoreApplication::processEvents();
    for (QWidget* window : QApplication::topLevelWidgets())
        EXPECT_EQ(dynamic_cast<CQVXOrganizerFrame*>(window), nullptr) << "the organizer outlived the program";
}

TEST_F(COrganizerAcceptanceTest, PhotosComeIntoTheOrganizerByDropsAndByTheFilePick)
{
    ASSERT_NE(OpenOnANewBook(), nullptr) << "the organizer did not open";
    CQVXOrganizerWnd* area = ShownOrganizerWindow()->GetPhotoArea();
    const QString folder = PhotoFolder();
    const auto photo = [&folder](const char* name) { return folder + QLatin1Char('/') + QLatin1String(name); };

    // Onto the empty area: a file dropped from outside the program.
    CQVXOrgNoSelectDlg* prompt = nullptr;
    for (QWidget* child : area->findChildren<QWidget*>())
        if (auto* found = dynamic_cast<CQVXOrgNoSelectDlg*>(child); found && found->isVisible())
            prompt = found;
    ASSERT_NE(prompt, nullptr) << "the empty area shows no hint";
    QMimeData outside;
    outside.setUrls({QUrl::fromLocalFile(photo("land-1.jpg"))});
    const QPoint middle(prompt->width() / 2, prompt->height() / 2);
    QDragEnterEvent enter(middle, Qt::CopyAction, &outside, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(prompt, &enter);
    ASSERT_TRUE(enter.isAccepted()) << "the empty area refuses the drag";
    QDropEvent drop(middle, Qt::CopyAction, &outside, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(prompt, &drop);
    ASSERT_TRUE(WaitUntil([area] { return LoadedPhotos(*area) == 1; })) << "the dropped photo did not come in";

    // Onto the list: files dragged from the program's folder pane.
    CQVXOrgThumbBaseDlg* view = area->GetViewDialog(area->GetCurrentView());
    ASSERT_NE(view, nullptr);
    DropFiles(view, {photo("port-1.jpg"), photo("exif-6.jpg")}, QPoint(view->width() / 2, view->height() / 2));
    ASSERT_TRUE(WaitUntil([area] { return LoadedPhotos(*area) == 3; })) << "the dragged photos did not come in";

    // The program's file pick: two photos chosen in the folder it shows.
    m_answers.Expect(QStringLiteral("photo files"), [&](QWidget* window) {
        CDialogOrganizerFileSelect* pick = PickIn(window, CDialogOrganizerFileSelect::MODE_FILES, folder);
        if (!pick)
            return false;
        // The window classes carry no meta-object of their own.
        CQVXThumbnailWnd* list = nullptr;
        for (QWidget* child : pick->findChildren<QWidget*>())
            if (auto* shown = dynamic_cast<CQVXFileSelectThumb*>(child))
                list = shown->GetList();
        if (!list || !WaitUntil([&] { return list->FindItem(photo("land-3.jpg")) >= 0 && list->FindItem(photo("port-2.jpg")) >= 0; }))
            return false;
        const auto pictureOf = [list](const QString& path) {
            RECT image{};
            list->GetItemImageRect(&image, list->FindItem(path));
            return OrganizerCentreOf(list->LayoutToClientRect(image));
        };
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, pictureOf(photo("land-3.jpg")));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, pictureOf(photo("port-2.jpg")));
        pick->GetOkButton()->click();
        return true;
    });
    QTest::mouseClick(area->GetTopBar()->GetControl(COrgThumbDlgBarTop::IDC_ADD_FILES), Qt::LeftButton);
    ASSERT_TRUE(WaitUntil([this] { return m_answers.AllAnswered(); }, 60000)) << "no file pick";
    EXPECT_TRUE(WaitUntil([area] { return LoadedPhotos(*area) == 5; })) << PhotoNames(*area).join(QStringLiteral(", ")).toStdString();
    EXPECT_EQ(PhotoNames(*area), (QStringList{QStringLiteral("land-1.jpg"), QStringLiteral("port-1.jpg"), QStringLiteral("exif-6.jpg"),
                                              QStringLiteral("land-3.jpg"), QStringLiteral("port-2.jpg")}));
    KeepImage(QStringLiteral("photos"), ShownOrganizerWindow()->grab().toImage());
}

// A folder of small generated photos, each its own picture.
QString WriteManyPhotos(const QString& folder, int count)
{
    QDir().mkpath(folder);
    QImage picture(96, 72, QImage::Format_RGB32);
    for (int i = 0; i < count; ++i) {
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixel(x, y, qRgb((x * 3 + i) % 256, (y * 3 + i / 7) % 256, (i * 13) % 256));
        if (!picture.save(QStringLiteral("%1/photo-%2.jpg").arg(folder).arg(i, 4, 10, QLatin1Char('0')), "JPEG", 90))
            return QString();
    }
    return folder;
}

int ScrollRow(const CQVXOrgThumbnailBase& grid)
{
    TKD_ScrollInfo info;
    grid.FillScrollInfo(&info);
    return info.pos;
}

TEST_F(COrganizerAcceptanceTest, ThousandsOfPhotosComeInWhileThePhotoAreaKeepsAnswering)
{
    constexpr int kPhotos = 3000;
    const QString folder =
        WriteManyPhotos(QDir(qEnvironmentVariable("QVX_USER_ROOT")).absoluteFilePath(QStringLiteral("Many")), kPhotos);
    ASSERT_FALSE(folder.isEmpty());
    CQVXOrganizerFrame* organizer = OpenOnANewBook();
    ASSERT_NE(organizer, nullptr) << "the organizer did not open";
    CQVXOrganizerWnd* area = organizer->GetPhotoArea();

    // The first moment the window handles events again after the folder
    // pick, the photos are still coming in.
    int listedWhenFree = -1;
    int loadedWhenFree = -1;
    m_answers.Expect(QStringLiteral("photo folder"), [&](QWidget* window) {
        CDialogOrganizerFileSelect* pick = PickIn(window, CDialogOrganizerFileSelect::MODE_FOLDER, folder);
        if (!pick)
            return false;
        QTimer::singleShot(0, area, [&] {
            listedWhenFree = int(area->GetMasterList().size());
            loadedWhenFree = LoadedPhotos(*area);
        });
        pick->GetOkButton()->click();
        return true;
    });
    QTest::mouseClick(area->GetTopBar()->GetControl(COrgThumbDlgBarTop::IDC_ADD_FOLDER), Qt::LeftButton);
    ASSERT_TRUE(WaitUntil([&] { return listedWhenFree >= 0; }, 60000)) << "the window stopped answering";
    EXPECT_LT(listedWhenFree, kPhotos) << "the window was held until every photo was listed";
    EXPECT_LT(loadedWhenFree, kPhotos);

    // While the pictures load, the photo area scrolls under the wheel.
    ASSERT_TRUE(WaitUntil([&] { return area->GetViewItemCount() > 200; }, 60000)) << "the photos did not come in";
    CQVXOrgThumbBaseDlg* view = area->GetViewDialog(area->GetCurrentView());
    ASSERT_NE(view, nullptr);
    CQVXOrgThumbnailBase* grid = view->GetGrid();
    const int before = ScrollRow(*grid);
    const QPoint middle(grid->viewport()->width() / 2, grid->viewport()->height() / 2);
    QWheelEvent wheel(middle, grid->viewport()->mapToGlobal(middle), QPoint(), QPoint(0, -360), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(grid->viewport(), &wheel);
    EXPECT_TRUE(WaitUntil([&] { return ScrollRow(*grid) > before; })) << "the photo area did not scroll";
    EXPECT_LT(LoadedPhotos(*area), kPhotos) << "the loading ended before the scroll could be tried";

    // In the end every photo is listed with its picture.
    EXPECT_TRUE(WaitUntil([&] { return LoadedPhotos(*area) == kPhotos; }, 240000))
        << LoadedPhotos(*area) << " of " << kPhotos << " photos loaded";
    EXPECT_EQ(grid->GetItemCount(), kPhotos);
    EXPECT_TRUE(area->GetBottomBar()->GetCountLabel()->text().contains(QString::number(kPhotos)))
        << area->GetBottomBar()->GetCountLabel()->text().toStdString();
    KeepImage(QStringLiteral("many-photos"), organizer->grab().toImage());
}

// The organizer pane beside the page: a photo of the page it shows, dragged
// onto that page, is placed there; a photo of another page is refused.
TEST_F(COrganizerAcceptanceTest, APhotoDraggedFromTheOrganizerPaneLandsOnThePageItShows)
{
    CQVXOrganizerFrame* organizer = OpenOnANewBook();
    ASSERT_NE(organizer, nullptr) << "the organizer did not open";
    CQVXOrganizerWnd* area = organizer->GetPhotoArea();
    const QString folder = PhotoFolder();
    m_answers.Expect(QStringLiteral("photo folder"), [folder](QWidget* window) {
        CDialogOrganizerFileSelect* pick = PickIn(window, CDialogOrganizerFileSelect::MODE_FOLDER, folder);
        if (!pick)
            return false;
        pick->GetOkButton()->click();
        return true;
    });
    QTest::mouseClick(area->GetTopBar()->GetControl(COrgThumbDlgBarTop::IDC_ADD_FOLDER), Qt::LeftButton);
    ASSERT_TRUE(WaitUntil([this] { return m_answers.AllAnswered(); }, 60000)) << "no folder pick";
    const QString land = folder + QStringLiteral("/land-1.jpg");
    const QString port = folder + QStringLiteral("/port-1.jpg");
    ASSERT_TRUE(WaitUntil([&] { return PhotoOf(*area, QStringLiteral("port-1.jpg")) != nullptr; }, 60000));

    // A photo on each of the first two inner pages.
    CQVXOrgThumbBaseDlg* grid = area->GetViewDialog(area->GetCurrentView());
    CQVXOrgPageScrollWnd* strip = organizer->GetPageWindow()->GetStrip();
    ASSERT_GE(strip->GetCellCount(), 3);
    DragPhotoToCell(*grid->GetGrid(), land, *strip->GetCell(1));
    DragPhotoToCell(*grid->GetGrid(), port, *strip->GetCell(2));
    ASSERT_TRUE(WaitUntil([strip] { return strip->GetCell(1)->GetItemCount() == 1 && strip->GetCell(2)->GetItemCount() == 1; }));
    m_answers.ExpectMessage(QStringLiteral("OK"));
    auto* bar = dynamic_cast<COrgPageWndDlgBar*>(organizer->GetPageBar());
    ASSERT_NE(bar, nullptr);
    QTest::mouseClick(bar->GetControl(COrgPageWndDlgBar::IDC_NEXT), Qt::LeftButton);
    ASSERT_TRUE(WaitUntil([] { return ShownOrganizerWindow() == nullptr; }, 60000)) << "the organizer stayed open";
    ASSERT_TRUE(WaitUntil([this] { return Frame().isEnabled(); }));

    std::vector<DWORD> inner{1};
    SendAppMessage(&Frame(), WM_QVX_PAGEWINDOWS, 0, LPARAM(&inner));
    ASSERT_TRUE(WaitUntil([this] { return ActivePageView() && ActivePageView()->Session().GetPageIndex() == 1; }));
    CQVXImageWnd* view = ActivePageView();
    ASSERT_EQ(PagePhotos(*view->GetWorkingPage()), QStringList{land});
    // A point of the page that no object covers.
    const RECT shown = view->GetPageRect();
    const double zoom = view->GetWorkingPage()->GetZoom();
    auto covered = [&](const QPoint& at) {
        for (int i = 0; i < view->GetWorkingPage()->GetObjectCount(); ++i) {
            const CKD_RectW r = view->GetWorkingPage()->GetObjectAt(i)->GetBoundingRect();
            const QRect onView(QPoint(int(r.left * zoom) + shown.left, int(r.top * zoom) + shown.top),
                               QPoint(int(r.right * zoom) + shown.left, int(r.bottom * zoom) + shown.top));
            if (onView.adjusted(-2, -2, 2, 2).contains(at))
                return true;
        }
        return false;
    };
    QPoint free(-1, -1);
    for (const QPoint& candidate : {QPoint(shown.left + 6, shown.top + 6), QPoint(shown.right - 6, shown.bottom - 6),
                                    QPoint(shown.right - 6, shown.top + 6), QPoint(shown.left + 6, shown.bottom - 6)})
        if (!covered(candidate)) {
            free = candidate;
            break;
        }
    ASSERT_NE(free, QPoint(-1, -1)) << "every corner of the page is covered";

    COrganizerPane* pane = CFramePhotoPanes::OrganizerPaneOf(Frame());
    ASSERT_NE(pane, nullptr);
    pane->show();
    QComboBox* pages = pane->GetPageCombo();
    ASSERT_NE(pages, nullptr);
    ASSERT_GE(pages->count(), 3);
    CQVXOrganizerThumbnailWnd* list = pane->GetOrganizerList();
    ASSERT_NE(list, nullptr);
    // Picks the page in the pane's page list and drags its photo onto the page.
    auto dragFromPane = [&](int page, const QString& photo) {
        pages->setCurrentIndex(page);
        emit pages->activated(page);
        ASSERT_TRUE(WaitUntil([&] { return list->FindItem(photo) >= 0; }))
            << photo.toStdString() << " is not listed for page " << page;
        list->SelectItem(list->FindItem(photo), true, false);
        const QStringList payload = list->MakeDragPayload();
        ASSERT_FALSE(payload.isEmpty());
        std::unique_ptr<QMimeData> data(CreateThumbDragData(payload));
        DropData(view, *data, free);
    };

    // The pane shows the next page: its photo is refused here.
    dragFromPane(2, port);
    QCoreApplication::processEvents();
    EXPECT_EQ(PagePhotos(*ActivePageView()->GetWorkingPage()), QStringList{land});

    // The pane shows this page: its photo is placed where it was dropped.
    dragFromPane(1, land);
    EXPECT_TRUE(WaitUntil([&] { return PagePhotos(*ActivePageView()->GetWorkingPage()).size() == 2; }))
        << PagePhotos(*ActivePageView()->GetWorkingPage()).join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(WaitUntil([this] { return Frame().IsBookModified(); })) << "the change is not marked";
    KeepImage(QStringLiteral("dropped-from-pane"), ShownImage(ActivePageView()));
    Finish();
}

// Three photos chosen in the list, a keyword typed on the keyword tab and
// added: each of the three files carries it, and no other.
TEST_F(COrganizerAcceptanceTest, AKeywordAddedGoesToEveryChosenPhoto)
{
    CQVXOrganizerFrame* organizer = OpenOnANewBook();
    ASSERT_NE(organizer, nullptr) << "the organizer did not open";
    ASSERT_TRUE(AddPhotoFolder(*organizer)) << "the photos did not come in";
    CQVXOrganizerWnd* area = organizer->GetPhotoArea();
    CQVXOrgThumbnailBase* grid = area->GetViewDialog(area->GetCurrentView())->GetGrid();
    const QString folder = PhotoFolder();
    const auto photo = [&folder](const char* name) { return folder + QLatin1Char('/') + QLatin1String(name); };
    const QStringList chosen{photo("land-1.jpg"), photo("land-2.jpg"), photo("port-1.jpg")};
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, PictureOf(*grid, chosen[0]));
    for (const QString& path : chosen.mid(1))
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ControlModifier, PictureOf(*grid, path));
    QStringList selected;
    grid->GetSelectedFiles(selected);
    selected.sort();
    QStringList expected = chosen;
    expected.sort();
    ASSERT_EQ(selected, expected);

    CQVXOrganizerInfoWnd* info = nullptr;
    for (QWidget* child : organizer->findChildren<QWidget*>())
        if (auto* pane = dynamic_cast<CQVXOrganizerInfoWnd*>(child))
            info = pane;
    ASSERT_NE(info, nullptr);
    // The pane shows the photo clicked last.
    ASSERT_TRUE(WaitUntil([&] { return info->GetCurrentPath() == chosen.last(); }, 30000))
        << info->GetCurrentPath().toStdString();
    QTest::mouseClick(info->GetTabButton(CQVXOrganizerInfoWnd::TAB_KEYWORD), Qt::LeftButton);
    auto* tab = dynamic_cast<CQVXOrgInfoWndTabKeyword*>(info->GetTab(CQVXOrganizerInfoWnd::TAB_KEYWORD));
    ASSERT_NE(tab, nullptr);
    ASSERT_TRUE(tab->isVisible());
    ASSERT_TRUE(tab->IsInputEnabled());
    QTest::mouseClick(tab->GetKeywordInput(), Qt::LeftButton);
    QTest::keyClicks(tab->GetKeywordInput(), QStringLiteral("harbour"));
    QTest::mouseClick(tab->GetAddButton(), Qt::LeftButton);
    KeepImage(QStringLiteral("keyword-added"), organizer->grab().toImage());

    for (const QString& path : chosen + QStringList{photo("land-3.jpg")}) {
        QStringList keywords;
        CIslInterface::ReadIptcKeywords(path, keywords);
        EXPECT_EQ(keywords.contains(QStringLiteral("harbour")), chosen.contains(path)) << path.toStdString();
    }
    EXPECT_TRUE(m_answers.Unexpected().isEmpty()) << m_answers.Unexpected().join(QStringLiteral("\n")).toStdString();
}

// A book open in the main window, Tools > Organizer, three sharp photos
// across put on page 2 (and one stored lying on page 3) and Place in the
// book: the page holds the three photos, none marked with a warning, and the
// page pane's thumbnail of page 2 shows them.
TEST_F(COrganizerAcceptanceTest, PlacingInTheBookFromTheToolsMenuChangesThePageAndThePagePane)
{
    StartWithNewBook();
    CPagePane* pagePane = PagePaneOf(Frame());
    ASSERT_NE(pagePane, nullptr);
    CQVXPageThumbnailWnd* thumbnails = pagePane->GetPageList();
    constexpr int kPage = 2;
    ASSERT_TRUE(WaitUntil([thumbnails] { return thumbnails->isVisible() && thumbnails->GetItemCount() > kPage; }));
    RECT item{};
    thumbnails->GetItemImageRect(&item, kPage);
    const QRect thumbnail(int(item.left), int(item.top), int(item.right - item.left), int(item.bottom - item.top));
    const QImage before = ShownImage(thumbnails->viewport());

    ChooseMenuItem({QStringLiteral("Tools"), QStringLiteral("Organizer...")});
    ASSERT_TRUE(WaitUntil([] { return ShownOrganizerWindow() != nullptr; }, 60000)) << "the organizer did not open";
    CQVXOrganizerFrame* organizer = ShownOrganizerWindow();
    const QString folder = WriteSharpPhotos();
    ASSERT_TRUE(AddPhotoFolder(*organizer, folder, 4)) << "the photos did not come in";
    CQVXOrganizerWnd* area = organizer->GetPhotoArea();
    CQVXOrgThumbnailBase* grid = area->GetViewDialog(area->GetCurrentView())->GetGrid();
    CQVXOrgPageCellWnd* cell = organizer->GetPageWindow()->GetStrip()->GetCell(kPage);
    ASSERT_NE(cell, nullptr);
    organizer->GetPageWindow()->GetStrip()->EnsureCellVisible(cell);
    CQVXOrgAutoPageScrollWnd* layoutRow = organizer->GetAutoStripWindow();
    ASSERT_NE(layoutRow, nullptr) << "the organizer does not lay the book's pages out";
    CQVXOrgAutoPageCellWnd* laidOut = layoutRow->GetOrgCell(kPage);
    ASSERT_NE(laidOut, nullptr);
    const QImage empty = ShownImage(laidOut);
    const QStringList across{folder + QStringLiteral("/sharp-1.jpg"), folder + QStringLiteral("/sharp-2.jpg"),
                             folder + QStringLiteral("/sharp-3.jpg")};
    for (const QString& path : across)
        DragPhotoToCell(*grid, path, *cell);
    ASSERT_TRUE(WaitUntil([cell] { return cell->GetItemCount() == 3; }));
    // A photo stored lying (Exif orientation 6) on the next page.
    CQVXOrgPageCellWnd* next = organizer->GetPageWindow()->GetStrip()->GetCell(kPage + 1);
    ASSERT_NE(next, nullptr);
    DragPhotoToCell(*grid, folder + QStringLiteral("/sharp-turned.jpg"), *next);
    ASSERT_TRUE(WaitUntil([next] { return next->GetItemCount() == 1; }));
    // Three photos across have a layout: the row does not show the page empty.
    const QRect inside(laidOut->width() * 3 / 8, laidOut->height() / 4, laidOut->width() / 4, laidOut->height() / 2);
    EXPECT_TRUE(WaitUntil([&] { return ChangedShare(empty, ShownImage(laidOut), inside) > 0.2; }))
        << "the automatic layout's row shows page " << kPage << " empty";
    KeepImage(QStringLiteral("three-across"), organizer->grab().toImage());

    m_answers.ExpectMessage(QStringLiteral("OK"));
    QTest::mouseClick(dynamic_cast<COrgPageWndDlgBar*>(organizer->GetPageBar())->GetControl(COrgPageWndDlgBar::IDC_NEXT),
                      Qt::LeftButton);
    ASSERT_TRUE(WaitUntil([] { return ShownOrganizerWindow() == nullptr; }, 60000)) << "the organizer stayed open";
    ASSERT_TRUE(WaitUntil([this] { return Frame().isEnabled(); }));

    const CQVXLayerManager* page = Frame().GetProject()->GetCurrentState(kPage);
    ASSERT_NE(page, nullptr);
    QStringList placed = PagePhotos(*page);
    placed.sort();
    EXPECT_EQ(placed, across);
    // Sharp photos placed by the organizer carry no warning mark.
    for (const int shown : {kPage, kPage + 1}) {
        const CQVXLayerManager* state = Frame().GetProject()->GetCurrentState(shown);
        int boxes = 0;
        for (int i = 0; state && i < state->GetObjectCount(); ++i) {
            const auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(state->GetObjectAt(i));
            if (!box || !box->hasImage)
                continue;
            ++boxes;
            int kind = -1;
            EXPECT_FALSE(box->CheckResolution(&kind)) << "page " << shown << ": " << kind;
            EXPECT_FALSE(box->CheckUncoveredArea(&kind)) << "page " << shown << ": " << kind;
        }
        EXPECT_EQ(boxes, shown == kPage ? 3 : 1);
    }
    EXPECT_TRUE(WaitUntil([&] { return ChangedShare(before, ShownImage(thumbnails->viewport()), thumbnail) > 0.1; }))
        << "the page pane shows page " << kPage << " as before";
    KeepImage(QStringLiteral("page-pane"), Frame().grab().toImage());
}


// What the page holds, object by object: a photo by its file, a text by its
// words, an empty box as such; the same list means the page is as it was.
QStringList PageContent(const CQVXLayerManager& page)
{
    QStringList content;
    for (int i = 0; i < page.GetObjectCount(); ++i) {
        const CKD_LayerObjBase* object = page.GetObjectAt(i);
        if (const auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(object))
            content << (box->hasImage ? QFileInfo(box->originalPath.isEmpty() ? box->path : box->originalPath).fileName()
                                      : QStringLiteral("empty box"));
        else if (const auto* text = dynamic_cast<const CQVX_LayerObject_Text*>(object))
            content << QStringLiteral("text ") + text->text;
        else
            content << QStringLiteral("object");
    }
    return content;
}

// A book made in the editor and then opened in the organizer: a photo put
// on an empty page is placed there when the organizer closes; a photo put on
// the page of the user's own picture asks before the picture would go and,
// answered No, leaves the page as it was, also when the photo is taken off
// the page again; the text and the photos of the other pages stay; and the
// placing is one step that Edit > Undo takes back.
TEST_F(COrganizerAcceptanceTest, ThePagesKeepWhatTheUserMadeAndThePlacingIsOneStepToUndo)
{
    StartWithNewBook();
    CProject* book = Frame().GetProject();
    ASSERT_NE(book, nullptr);
    ASSERT_GE(book->GetPageCount(), 5);
    const auto openPage = [this](int page) {
        std::vector<DWORD> pages{DWORD(page)};
        SendAppMessage(&Frame(), WM_QVX_PAGEWINDOWS, 0, LPARAM(&pages));
        return WaitUntil([&] { return ActivePageView() && ActivePageView()->Session().GetPageIndex() == page; });
    };
    const QString root = qEnvironmentVariable("QVX_USER_ROOT");
    const QString picture = QDir(root).absoluteFilePath(QStringLiteral("whole-page.jpg"));
    {
        QImage image(900, 900, QImage::Format_RGB32);
        image.fill(qRgb(30, 120, 160));
        ASSERT_TRUE(image.save(picture, "JPEG"));
    }
    // Page 2: one picture over the whole page, as Replace > Picture makes it.
    ASSERT_TRUE(openPage(2));
    m_answers.Expect(QStringLiteral("the page's picture"), [picture](QWidget* window) {
        auto* dialog = dynamic_cast<QFileDialog*>(window);
        if (!dialog)
            return false;
        TypeFileName(dialog, picture);
        static_cast<QDialog*>(dialog)->accept();
        return true;
    });
    ChooseMenuItem({QStringLiteral("Document"), QStringLiteral("Replace"), QStringLiteral("Picture...")});
    ASSERT_TRUE(WaitUntil([&] {
        return m_answers.AllAnswered() && PageContent(*book->GetCurrentState(2)).contains(QStringLiteral("whole-page.jpg"));
    })) << PageContent(*book->GetCurrentState(2)).join(u',').toStdString();
    // Page 3: a text.
    ASSERT_TRUE(openPage(3));
    const QString words = QStringLiteral("Our trip");
    m_answers.Expect(QStringLiteral("text editor"), [&](QWidget* window) {
        auto* editor = dynamic_cast<CDialogEditText*>(window);
        if (!editor)
            return false;
        QTest::keyClicks(editor->m_edit, words);
        editor->OnOK();
        return true;
    });
    const RECT shown = ActivePageView()->GetPageRect();
    ActivePageView()->Tools().Drags().shapes->EditText(
        POINT{shown.left + (shown.right - shown.left) / 4, shown.top + (shown.bottom - shown.top) / 3}, true, -1);
    ASSERT_TRUE(WaitUntil([&] {
        return m_answers.AllAnswered() && PageContent(*book->GetCurrentState(3)).contains(QStringLiteral("text ") + words);
    }));
    ActivePageView()->Session().SelectLayerObject(-1, false);
    // Page 4: two photos.
    ASSERT_TRUE(openPage(4));
    CFolderPane& folderPane = ShowFolder(PhotoFolder());
    DoubleClickPhoto(folderPane, PhotoFolder() + QStringLiteral("/land-1.jpg"));
    ASSERT_TRUE(WaitUntil([&] { return PageContent(*book->GetCurrentState(4)).contains(QStringLiteral("land-1.jpg")); }));
    ActivePageView()->Session().SelectLayerObject(-1, false);
    {
        const RECT page = ActivePageView()->GetPageRect();
        DropFiles(ActivePageView(), {PhotoFolder() + QStringLiteral("/port-1.jpg")}, QPoint(page.left + 10, page.top + 10));
    }
    ASSERT_TRUE(WaitUntil([&] {
        const QStringList content = PageContent(*book->GetCurrentState(4));
        return content.contains(QStringLiteral("land-1.jpg")) && content.contains(QStringLiteral("port-1.jpg"));
    })) << PageContent(*book->GetCurrentState(4)).join(u',').toStdString();
    ActivePageView()->Session().SelectLayerObject(-1, false);
    QStringList made[5];
    for (int page = 1; page <= 4; ++page)
        made[page] = PageContent(*book->GetCurrentState(page));
    // The empty page stays open in its window behind the organizer.
    ASSERT_TRUE(openPage(1));

    ChooseMenuItem({QStringLiteral("Tools"), QStringLiteral("Organizer...")});
    ASSERT_TRUE(WaitUntil([] { return ShownOrganizerWindow() != nullptr; }, 60000)) << "the organizer did not open";
    CQVXOrganizerFrame* organizer = ShownOrganizerWindow();
    const QString folder = WriteSharpPhotos();
    ASSERT_TRUE(AddPhotoFolder(*organizer, folder, 4)) << "the photos did not come in";
    CQVXOrganizerWnd* area = organizer->GetPhotoArea();
    CQVXOrgThumbnailBase* grid = area->GetViewDialog(area->GetCurrentView())->GetGrid();
    CQVXOrgPageScrollWnd* strip = organizer->GetPageWindow()->GetStrip();
    CQVXOrgAutoPageScrollWnd* layoutRow = organizer->GetAutoStripWindow();
    ASSERT_NE(layoutRow, nullptr);

    // Onto the empty page 1: laid out at once.
    CQVXOrgPageCellWnd* first = strip->GetCell(1);
    strip->EnsureCellVisible(first);
    const QString photo1 = folder + QStringLiteral("/sharp-1.jpg");
    DragPhotoToCell(*grid, photo1, *first);
    ASSERT_TRUE(WaitUntil([first] { return first->GetItemCount() == 1; }));
    EXPECT_TRUE(WaitUntil([&] { return PagePhotos(*book->GetCurrentState(1)) == QStringList{photo1}; }))
        << PageContent(*book->GetCurrentState(1)).join(u',').toStdString();

    // Onto page 2, which holds the user's picture: asked first, and No keeps it.
    CQVXOrgPageCellWnd* second = strip->GetCell(2);
    strip->EnsureCellVisible(second);
    CQVXOrgAutoPageCellWnd* laidOut = layoutRow->GetOrgCell(2);
    ASSERT_NE(laidOut, nullptr);
    const QImage before = ShownImage(laidOut);
    m_answers.Expect(QStringLiteral("lay page 2 out anew?"), [organizer](QWidget* window) {
        auto* box = qobject_cast<QMessageBox*>(window);
        if (!box || window->parentWidget() == nullptr || window->parentWidget()->window() != organizer)
            return false;
        return CModalAnswers::PressButton(window, QStringLiteral("No"));
    });
    DragPhotoToCell(*grid, folder + QStringLiteral("/sharp-2.jpg"), *second);
    ASSERT_TRUE(WaitUntil([&] { return second->GetItemCount() == 1 && m_answers.AllAnswered(); }));
    EXPECT_TRUE(m_answers.Unexpected().isEmpty()) << m_answers.Unexpected().join(u'\n').toStdString();
    EXPECT_TRUE(m_answers.Texts().last().contains(QStringLiteral("2"))) << m_answers.Texts().last().toStdString();
    EXPECT_EQ(PageContent(*book->GetCurrentState(2)), made[2]);
    // The cell shows its photo as not placed, also once its page is chosen.
    const auto* kept = dynamic_cast<const CQVXOrgThumbnailData*>(second->GetDataManager()->GetAt(0));
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->m_notPlaced, 1);
    // Within the page, where the selection frame does not reach.
    const QRect inside(laidOut->width() * 3 / 8, laidOut->height() / 4, laidOut->width() / 4, laidOut->height() / 2);
    EXPECT_LT(ChangedShare(before, ShownImage(laidOut), inside), 0.05) << "the layout row does not show page 2 as it is";
    // Taken off again: the page stays as the user made it, and nothing is asked.
    second->SelectItem(0, true, false);
    strip->setFocus();
    QTest::keyClick(strip, Qt::Key_Delete);
    ASSERT_TRUE(WaitUntil([second] { return second->GetItemCount() == 0; }));
    EXPECT_EQ(PageContent(*book->GetCurrentState(2)), made[2]);

    // Closed with the photos placed: a question of the organizer's own window.
    m_answers.Expect(QStringLiteral("place the photos now?"), [organizer](QWidget* window) {
        auto* box = qobject_cast<QMessageBox*>(window);
        if (!box || window->parentWidget() == nullptr || window->parentWidget()->window() != organizer)
            return false;
        return CModalAnswers::PressButton(window, QStringLiteral("Yes"));
    });
    auto* bar = dynamic_cast<COrgPageWndDlgBar*>(organizer->GetPageBar());
    ASSERT_NE(bar, nullptr);
    QTest::mouseClick(bar->GetControl(COrgPageWndDlgBar::IDC_CLOSE), Qt::LeftButton);
    ASSERT_TRUE(WaitUntil([] { return ShownOrganizerWindow() == nullptr; }, 60000)) << "the organizer stayed open";
    ASSERT_TRUE(WaitUntil([this] { return Frame().isEnabled(); }));
    EXPECT_TRUE(m_answers.Unexpected().isEmpty()) << m_answers.Unexpected().join(u'\n').toStdString();

    book = Frame().GetProject();
    EXPECT_EQ(PagePhotos(*book->GetCurrentState(1)), QStringList{photo1})
        << PageContent(*book->GetCurrentState(1)).join(u',').toStdString();
    for (int page = 2; page <= 4; ++page)
        EXPECT_EQ(PageContent(*book->GetCurrentState(page)), made[page]) << "page " << page;

    // The placing is one step of the page: Undo takes the photo back off.
    ASSERT_TRUE(openPage(1));
    ChooseMenuItem({QStringLiteral("Edit"), QStringLiteral("Undo")});
    EXPECT_TRUE(WaitUntil([&] { return PageContent(*book->GetCurrentState(1)) == made[1]; }))
        << PageContent(*book->GetCurrentState(1)).join(u',').toStdString();
    ChooseMenuItem({QStringLiteral("Edit"), QStringLiteral("Redo")});
    EXPECT_TRUE(WaitUntil([&] { return PagePhotos(*book->GetCurrentState(1)) == QStringList{photo1}; }));

    // Saved and opened in a new start: as placed.
    const QString path = QDir(root).absoluteFilePath(QStringLiteral("kept.qv2"));
    m_answers.Expect(QStringLiteral("save the book as"), NameBookFile(path));
    m_answers.ExpectShown(QStringLiteral("saving"), LetProgressRun);
    ChooseMenuItem({QStringLiteral("File"), QStringLiteral("Save as...")});
    ASSERT_TRUE(WaitUntil([&] { return m_answers.AllAnswered() && QFileInfo(path).isFile(); }, 60000));
    Finish();
    m_answers.Expect(QStringLiteral("start guide"), CloseGuide);
    Start();
    ASSERT_TRUE(WaitUntil([this] { return m_answers.AllAnswered(); }, 60000));
    m_answers.Expect(QStringLiteral("open a book"), NameBookFile(path));
    m_answers.ExpectShown(QStringLiteral("opening"), LetProgressRun);
    // What the open says of the text's face is not this scenario's matter.
    m_answers.SetFallback([](QWidget* window) {
        return qobject_cast<QMessageBox*>(window) && CModalAnswers::PressButton(window, QStringLiteral("OK"));
    });
    ChooseMenuItem({QStringLiteral("File"), QStringLiteral("Open...")});
    ASSERT_TRUE(WaitUntil([&] { return m_answers.AllAnswered() && Frame().GetProject(); }, 60000));
    book = Frame().GetProject();
    EXPECT_EQ(PagePhotos(*book->GetCurrentState(1)), QStringList{photo1});
    for (int page = 2; page <= 4; ++page)
        EXPECT_EQ(PageContent(*book->GetCurrentState(page)), made[page]) << "page " << page << " reopened";
}

} // namespace
