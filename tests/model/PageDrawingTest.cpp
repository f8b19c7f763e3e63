// Drawing a whole page: background, culling against the clip, description
// objects and the editor's selection, text filters, render copies, the image
// outside a selected box, the zoom from a target size and the lock mark.

#include "model/CQVXGroupObject.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/CQVX_LayerObject_Line.h"
#include "model/CQVX_LayerObject_Rectangle.h"
#include "model/CQVX_LayerObject_Text.h"
#include "model/LengthUnits.h"
#include "model/ObjectPage.h"
#include "model/CPageWhiteBase.h"
#include "shared/CKD_DibBuffer.h"
#include "shared/DibImage.h"

#include "foundation/ImageFileChecks.h"
#include "foundation/PlaneGeometry.h"
#include "platform/PaintModes.h"
#include "platform/ParallelBands.h"

#include "support/FakeModelServices.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace {

// QRgb values are 0xAARRGGBB, as pixels are read back from a QImage.
constexpr QRgb kPageDrawingWhite = 0xFFFFFFFF;
constexpr QRgb kPageDrawingRed = 0xFFFF0000;
constexpr QRgb kBlue = 0xFF0000FF;
constexpr QRgb kPageDrawingGreen = 0xFF00FF00;
// The same red as kPageDrawingRed in the object model's byte order, which keeps red in the lowest
// byte. The number equals kBlue, so using one constant in the other's place compiles and silently
// swaps the colours.
constexpr COLORREF kRedRef = 0xFF0000FF;

// An object that only counts how it is drawn. Texts report their frame as
// their bounds, like the page's texts.
class DrawSpy : public CKD_LayerObjBase {
public:
    DrawSpy(int type, CKD_RectW frame)
    {
        // The type code is set directly, so one class can stand for any kind of object the page
        // treats specially.
        typeCode = type;
        rect = frame;
    }
    // Records the frame as it is during the call, since DrawScaled resizes objects for a moment
    // and puts them back afterwards. Nothing is painted, so pixel checks around a spy see just the
    // background.
    bool Draw(QPainter&, double zoom, CKD_PointW, CKD_RectW) override
    {
        ++draws;
        drawnRect = rect;
        drawnZoom = zoom;
        return true;
    }
    void ReleaseImage() override { ++releases; }
    // A text answers with its frame as it stands, whatever its angle, so the page itself has to
    // allow for the turn when it culls. Other types use the base class's bounds.
    CKD_RectW GetBoundingRect() const override
    {
        return typeCode == LAYEROBJ_TEXT ? rect : CKD_LayerObjBase::GetBoundingRect();
    }

    int draws = 0;
    int releases = 0;
    CKD_RectW drawnRect;
    double drawnZoom = 0;
};

// The page takes ownership, so the pointer must be fetched before the move, and it stays usable
// only as long as the page keeps the object. A negative index from AddObject means it was not
// added.
template <class T>
T* Add(CQVXLayerManager& page, std::unique_ptr<T> object)
{
    T* raw = object.get();
    EXPECT_GE(page.AddObject(std::move(object)), 0);
    return raw;
}

DrawSpy* AddSpy(CQVXLayerManager& page, int type, CKD_RectW frame)
{
    return Add(page, std::make_unique<DrawSpy>(type, frame));
}

std::unique_ptr<CKD_DibBuffer> PageDrawingSolidPicture(QRgb colour, int width = 10, int height = 10)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return QImageToDibBuffer(image, 32, 0);
}

// A box whose cached picture of one colour fills it.
std::unique_ptr<CQVX_LayerObject_Box> SolidBox(CKD_RectW frame, QRgb colour)
{
    // naturalImageRect is as large as the frame and not as the 10 x 10 picture, so the picture is
    // stretched to fill the box. No path is set: tests whose drawing loads the picture file must
    // set one themselves. Diffusion is set to 0, so a shadow enabled later has a hard edge unless
    // the test asks for more.
    auto box = std::make_unique<CQVX_LayerObject_Box>();
    box->rect = frame;
    box->naturalImageRect = CKD_RectW(0, 0, frame.Width(), frame.Height());
    box->hasImage = 1;
    box->picture = PageDrawingSolidPicture(colour);
    box->dropShadow.diffusion = 0;
    return box;
}

// A 64 x 48 picture of colour ramps, different at every pixel.
std::unique_ptr<CKD_DibBuffer> RampsPicture()
{
    // Red gives the column and green the row without overflowing (63 * 4 = 252, 47 * 5 = 235), so
    // a shift by one picture pixel changes the result. Blue does wrap and only adds variety.
    QImage ramps(64, 48, QImage::Format_RGB32);
    for (int y = 0; y < ramps.height(); ++y)
        for (int x = 0; x < ramps.width(); ++x)
            ramps.setPixel(x, y, qRgb(x * 4, y * 5, (x * y) & 0xFF));
    return QImageToDibBuffer(ramps, 32, 0);
}

QImage PageDrawingCanvas(int width = 200, int height = 200)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(kPageDrawingWhite);
    return image;
}

// Draws on a fresh white canvas each time, so results can be compared between calls. The default
// clip is empty, which means no culling, and the default editor is null, which means a page drawn
// without any selection.
QImage DrawPage(CQVXLayerManager& page, CKD_RectW clip = {}, EQVXPageDrawMode mode = QVXPAGEDRAW_PAGE,
                CKD_PointW origin = {}, TQVXPageDrawOptions* editor = nullptr)
{
    QImage image = PageDrawingCanvas();
    QPainter painter(&image);
    EXPECT_TRUE(page.DrawPage(painter, origin, clip, mode, editor));
    return image;
}

// A page in the internal unit, by default 200 x 200 pixels at 254 dpi drawn
// at zoom 0.01, with a red fill area over its top-left quarter.
struct BoundPage {
    // The defaults work out as 20000 thousandths of a millimetre = 20 mm, which is 200 pixels at
    // 254 dpi, and 20000 * 0.01 = 200 on the canvas. The spec is filled in before the page is
    // given its address, and the colours are set last, one for each fill area.
    explicit BoundPage(int dpi = 254, double width = 20000, double height = 20000)
    {
        base.dpi = dpi;
        base.pageWidth = width;
        base.pageHeight = height;
        base.fillAreas = {CKD_RectW(0, 0, width / 2, height / 2)};
        page.SetPageSpec(&base);
        page.internalSize.width = base.pageWidth;
        page.internalSize.height = base.pageHeight;
        page.SetPageSize(base.pageWidth, base.pageHeight);
        page.SetZoom(0.01);
        page.fillAreas.colors = {kRedRef};
    }
    // Declared before the page, so it is destroyed after it: the page was given a pointer to this
    // object.
    CPageWhiteBase base;
    CQVXLayerManager page;
};

class PageDrawing : public testing::Test {
protected:
    // Stands in for the program's settings and picture stores during the whole test. Tests change
    // its members between cases, and a value set in one case stays until it is set again.
    CFakeModelServices services;
    // Unbound page: coordinates are device pixels at zoom 1.
    CQVXLayerManager page;
};

