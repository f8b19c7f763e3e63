// Placing photos on the page: filling the box under a single dropped photo,
// new boxes cascading by 20 pixels, the page's limits, the warnings for files
// that cannot be used, the automatic adjustment to the page, folder watching
// and how the organizer and Selvaro twins differ. Photos are JPEGs written by
// the test.

#include "PageViewFixture.h"

#include "editor/PhotoPlacing.h"
#include "foundation/AppFolders.h"
#include "foundation/SaveStyle.h"

#include "platform/DragDrop.h"

#include "support/FakePlacingHost.h"
#include "support/TestImages.h"
#include "support/TestWait.h"

#include "editor/IQVXMaterialOperations.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWindow>
#include <QTemporaryDir>

#include <cmath>

namespace {

class PageViewPhotosTest : public PageViewTest {
public:
    // At 254 dpi one photo pixel is 100 page units, two fifths of a view pixel.
    static constexpr double kUnitsPerPhotoPixel = 100.0;

    QString Photo(const QString& name, int width = 200, int height = 100)
    {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(WriteTestJpeg(path, width, height));
        return path;
    }

    void OpenPage(const CQVXLayerManager& page)
    {
        roles.placing = host.Services();
        roles.dropHost = &host;
        roles.keyStateQuery = [this] { return keyState; };
        Open(page);
    }

    // A box holding an image, from view pixels of the fitted page.
    static std::unique_ptr<CQVX_LayerObject_Box> FilledBox(CKD_RectW rect, const QString& path)
    {
        auto box = Box(rect);
        box->hasImage = 1;
        box->path = path;
        box->naturalImageRect = CKD_RectW(0, 0, rect.right - rect.left, rect.bottom - rect.top);
        return box;
    }

    const CQVX_LayerObject_Box* BoxAt(int index) const
    {
        return dynamic_cast<const CQVX_LayerObject_Box*>(Working()->GetObjectAt(index));
    }
    // The boxes whose image is the file, in layer order.
    std::vector<const CQVX_LayerObject_Box*> BoxesOf(const QString& path) const
    {
        std::vector<const CQVX_LayerObject_Box*> found;
        for (int i = 0; i < Working()->GetObjectCount(); ++i) {
            if (const CQVX_LayerObject_Box* box = BoxAt(i); box && box->path == path)
                found.push_back(box);
        }
        return found;
    }

    QTemporaryDir dir;
    CFakePlacingHost host;
    DWORD keyState = 0;
};

TEST_F(PageViewPhotosTest, SinglePhotoFillsTheBoxUnderItOrBecomesANewBox)
{
    struct Case {
        const char* name;
        bool templateSlot;  // an empty box made from a layout
        double x, y;        // view pixels of the fitted page
        DWORD keys;
        bool fills;
    };
    const Case cases[] = {
        {"centre of a filled box", false, 150, 140, 0, true},
        {"edge of the hot square", false, 150 + 37.5, 140, 0, true},
        {"off the centre", false, 105, 105, 0, false},
        {"centre with Shift", false, 150, 140, MK_SHIFT, false},
        {"corner of an empty template box", true, 102, 102, 0, true},
    };
    const QString photo = Photo("new.jpg");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto page = NewPage();
        if (c.templateSlot) {
            auto box = Box(Px(100, 100, 200, 180));
            box->templateBox = std::make_unique<CQVXBox>();
            box->templateBox->rect = box->rect;
            page->AddObject(std::move(box));
        } else {
            page->AddObject(FilledBox(Px(100, 100, 200, 180), QStringLiteral("old.jpg")));
        }
        OpenPage(*page);
        keyState = c.keys;
        const int states = history.GetStateCount();
        POINT at = At(c.x, c.y);
        view->Operations().placing->AddImageFiles({photo}, &at, QVXPLACE_DROP);

        EXPECT_EQ(history.GetStateCount(), states + 1);
        EXPECT_EQ(Working()->GetObjectCount(), c.fills ? 1 : 2);
        EXPECT_EQ(BoxAt(0)->path == photo, c.fills);
        EXPECT_EQ(BoxAt(0)->hasImage, c.fills || !c.templateSlot ? 1 : 0);
        if (c.fills) {
            EXPECT_TRUE(view->GetSelection().IsSet(0));
            if (c.templateSlot) {
                // A 2:1 photo covers the 5:4 box, centred across.
                const CQVX_LayerObject_Box* box = BoxAt(0);
                const double boxWidth = box->rect.right - box->rect.left;
                const double boxHeight = box->rect.bottom - box->rect.top;
                EXPECT_NEAR(box->imageOffsetX, (boxWidth - boxHeight * 2.0) / 2.0, 1e-6);
                EXPECT_NEAR(box->imageOffsetY, 0.0, 1e-6);
            }
        }
        EXPECT_TRUE(host.shownNumbers.empty());
        view.reset();
        history.RemoveAll();
    }
}

