// The page operations that depend on the kind of object: work-folder copies,
// description counts, stroke widths and offsets under resizing and units,
// colour conversion and the full-page image box.

#include "foundation/SaveStyle.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/CQVX_LayerObject_Ellipse.h"
#include "model/CQVX_LayerObject_Line.h"
#include "model/CQVX_LayerObject_Rectangle.h"
#include "model/CQVX_LayerObject_Text.h"
#include "model/LengthUnits.h"
#include "model/CPageWhiteBase.h"
#include "shared/IccColorTransforms.h"

#include "support/FakeModelServices.h"
#include "support/FakeTextMetrics.h"
#include "support/IccProfileFixture.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Builds a box 1000 units square. An empty path gives a box with hasImage 0, so tests that only
// need a frame or a key line can leave the path out; what 1000 units mean depends on the unit the
// page is set to.
std::unique_ptr<CQVX_LayerObject_Box> LayerManagerObjectKindsBox(const QString& path = {}, int description = 0)
{
    auto box = std::make_unique<CQVX_LayerObject_Box>();
    box->rect = CKD_RectW(0, 0, 1000, 1000);
    box->path = path;
    box->hasImage = path.isEmpty() ? 0 : 1;
    box->description = description;
    return box;
}

// Gives each test a page of 10 x 5 inches at 300 dpi whose single fill area covers the left half.
// Lengths in the specification are thousandths of a millimetre: 10 inches are 254 mm, hence
// 254000. The member order matters: base is declared before page and so is destroyed after it,
// which keeps the address passed to SetPageSpec valid for the page's whole life.
class ObjectKindsTest : public ::testing::Test {
protected:
    ObjectKindsTest()
    {
        base.dpi = 300;
        base.pageWidth = 254000; // 10 inches
        base.pageHeight = 127000;
        base.fillAreas.push_back(CKD_RectW(0, 0, 127000, 127000));
        page.SetPageSpec(&base);
        // The page's own size is set by hand to match the specification, so that unit changes and
        // resizes start from the same 10 x 5 inches.
        page.internalSize.width = base.pageWidth;
        page.internalSize.height = base.pageHeight;
        services.workFolder = "/work/copies";
        // As a copy of a photo that exists.
        services.workFolderCopies.insert("/photos/a.jpg", "/work/copies/a.jpg");
    }

    // Not handed to any layer manager, yet its settings decide what AddObject does even for
    // managers created inside a test, so it has to exist before they are used.
    CFakeModelServices services;
    CPageWhiteBase base;
    CQVXLayerManager page;
};

TEST_F(ObjectKindsTest, InsertedPicturesAreCopiedIntoTheWorkFolderUnlessTheBookKeepsThem)
{
    // While a project is loading, loadingStyle decides and activeStyle is ignored; otherwise it is
    // the other way round. The rows set the two against each other: in "file being opened keeps"
    // the active style 1 alone would copy, but the loading style 3 keeps the original path.
    const struct {
        const char* name;
        int activeStyle;
        bool loading;
        int loadingStyle;
        bool copied;
    } cases[] = {
        {"no book", 0, false, 1, true},
        {"active book copies", 1, false, 1, true},
        {"active book keeps", 3, false, 1, false},
        {"file being opened keeps", 1, true, 3, false},
        {"file being opened copies", 3, true, 2, true},
    };
    for (const auto& c : cases) {
        services.activeSaveStyle = c.activeStyle;
        services.loadingProject = c.loading;
        services.loadingSaveStyle = c.loadingStyle;
        // A new manager for each row, so the added box is at index 0 whatever the earlier rows
        // inserted. It has no page specification, which AddObject does not need here.
        CQVXLayerManager target;
        const int index = target.AddObject(LayerManagerObjectKindsBox("/photos/a.jpg"));
        ASSERT_EQ(index, 0) << c.name;
        const auto* box = static_cast<const CQVX_LayerObject_Box*>(target.GetObjectAt(index));
        EXPECT_EQ(box->path, c.copied ? "/work/copies/a.jpg" : "/photos/a.jpg") << c.name;
    }

    // A failed copy leaves the box on its original file.
    services.activeSaveStyle = QVXSAVESTYLE_INSIDE;
    services.loadingProject = false;
    // An empty work folder is what makes the copy fail; b.jpg has no entry in workFolderCopies
    // either.
    services.workFolder.clear();
    page.AddObject(LayerManagerObjectKindsBox("/photos/b.jpg"));
    EXPECT_EQ(static_cast<const CQVX_LayerObject_Box*>(page.GetObjectAt(0))->path, "/photos/b.jpg");
}

