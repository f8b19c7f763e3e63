// A page turned into pixels: page image files by extension with their dpi and
// transparency, fitted crops, one object alone with its margins, page bitmaps
// in memory, and the images of a page template.

#include "foundation/SaveStyle.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXThumbPictInfo.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/CQVX_LayerObject_Rectangle.h"
#include "model/LengthUnits.h"
#include "model/CPageWhiteBase.h"

#include "foundation/AppFolders.h"
#include "shared/CKD_DibBuffer.h"

#include "support/FakeModelServices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A COLORREF keeps red in its lowest byte, so this value is red here, while the same number read
// as a QRgb would be blue. Tests therefore check file pixels with IsRed and bitmap pixels against
// RGB(255, 0, 0).
constexpr COLORREF kPageExportRed = 0xFF0000FF;
// One step off white: must stay opaque in a PNG.
constexpr COLORREF kNearWhite = 0xFFFFFFFE;

// Image files store whole dots per metre, so the way back needs rounding: 254 dpi is 10000 dots
// per metre, and 10000 * 0.0254 gives 254 again.
int StoredDpi(const QImage& image) { return int(std::lround(image.dotsPerMeterX() * 0.0254)); }

// The limits leave room for JPEG loss, but alpha must be exactly 255, so a half transparent edge
// pixel does not count as red.
bool IsRed(QRgb pixel) { return qRed(pixel) > 200 && qGreen(pixel) < 60 && qBlue(pixel) < 60 && qAlpha(pixel) == 255; }

QByteArray FileStart(const QString& path)
{
    // A file that cannot be opened gives an empty array, which starts with none of the expected
    // signatures, so a missing file fails the check too.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(4) : QByteArray();
}

// A page of 200 x 100 pixels at 254 dpi (one pixel is a tenth of a
// millimetre), held in millimetres as pages are. Rectangles are given in
// pixels of that page.
class PageExportTest : public ::testing::Test {
protected:
    PageExportTest()
    {
        // Page lengths are thousandths of a millimetre: 20000 is 20 mm, which at 10 pixels per
        // millimetre makes 200 pixels. One pixel is thus 100 page units. The reference size equals
        // the page size here; only the page picture test tells them apart.
        base.dpi = 254;
        base.pageWidth = 20000;
        base.pageHeight = 10000;
        base.referenceWidth = 20000;
        base.referenceHeight = 10000;
        Bind(page);
    }

    // Every export leaves its page in whole pixels: each case binds its own.
    void Bind(CQVXLayerManager& target) { Bind(target, base); }
    static void Bind(CQVXLayerManager& target, const CPageWhiteBase& whiteBase)
    {
        // The page keeps the address it is given, as the checks on GetPageSpec and whiteBase show,
        // so the white base must outlive the page bound to it.
        target.SetPageSpec(&whiteBase);
        target.internalSize.width = whiteBase.pageWidth;
        target.internalSize.height = whiteBase.pageHeight;
        target.SetUnit(QVXUNIT_MILLIMETER, -1);
    }

    CQVX_LayerObject_Rectangle* AddRectangle(double left, double top, double right, double bottom, COLORREF colour)
    {
        return AddRectangle(page, left, top, right, bottom, colour);
    }
    static CQVX_LayerObject_Rectangle* AddRectangle(CQVXLayerManager& target, double left, double top, double right,
                                                    double bottom, COLORREF colour)
    {
        auto shape = std::make_unique<CQVX_LayerObject_Rectangle>();
        // Turns pixels into page units: a left edge of 50 is stored as 5000. Objects need this
        // factor, whereas the rectangles passed to SaveImageFileFitted are plain pixels.
        shape->rect = CKD_RectW(left * 100, top * 100, right * 100, bottom * 100);
        shape->fillEnabled = 1;
        shape->fillColor = colour;
        shape->lineWidth = 0;
        // The pointer is taken before the move because shape is null afterwards. The page owns the
        // object from then on, so the returned pointer is valid only as long as the page holds it.
        CQVX_LayerObject_Rectangle* raw = shape.get();
        target.AddObject(std::move(shape));
        return raw;
    }

    QString Output(const QString& name) const { return dir.filePath(name); }

    // The order of these members matters: they are destroyed from the bottom up, so page goes
    // first, while its white base and the fake services still exist.
    CFakeModelServices services;
    QTemporaryDir dir;
    CPageWhiteBase base;
    CQVXLayerManager page;
};