// Bounds are compared in device coordinates, after zoom and origin: 180 * 0.5 = 90 falls inside a
// clip 100 wide, and so does 210 - 200 = 10. Merely touching the edge counts as inside.
TEST_F(PageDrawing, CullsObjectsWhoseBoundsMissTheClip)
{
    struct Case {
        const char* what;
        int type;
        CKD_RectW frame;
        double angle;
        CKD_RectW clip;
        CKD_PointW origin;
        double zoom;
        bool drawn;
    };
    const CKD_RectW clip(0, 0, 100, 100);
    // The turned rows trace as follows. A frame 200 wide and 20 high centred on (0, 130) covers y
    // from 30 to 230 after a quarter turn and reaches the clip. The same frame centred on (0, 230)
    // covers 130 to 330 and stays out.
    const Case cases[] = {
        {"inside", LAYEROBJ_RECTANGLE, {10, 10, 20, 20}, 0, clip, {}, 1, true},
        {"right of the clip", LAYEROBJ_RECTANGLE, {120, 10, 140, 20}, 0, clip, {}, 1, false},
        {"below the clip", LAYEROBJ_TEXT, {10, 120, 20, 140}, 0, clip, {}, 1, false},
        {"touching the clip's edge", LAYEROBJ_PICTURE, {100, 10, 120, 20}, 0, clip, {}, 1, true},
        {"moved in by the origin", LAYEROBJ_RECTANGLE, {210, 10, 220, 20}, 0, clip, {-200, 0}, 1, true},
        {"brought in by the zoom", LAYEROBJ_RECTANGLE, {180, 10, 190, 20}, 0, clip, {}, 0.5, true},
        {"empty clip: far outside the page", LAYEROBJ_RECTANGLE, {-5000, -5000, -4990, -4990}, 0, {}, {}, 1,
         true},
        {"turned text reaches in", LAYEROBJ_TEXT, {-100, 120, 100, 140}, 90, clip, {}, 1, true},
        {"turned line-like frame stays out", LAYEROBJ_TEXT, {-100, 220, 100, 240}, 90, clip, {}, 1, false},
    };
    for (const Case& c : cases) {
        // A new page for each case keeps the draw count, zoom and objects of one case out of the
        // next.
        CQVXLayerManager sheet;
        DrawSpy* spy = AddSpy(sheet, c.type, c.frame);
        spy->angle = c.angle;
        sheet.SetZoom(c.zoom);
        DrawPage(sheet, c.clip, QVXPAGEDRAW_PAGE, c.origin);
        EXPECT_EQ(spy->draws, c.drawn ? 1 : 0) << c.what;
    }
}

// Rendering must not leave the images of a whole book in memory. A partial render therefore
// releases what it skips and keeps what it drew, since neighbouring parts may need it again, while
// a full render releases everything.
TEST_F(PageDrawing, RendersDropImagesOfSkippedObjectsAndOfEveryObjectOfAWholePage)
{
    page.SetPageSize(200, 200);
    DrawSpy* inside = AddSpy(page, LAYEROBJ_RECTANGLE, CKD_RectW(10, 10, 20, 20));
    DrawSpy* outside = AddSpy(page, LAYEROBJ_RECTANGLE, CKD_RectW(150, 150, 160, 160));
    // Covers the first object only; the second begins at 150, beyond the part's edge at 100.
    const RECT part{0, 0, 100, 100};
    ASSERT_NE(page.RenderToDib(true, &part), nullptr);
    EXPECT_EQ(inside->draws, 1);
    EXPECT_EQ(inside->releases, 0) << "a part keeps the images it drew";
    EXPECT_EQ(outside->draws, 0);
    EXPECT_EQ(outside->releases, 1);

    ASSERT_NE(page.RenderToDib(true, nullptr), nullptr);
    EXPECT_EQ(inside->releases, 1);
    // The second release follows a real drawing this time; the first came from being skipped.
    EXPECT_EQ(outside->releases, 2);
    DrawPage(page);
    EXPECT_EQ(outside->releases, 2) << "only renders drop images";
}

// Culling looks at the shadow as well as the frame, but only at a shadow that would show. A colour
// with zero alpha counts as invisible unless the shadow has a gradient, whose colours are used
// instead.
TEST_F(PageDrawing, ObjectOutsideTheClipIsDrawnWhenItsVisibleShadowReachesIn)
{
    struct Case {
        const char* what;
        int enable;
        COLORREF colour;
        int gradient;
        bool drawn;
    };
    const Case cases[] = {
        {"opaque shadow", 1, 0xFF000000, 0, true},
        {"clear shadow with a gradient", 1, 0x00000000, 1, true},
        {"clear shadow", 1, 0x00000000, 0, false},
        {"shadow off", 0, 0xFF000000, 0, false},
    };
    for (const Case& c : cases) {
        CQVXLayerManager sheet;
        // Right of the clip; its shadow falls 30 pixels to the left, into it.
        auto shape = std::make_unique<CQVX_LayerObject_Rectangle>();
        // The frame starts at 110, outside the clip's 100. A shadow moved 30 pixels to the left
        // starts at 80 and reaches in.
        shape->rect = CKD_RectW(110, 10, 150, 50);
        shape->fillEnabled = 1;
        shape->fillColor = kRedRef;
        shape->dropShadow.enable = c.enable;
        shape->dropShadow.distance = 30;
        shape->dropShadow.angle = 180;
        shape->dropShadow.diffusion = 0;
        shape->dropShadow.color = c.colour;
        shape->dropShadow.gradient.enable = c.gradient;
        Add(sheet, std::move(shape));
        const QImage image = DrawPage(sheet, CKD_RectW(0, 0, 100, 100));
        // The pixel read lies in the shape at x = 140, beyond the clip. It can turn red because
        // the clip here only decides which objects are drawn and does not cut their pixels.
        EXPECT_EQ(image.pixel(140, 30) == kPageDrawingRed, c.drawn) << c.what;
    }
}

// As soon as a board path is set, the fill areas are left out, even if the board's picture cannot
// be had; the page then stays blank instead of showing red.
TEST_F(PageDrawing, BoardReplacesTheFillAreas)
{
    struct Case {
        const char* what;
        bool board;
        bool picture;
        int fullSize;
        QRgb atCorner;
        QRgb inside;
    };
    // Drawn 20 pixels down and right: the corner pixel is off the page unless
    // a full-size board is drawn from the device origin.
    const Case cases[] = {
        {"no board: the fill area", false, false, 0, kPageDrawingWhite, kPageDrawingRed},
        {"board", true, true, 0, kPageDrawingWhite, kBlue},
        {"full-size board from the device origin", true, true, 1, kBlue, kBlue},
        {"board picture missing: nothing", true, false, 0, kPageDrawingWhite, kPageDrawingWhite},
    };
    for (const Case& c : cases) {
        BoundPage bound;
        if (c.board) {
            bound.page.board.path = QStringLiteral("/boards/wood.jpg");
            bound.page.board.originalPath = QStringLiteral("/boards/wood-original.jpg");
            bound.page.rendering.fullSizeBoard = c.fullSize;
        }
        // The fake outlives the cases, so a picture stored by the previous one must go, or the row
        // without a picture would find it. Pictures are looked up by the board's original path,
        // not by its path.
        services.mountPictures.clear();
        if (c.picture)
            services.mountPictures.insert(bound.page.board.originalPath, std::shared_ptr(PageDrawingSolidPicture(kBlue)));
        const QImage image = DrawPage(bound.page, {}, QVXPAGEDRAW_PAGE, CKD_PointW(20, 20));
        EXPECT_EQ(image.pixel(10, 10), c.atCorner) << c.what;
        // The red area spans 100 pixels and is moved by 20, so it covers 20 to 120 and holds this
        // pixel but not the one at 150. Only a board colours both.
        EXPECT_EQ(image.pixel(60, 60), c.inside) << c.what;
        EXPECT_EQ(image.pixel(150, 150), c.board && c.picture ? kBlue : kPageDrawingWhite) << c.what;
    }
}