// The argument true counts all objects, false leaves out those whose description is 1. A picture
// is counted by its kind and not by its content: the boxes here have no path and hasImage 0, and
// still count.
TEST_F(ObjectKindsTest, CountsWithAndWithoutDescriptionObjects)
{
    page.AddObject(LayerManagerObjectKindsBox({}, 1));
    auto explanation = std::make_unique<CQVX_LayerObject_Text>();
    explanation->description = 1;
    page.AddObject(std::move(explanation));
    page.AddObject(std::make_unique<CQVX_LayerObject_Text>());
    EXPECT_EQ(page.GetObjectCountEx(true), 3);
    EXPECT_EQ(page.GetObjectCountEx(false), 1);
    EXPECT_EQ(page.GetPictureCountEx(true), 1);
    EXPECT_EQ(page.GetPictureCountEx(false), 0);
    page.AddObject(LayerManagerObjectKindsBox({}, 0));
    EXPECT_EQ(page.GetObjectCountEx(false), 2);
    EXPECT_EQ(page.GetPictureCountEx(false), 1);
}

TEST_F(ObjectKindsTest, KeyLinesFollowUnitsAndResizingFromTheirStoredWidth)
{
    page.SetUnit(QVXUNIT_PIXEL, -1);
    auto box = LayerManagerObjectKindsBox();
    // Deliberately disagrees with the stored 6000. The width after a unit change must come from
    // keyLinePixelWidth; converting this 1 instead could not give 508.
    box->keyLineWidth = 1;
    box->keyLinePixelWidth = 6000; // 6 pixels at 300 dpi
    box->imageOffsetX = 300;
    box->imageOffsetY = -600;
    page.AddObject(std::move(box));
    auto plain = LayerManagerObjectKindsBox();
    // Zero means no key line, and must stay zero through unit changes and resizing alike.
    plain->keyLineWidth = 0;
    page.AddObject(std::move(plain));
    const auto* framed = static_cast<const CQVX_LayerObject_Box*>(page.GetObjectAt(0));
    const auto* unframed = static_cast<const CQVX_LayerObject_Box*>(page.GetObjectAt(1));

    page.SetUnit(QVXUNIT_MILLIMETER, -1);
    // The stored width is in thousandths of a pixel: 6000 is 6 pixels, 6 / 300 inch x 25.4 is
    // 0.508 mm, and in thousandths of a millimetre that is 508.
    EXPECT_EQ(framed->keyLineWidth, 508); // 6 px at 300 dpi is 0.508 mm
    EXPECT_EQ(unframed->keyLineWidth, 0);
    page.SetUnit(QVXUNIT_PIXEL, -1);
    EXPECT_EQ(framed->keyLineWidth, 6000);

    // Whole pixels: coordinates and widths divided by 1000.
    page.ResizePage(page.GetPageWidth() * 0.001, page.GetPageHeight() * 0.001, true, -1);
    EXPECT_EQ(framed->keyLineWidth, 6);
    EXPECT_NEAR(framed->imageOffsetX, 0.3, 1e-12);
    EXPECT_NEAR(framed->imageOffsetY, -0.6, 1e-12);
    // The fill area's right edge of 127000 is 5 inches, so 1500 pixels or 1500000 in pixel units,
    // and a thousandth of that is 1500.
    EXPECT_NEAR(page.fillAreas.rects[0].right, 1500, 1e-9);
    EXPECT_EQ(unframed->keyLineWidth, 0);

    // A key line never vanishes through resizing: 6000 x 0.00005 rounds to 0.
    page.SetUnit(QVXUNIT_PIXEL, 300);
    // The resize left the width at 6, but setting the unit takes it from the stored pixel width
    // again, so the full 6000 returns. The next resize relies on this starting value: 6000 x
    // 0.00005 is 0.3.
    EXPECT_EQ(framed->keyLineWidth, 6000);
    page.ResizePage(page.GetPageWidth() * 0.00005, page.GetPageHeight() * 0.00005, true, -1);
    EXPECT_EQ(framed->keyLineWidth, 1);
}