TEST_F(PageViewPhotosTest, SeveralPhotosCascadeAsNewBoxesInOneStateAndOneReload)
{
    auto page = NewPage();
    page->AddObject(FilledBox(Px(100, 100, 200, 180), QStringLiteral("old.jpg")));
    OpenPage(*page);
    const QString a = Photo("a.jpg");
    const QString b = Photo("b.jpg");
    const int states = history.GetStateCount();
    POINT at = At(150, 140);
    view->Operations().placing->AddImageFiles({a, b}, &at, QVXPLACE_DROP);

    ASSERT_EQ(BoxesOf(a).size(), 1u);
    ASSERT_EQ(BoxesOf(b).size(), 1u);
    EXPECT_EQ(BoxAt(0)->path, QStringLiteral("old.jpg"));
    const CKD_RectW ra = BoxesOf(a)[0]->rect;
    const CKD_RectW rb = BoxesOf(b)[0]->rect;
    EXPECT_NEAR(ra.left, 150 * kUnitsPerPixel, 1e-6);
    EXPECT_NEAR(ra.right - ra.left, 200 * kUnitsPerPhotoPixel, 1e-6);
    EXPECT_NEAR(rb.left - ra.left, 20 * kUnitsPerPixel, 1e-6);
    EXPECT_NEAR(rb.top - ra.top, 20 * kUnitsPerPixel, 1e-6);
    // One drop is one edit: one undo step, one reload told to the frame.
    EXPECT_EQ(history.GetStateCount(), states + 1);
    EXPECT_EQ(history.GetCurrent(false)->GetObjectCount(), 3);
    EXPECT_EQ(view->GetSelection().Count(), 2);
    EXPECT_EQ(host.selectToolCalls, 1);
    EXPECT_EQ(frame.Count(CFakeViewFrame::Call::Post, QVXVIEWCHANGE_RELOADED), 1);
    EXPECT_EQ(frame.Count(CFakeViewFrame::Call::PageReloaded), 1);
}

TEST_F(PageViewPhotosTest, HandedOverPhotosStartCentredOnThePoint)
{
    OpenPage(*NewPage());
    const QStringList photos = {Photo("a.jpg"), Photo("b.jpg"), Photo("c.jpg")};
    POINT at = At(200, 160);
    const POINT centre = at;
    view->Operations().placing->AddImageFiles(photos, &at, QVXPLACE_HANDOVER);

    ASSERT_EQ(Working()->GetObjectCount(), 3);
    const CKD_RectW first = BoxesOf(photos[0])[0]->rect;
    const CKD_PointW centrePage((centre.x - view->GetPageRect().left) * kUnitsPerPixel,
                                (centre.y - view->GetPageRect().top) * kUnitsPerPixel);
    EXPECT_NEAR((first.left + first.right) / 2.0, centrePage.x, kUnitsPerPixel);
    EXPECT_NEAR((first.top + first.bottom) / 2.0, centrePage.y, kUnitsPerPixel);
    EXPECT_NEAR(BoxesOf(photos[2])[0]->rect.left - first.left, 40 * kUnitsPerPixel, 1e-6);
}