TEST_F(PageExportTest, PageImagesAreWrittenByExtensionWithTheirDpi)
{
    struct Case {
        const char* name;
        QByteArray magic;
        bool whiteTransparent;
    };
    // The expected signature follows the data, not the name: the .bmp case must begin with the
    // JPEG bytes. JPEG has no transparency, so only the .png case expects clear paper.
    const Case cases[] = {
        {"page.jpg", QByteArray("\xFF\xD8\xFF", 3), false},
        {"page.png", QByteArray("\x89PNG", 4), true},
        {"page.bmp", QByteArray("\xFF\xD8\xFF", 3), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQVXLayerManager copy;
        Bind(copy);
        AddRectangle(copy, 50, 20, 100, 60, kPageExportRed);
        AddRectangle(copy, 150, 20, 160, 60, kNearWhite);

        const QString path = Output(QString::fromLatin1(c.name));
        ASSERT_TRUE(copy.SaveAsImageFile(path, QVXUNIT_PIXEL));
        EXPECT_TRUE(FileStart(path).startsWith(c.magic));
        QImageReader reader(path);
        // Without this the reader would go by the extension first, which does not match the
        // content in the .bmp case.
        reader.setDecideFormatFromContent(true);
        const QImage image = reader.read().convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), QSize(200, 100));
        EXPECT_EQ(StoredDpi(image), 254);

        // The middle of the red rectangle, which spans 50 to 100 across and 20 to 60 down.
        EXPECT_TRUE(IsRed(image.pixel(75, 40)));
        const QRgb paper = image.pixel(10, 10);
        EXPECT_EQ(qAlpha(paper), c.whiteTransparent ? 0 : 255);
        if (!c.whiteTransparent) {
            // JPEG may shift white a little, so the paper only has to be nearly white.
            EXPECT_GT(qGray(paper), 245);
        }
        EXPECT_EQ(qAlpha(image.pixel(155, 40)), 255) << "only pure white becomes transparent";
    }
}