TEST_F(PageDrawing, FullSizeBoardCoversAWholePixelCopyAtItsOwnDpi)
{
    // The 254 dpi page as an output copy in whole pixels at 127 dpi: 100 x 100.
    BoundPage bound;
    // The unit changes first, then the page takes its size in whole pixels: 20 mm at 127 dpi is
    // 100. Sizes are held in thousandths, hence the factor 0.001. Zoom 1 then makes page units
    // device pixels.
    bound.page.SetUnit(QVXUNIT_PIXEL, 127);
    bound.page.ResizePage(bound.page.GetPageWidth() * 0.001, bound.page.GetPageHeight() * 0.001, true, 127);
    bound.page.SetZoom(1.0);
    bound.page.rendering.isCopy = 1;
    bound.page.board.path = bound.page.board.originalPath = QStringLiteral("/boards/wood.jpg");
    bound.page.rendering.fullSizeBoard = 1;
    services.mountPictures.insert(bound.page.board.originalPath, std::shared_ptr(PageDrawingSolidPicture(kBlue)));
    const QImage image = DrawPage(bound.page);
    // The two pixels enclose the edge at 100. A board measured with the 254 dpi of the page's spec
    // would be 200 pixels wide and colour the second one too.
    EXPECT_EQ(image.pixel(95, 95), kBlue);
    EXPECT_EQ(image.pixel(105, 105), kPageDrawingWhite);
}

// Whether description objects are drawn and whether they lose their selection are separate
// questions. The selection goes only when the setting hides them in an ordinary drawing of the
// editor's own page. Render copies and page pictures leave them out too, but must not disturb what
// the user has selected.
TEST_F(PageDrawing, DescriptionObjectsFollowTheSettingAndLeaveOnlyTheirOwnViewsSelection)
{
    struct Case {
        const char* what;
        int showDescription;
        int renderCopy;
        EQVXPageDrawMode mode;
        bool viewEditsThisPage;
        bool drawn;
        bool selectionKept;
    };
    const Case cases[] = {
        {"shown", 1, 0, QVXPAGEDRAW_PAGE, true, true, true},
        {"hidden: the working copy drops the selection", 0, 0, QVXPAGEDRAW_PAGE, true, false, false},
        {"hidden on another page: the selection stays", 0, 0, QVXPAGEDRAW_PAGE, false, false, true},
        {"render copy", 1, 1, QVXPAGEDRAW_PAGE, true, false, true},
        {"page picture", 1, 0, QVXPAGEDRAW_PICTURE, true, false, true},
    };
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The box gets a real file with the colour of its cached picture, so the pixel check does not
    // depend on which of the two is used.
    const QString photo = folder.filePath(QStringLiteral("photo.png"));
    QImage file(10, 10, QImage::Format_RGB32);
    file.fill(kPageDrawingRed);
    ASSERT_TRUE(file.save(photo));

    for (const Case& c : cases) {
        CQVXLayerManager sheet;
        CQVX_LayerObject_Box* box = Add(sheet, SolidBox(CKD_RectW(10, 10, 60, 60), kPageDrawingRed));
        box->path = photo;
        box->description = 1;
        auto text = std::make_unique<CQVX_LayerObject_Text>();
        text->rect = CKD_RectW(100, 100, 150, 120);
        text->description = 1;
        // The index is kept because selections work by index. The box shows by its pixel whether
        // description objects are drawn, and the text shows what becomes of the selection.
        const int textIndex = sheet.AddObject(std::move(text));

        TQVXPageDrawOptions editor;
        editor.selection.Set(textIndex);
        services.showDescription = c.showDescription;
        sheet.rendering.isCopy = c.renderCopy;

        // Another page's editor hands its record to that page only.
        const QImage image = DrawPage(sheet, {}, c.mode, {}, c.viewEditsThisPage ? &editor : nullptr);
        EXPECT_EQ(image.pixel(30, 30) == kPageDrawingRed, c.drawn) << c.what;
        EXPECT_EQ(editor.selection.IsSet(textIndex), c.selectionKept) << c.what;
        // The flag tells the editor that its selection was changed by the drawing, so it must be
        // set exactly when the selection was dropped.
        EXPECT_EQ(editor.selectionDropped, !c.selectionKept) << c.what;
    }
}

// The file is green and the cached picture red, so the pixel tells which one was drawn. Afterwards
// the box holds no picture at all, which keeps the memory of a render copy down to the box being
// drawn.
TEST_F(PageDrawing, RenderCopiesDrawTheFullPictureOnlyWhileTheBoxIsDrawn)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString photo = folder.filePath(QStringLiteral("photo.png"));
    QImage file(40, 40, QImage::Format_RGB32);
    file.fill(kPageDrawingGreen);
    ASSERT_TRUE(file.save(photo));

    CQVX_LayerObject_Box* box = Add(page, SolidBox(CKD_RectW(10, 10, 60, 60), kPageDrawingRed));
    box->path = photo;
    page.rendering.isCopy = 1;
    const QImage image = DrawPage(page);
    EXPECT_EQ(image.pixel(30, 30), kPageDrawingGreen);
    EXPECT_EQ(box->picture, nullptr);
}