TEST_F(PageViewPhotosTest, PageLimitsRefuseTheWholeCall)
{
    struct Case {
        int shapes;
        int boxes;
        int photos;
        int placed;
        int message;
    };
    const Case cases[] = {
        {250, 0, 6, 0, 30007},
        {250, 0, 5, 5, 0},
        {0, 96, 5, 0, 30009},
        {0, 95, 5, 5, 0},
    };
    QStringList all;
    for (int i = 0; i < 6; ++i)
        all.append(Photo(QStringLiteral("p%1.jpg").arg(i), 20, 10));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.shapes << " shapes, " << c.boxes << " boxes, " << c.photos);
        auto page = NewPage();
        for (int i = 0; i < c.shapes; ++i)
            page->AddObject(Shape(Px(0, 0, 10, 10)));
        for (int i = 0; i < c.boxes; ++i)
            page->AddObject(Box(Px(0, 0, 10, 10)));
        OpenPage(*page);
        host.shownNumbers.clear();
        const int before = Working()->GetObjectCount();
        POINT at = At(300, 10);
        view->Operations().placing->AddImageFiles(all.mid(0, c.photos), &at, QVXPLACE_DROP);
        EXPECT_EQ(Working()->GetObjectCount() - before, c.placed);
        if (c.message) {
            EXPECT_EQ(host.shownNumbers, std::vector<int>{c.message});
        } else {
            EXPECT_TRUE(host.shownNumbers.empty());
        }
        view.reset();
        history.RemoveAll();
    }
}