TEST_F(PageExportTest, FittedImagesScaleTheRectangleIntoTheLimits)
{
    struct Case {
        // In pixels, and free to reach beyond the 200 x 100 page, as the 1000 x 500 cases do.
        CKD_RectW rect;
        double maxWidth;
        double maxHeight;
        QSize size;
    };
    // The smaller of the two ratios sets the zoom. For 1000 x 500 in 500 x 500 these are 0.5 and
    // 1, giving 500 x 250. For 100 x 50 in 20000 x 20000 the smaller is 200, cut to 10. For a
    // limit of 5 it is 0.005, raised to 0.01, so the image comes out larger than the limit.
    const Case cases[] = {
        {CKD_RectW(0, 0, 1000, 500), 500, 500, QSize(500, 250)},
        // Zoom is held to 10 ...
        {CKD_RectW(0, 0, 100, 50), 20000, 20000, QSize(1000, 500)},
        // ... and to 0.01.
        {CKD_RectW(0, 0, 1000, 500), 5, 5, QSize(10, 5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxWidth);
        CQVXLayerManager copy;
        Bind(copy);
        const QString path = Output(QStringLiteral("fitted.jpg"));
        ASSERT_TRUE(copy.SaveImageFileFitted(path, c.maxWidth, c.maxHeight, c.rect));
        EXPECT_EQ(QImageReader(path).size(), c.size);
    }
}

TEST_F(PageExportTest, FittedImagesShowTheRectanglesPartOfThePage)
{
    AddRectangle(50, 20, 100, 60, kPageExportRed);
    const QString path = Output(QStringLiteral("crop.png"));
    // 100 x 50 pixels from (40, 10), twice enlarged.
    ASSERT_TRUE(page.SaveImageFileFitted(path, 200, 200, CKD_RectW(40, 10, 140, 60)));
    const QImage image = QImage(path).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(image.size(), QSize(200, 100));
    // A page point (x, y) lands on ((x - 40) * 2, (y - 10) * 2), so the red area covers 20 to 120
    // across and 20 to 100 down. The probes sit one or two pixels either side of those edges, and
    // white paper is transparent in a PNG.
    EXPECT_EQ(qAlpha(image.pixel(18, 50)), 0);
    EXPECT_TRUE(IsRed(image.pixel(21, 50)));
    EXPECT_TRUE(IsRed(image.pixel(118, 98)));
    EXPECT_EQ(qAlpha(image.pixel(122, 50)), 0);
    EXPECT_EQ(qAlpha(image.pixel(60, 18)), 0);
}

TEST_F(PageExportTest, AnObjectAloneGetsMarginsAndIsDrawnUnrotated)
{
    struct Case {
        int dpi;
        QSize size;
        QPoint first;
        QPoint last;
    };
    // At 254 dpi the 100 x 40 object gets 20 pixels of margin left and right and 10 above and
    // below, hence 140 x 60. At 127 dpi object and margins both halve: 50 x 20 plus 10 and 5 gives
    // 70 x 30.
    const Case cases[] = {
        {254, QSize(140, 60), QPoint(21, 11), QPoint(120, 50)},
        {127, QSize(70, 30), QPoint(11, 6), QPoint(60, 25)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dpi);
        CQVXLayerManager copy;
        Bind(copy);
        auto shape = std::make_unique<CQVX_LayerObject_Rectangle>();
        shape->rect = CKD_RectW(3000, 3000, 13000, 7000); // 100 x 40 pixels at 254 dpi
        shape->fillEnabled = 1;
        shape->fillColor = kPageExportRed;
        shape->lineWidth = 0;
        // A tilted rectangle would miss the corners probed below, so they are red only if the
        // angle is dropped for drawing.
        shape->angle = 30;
        CKD_LayerObjBase* object = shape.get();
        copy.AddObject(std::move(shape));

        const QString path = Output(QStringLiteral("object.png"));
        ASSERT_TRUE(copy.RenderObjectToImageFile(path, c.dpi, object));
        const QImage image = QImage(path).convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(image.size(), c.size);
        EXPECT_EQ(StoredDpi(image), c.dpi);
        EXPECT_TRUE(IsRed(image.pixel(c.first)));
        EXPECT_TRUE(IsRed(image.pixel(c.last)));
        // Two pixels diagonally outside the corners must be clear, which leaves one pixel of play
        // for rounding at the edge.
        EXPECT_EQ(qAlpha(image.pixel(c.first - QPoint(2, 2))), 0);
        EXPECT_EQ(qAlpha(image.pixel(c.last + QPoint(2, 2))), 0);
        // The object itself is changed: its angle stays 0 after the call and is not put back to
        // 30.
        EXPECT_EQ(object->angle, 0.0);
    }
}

TEST_F(PageExportTest, AnObjectImageThatCannotBeWrittenIsAFailure)
{
    CKD_LayerObjBase* object = AddRectangle(30, 30, 130, 70, kPageExportRed);
    // The folders in this path do not exist, and the call is expected to fail instead of creating
    // them. A null object must fail in the same way, even though its path could be written.
    EXPECT_FALSE(page.RenderObjectToImageFile(Output(QStringLiteral("no/such/folder/object.png")), 254, object));
    EXPECT_FALSE(page.RenderObjectToImageFile(Output(QStringLiteral("object.png")), 254, nullptr));
}

TEST_F(PageExportTest, PageBitmapsInMemoryCarryTheirDpi)
{
    AddRectangle(50, 20, 100, 60, kPageExportRed);

    CQVXLayerManager half;
    Bind(half);
    AddRectangle(half, 50, 20, 100, 60, kPageExportRed);
    // A null area means the whole page. 127 is half the page's 254 dpi, so 200 x 100 becomes 100 x
    // 50 and the red rectangle moves to 25 to 50 across and 10 to 30 down.
    const auto whole = half.RenderToDibAtDpi(true, nullptr, 127);
    ASSERT_TRUE(whole);
    EXPECT_EQ(GetDibWidth(whole.get()), 100);
    EXPECT_EQ(GetDibHeight(whole.get()), 50);
    // The header is expected to carry the plain dpi number. Counted per metre, 127 dpi would be
    // 5000, so readers of this bitmap must not convert the value.
    EXPECT_EQ(whole->header->bmi.biXPelsPerMeter, 127);
    EXPECT_EQ(whole->header->bmi.biYPelsPerMeter, 127);
    EXPECT_EQ(GetDibPixel(whole.get(), 5, 5), RGB(255, 255, 255));
    EXPECT_EQ(GetDibPixel(whole.get(), 37, 20), RGB(255, 0, 0));

    // An area is its own part of the page, wherever it lies.
    const RECT area{50, 20, 100, 60};
    // With -1 the page's own 254 dpi applies. The area is exactly the red rectangle, so a shift of
    // even one pixel would bring white into one of the corners checked below.
    const auto part = page.RenderToDibAtDpi(false, &area, -1);
    ASSERT_TRUE(part);
    EXPECT_EQ(GetDibWidth(part.get()), 50);
    EXPECT_EQ(GetDibHeight(part.get()), 40);
    EXPECT_EQ(part->header->bmi.biXPelsPerMeter, 254);
    for (const QPoint p : {QPoint(0, 0), QPoint(49, 39), QPoint(25, 20)})
        EXPECT_EQ(GetDibPixel(part.get(), p.x(), p.y()), RGB(255, 0, 0)) << p.x() << "," << p.y();
}

TEST_F(PageExportTest, PagePicturesFitTheBoxInProportionToTheBooksLargestPage)
{
    // Half as wide as the book's largest page.
    CPageWhiteBase narrowBase;
    // Same reference size as the other page but half its width, so the two pictures must share one
    // scale.
    narrowBase.dpi = base.dpi;
    narrowBase.pageWidth = 10000;
    narrowBase.pageHeight = 10000;
    narrowBase.referenceWidth = base.referenceWidth;
    narrowBase.referenceHeight = base.referenceHeight;
    CQVXLayerManager narrow;
    Bind(narrow, narrowBase);

    struct Case {
        CQVXLayerManager* page;
        int maxWidth;
        int maxHeight;
        QSize size;
    };
    // If either limit is 0, the built-in size applies, in which the reference page is 960 wide.
    // The narrow page is 10000 of 20000 units wide and gets 480, at full height 480. Limits of 300
    // x 300 scale 200 x 100 by 1.5.
    const Case cases[] = {
        {&page, 0, 0, QSize(960, 480)},
        {&page, 300, 0, QSize(960, 480)},
        {&page, 300, 300, QSize(300, 150)},
        {&narrow, 0, 0, QSize(480, 480)},
    };
    AddRectangle(50, 20, 100, 60, kPageExportRed);
    AddRectangle(narrow, 50, 20, 100, 60, kPageExportRed);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size.width());
        // The same page serves three cases in a row, which works because this call, unlike the
        // file exports, restores unit, size and zoom.
        const auto info = c.page->CreatePagePicture(c.maxWidth, c.maxHeight);
        ASSERT_TRUE(info && info->picture);
        EXPECT_EQ(info->rendered, 1);
        EXPECT_EQ(info->whiteBase, c.page->GetPageSpec());
        EXPECT_TRUE(info->path.isEmpty());
        const CKD_DibBuffer* picture = info->picture.get();
        EXPECT_EQ(QSize(GetDibWidth(picture), GetDibHeight(picture)), c.size);
        // The rectangle's middle, (75, 40) of 200 x 100 page pixels.
        const double scale = c.size.width() / (c.page == &page ? 200.0 : 100.0);
        EXPECT_EQ(GetDibPixel(picture, int(75 * scale), int(40 * scale)), RGB(255, 0, 0));
    }
    // The page itself is left as it was.
    EXPECT_EQ(page.GetUnit(), QVXUNIT_MILLIMETER);
    EXPECT_EQ(page.GetPageWidth(), 20000);
    EXPECT_EQ(page.GetZoom(), 1.0);

    // The empty variant still names its white base, so only the missing picture and rendered being
    // 0 mark it as not drawn yet.
    const auto empty = page.CreateEmptyPagePicture();
    EXPECT_FALSE(empty->picture);
    EXPECT_EQ(empty->whiteBase, &base);
    EXPECT_EQ(empty->rendered, 0);
}