// The masks of an earlier build were a flat shape on a transparent ground,
// today's are a white shape on black: both show the picture inside the shape,
// on the screen (the book's mask picture) and in output (the mask file).
TEST_F(PageDrawing, AMaskShowsThePictureInsideItsShapeWhetherTheShapeIsWhiteOrInTheTransparency)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString photo = folder.filePath(QStringLiteral("photo.png"));
    QImage file(40, 40, QImage::Format_RGB32);
    file.fill(kPageDrawingGreen);
    ASSERT_TRUE(file.save(photo));
    // One way of storing a mask: the colour of its shape and that of the ground around it, both
    // with alpha.
    struct Form {
        const char* what;
        QRgb shape;
        QRgb ground;
    };
    const Form forms[] = {
        {"white on black", 0xFFFFFFFF, 0xFF000000},
        {"black on a transparent ground (an earlier build's)", 0xFF000000, 0x00000000},
        {"white on a transparent ground", 0xFFFFFFFF, 0x00000000},
    };
    for (const Form& form : forms) {
        // The shape is the mask's left half.
        QImage mask(40, 40, QImage::Format_ARGB32);
        // The shape takes columns 0 to 19 of 40. On a box from x = 10 to 60 that is 10 to 35, so
        // the pixel checked at 20 lies inside the shape and the one at 50 outside it.
        mask.fill(form.ground);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 20; ++x)
                mask.setPixel(x, y, form.shape);
        // Each form overwrites the same file, so the entry registered below has to be loaded again
        // after each save.
        const QString maskFile = folder.filePath(QStringLiteral("mask.png"));
        ASSERT_TRUE(mask.save(maskFile));
        for (const int renderCopy : {0, 1}) {
            SCOPED_TRACE(std::string(form.what) + (renderCopy ? ", output" : ", screen"));
            CQVXLayerManager sheet;
            // Cached picture and photo are both green, so the screen and output rounds can share
            // their expected colours.
            CQVX_LayerObject_Box* box = Add(sheet, SolidBox(CKD_RectW(10, 10, 60, 60), kPageDrawingGreen));
            box->path = photo;
            box->frameKind = FRAMEKIND_MASK;
            box->framePath = maskFile;
            services.decorationPictures.insert(maskFile, std::shared_ptr(LoadMaskPicture(maskFile)));
            sheet.rendering.isCopy = renderCopy;
            const QImage image = DrawPage(sheet);
            EXPECT_EQ(image.pixel(20, 35), kPageDrawingGreen);
            EXPECT_EQ(image.pixel(50, 35), kPageDrawingWhite);
        }
    }
}

// Leaving out texts keeps the background, but drawing texts alone drops it, so the two filters are
// not mirror images of each other.
TEST_F(PageDrawing, TextFiltersAndTextsOnlyLeaveTheBackgroundOut)
{
    struct Case {
        const char* what;
        int textsOnly;
        int noTexts;
        bool textDrawn;
        bool shapeDrawn;
        bool background;
    };
    const Case cases[] = {
        {"everything", 0, 0, true, true, true},
        {"texts only", 1, 0, true, false, false},
        {"no texts", 0, 1, false, true, true},
    };
    for (const Case& c : cases) {
        CQVXLayerManager sheet;
        // An unbound page has no spec to supply fill areas, so rectangle and colour are set
        // directly, one of each.
        sheet.fillAreas.rects = {CKD_RectW(0, 0, 100, 100)};
        sheet.fillAreas.colors = {kRedRef};
        DrawSpy* text = AddSpy(sheet, LAYEROBJ_TEXT, CKD_RectW(10, 10, 20, 20));
        DrawSpy* shape = AddSpy(sheet, LAYEROBJ_ELLIPSE, CKD_RectW(30, 30, 40, 40));
        // The filters are fields of the drawing context, so this test calls the overload that
        // takes a context in place of a mode.
        TQVXPageDrawContext drawing;
        drawing.textsOnly = c.textsOnly != 0;
        drawing.noTexts = c.noTexts != 0;
        QImage image = PageDrawingCanvas();
        {
            QPainter painter(&image);
            EXPECT_TRUE(sheet.DrawPage(painter, {}, {}, drawing));
        }
        EXPECT_EQ(text->draws, c.textDrawn ? 1 : 0) << c.what;
        EXPECT_EQ(shape->draws, c.shapeDrawn ? 1 : 0) << c.what;
        // The point lies on the fill area and clear of both objects, so only the background can
        // colour it.
        EXPECT_EQ(image.pixel(50, 50) == kPageDrawingRed, c.background) << c.what;
    }
}

// The part of a picture that its box cuts off is shown as a trimming aid. That takes a selected
// box, the setting switched on and an editor record for this very page. For a grouped box, the
// tracker style and a selection reaching outside the group can each prevent it.
TEST_F(PageDrawing, ImageOutsideTheSelectedBoxOnlyInItsOwnEditor)
{
    struct Case {
        const char* what;
        bool selected;
        int showTrimArea;
        bool viewEditsThisPage;
        bool grouped;
        int groupTrackerStyle; // -1: no tracker
        bool selectOutsideGroup;
        bool shown;
    };
    const Case cases[] = {
        {"selected box", true, 1, true, false, -1, false, true},
        {"not selected", false, 1, true, false, -1, false, false},
        {"trim area hidden", true, 0, true, false, -1, false, false},
        {"another page's view", true, 1, false, false, -1, false, false},
        {"grouped", true, 1, true, true, 1, false, true},
        {"group shown by its tracker", true, 1, true, true, 0, false, false},
        {"selection reaches outside the group", true, 1, true, true, -1, true, false},
    };
    for (const Case& c : cases) {
        CQVXLayerManager sheet;
        sheet.SetPageSize(200, 200);
        // The image, twice the box's size, overhangs it by 25 pixels all round.
        auto owned = SolidBox(CKD_RectW(50, 50, 100, 100), kPageDrawingRed);
        // Twice the box's width of 50 gives 100, and the offset of -25 puts the image from 25 to
        // 125. The point checked at x = 35 is therefore on the image but outside the box.
        owned->magnificationX = owned->magnificationY = 2;
        owned->imageOffsetX = owned->imageOffsetY = -25;
        CQVX_LayerObject_Box* box = Add(sheet, std::move(owned));
        // The partner has index 1 and joins the box in the group. The object after it has index 2
        // and stays outside, which is what the last case selects.
        DrawSpy* partner = AddSpy(sheet, LAYEROBJ_RECTANGLE, CKD_RectW(150, 150, 160, 160));
        AddSpy(sheet, LAYEROBJ_RECTANGLE, CKD_RectW(170, 170, 180, 180));
        if (c.grouped) {
            auto group = std::make_unique<CQVXGroupObject>();
            // The group refers to its members by plain pointers; the page goes on owning the
            // objects.
            group->members = {box, partner};
            sheet.AddGroup(std::move(group));
        }

        TQVXPageDrawOptions editor;
        if (c.selected)
            editor.selection.Set(0);
        if (c.selectOutsideGroup)
            editor.selection.Set(2);
        if (c.groupTrackerStyle >= 0)
            editor.groupTrackerStyles = {c.groupTrackerStyle};
        // Set in every case, because the fake keeps the value of the case before.
        services.showTrimArea = c.showTrimArea;

        const QImage image = DrawPage(sheet, {}, QVXPAGEDRAW_PAGE, {}, c.viewEditsThisPage ? &editor : nullptr);
        // The box's own picture must show in every case; only the part outside it varies.
        EXPECT_EQ(image.pixel(75, 75), kPageDrawingRed) << c.what;
        EXPECT_EQ(image.pixel(35, 75) != kPageDrawingWhite, c.shown) << c.what;
    }
}