TEST_F(PageViewPhotosTest, UnusableFilesAreReportedAndSkipped)
{
    OpenPage(*NewPage());
    const QString first = Photo("first.jpg");
    const QString broken = dir.filePath("broken.jpg");
    {
        QFile file(broken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("this is plain text, no picture");
    }
    const QString dotUnderscore = Photo("._x.jpg");
    const QString cmyk = dir.filePath("cmyk.jpg");
    {
        QFile file(cmyk);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(CmykJpegBytes(40, 20));
    }
    // A grey photo is placed like any other.
    QImage grey(40, 20, QImage::Format_Grayscale8);
    grey.fill(128);
    const QString greyPath = dir.filePath("grey.jpg");
    ASSERT_TRUE(grey.save(greyPath, "JPEG"));
    const QString last = Photo("last.jpg");

    POINT at = At(10, 10);
    view->Operations().placing->AddImageFiles({first, broken, dotUnderscore, cmyk, greyPath, last}, &at, QVXPLACE_HANDOVER);

    EXPECT_EQ(host.shownNumbers, (std::vector<int>{211, 30044, 41014}));
    EXPECT_EQ(host.shownTexts[0], QStringLiteral("211:broken"));
    EXPECT_EQ(host.shownTexts[1], QStringLiteral("30044:") + dotUnderscore);
    EXPECT_EQ(host.shownTexts[2], QStringLiteral("41014:") + cmyk);
    ASSERT_EQ(Working()->GetObjectCount(), 3);
    EXPECT_EQ(BoxesOf(greyPath).size(), 1u);
    // The unreadable file takes no cascade step; the refused ones do.
    EXPECT_NEAR(BoxesOf(last)[0]->rect.left - BoxesOf(first)[0]->rect.left, 80 * kUnitsPerPixel, 1e-6);

    // The organizer skips "._" files without a word.
    host.shownNumbers.clear();
    POINT again = At(10, 10);
    view->Operations().placing->AddOrganizerPhotos({dotUnderscore}, &again, QVXPLACE_DROP);
    EXPECT_TRUE(host.shownNumbers.empty());
}

TEST_F(PageViewPhotosTest, AutomaticAdjustmentReducesAPhotoToThePage)
{
    host.autoAdjust = true;
    OpenPage(*NewPage());
    // 400 x 1600 pixels: 40 x 160 mm on an 80 mm high page.
    const QString tall = Photo("tall.jpg", 400, 1600);
    POINT drop = At(100, 50);
    view->Operations().placing->AddImageFiles({tall}, &drop, QVXPLACE_DROP);
    ASSERT_EQ(BoxesOf(tall).size(), 1u);
    const CKD_RectW dropped = BoxesOf(tall)[0]->rect;
    EXPECT_NEAR(dropped.bottom - dropped.top, 80000, 1e-6);
    EXPECT_NEAR(dropped.right - dropped.left, 20000, 1e-6);
    // As high as the page, it can only start at its top; across it keeps the point.
    EXPECT_NEAR(dropped.left, 100 * kUnitsPerPixel, 1e-6);
    EXPECT_NEAR(dropped.top, 0.0, 1e-6);

    POINT handed = At(200, 160);
    view->Operations().placing->AddImageFiles({tall}, &handed, QVXPLACE_HANDOVER);
    ASSERT_EQ(BoxesOf(tall).size(), 2u);
    const CKD_RectW over = BoxesOf(tall)[1]->rect;
    EXPECT_NEAR(over.top, 0.0, 1e-6);
    EXPECT_NEAR(over.bottom, 80000, 1e-6);
    EXPECT_NEAR((over.left + over.right) / 2.0, 200 * kUnitsPerPixel, kUnitsPerPixel);
}

TEST_F(PageViewPhotosTest, FitToPageTable)
{
    struct Case {
        CKD_RectW rect;
        double w, h;
        bool dropped;
        CKD_RectW expected;
    };
    const Case cases[] = {
        // Smaller than the page: unchanged.
        {CKD_RectW(10, 10, 60, 40), 50, 30, true, CKD_RectW(10, 10, 60, 40)},
        // Twice the page height, dropped: left kept, moved up onto the page.
        {CKD_RectW(10, 20, 60, 220), 50, 200, true, CKD_RectW(10, 0, 35, 100)},
        // Dropped near the right edge: pulled back until it ends at the edge.
        {CKD_RectW(190, 20, 240, 220), 50, 200, true, CKD_RectW(175, 0, 200, 100)},
        // Wider than the page, dropped inside it: from the left edge, top kept.
        {CKD_RectW(30, 40, 430, 60), 400, 20, true, CKD_RectW(0, 40, 200, 50)},
        // Smaller than the page, dropped half off it: left where the user put it.
        {CKD_RectW(180, 90, 230, 120), 50, 30, true, CKD_RectW(180, 90, 230, 120)},
        // Handed over: top 0, horizontal centre kept.
        {CKD_RectW(10, 20, 60, 220), 50, 200, false, CKD_RectW(22.5, 0, 47.5, 100)},
        // Wider than the page, handed over: left 0, vertical centre kept.
        {CKD_RectW(50, 40, 450, 60), 400, 20, false, CKD_RectW(0, 45, 200, 55)},
    };
    for (const Case& c : cases) {
        const CKD_RectW r = QVXFitPhotoToPage(c.rect, c.w, c.h, 200, 100, c.dropped);
        EXPECT_NEAR(r.left, c.expected.left, 1e-9);
        EXPECT_NEAR(r.top, c.expected.top, 1e-9);
        EXPECT_NEAR(r.right, c.expected.right, 1e-9);
        EXPECT_NEAR(r.bottom, c.expected.bottom, 1e-9);
    }
    // A photo turned across is measured on its outline: 50 x 200 turned is
    // 200 wide, 50 high on a 200 x 100 page: as wide as the page.
    const CKD_RectW turned = QVXFitTurnedPhotoToPage(CKD_RectW(0, 0, 50, 200), 50, 200, 90, 200, 100);
    EXPECT_NEAR(turned.right - turned.left, 50, 1e-9);
    EXPECT_NEAR(turned.bottom - turned.top, 200, 1e-9);
    EXPECT_NEAR((turned.left + turned.right) / 2.0, 100, 1e-9);
}

TEST_F(PageViewPhotosTest, LimitsAndFillDecisions)
{
    EXPECT_EQ(QVXCheckPlacingLimits(250, 0, 5, 255, 100), QVXLIMIT_NONE);
    EXPECT_EQ(QVXCheckPlacingLimits(250, 0, 6, 255, 100), QVXLIMIT_OBJECTS);
    EXPECT_EQ(QVXCheckPlacingLimits(250, 99, 6, 255, 100), QVXLIMIT_OBJECTS);
    EXPECT_EQ(QVXCheckPlacingLimits(10, 99, 2, 255, 100), QVXLIMIT_PICTURES);
    EXPECT_TRUE(QVXShouldFillBox(1, QVXPLACE_DROP, true, false, false));
    EXPECT_FALSE(QVXShouldFillBox(2, QVXPLACE_DROP, true, false, false));
    EXPECT_FALSE(QVXShouldFillBox(1, QVXPLACE_HANDOVER, true, false, false));
    EXPECT_FALSE(QVXShouldFillBox(1, QVXPLACE_DROP, true, false, true));
}

TEST_F(PageViewPhotosTest, LargeImagesAskOnceTheBoxIsTicked)
{
    base.maxImageWidth = 100;
    base.maxImageHeight = 100;
    host.tickDoNotShow = true;
    OpenPage(*NewPage());
    POINT at = At(10, 10);
    view->Operations().placing->AddImageFiles({Photo("a.jpg"), Photo("b.jpg")}, &at, QVXPLACE_DROP);
    EXPECT_EQ(host.confirmations, 1);
    EXPECT_FALSE(host.warningShown);
    EXPECT_EQ(Working()->GetObjectCount(), 2);
}

TEST_F(PageViewPhotosTest, SaveStyleThreeWatchesThePhotoFolder)
{
    host.saveStyle = QVXSAVESTYLE_LINKED;
    OpenPage(*NewPage());
    const QString photo = Photo("sub/a.jpg");
    POINT at = At(10, 10);
    view->Operations().placing->AddImageFiles({photo}, &at, QVXPLACE_DROP);
    EXPECT_EQ(host.watched, QStringList{dir.filePath("sub")});
}

TEST_F(PageViewPhotosTest, TwinsDifferAsTheTableSays)
{
    struct Case {
        const char* name;
        int source;  // 0 files, 1 organizer, 2 Selvaro
        int mode;
        double expectedAngle;
        int organizerFlag;
        int illustration;
        bool fromOriginals;
    };
    const Case cases[] = {
        {"files", 0, QVXPLACE_DROP_ILLUST, 0.0, 0, 1, false},
        {"organizer", 1, QVXPLACE_DROP, 270.0, 1, 0, true},
        {"selvaro", 2, QVXPLACE_DROP, -90.0, 0, 0, false},
    };
    // An organizer photo placed from its copy in the work folder.
    const QString photo = QDir(GetAppFolderPath(APPFOLDER_CACHE)).filePath(QStringLiteral("p.jpg"));
    ASSERT_TRUE(QDir().mkpath(GetAppFolderPath(APPFOLDER_CACHE)));
    ASSERT_TRUE(WriteTestJpeg(photo, 200, 100));
    host.angles.insert(photo, -90.0);
    host.originals.insert(photo, QStringLiteral("/originals/p.jpg"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenPage(*NewPage());
        POINT at = At(10, 10);
        if (c.source == 0)
            view->Operations().placing->AddImageFiles({photo}, &at, c.mode);
        else if (c.source == 1)
            view->Operations().placing->AddOrganizerPhotos({photo}, &at, c.mode);
        else
            view->Operations().placing->AddSelvaroPhotos({photo}, &at, c.mode);
        ASSERT_EQ(Working()->GetObjectCount(), 1);
        const CQVX_LayerObject_Box* box = BoxAt(0);
        EXPECT_DOUBLE_EQ(box->angle, c.expectedAngle);
        EXPECT_EQ(box->organizerImage, c.organizerFlag);
        EXPECT_EQ(box->illustration, c.illustration);
        EXPECT_EQ(box->originalPath, c.fromOriginals ? QStringLiteral("/originals/p.jpg") : photo);
        ASSERT_TRUE(box->templateBox);
        EXPECT_EQ(box->templateBox->movable, 1);
        view.reset();
        history.RemoveAll();
    }
    // The twins take modes 0 and 2 only.
    OpenPage(*NewPage());
    POINT at = At(10, 10);
    view->Operations().placing->AddOrganizerPhotos({photo}, &at, QVXPLACE_DROP_ILLUST);
    view->Operations().placing->AddSelvaroPhotos({photo}, &at, QVXPLACE_HANDOVER_ILLUST);
    EXPECT_EQ(Working()->GetObjectCount(), 0);
}

TEST_F(PageViewPhotosTest, ADroppedPhotoLargerThanThePageFitsItAtEveryResolution)
{
    // A 21 cm square book page with 3 mm of bleed each way: 2551 pixels at
    // 300 dpi, 216 mm. The photos' natural size follows the page's resolution.
    struct Case {
        int dpi;
        int width, height;  // photo pixels
        bool reduced;
    };
    const Case cases[] = {
        {300, 4000, 3000, true},  {300, 3000, 4000, true}, {72, 1200, 900, true},
        {72, 600, 800, true},     {350, 1800, 1200, false}, {600, 3000, 4000, false},
    };
    host.autoAdjust = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " at " << c.dpi << " dpi");
        base.dpi = c.dpi;
        base.pageWidth = base.pageHeight = 2551.0 / 300.0 * 25400.0;
        OpenPage(*NewPage());
        const QString photo = Photo(QStringLiteral("p%1x%2.jpg").arg(c.width).arg(c.height), c.width, c.height);
        // Dropped a little right of and below the page's top-left corner.
        POINT at = At(15, 25);
        view->Operations().placing->AddImageFiles({photo}, &at, QVXPLACE_DROP);
        ASSERT_EQ(BoxesOf(photo).size(), 1u);
        const CKD_RectW r = BoxesOf(photo)[0]->rect;

        const double naturalWidth = c.width * 25400.0 / c.dpi;
        const double naturalHeight = c.height * 25400.0 / c.dpi;
        EXPECT_NEAR(r.Width() / r.Height(), double(c.width) / c.height, 1e-9);
        EXPECT_GE(r.left, -1e-6);
        EXPECT_GE(r.top, -1e-6);
        EXPECT_LE(r.right, base.pageWidth + 1e-6);
        EXPECT_LE(r.bottom, base.pageHeight + 1e-6);
        if (c.reduced) {
            // The longer side spans the page.
            EXPECT_NEAR(std::max(r.Width(), r.Height()), base.pageWidth, 1e-6);
        } else {
            EXPECT_NEAR(r.Width(), naturalWidth, 1e-6);
            EXPECT_NEAR(r.Height(), naturalHeight, 1e-6);
            const double zoom = Working()->GetZoom();
            EXPECT_NEAR(r.left, (at.x - view->GetPageRect().left) / zoom, 1e-6);
            EXPECT_NEAR(r.top, (at.y - view->GetPageRect().top) / zoom, 1e-6);
        }
        view.reset();
        history.RemoveAll();
    }
}