// Template images: a book is open, and photos lie in the test's folder.
class TemplateImagesTest : public PageExportTest {
protected:
    TemplateImagesTest()
    {
        // A nonzero save style stands for an open book; NothingIsWrittenWithoutABook sets it back
        // to 0.
        services.activeSaveStyle = QVXSAVESTYLE_INSIDE;
        services.captionText = QStringLiteral("Photo");
        photo = Output(QStringLiteral("photo.png"));
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::blue);
        image.save(photo);
        // Brings 20000 x 10000 page units down to 200 x 100, the size of the canvas the tests
        // paint on.
        page.SetZoom(0.01);
        page.fillAreas.rects = {CKD_RectW(0, 0, 20000, 10000)};
        page.fillAreas.colors = {RGB(0, 255, 0)};
    }

    CQVX_LayerObject_Box* AddBox(const QString& path, int lockValue = 0)
    {
        auto box = std::make_unique<CQVX_LayerObject_Box>();
        // In page pixels the box runs from (10, 10) to (50, 40). Its 4:3 shape matches the photo's
        // 40 x 30.
        box->rect = CKD_RectW(1000, 1000, 5000, 4000);
        box->naturalImageRect = CKD_RectW(0, 0, 4000, 3000);
        box->path = path;
        box->originalPath = path;
        box->hasImage = path.isEmpty() ? 0 : 1;
        box->lockValue = lockValue;
        CQVX_LayerObject_Box* raw = box.get();
        page.AddObject(std::move(box));
        return raw;
    }

    QString TemplateFile(int pageIndex, int objectIndex) const
    {
        // The page index is padded to three digits and the object index is not: page 7, object 0
        // gives Templ007_0.png.
        return QDir(GetAppFolderPath(APPFOLDER_CACHE))
            .filePath(QStringLiteral("TemplateImage/Templ%1_%2.png")
                          .arg(pageIndex, 3, 10, QLatin1Char('0'))
                          .arg(objectIndex));
    }

    QString photo;
    QImage canvas{200, 100, QImage::Format_ARGB32};
};