// The faded image around a selected box is kept in the box to save work. This test holds that
// shortcut to the result of a full redraw for an unchanged box, a moved image and a changed
// picture, each time by clearing the kept image and drawing again.
TEST_F(PageDrawing, TheImageOutsideASelectedBoxDrawnAgainIsTheImageDrawnAnew)
{
    struct Case {
        const char* what;
        QImage::Format format;
        double zoom;
        CKD_PointW origin;
        double boxAngle;
        double imageAngle;
    };
    const Case cases[] = {
        {"opaque view", QImage::Format_RGB32, 1.0, {0, 0}, 0, 0},
        {"premultiplied, zoomed, moved by a fraction", QImage::Format_ARGB32_Premultiplied, 1.37, {0.4, 0.7}, 0,
         0},
        {"straight alpha target", QImage::Format_ARGB32, 1.0, {0.5, 0}, 0, 0},
        {"turned box", QImage::Format_RGB32, 1.0, {0, 0}, 20, 0},
        {"turned image", QImage::Format_RGB32, 0.8, {0.25, 0}, 0, 15},
    };
    for (const Case& c : cases) {
        CQVXLayerManager sheet;
        sheet.SetPageSize(200, 200);
        sheet.SetZoom(c.zoom);
        // A picture of ramps, twice the box's size, overhanging it all round.
        auto owned = SolidBox(CKD_RectW(50, 50, 100, 100), kPageDrawingRed);
        owned->picture = RampsPicture();
        owned->magnificationX = owned->magnificationY = 2;
        owned->imageOffsetX = owned->imageOffsetY = -25;
        owned->angle = c.boxAngle;
        owned->imageRotation = c.imageAngle;
        CQVX_LayerObject_Box* box = Add(sheet, std::move(owned));
        TQVXPageDrawOptions editor;
        editor.selection.Set(0);
        services.showTrimArea = 1;

        // Each call starts from a white canvas of the case's format, so two results can differ
        // only through the state of the box.
        const auto draw = [&] {
            QImage image(200, 200, c.format);
            image.fill(kPageDrawingWhite);
            QPainter painter(&image);
            EXPECT_TRUE(sheet.DrawPage(painter, c.origin, CKD_RectW(), QVXPAGEDRAW_PAGE, &editor));
            return image;
        };
        const QImage first = draw();
        // Makes sure the faded part is there at all; otherwise the comparisons below would hold
        // for an empty surround as well.
        EXPECT_NE(first.pixel(int(35 * c.zoom), int(75 * c.zoom)), kPageDrawingWhite) << c.what;
        // Holding on to the first kept image also keeps its address from being used again, so
        // equal pointers below really mean the same image.
        const auto kept = box->fadedImage;
        EXPECT_EQ(draw(), first) << c.what << ": drawn again";
        EXPECT_EQ(box->fadedImage, kept) << c.what << ": the kept image is used";

        // The image moved in its box, as by a trimming step: drawn as anew,
        // and on the plain view from the kept image.
        box->imageOffsetX += 3;
        box->imageOffsetY -= 2;
        const QImage moved = draw();
        // Has to be noted before the reset, which forces the next drawing to build the image anew.
        const bool reused = box->fadedImage == kept;
        box->fadedImage.reset();
        EXPECT_EQ(moved, draw()) << c.what << ": after a move of the image";
        // Rules out that both drawings agree merely because the move was ignored.
        EXPECT_NE(moved, first) << c.what;
        // Reuse after a move is demanded only of the plain view. The other cases are free to
        // rebuild, as long as the pixels agree.
        if (c.format == QImage::Format_RGB32 && c.zoom == 1.0 && c.boxAngle == 0 && c.imageAngle == 0)
            EXPECT_TRUE(reused) << c.what;
        // Puts placement and kept image back together, so that the next step differs from the
        // first drawing in nothing but the picture's pixels.
        box->imageOffsetX -= 3;
        box->imageOffsetY += 2;
        box->fadedImage = kept;

        // The same picture record with other pixels: the kept image must not
        // pass for it.
        GetDibRow(box->picture.get(), 2)[8] ^= 0xFF;
        // The byte flipped above belongs to the row's third pixel, four bytes to a pixel. The
        // picture record stays the same object, so comparing pointers would not notice the change.
        const QImage changed = draw();
        box->fadedImage.reset();
        EXPECT_EQ(changed, draw()) << c.what << ": after a change of the picture";
        EXPECT_NE(changed, first) << c.what;
    }
}

// Builds the expected page in two steps, first without an editor and then with the faded image
// drawn by hand around the box, and compares it with one drawing by the editor. The two routes
// have to agree for turned, zoomed, reduced and unsmoothed boxes.
TEST_F(PageDrawing, TheImageOutsideASelectedBoxIsItsWholeFadedSquareSeenAroundTheBox)
{
    // The box's faded image drawn anew through the page around the box, as
    // the drawing of the selection shows it.
    const auto drawnAround = [](CQVX_LayerObject_Box& box, QImage& image, CKD_PointW origin, double zoom) {
        QPainter painter(&image);
        ApplyPaintModes(painter, box.smoothingMode, box.interpolationMode);
        // Page and frame go through the same zoom and origin as in the drawing, since the clip
        // region works in device pixels.
        const CKD_RectW page(origin.x, origin.y, origin.x + 200 * zoom, origin.y + 200 * zoom);
        const CKD_RectW frame(box.rect.left * zoom + origin.x, box.rect.top * zoom + origin.y,
                              box.rect.right * zoom + origin.x, box.rect.bottom * zoom + origin.y);
        // Exclusive-or keeps what lies in just one of the two regions. The box lies wholly on the
        // page, so what remains is the page with a hole where the box is, turned by the box's
        // angle.
        painter.setClipRegion(CreateRotatedRectRgn(page, 0) ^ CreateRotatedRectRgn(frame, box.angle));
        CKD_GradientFill fade;
        // Comes before the other fields are set, so the values given below are the ones that
        // stand.
        fade.Reset();
        fade.enable = 1;
        fade.kind = CKD_GradientFill::Solid;
        fade.angle = -45.0;
        fade.coverage = 1.0;
        // The two colours differ only in alpha, from opaque to about half (0x7F of 255).
        fade.startColor = 0xFF000000;
        fade.endColor = 0x7F000000;
        // Drops what an earlier drawing kept, so the expected surround is made anew.
        box.fadedImage.reset();
        EXPECT_TRUE(box.DrawImageWithFill(painter, &fade, zoom, origin, CKD_RectW(), false));
    };
    struct Case {
        const char* what;
        double zoom;
        CKD_PointW origin;
        double boxAngle;
        double imageAngle;
        int previewLimit;
        int smoothing;
    };
    const Case cases[] = {
        {"plain", 1.0, {0, 0}, 0, 0, 640, SmoothingModeAntiAlias},
        {"zoomed, moved by a fraction", 1.37, {0.4, 0.7}, 0, 0, 640, SmoothingModeAntiAlias},
        {"turned box", 1.0, {0, 0}, 20, 0, 640, SmoothingModeAntiAlias},
        {"turned image", 0.8, {0.25, 0}, 0, 15, 640, SmoothingModeAntiAlias},
        {"both turned", 1.1, {0.5, 0.5}, -35, 25, 640, SmoothingModeAntiAlias},
        {"reduced below the screen size", 1.5, {0, 0.3}, 10, 0, 40, SmoothingModeAntiAlias},
        {"not smoothed", 1.2, {0.3, 0}, 0, 0, 640, SmoothingModeNone},
    };
    for (const Case& c : cases) {
        // Set before the drawing because it limits the size of the reduced picture. With 40, the
        // picture is far smaller than the 50 * 1.8 * 1.5 = 135 pixels its image takes on the
        // screen, so it has to be enlarged again.
        services.previewSizeLimit = c.previewLimit;
        CQVXLayerManager sheet;
        sheet.SetPageSize(200, 200);
        sheet.SetZoom(c.zoom);
        // A picture of ramps reaching past the box on every side, more on the left and top.
        auto owned = SolidBox(CKD_RectW(60, 50, 110, 100), kPageDrawingRed);
        owned->picture = RampsPicture();
        // The image is 50 * 1.8 = 90 on each side. With the offsets below it goes past the box by
        // 30 on the left, 25 at the top, 10 on the right and 15 at the bottom, so an error that
        // swaps sides shows.
        owned->magnificationX = owned->magnificationY = 1.8;
        owned->imageOffsetX = -30;
        owned->imageOffsetY = -25;
        owned->angle = c.boxAngle;
        owned->imageRotation = c.imageAngle;
        owned->smoothingMode = c.smoothing;
        CQVX_LayerObject_Box* box = Add(sheet, std::move(owned));
        services.showTrimArea = 1;

        const auto canvas = [&] {
            QImage image(200, 200, QImage::Format_RGB32);
            image.fill(kPageDrawingWhite);
            return image;
        };
        QImage expected = canvas();
        {
            QPainter painter(&expected);
            EXPECT_TRUE(sheet.DrawPage(painter, c.origin, CKD_RectW(), QVXPAGEDRAW_PAGE, nullptr));
        }
        drawnAround(*box, expected, c.origin, c.zoom);
        TQVXPageDrawOptions editor;
        editor.selection.Set(0);
        QImage selected = canvas();
        {
            QPainter painter(&selected);
            EXPECT_TRUE(sheet.DrawPage(painter, c.origin, CKD_RectW(), QVXPAGEDRAW_PAGE, &editor));
        }

        // Qt may split the spans of a smaller area differently among its
        // threads, which moves a colour by one step at a few pixels.
        int shown = 0;
        int off = 0;
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 200; ++x) {
                const QRgb a = expected.pixel(x, y);
                const QRgb b = selected.pixel(x, y);
                // Counts coloured pixels of the expected page to the left of or above the upright
                // frame, so the comparison cannot pass on two pages without any surround.
                shown += a != kPageDrawingWhite && (x < 60 * c.zoom || y < 50 * c.zoom) ? 1 : 0;
                // A pixel counts as different when a colour channel is off by more than one step,
                // and no such pixel is allowed.
                off += std::abs(qRed(a) - qRed(b)) > 1 || std::abs(qGreen(a) - qGreen(b)) > 1
                               || std::abs(qBlue(a) - qBlue(b)) > 1
                           ? 1
                           : 0;
            }
        }
        EXPECT_GT(shown, 0) << c.what;
        EXPECT_EQ(off, 0) << c.what;
    }
}