// For rectangles and ellipses lineWidth is derived from keyLineWidth, for lines width is derived
// from widthLength, which is held in thousandths of a millimetre whatever the page's unit.
TEST_F(ObjectKindsTest, OutlinesAndLinesFollowUnitsAndResizing)
{
    page.SetUnit(QVXUNIT_PIXEL, -1);
    auto rectangle = std::make_unique<CQVX_LayerObject_Rectangle>();
    rectangle->lineWidth = 1;
    rectangle->keyLineWidth = 6000;
    auto ellipse = std::make_unique<CQVX_LayerObject_Ellipse>();
    ellipse->lineWidth = 0; // no outline stays without one
    ellipse->keyLineWidth = 6000;
    auto line = std::make_unique<CQVX_LayerObject_Line>();
    line->beginX = 1000;
    line->endX = 5000;
    line->endY = 3000;
    line->widthLength = 254; // 3 pixels at 300 dpi
    // Plain pointers taken before ownership moves to the page. The page keeps these same objects,
    // so later changes can be read through them.
    const auto* outlined = rectangle.get();
    const auto* plain = ellipse.get();
    const auto* drawn = line.get();
    page.AddObject(std::move(rectangle));
    page.AddObject(std::move(ellipse));
    page.AddObject(std::move(line));

    page.SetUnit(QVXUNIT_MILLIMETER, -1);
    EXPECT_EQ(outlined->lineWidth, 508);
    EXPECT_EQ(plain->lineWidth, 0);
    EXPECT_EQ(drawn->width, 254);
    page.SetUnit(QVXUNIT_PIXEL, -1);
    EXPECT_EQ(drawn->width, 3000);

    page.ResizePage(page.GetPageWidth() * 0.001, page.GetPageHeight() * 0.001, true, -1);
    EXPECT_EQ(outlined->lineWidth, 6);
    EXPECT_EQ(plain->lineWidth, 0);
    EXPECT_EQ(drawn->width, 3);
    // The coordinates come back from the trip through millimetres as 1000 and 3000, and are then
    // scaled by 0.001 like the widths.
    EXPECT_NEAR(drawn->beginX, 1, 1e-12);
    EXPECT_NEAR(drawn->endY, 3, 1e-12);

    // Unlike outlines, a line may become 0 wide.
    page.SetUnit(QVXUNIT_PIXEL, 300);
    page.ResizePage(page.GetPageWidth() * 0.0001, page.GetPageHeight() * 0.0001, true, -1);
    // The outline stops at 1, while the line has no such lower limit: 3000 x 0.0001 is 0.3, which
    // rounds to 0.
    EXPECT_EQ(outlined->lineWidth, 1);
    EXPECT_EQ(drawn->width, 0);
}