TEST_F(TemplateImagesTest, OnlyFreeBoxesWithImagesGetOneNamedByTheirIndex)
{
    struct Case {
        int templateLock;
        std::vector<int> written;
    };
    const Case cases[] = {{0, {0, 7}}, {1, {0, 1, 7}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.templateLock);
        // Clearing the page restarts the object indexes at 0, and clearing the cache keeps files
        // of the previous case from passing as newly written.
        page.RemoveAll();
        QDir(GetAppFolderPath(APPFOLDER_CACHE)).removeRecursively();
        services.templateLock = c.templateLock;
        CQVX_LayerObject_Box* free = AddBox(photo);        // 0
        AddBox(photo, 1);                                  // 1: free only with the book's template lock
        AddBox(photo, 2);                                  // 2
        AddBox(photo)->illustration = 1;                   // 3
        AddBox(photo)->description = 1;                    // 4
        AddBox(QString());                                 // 5: empty
        // Not a box, yet it takes index 6. The next box must therefore be written as 7, which
        // shows that names count the page's objects and not the images written.
        AddRectangle(0, 0, 10, 10, kPageExportRed);                  // 6
        CQVX_LayerObject_Box* last = AddBox(photo);        // 7

        // A new QImage has undefined pixels, so the canvas is filled before painting on it.
        canvas.fill(Qt::white);
        QPainter painter(&canvas);
        EXPECT_TRUE(page.WriteTemplateImages(7, painter));
        // Painting has to be finished before the canvas pixels are read below.
        painter.end();

        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(QFileInfo::exists(TemplateFile(7, i)),
                      std::find(c.written.begin(), c.written.end(), i) != c.written.end())
                << "object " << i;
        // Writing also points the box at its new file. Boxes that were passed over keep their old
        // path, as object 2 shows.
        EXPECT_EQ(free->path, TemplateFile(7, 0));
        EXPECT_TRUE(free->picture);
        EXPECT_EQ(last->path, TemplateFile(7, 7));
        EXPECT_EQ(static_cast<CQVX_LayerObject_Box*>(page.GetObjectAt(2))->path, photo);
        // The page was drawn too, on its fill areas.
        EXPECT_TRUE(IsRed(canvas.pixel(5, 5)));
        EXPECT_EQ(canvas.pixel(150, 80), qRgb(0, 255, 0));
    }
}

TEST_F(TemplateImagesTest, TheSettingsLimitTheImageSize)
{
    struct Case {
        int sizeMode;
        int maxWidth;
        int maxHeight;
        QSize size;
    };
    // Proportions are kept and the tighter limit wins. 20 x 20 pixels halves 40 x 30 to 20 x 15;
    // with 20 and 80 percent, 20 decides and gives 8 x 6.
    const Case cases[] = {
        {TEMPLATESIZE_KEEP, 0, 0, QSize(40, 30)},
        {TEMPLATESIZE_PIXELS, 20, 20, QSize(20, 15)},
        {TEMPLATESIZE_PERCENT, 20, 80, QSize(8, 6)},
    };
    AddBox(photo);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sizeMode);
        // The previous case left the box pointing at its own output, so without this reset the
        // next one would scale an image already reduced.
        static_cast<CQVX_LayerObject_Box*>(page.GetObjectAt(0))->path = photo;
        services.templateImageSettings.sizeMode = c.sizeMode;
        services.templateImageSettings.maxWidth = c.maxWidth;
        services.templateImageSettings.maxHeight = c.maxHeight;
        QPainter painter(&canvas);
        ASSERT_TRUE(page.WriteTemplateImages(0, painter));
        EXPECT_EQ(QImageReader(TemplateFile(0, 0)).size(), c.size);
    }
}