// A shadowed shape larger than the part of the page the editor shows is
// drawn whole on the device it is drawn on, by the editor of its page as
// without one and on a render copy: what is cut is only what no device shows.
TEST_F(PageDrawing, AShadowedShapeLargerThanTheEditorsViewIsDrawnWholeOnTheDevice)
{
    struct Case {
        const char* what;
        bool withEditor;
        bool renderCopy;
    };
    // The editor's visible part must not limit the drawing in any of these cases, which is why
    // they all share the same expectations.
    const Case cases[] = {
        {"no editor", false, false},
        {"its editor", true, false},
        {"a render copy", true, true},
    };
    for (const Case& c : cases) {
        CQVXLayerManager sheet;
        sheet.SetPageSize(200, 200);
        sheet.SetZoom(1.0);
        sheet.rendering.isCopy = c.renderCopy ? 1 : 0;
        auto owned = std::make_unique<CQVX_LayerObject_Rectangle>();
        // 180 pixels on each side, against the 50 x 50 part the editor is said to show.
        owned->rect = CKD_RectW(10, 10, 190, 190);
        owned->fillEnabled = 1;
        owned->fillColor = kRedRef;
        owned->dropShadow.enable = 1;
        owned->dropShadow.diffusion = 0;
        owned->dropShadow.color = 0xFF000000;
        Add(sheet, std::move(owned));
        TQVXPageDrawOptions editor;
        editor.visiblePage = CKD_RectW(0, 0, 50, 50);
        const QImage image = DrawPage(sheet, {}, QVXPAGEDRAW_PAGE, {}, c.withEditor ? &editor : nullptr);
        EXPECT_NE(image.pixel(20, 20), kPageDrawingWhite) << c.what;
        EXPECT_NE(image.pixel(120, 120), kPageDrawingWhite) << c.what;
        // The shape ends at 190, so only its shadow can colour this point. Distance and angle are
        // not set here; the check relies on the default shadow falling at least four pixels to the
        // right and down.
        EXPECT_NE(image.pixel(194, 194), kPageDrawingWhite) << c.what << ": the shadow";
    }
}

// The call with three values works in two ways. Mode 0 takes percentages and holds the zoom
// between 0.01 and 10, and mode 1 fits the page into a target size in pixels.
TEST_F(PageDrawing, SetZoomClampsPercentagesAndFitsATargetSize)
{
    struct Case {
        double width;
        double height;
        int mode;
        double zoom;
    };
    // 50 gives 0.5, while 0.5 is raised to 0.01 and 5000 held at 10. Mode -1 changes nothing, so
    // the 0.25 set beforehand remains.
    const Case cases[] = {
        {50, 80, 0, 0.5}, {0.5, 2000, 0, 0.01}, {5000, 3000, 0, 10}, {120, 80, -1, 0.25},
    };
    for (const Case& c : cases) {
        page.SetZoom(0.25);
        page.SetZoom(c.width, c.height, c.mode);
        EXPECT_DOUBLE_EQ(page.GetZoom(), c.zoom) << c.width << " x " << c.height << " mode " << c.mode;
    }

    // 2400 x 1200 pixels at 300 dpi.
    BoundPage bound(300, 203200, 101600);
    // Width asks for 1200 / 2400 = 0.5 and height for 800 / 1200 = 0.67; the smaller one wins, so
    // the whole page fits. Fitting also switches the page to pixels, held in thousandths, so the
    // width becomes 2400000.
    bound.page.SetZoom(1200, 800, 1);
    EXPECT_EQ(bound.page.GetUnit(), QVXUNIT_PIXEL);
    EXPECT_NEAR(bound.page.GetPageWidth(), 2400000, 1e-6);
    EXPECT_DOUBLE_EQ(bound.page.GetZoom(), 0.5);

    // A page of no size keeps its zoom.
    CQVXLayerManager empty;
    empty.SetZoom(0.3);
    // Fitting would have to divide by the page's size, which is zero here, so the zoom has to stay
    // as it was.
    empty.SetZoom(1200, 800, 1);
    EXPECT_DOUBLE_EQ(empty.GetZoom(), 0.3);
}