TEST_F(ObjectKindsTest, FittingMovesLineEndsKeepsMovedTextsAndGivesTooSmallTextsTheSmallestSize)
{
    page.SetUnit(QVXUNIT_MILLIMETER, -1);
    auto line = std::make_unique<CQVX_LayerObject_Line>();
    line->beginX = 0;
    line->beginY = 100;
    line->endX = 100;
    line->endY = 0;
    line->widthLength = 300;
    const auto* drawn = line.get();
    page.AddObject(std::move(line));
    CFakeTextMetrics metrics;
    auto text = std::make_unique<CQVX_LayerObject_Text>();
    // The text is measured through these metrics when fitting changes its size, which makes the
    // sizes expected below independent of installed fonts.
    text->SetTextMetrics(&metrics);
    text->text = "Caption";
    text->rect = CKD_RectW(0, 0, 100, 20);
    text->fontSize = 12;
    const auto* caption = text.get();
    page.AddObject(std::move(text));

    // One scale serves both axes, the smaller of 200 / 100 and 100 / 100, so 1. The spare width of
    // 100 is split evenly, which moves everything right by 50 and leaves the line's width at 300.
    page.FitObjectsToRect(CKD_RectW(0, 0, 100, 100), CKD_RectW(0, 0, 200, 100), 300);
    EXPECT_DOUBLE_EQ(drawn->beginX, 50);
    EXPECT_DOUBLE_EQ(drawn->beginY, 100);
    EXPECT_DOUBLE_EQ(drawn->endX, 150);
    EXPECT_EQ(drawn->width, 300);
    // Only moved: the text keeps its size and its frame.
    EXPECT_DOUBLE_EQ(caption->fontSize, 12.0);
    EXPECT_EQ(caption->rect, CKD_RectW(50, 0, 150, 20));

    // Grown, it is measured again, and a frame of 0.2 mm holds no printable text.
    page.FitObjectsToRect(CKD_RectW(0, 0, 200, 100), CKD_RectW(0, 0, 400, 200), 300);
    // The scale is now 2, so the frame from 50 to 150 would become 200 wide. The text does not fit
    // at the smallest size, 6, and the frame is widened beyond 200 to hold it.
    EXPECT_DOUBLE_EQ(caption->fontSize, 6.0);
    EXPECT_EQ(caption->fittedSize, 54);
    EXPECT_GT(caption->rect.Width(), 200);
}

TEST_F(ObjectKindsTest, FittingScalesPictureOffsetsAndKeyLines)
{
    page.SetUnit(QVXUNIT_PIXEL, -1);
    auto box = LayerManagerObjectKindsBox();
    box->keyLineWidth = 6000;
    box->keyLinePixelWidth = 6000;
    box->imageOffsetX = 10;
    page.AddObject(std::move(box));
    // The scale is the smaller of 50 / 100 and 100 / 100, so 0.5, for widths, offsets and the
    // frame alike. The content is then 50 high in a target of 100, so it moves down by 25: the
    // box's top goes from 0 to 25 and its bottom from 1000 to 525.
    page.FitObjectsToRect(CKD_RectW(0, 0, 100, 100), CKD_RectW(0, 0, 50, 100), 300);
    const auto* fitted = static_cast<const CQVX_LayerObject_Box*>(page.GetObjectAt(0));
    EXPECT_EQ(fitted->keyLineWidth, 3000);
    EXPECT_DOUBLE_EQ(fitted->imageOffsetX, 5);
    EXPECT_EQ(fitted->rect, CKD_RectW(0, 25, 500, 525));
}