TEST_F(TemplateImagesTest, PagePicturesOfRenderCopiesShowTheirPhotos)
{
    // A render copy keeps only the photo's path; the picture loads to draw.
    AddBox(photo);
    page.rendering.isCopy = 1;
    // Undoes the 0.01 set by the fixture.
    page.SetZoom(1.0);
    const auto info = page.CreatePagePicture(200, 100);
    ASSERT_TRUE(info && info->picture);
    const CKD_DibBuffer* picture = info->picture.get();
    ASSERT_EQ(GetDibWidth(picture), 200);
    // The box's middle, (30, 25) of 200 x 100 page pixels.
    EXPECT_EQ(GetDibPixel(picture, 30, 25), RGB(0, 0, 255));
    // The photo loaded for drawing must not stay with the box, so the render copy is as light
    // afterwards as before.
    EXPECT_EQ(static_cast<CQVX_LayerObject_Box*>(page.GetObjectAt(0))->picture, nullptr);
}

TEST_F(TemplateImagesTest, TheCaptionTakesItsSizeAndColourFromTheSettings)
{
    // The fixture's 40 x 30 photo is too small to measure a caption on.
    const QString large = Output(QStringLiteral("large.png"));
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(large));
    services.captionText = QStringLiteral("WWWW");
    // Text and edge are both red on a blue image, so the red pixels found below are the caption
    // including its outline.
    services.templateImageSettings.textColor = RGB(255, 0, 0);
    services.templateImageSettings.edgeColor = RGB(255, 0, 0);

    struct Case {
        int captionMode;
        double captionValue;
        int minSpan;
        int maxSpan;
    };
    const Case cases[] = {
        // Across the box width less 10 pixels.
        {TEMPLATECAPTION_PERCENT, 100, 370, 400},
        // Four capital W of a 40-point font.
        {TEMPLATECAPTION_POINTS, 40, 180, 250},
    };
    AddBox(large);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.captionMode);
        static_cast<CQVX_LayerObject_Box*>(page.GetObjectAt(0))->path = large;
        services.templateImageSettings.captionMode = c.captionMode;
        services.templateImageSettings.captionValue = c.captionValue;
        QPainter painter(&canvas);
        ASSERT_TRUE(page.WriteTemplateImages(0, painter));
        const QImage written(TemplateFile(0, 0));
        ASSERT_EQ(written.size(), QSize(400, 300));
        // These start values make an image without any red give -1 - 400 = -401, which fails the
        // lower bound instead of passing unnoticed.
        int left = written.width();
        int right = -1;
        for (int y = 0; y < written.height(); ++y) {
            for (int x = 0; x < written.width(); ++x) {
                if (IsRed(written.pixel(x, y))) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        }
        // The bounds are wide because the exact width depends on the font at hand. For the percent
        // case the aim is 400 - 10 = 390, well inside 370 to 400.
        EXPECT_GE(right - left, c.minSpan);
        EXPECT_LE(right - left, c.maxSpan);
    }
}

TEST_F(TemplateImagesTest, AnImageThatWasNotWrittenIsReportedAndTheRestStillWritten)
{
    const QString gone = Output(QStringLiteral("gone.png"));
    // The box claims to have an image because its path is not empty, so it is tried and fails only
    // when the file cannot be read.
    CQVX_LayerObject_Box* missing = AddBox(gone);
    AddBox(photo);
    QPainter painter(&canvas);
    // One failure turns the result false but does not end the run: object 1 still gets its file,
    // and the failed box keeps its path.
    EXPECT_FALSE(page.WriteTemplateImages(2, painter));
    EXPECT_EQ(missing->path, gone);
    EXPECT_FALSE(QFileInfo::exists(TemplateFile(2, 0)));
    EXPECT_TRUE(QFileInfo::exists(TemplateFile(2, 1)));
}

TEST_F(TemplateImagesTest, NothingIsWrittenWithoutABook)
{
    // Overrides the open book set up by the fixture. The box would otherwise qualify, so the
    // missing book alone accounts for the failure.
    services.activeSaveStyle = 0;
    AddBox(photo);
    QPainter painter(&canvas);
    EXPECT_FALSE(page.WriteTemplateImages(0, painter));
    EXPECT_FALSE(QFileInfo::exists(TemplateFile(0, 0)));
}

} // namespace