// Scaling resizes the page and its objects, draws and then undoes the resize. The spy saw the
// doubled frame at zoom 1, and after the call size, zoom and frame are as before. Doubling and
// halving are exact in floating point, so exact comparison is justified here.
TEST_F(PageDrawing, DrawScaledRestoresSizeAndZoom)
{
    page.SetPageSize(100, 100);
    page.SetZoom(0.5);
    DrawSpy* spy = AddSpy(page, LAYEROBJ_RECTANGLE, CKD_RectW(10, 10, 20, 20));
    QImage image = PageDrawingCanvas();
    QPainter painter(&image);
    EXPECT_TRUE(page.DrawScaled(painter, 2, CKD_PointW(0, 0), CKD_RectW()));
    EXPECT_EQ(spy->drawnRect, CKD_RectW(20, 20, 40, 40));
    EXPECT_EQ(spy->drawnZoom, 1.0);
    EXPECT_EQ(page.GetZoom(), 0.5);
    EXPECT_EQ(page.GetPageWidth(), 100);
    EXPECT_EQ(spy->rect, CKD_RectW(10, 10, 20, 20));
}

// Resizing also scales strokes and fill areas, so these have to come back with the frames. Line
// widths are compared exactly, because a small loss at each drawing would add up over many calls.
TEST_F(PageDrawing, DrawScaledLeavesStrokesAndFillAreasAsTheyWere)
{
    BoundPage bound;
    auto owned = SolidBox(CKD_RectW(2000, 2000, 8000, 8000), kPageDrawingRed);
    // Thousandths of a pixel: 6000 is 6 pixels and states the same width as the length on the next
    // line.
    owned->keyLinePixelWidth = 6000;
    owned->keyLineWidth = 600; // 6 pixels at 254 dpi, in micrometres
    CQVX_LayerObject_Box* box = Add(bound.page, std::move(owned));
    auto ownedLine = std::make_unique<CQVX_LayerObject_Line>();
    ownedLine->widthLength = 500;
    ownedLine->width = 500;
    ownedLine->endX = 10000;
    CQVX_LayerObject_Line* line = Add(bound.page, std::move(ownedLine));
    // A copy made before the first drawing, against which each round is checked.
    const std::vector<CKD_RectW> fillAreas = bound.page.fillAreas.rects;

    // The same page is used for all factors in turn, so whatever one round failed to restore is
    // still there in the next.
    for (double factor : {0.5, 0.1, 3.0}) {
        QImage image = PageDrawingCanvas();
        QPainter painter(&image);
        EXPECT_TRUE(bound.page.DrawScaled(painter, factor, CKD_PointW(0, 0), CKD_RectW()));
        EXPECT_EQ(box->keyLineWidth, 600) << factor;
        EXPECT_EQ(line->width, 500) << factor;
        EXPECT_EQ(bound.page.fillAreas.rects, fillAreas) << factor;
        // Scaling a frame there and back may round in the last digits, hence the tolerance.
        EXPECT_NEAR(box->rect.right, 8000, 1e-9) << factor;
    }

    // A factor that would squeeze the page to nothing draws nothing and keeps it.
    for (double factor : {0.0, -1.0}) {
        QImage image = PageDrawingCanvas();
        QPainter painter(&image);
        // The call reports false, and neither the objects nor the page size may have been touched.
        EXPECT_FALSE(bound.page.DrawScaled(painter, factor, CKD_PointW(0, 0), CKD_RectW())) << factor;
        EXPECT_EQ(box->rect, CKD_RectW(2000, 2000, 8000, 8000)) << factor;
        EXPECT_EQ(bound.page.GetPageWidth(), 20000) << factor;
    }
}

// The result says whether the request was handled, not whether something was painted: a group
// answers true without a mark, while no object at all or a held Shift key answers false.
TEST_F(PageDrawing, LockMarkSitsOnTheObjectsCentre)
{
    struct Case {
        const char* what;
        int type; // 0: none
        bool shift;
        bool result;
        bool drawn;
    };
    const Case cases[] = {
        {"no object", 0, false, false, false},
        {"group", LAYEROBJ_GROUP, false, true, false},
        {"box", LAYEROBJ_PICTURE, false, true, true},
        {"box while Shift is held", LAYEROBJ_PICTURE, true, false, false},
        {"line", LAYEROBJ_LINE, false, true, true},
    };
    for (const Case& c : cases) {
        CQVXLayerManager sheet;
        // Stays null for the row without an object, so the call is also tested with a null
        // pointer.
        std::unique_ptr<CKD_LayerObjBase> object;
        if (c.type == LAYEROBJ_LINE) {
            auto line = std::make_unique<CQVX_LayerObject_Line>();
            // A line has its place in its end points and not in a frame set by hand; its middle is
            // the same (80, 80) as for the other objects.
            line->beginX = 40;
            line->beginY = 40;
            line->endX = 120;
            line->endY = 120;
            object = std::move(line);
        } else if (c.type == LAYEROBJ_GROUP) {
            object = std::make_unique<CQVXGroupObject>();
            object->rect = CKD_RectW(40, 40, 120, 120);
        } else if (c.type == LAYEROBJ_PICTURE) {
            object = SolidBox(CKD_RectW(40, 40, 120, 120), kPageDrawingRed);
        }
        QImage image = PageDrawingCanvas();
        {
            QPainter painter(&image);
            // The object at (40, 40)-(120, 120) drawn 20 pixels left and up.
            EXPECT_EQ(sheet.DrawLockMark(painter, object.get(), CKD_PointW(-20, -20), c.shift), c.result) << c.what;
        }
        // The middle (80, 80) moved by (-20, -20) is (60, 60). The object itself is not painted,
        // so any colour here comes from the mark.
        EXPECT_EQ(image.pixel(60, 60) != kPageDrawingWhite, c.drawn) << c.what;
        // This is where the mark would sit if only the horizontal part of the offset were applied;
        // the next check covers the vertical part alone. Both also hold the mark to less than 20
        // pixels from its centre.
        EXPECT_EQ(image.pixel(60, 80), kPageDrawingWhite) << c.what;
        EXPECT_EQ(image.pixel(80, 60), kPageDrawingWhite) << c.what;
    }
}

// Asking for the controls of something that has none counts as success: a text, an index with no
// object and an illustration all return true and leave the canvas alone.
TEST_F(PageDrawing, BoxControlsAreForwardedOnlyToBoxesThatAreNoIllustrations)
{
    auto owned = SolidBox(CKD_RectW(0, 0, 150, 150), kPageDrawingRed);
    CQVX_LayerObject_Box* box = Add(page, std::move(owned));
    const int textIndex = page.AddObject(std::make_unique<CQVX_LayerObject_Text>());
    const CKD_PointW mouse(75, 75);

    // Reports two things apart, the call's result and whether the canvas changed, because the
    // result alone cannot tell a drawn control from a skipped one.
    auto drawControls = [&](int index, bool* drawn) {
        QImage image = PageDrawingCanvas();
        bool result = false;
        {
            QPainter painter(&image);
            result = page.DrawTrimControlsOf(painter, index, mouse, CKD_PointW(0, 0));
        }
        *drawn = image != PageDrawingCanvas();
        return result;
    };
    bool drawn = false;
    EXPECT_TRUE(drawControls(0, &drawn));
    EXPECT_TRUE(drawn);
    EXPECT_TRUE(drawControls(textIndex, &drawn));
    EXPECT_FALSE(drawn);
    EXPECT_TRUE(drawControls(7, &drawn));
    EXPECT_FALSE(drawn);
    // The box from the first check, changed in this one flag, so the flag alone explains why
    // nothing is drawn.
    box->illustration = 1;
    EXPECT_TRUE(drawControls(0, &drawn));
    EXPECT_FALSE(drawn);

    // The box's own refusal comes back: an empty box shows no placeholder
    // while Shift is held.
    auto empty = std::make_unique<CQVX_LayerObject_Box>();
    empty->rect = CKD_RectW(0, 0, 100, 100);
    const int emptyIndex = page.AddObject(std::move(empty));
    QImage image = PageDrawingCanvas();
    QPainter painter(&image);
    // The last argument stands for the held Shift key. The false has to come from the box itself,
    // as the page answers true when it skips an object.
    EXPECT_FALSE(page.DrawPlaceholderOf(painter, emptyIndex, mouse, CKD_PointW(0, 0), true));
}