TEST_F(ObjectKindsTest, ConvertsEveryColourUnlessTheProfilesAreOneFile)
{
    QTemporaryDir dir;
    const QString srgb = dir.filePath("srgb.icc");
    const QString wide = dir.filePath("wide.icc");
    ASSERT_TRUE(WriteSrgbProfile(srgb));
    ASSERT_TRUE(WriteWideRgbProfile(wide));
    const COLORREF red = 0xFF0000FF;
    auto box = LayerManagerObjectKindsBox();
    box->keyLineColor = red;
    box->frameColor = red;
    box->stashedFrameColor = red;
    box->overlay.startColor = red;
    box->overlay.endColor = red;
    page.AddObject(std::move(box));
    auto shape = std::make_unique<CQVX_LayerObject_Ellipse>();
    shape->lineColor = shape->fillColor = shape->fill.startColor = shape->fill.endColor = red;
    const auto* ellipse = shape.get();
    page.AddObject(std::move(shape));
    auto line = std::make_unique<CQVX_LayerObject_Line>();
    line->lineColor = red;
    const auto* drawn = line.get();
    page.AddObject(std::move(line));
    auto text = std::make_unique<CQVX_LayerObject_Text>();
    text->textColor = red;
    const auto* caption = text.get();
    page.AddObject(std::move(text));
    page.SetAllFillAreaColors(red);
    const auto* converted = static_cast<const CQVX_LayerObject_Box*>(page.GetObjectAt(0));

    // The same path in capitals counts as the same file, so the call must leave the colours
    // untouched.
    page.ConvertColors(srgb, srgb.toUpper());
    EXPECT_EQ(converted->keyLineColor, red);
    EXPECT_EQ(page.fillAreas.colors[0], red);

    page.ConvertColors(srgb, wide);
    // The expected value comes from the shared transform itself, so the loop checks which colours
    // ConvertColors reaches, not the colour arithmetic.
    const COLORREF expected = COLORREF(TransformColorByProfiles(int(red), srgb, wide));
    // Without a visible difference between the two profiles, the loop below would pass even if
    // nothing had been converted.
    ASSERT_NE(expected, red);
    for (COLORREF colour : {converted->keyLineColor, converted->frameColor, converted->stashedFrameColor,
                            converted->overlay.startColor, converted->overlay.endColor, page.fillAreas.colors[0],
                            ellipse->lineColor, ellipse->fillColor, ellipse->fill.startColor, ellipse->fill.endColor,
                            drawn->lineColor, caption->textColor})
        EXPECT_EQ(colour, expected);
}

TEST_F(ObjectKindsTest, FullPageImageBoxCoversThePageWithTheImage)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("photo.png");
    ASSERT_TRUE(QImage(30, 20, QImage::Format_RGB32).save(path));
    page.SetUnit(QVXUNIT_PIXEL, -1);
    // The box is expected to keep the photo's own path, so a style that copies pictures into the
    // work folder must not be active.
    services.activeSaveStyle = QVXSAVESTYLE_LINKED;

    const int index = page.AddFullPageImageBox(path);
    ASSERT_EQ(index, 0);
    const auto* box = static_cast<const CQVX_LayerObject_Box*>(page.GetObjectAt(0));
    EXPECT_EQ(box->rect, CKD_RectW(0, 0, page.GetPageWidth(), page.GetPageHeight()));
    // 10 inches at 300 dpi are 3000 pixels, in thousandths 3000000. The image's natural size uses
    // the same unit, so 30 x 20 pixels become 30000 x 20000.
    EXPECT_NEAR(box->rect.right, 3000000, 1e-6);
    EXPECT_EQ(box->path, path);
    EXPECT_EQ(box->originalPath, path);
    EXPECT_EQ(box->hasImage, 1);
    EXPECT_EQ(box->drawMode, DIBDRAW_FILL);
    EXPECT_NEAR(box->naturalImageRect.right, 30000, 1e-6);
    EXPECT_NEAR(box->naturalImageRect.bottom, 20000, 1e-6);
    // Stops the test before the next line dereferences a missing template box.
    ASSERT_TRUE(box->templateBox);
    EXPECT_EQ(box->templateBox->movable, 1);

    // A manager that was given no page specification has no page to cover, and reports this with
    // -1 instead of an index.
    CQVXLayerManager unbound;
    EXPECT_EQ(unbound.AddFullPageImageBox(path), -1);
}

} // namespace