TEST_F(PageViewPhotosTest, AHandedOverPhotoIsPaintedAtOnce)
{
    OpenPage(*NewPage());
    const QString photo = dir.filePath(QStringLiteral("green.jpg"));
    ASSERT_TRUE(WriteTestJpeg(photo, 120, 90, Qt::green));

    // What the window shows on the screen at the centre of the page.
    const RECT page = view->GetPageRect();
    const POINT centre{(page.left + page.right) / 2, (page.top + page.bottom) / 2};
    const QPoint inWindow = view->viewport()->mapTo(view->window(), QPoint(centre.x, centre.y));
    const auto showsPhoto = [&] {
        const QImage screen = view->screen()->grabWindow(view->window()->winId()).toImage();
        const QRgb pixel = screen.pixel(inWindow);
        return qGreen(pixel) > 200 && qRed(pixel) < 60 && qBlue(pixel) < 60;
    };
    ASSERT_TRUE(WaitUntil([&] { return view->window()->windowHandle() && view->window()->windowHandle()->isExposed(); }));
    EXPECT_FALSE(showsPhoto());

    // What the frame does when the folder pane hands a photo over: the centre
    // of the page as shown. Nothing else happens to the view afterwards.
    static_cast<IQVXMaterialOperations&>(*view->Operations().materials).AddImageFiles({photo}, centre, 2);
    ASSERT_EQ(BoxesOf(photo).size(), 1u);
    EXPECT_TRUE(WaitUntil(showsPhoto));
}

}  // namespace