TEST_F(PageDrawing, TextsAndShadowsMadeAheadDrawAsMadeOneByOne)
{
    // Texts of several kinds, one being edited and one outside the clip, and
    // between them shadowed boxes (diffused, mirrored, turned, see-through,
    // one outside the clip) over a plain one: drawn with their images and
    // composites begun ahead on other threads, and with all pixel work on the
    // drawing thread, the pages are the same, at the first zoom and at the
    // next, where what the first drawing kept no longer fits (the turned box
    // once came out a step of a channel off there).
    struct SSheet {
        // Owns the objects; the list below holds plain pointers to the shadowed boxes in it and is
        // valid only as long as the page is.
        CQVXLayerManager page;
        std::vector<CQVX_LayerObject_Box*> shadowed;
    };
    auto makeSheet = [](SSheet& sheet) {
        // Brings the 1600 x 1200 background to 200 x 150 pixels, the exact size of the clip used
        // for drawing.
        sheet.page.SetZoom(0.125);
        const QString words[] = {QStringLiteral("Lake at dusk\nTwo lines"), QStringLiteral("Boats"),
                                 QStringLiteral("Equal spacing"), QStringLiteral("Edited"),
                                 QStringLiteral("Far away")};
        auto plain = SolidBox(CKD_RectW(0, 0, 1600, 1200), kBlue);
        plain->picture = RampsPicture();
        Add(sheet.page, std::move(plain));
        // Each round adds one text and then one box, so the two kinds alternate in drawing order
        // and work begun ahead has to land in its proper layer. The round number also picks the
        // special feature of each text and box.
        for (int i = 0; i < 5; ++i) {
            auto text = std::make_unique<CQVX_LayerObject_Text>();
            text->font = GetDefaultGuiFont();
            SetFaceName(text->font, i % 2 ? QStringLiteral("DejaVu Serif") : QStringLiteral("DejaVu Sans"));
            text->font.lfHeight = 14;
            text->autoFit = 0;
            text->SetTextScale(0.5);
            text->textColor = 0x00204080 + i * 0x10;
            text->text = words[i];
            text->vertical = i == 1 ? 1 : 0;
            text->equalSpacing = i == 2 ? 1 : 0;
            text->editing = i == 3 ? 1 : 0;
            // The last text starts at 1500 * 0.125 = 187 pixels, below the clip's edge at 150; at
            // the smaller zoom it still starts at 165.
            const double top = i == 4 ? 1500 : i * 300;
            text->rect = CKD_RectW(40, top, 1500, top + 280);
            Add(sheet.page, std::move(text));

            const double left = 100 + i * 260, boxTop = i == 4 ? 1500 : 150 + i * 140;
            auto box = SolidBox(CKD_RectW(left, boxTop, left + 400, boxTop + 300), kBlue);
            box->picture = RampsPicture();
            box->dropShadow.enable = 1;
            box->dropShadow.color = 0x80000000;
            box->dropShadow.distance = 12;
            box->dropShadow.angle = -45;
            // Odd boxes get a blurred shadow and even ones a hard edge.
            box->dropShadow.diffusion = i % 2 ? 6 : 0;
            box->mirror = i == 1 ? 1 : 0;
            box->angle = i == 2 ? 20 : 0;
            box->transparency.enable = i == 3 ? 1 : 0;
            box->transparency.startColor = box->transparency.endColor = 0x80000000;
            sheet.shadowed.push_back(Add(sheet.page, std::move(box)));
        }
    };
    // The editor's form of a page: composites are kept premultiplied.
    const QImage blank = PageDrawingCanvas().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    auto draw = [&](SSheet& sheet, bool serial) {
        // Shares its pixels with the blank page until painting begins, when Qt gives it a copy of
        // its own. The blank page therefore stays usable for the comparison further down.
        QImage image = blank;
        QPainter painter(&image);
        // Optional, so that the scope exists only for the serial drawing. It lasts until the
        // function returns and so covers the whole page.
        std::optional<CSerialPixelWorkScope> scope;
        if (serial)
            scope.emplace();
        EXPECT_TRUE(sheet.page.DrawPage(painter, CKD_PointW(0, 0), CKD_RectW(0, 0, 200, 150), QVXPAGEDRAW_PAGE));
        return image;
    };
    // Two equal sheets, so neither drawing can use the images or composites the other one kept.
    SSheet ahead, oneByOne;
    makeSheet(ahead);
    makeSheet(oneByOne);
    // The sheets are not rebuilt between zooms, so the second round starts with kept images that
    // were made for another size.
    for (const double zoom : {0.125, 0.11}) {
        SCOPED_TRACE(zoom);
        ahead.page.SetZoom(zoom);
        oneByOne.page.SetZoom(zoom);
        const QImage drawnAhead = draw(ahead, false);
        const QImage serialImage = draw(oneByOne, true);
        { int n = 0, x0 = 999, y0 = 999, x1 = -1, y1 = -1; for (int y = 0; y < 200; ++y) for (int x = 0; x < 200; ++x) if (drawnAhead.pixel(x, y) != serialImage.pixel(x, y)) { ++n; x0 = std::min(x0, x); y0 = std::min(y0, y); x1 = std::max(x1, x); y1 = std::max(y1, y); if (n < 4) printf("%d,%d %08x %08x\n", x, y, drawnAhead.pixel(x, y), serialImage.pixel(x, y)); } printf("DIFF %d px in %d,%d-%d,%d\n", n, x0, y0, x1, y1); }
        EXPECT_EQ(drawnAhead, serialImage);
        // Equal pages would also result if neither sheet painted anything; this rules it out.
        EXPECT_NE(drawnAhead, blank);
        // What was made ahead is what the drawing kept: the upright opaque
        // boxes in the clip keep their composites, as drawn one by one.
        for (std::size_t i = 0; i < ahead.shadowed.size(); ++i)
            EXPECT_EQ(bool(ahead.shadowed[i]->shadowComposite), bool(oneByOne.shadowed[i]->shadowComposite)) << i;
        // The comparison above would hold if no box had kept a composite, so the first box,
        // upright and opaque within the clip, must have one.
        EXPECT_TRUE(ahead.shadowed[0]->shadowComposite);
        EXPECT_EQ(drawnAhead, draw(ahead, false)) << "drawn again from what was kept";
    }
}

} // namespace
