// Page objects from page-data records: text sizes and fonts, the old vertical
// texts, frames by storage and mode, and the picture size from the file.

#include "project/CProject.h"

#include "foundation/ProgramMessages.h"
#include "pagedata/TQVXObjectData.h"

#include "foundation/AppFolders.h"
#include "model/CPageWhiteBase.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/CQVX_LayerObject_Line.h"
#include "model/CQVX_LayerObject_Rectangle.h"
#include "model/CQVX_LayerObject_Text.h"
#include "platform/TextMetrics.h"

#include "support/ProjectFixture.h"
#include "support/TestImages.h"

#include <gtest/gtest.h>

namespace {

// The tests share one path: fill a record, pass it through Add, then check the fields of the
// object that comes back. Objects made within one test gather on the same page, so a count taken
// at the end covers them all.
class PageObjectsFromDataTest : public CProjectTest {
protected:
    void SetUp() override
    {
        // The base set-up has to run first, because the next line already reads from project.
        CProjectTest::SetUp();
        whiteBase = project->GetCurrentState(2)->GetPageSpec();
        // A fatal failure here makes GoogleTest skip the test body, so no test runs with a null
        // whiteBase.
        ASSERT_NE(whiteBase, nullptr);
        page.SetPageSpec(whiteBase);
        // TextRecord's default face is in this list, so plain text records count as having their
        // font. A test that wants a missing font has to name another face.
        definitions.m_fonts = QStringList{QStringLiteral("Serif")};
    }

    static TQVXObjectData TextRecord(int size, const char* font = "Serif")
    {
        TQVXObjectData record;
        record.type = 2;
        record.right = 10000;
        record.bottom = 5000;
        // The doubled backslashes are C++ escapes: the record holds backslash-r, backslash-n, two
        // backslashes and backslash-x as plain characters. It has no real line break yet; turning
        // the escapes into characters is part of what is tested.
        record.text = QStringLiteral("A\\r\\nB\\\\C\\x");
        record.fontName = QString::fromLatin1(font);
        record.fontSize = size;
        record.colour = 0xFF123456;
        return record;
    }

    // The frame is 40000 wide (41000 - 1000) and 30000 high (31000 - 1000), the same 4:3 shape as
    // the 400 by 300 pictures some tests pass. A width and height of 0 stand for a size that is
    // not known.
    static TQVXObjectData PictureRecord(const QString& original, int width, int height)
    {
        TQVXObjectData record;
        record.type = 1;
        record.left = 1000;
        record.top = 1000;
        record.right = 41000;
        record.bottom = 31000;
        record.picturePath = original;
        record.originalPath = original;
        record.pictureWidth = width;
        record.pictureHeight = height;
        record.magnification = 1.0;
        return record;
    }

    // The record is taken by value, so a test can change its own copy and add it again. The
    // dynamic_cast gives null both when no object was made and when it is of another type, so a
    // null check on the result also checks the type.
    template <class T>
    T* Add(TQVXObjectData record, int mode = 1)
    {
        CKD_LayerObjBase* object = project->AddObjectFromPageData(&page, whiteBase, std::move(record), mode);
        return dynamic_cast<T*>(object);
    }

    // Borrowed from the project's state for page 2 in SetUp; the fixture does not own it.
    const CPageWhiteBase* whiteBase = nullptr;
    // A page of the fixture's own, apart from the project's pages, so adding to it leaves the
    // book's page lists alone.
    CQVXLayerManager page;
};

TEST_F(PageObjectsFromDataTest, TextSizesAreHeldBetweenSixAndFourHundred)
{
    // The height is nine times the size that is kept: 12 gives 108, 4 is raised to 6 and gives 54,
    // and 500 is lowered to 400 and gives 3600. The flag is set only for 4; a size of exactly 6 is
    // within the range, and a size cut down from above does not set it.
    const struct {
        int size;
        int height;
        int belowMinimum;
        double kept; // the size the text keeps, not one measured in its frame
    } cases[] = {{4, 54, 1, 6}, {6, 54, 0, 6}, {12, 108, 0, 12}, {500, 3600, 0, 400}};
    for (const auto& c : cases) {
        auto* text = Add<CQVX_LayerObject_Text>(TextRecord(c.size));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->font.lfHeight, c.height) << c.size;
        EXPECT_EQ(text->sizeBelowMinimum, c.belowMinimum) << c.size;
        EXPECT_EQ(text->fontSize, c.kept) << c.size;
    }
    auto* text = Add<CQVX_LayerObject_Text>(TextRecord(12));
    EXPECT_EQ(text->text, QStringLiteral("A\r\nB\\C\\x")); // the writer's escapes; other backslashes stay
    EXPECT_EQ(GetFaceName(text->font), QStringLiteral("Serif"));
    EXPECT_EQ(text->textColor, COLORREF(0xFF123456));
    // Five texts have been added by now, all in a listed font, so the count of replaced fonts has
    // not moved.
    EXPECT_EQ(project->fontsReplaced, 0);
}

TEST_F(PageObjectsFromDataTest, APageTemplatesExplanatoryTextReadsInTheSessionsLanguage)
{
    // The name is stored without the number sign that the record's text puts before it. A lookup
    // therefore has to drop the sign, yet a name that is not found must come back with the sign
    // still in place.
    definitions.m_charset.AddText(QStringLiteral("cover_text_title"),
                                  QString::fromUtf16(u"\u30BF\u30A4\u30C8\u30EB"));
    struct Case {
        const char* written;
        bool explanatory;
        QString read;
    } const cases[] = {
        {"#cover_text_title", true, QString::fromUtf16(u"\u30BF\u30A4\u30C8\u30EB")},
        {"#no_such_text", true, QStringLiteral("#no_such_text")},
        {"Title", true, QStringLiteral("Title")},
        // What the user wrote is never taken for a name.
        {"#cover_text_title", false, QStringLiteral("#cover_text_title")},
    };
    for (const Case& c : cases) {
        TQVXObjectData record = TextRecord(20);
        record.text = QString::fromLatin1(c.written);
        // This flag alone separates the first case from the last: both hold the same text, and
        // only the explanatory one is looked up.
        record.description = c.explanatory ? 1 : 0;
        const auto* text = Add<CQVX_LayerObject_Text>(record);
        ASSERT_NE(text, nullptr) << c.written;
        EXPECT_EQ(text->text, c.read) << c.written << " " << c.explanatory;
    }
}

TEST_F(PageObjectsFromDataTest, AMissingFontIsReplacedByAnInstalledOneAndFlagged)
{
    // The expected faces are worked out with the same mapping calls at run time, so the test does
    // not depend on which fonts the machine has.
    const LOGFONTW gui = GetDefaultGuiFont();
    const struct {
        const char* face;
        QString replacement;
    } cases[] = {
        {"No Such Font", MapFaceName(GetFaceName(gui), gui.lfCharSet)}, // the stock GUI font's face
        // Faces of the books' system: the family the text layer draws them in.
        {"MS UI Gothic", MapFaceName(QStringLiteral("MS UI Gothic"))},
        {"Times New Roman", MapFaceName(QStringLiteral("Times New Roman"))},
    };
    for (const auto& c : cases) {
        // The project adds up replacements across objects, so the count is cleared to let each
        // case expect exactly one.
        project->fontsReplaced = 0;
        auto* text = Add<CQVX_LayerObject_Text>(TextRecord(12, c.face));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->fontSubstituted, 1) << c.face;
        EXPECT_EQ(GetFaceName(text->font), c.replacement) << c.face;
        // A width of 0 leaves the characters at the font's own proportions, so the replacement is
        // neither stretched nor squeezed.
        EXPECT_EQ(text->font.lfWidth, 0);
        EXPECT_EQ(project->fontsReplaced, 1) << c.face; // shown as message kMsgFontReplaced after the open
    }
    // This guards the table above. If both faces mapped to one family, the Times New Roman case
    // would pass even when the text had simply fallen back to the GUI font.
    EXPECT_NE(MapFaceName(QStringLiteral("Times New Roman")), MapFaceName(GetFaceName(gui), gui.lfCharSet))
        << "a serif face stays a serif";
}

TEST_F(PageObjectsFromDataTest, OldVerticalTextsWithRotationMarksCountOnce)
{
    TQVXObjectData record = TextRecord(12);
    record.vertical = 1;
    // The literal is split because a hex escape takes every hex digit after it: written in one
    // piece, the letter a would be read as part of the first escape. The text holds the mark
    // U+FF08 three times, which shows that a text is counted once and not once per mark.
    record.text = QString::fromUtf16(u"\xFF08" u"a" u"\xFF08" u"\xFF08");
    model.loadingFormatVersion = 18;
    ASSERT_NE(Add<CQVX_LayerObject_Text>(record), nullptr);
    EXPECT_EQ(project->flaggedTextCount, 1);
    model.loadingFormatVersion = 19;
    Add<CQVX_LayerObject_Text>(record);
    model.loadingFormatVersion = 0; // not set: the current version
    Add<CQVX_LayerObject_Text>(record);
    // The same marks in a text that is not vertical, at the version that did count before, so only
    // the direction can keep it out.
    record.vertical = 0;
    model.loadingFormatVersion = 18;
    Add<CQVX_LayerObject_Text>(record);
    // Still the 1 from the first text: version 19, an unset version and horizontal text each added
    // nothing.
    EXPECT_EQ(project->flaggedTextCount, 1);
}

TEST_F(PageObjectsFromDataTest, LinkedPicturesNameTheirFrameInTheDataFolder)
{
    TQVXObjectData record = PictureRecord(QStringLiteral("/nowhere/a.jpg"), 400, 300);
    // With this storage value the frame's name is joined to the data folder; further down, storage
    // 1 leaves the same name as it was written.
    record.pictureStorage = 3;
    record.frameKind = 2;
    record.frameOriginalPath = QStringLiteral("/Mask/heart.png");
    record.framePath = QStringLiteral("C:\\cache\\heart.png");
    auto* box = Add<CQVX_LayerObject_Box>(record, 0);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->frameKind, 2);
    EXPECT_EQ(box->frameName, GetAppFolderPath(APPFOLDER_DATA) + QStringLiteral("/Mask/heart.png"));
    // The backslashes of the stored path become forward slashes, while the drive letter stays. No
    // folder is put in front, unlike the frame's name.
    EXPECT_EQ(box->framePath, QStringLiteral("C:/cache/heart.png"));
    EXPECT_EQ(project->saveStyle, 3); // mode 0: the pictures decide the save style

    // A name that would leave the data folder stays as read.
    record.frameOriginalPath = QStringLiteral("/../../etc/x.png");
    box = Add<CQVX_LayerObject_Box>(record, 1);
    // Joining this name would climb two levels above the data folder, so it is kept unjoined. The
    // object is still made.
    EXPECT_EQ(box->frameName, QStringLiteral("/../../etc/x.png"));
    record.pictureStorage = 1;
    record.frameOriginalPath = QStringLiteral("/Mask/heart.png");
    box = Add<CQVX_LayerObject_Box>(record, 1);
    EXPECT_EQ(box->frameName, QStringLiteral("/Mask/heart.png"));
}

TEST_F(PageObjectsFromDataTest, PastedFramesComeFromTheBooksExistingMaterials)
{
    const QString existing = FixturePath(QStringLiteral("materials/border.png"));
    // The checks compare paths and colours only, so what matters about this file is that it
    // exists.
    ASSERT_TRUE(WriteTestJpeg(existing, 4, 4));
    auto material = [](const QString& path, int kind, COLORREF colour) {
        auto decoration = std::make_unique<CQVXDecoration>();
        decoration->filePath = path;
        decoration->kind = kind;
        decoration->colour = colour;
        return decoration;
    };
    // The missing file comes first on purpose. Index 0 must pass over it and take the second
    // entry; if missing files were counted, the colour would be 0x111111 instead of 0x222222.
    project->sloppyBorders.push_back(material(FixturePath(QStringLiteral("materials/gone.png")), 1, 0x111111));
    project->sloppyBorders.push_back(material(existing, 1, 0x222222));
    // The mask uses the same file as the border, so only its colour, 0, can show which of the two
    // lists a frame was taken from.
    project->masks.push_back(material(existing, 2, 0));

    TQVXObjectData record = PictureRecord(QStringLiteral("/nowhere/a.jpg"), 400, 300);
    record.frameKind = 1;
    record.frameIndex = 0; // the first material whose file exists
    record.frameOriginalPath = QStringLiteral("C:\\frames\\b.png");
    auto* box = Add<CQVX_LayerObject_Box>(record, 3);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->frameKind, 1);
    EXPECT_EQ(box->framePath, existing);
    EXPECT_EQ(box->frameColor, COLORREF(0x222222));
    // The name still comes from the record, with its slashes turned, while the path and colour
    // come from the material.
    EXPECT_EQ(box->frameName, QStringLiteral("C:/frames/b.png"));

    // Kind 2 looks in the masks and not in the borders, with index 0 counted afresh in that list.
    record.frameKind = 2;
    record.frameIndex = 0;
    box = Add<CQVX_LayerObject_Box>(record, 3);
    EXPECT_EQ(box->frameKind, 2);
    EXPECT_EQ(box->frameColor, COLORREF(0));

    record.frameKind = 1;
    record.frameIndex = 1; // outside the existing materials: no frame
    box = Add<CQVX_LayerObject_Box>(record, 3);
    // The record asked for kind 1, but the object ends with -1 and an empty path. The borders hold
    // two entries, of which one exists, so 0 is the only index that finds a frame.
    EXPECT_EQ(box->frameKind, -1);
    EXPECT_TRUE(box->framePath.isEmpty());
}

TEST_F(PageObjectsFromDataTest, PictureSizeComesFromTheFileWhenUnknown)
{
    const QString photo = FixturePath(QStringLiteral("photos/wide.jpg"));
    ASSERT_TRUE(WriteTestJpeg(photo, 64, 32));
    // A size of 0 by 0 makes the picture's shape come from the file, written just above as 64 by
    // 32.
    TQVXObjectData record = PictureRecord(photo, 0, 0);
    record.dropShadowEnable = 1;
    // Half transparent black: 50 percent of 255 is 127.5, kept as 127, which is the 0x7F in the
    // top byte of the colour expected below.
    record.dropShadow.transparency = 50;
    record.keyLineEnable = 1;
    record.keyLine.width = 6;
    record.overlayEnable = 1;
    record.overlay.colour = 0x0000FF;
    record.overlay.opacity = 100;
    record.overlay.gradation = 1;
    // A percentage in the record and a fraction in the object: 33 becomes 0.33.
    record.overlay.gradationPosition = 33;
    auto* box = Add<CQVX_LayerObject_Box>(record);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->hasImage, 1);
    EXPECT_EQ(box->drawMode, DIBDRAW_FILL);
    // Only the picture's shape counts: twice as wide as high.
    EXPECT_NEAR(box->naturalImageRect.Width(), 2 * box->naturalImageRect.Height(), 1e-6);
    // Without this line an empty rectangle would pass the check above, since 0 is also twice 0.
    EXPECT_GT(box->naturalImageRect.Width(), 0.0);
    EXPECT_EQ(box->dropShadow.size, 0);
    EXPECT_EQ(box->dropShadow.color, COLORREF(0x7F000000));
    // The pixel width is kept in thousandths, so 6 becomes 6000; the line below holds the same
    // width as a length.
    EXPECT_EQ(box->keyLinePixelWidth, 6000);
    EXPECT_EQ(box->keyLineWidth, 508); // 6 px at 300 dpi in thousandths of a millimetre
    EXPECT_EQ(box->overlay.kind, 4);
    EXPECT_DOUBLE_EQ(box->overlay.coverage, 0.33);
    // Opacity 100 fills the top byte with 0xFF, and the lower bytes keep the record's colour.
    EXPECT_EQ(box->overlay.endColor, COLORREF(0xFF0000FF));
    ASSERT_NE(box->colorTone, nullptr);
    ASSERT_NE(box->templateBox, nullptr);

    // A missing file leaves the size unknown and the image rectangle unset.
    box = Add<CQVX_LayerObject_Box>(PictureRecord(FixturePath(QStringLiteral("photos/gone.jpg")), 0, 0));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->naturalImageRect.Width(), 0.0);
}

TEST_F(PageObjectsFromDataTest, ShapesLinesAndUnknownTypes)
{
    TQVXObjectData shape;
    shape.type = 3;
    shape.right = 100;
    shape.bottom = 50;
    shape.colour = 0xFF00FF00;
    // The key line is off but has a width. The object keeps that width as 4000 and sets the width
    // of the drawn line to 0, so switching the line off does not lose the setting.
    shape.keyLineEnable = 0;
    shape.keyLine.width = 4;
    shape.flip = 0x11;
    shape.rotation = 12.5;
    auto* rectangle = Add<CQVX_LayerObject_Rectangle>(shape);
    ASSERT_NE(rectangle, nullptr);
    EXPECT_EQ(rectangle->fillEnabled, 1);
    EXPECT_EQ(rectangle->fillColor, COLORREF(0xFF00FF00));
    EXPECT_EQ(rectangle->keyLineWidth, 4000);
    EXPECT_EQ(rectangle->lineWidth, 0); // key line off
    EXPECT_EQ(rectangle->mirror, 0x11);
    EXPECT_EQ(rectangle->angle, 12.5);

    TQVXObjectData line;
    line.type = 101;
    line.lineEndX = 300;
    line.lineWidth = 3;
    line.colour = 0xFF0000FF;
    auto* made = Add<CQVX_LayerObject_Line>(line);
    ASSERT_NE(made, nullptr);
    // 3 pixels at 300 dots per inch are 0.01 inch, or 0.254 mm, which is 254 thousandths. The 3.0
    // matters: 3 / 300 in whole numbers would be 0.
    EXPECT_DOUBLE_EQ(made->widthLength, 3.0 / 300 * 25.4 * 1000);
    EXPECT_EQ(made->width, 254);
    EXPECT_EQ(made->endX, 300.0);

    TQVXObjectData unknown;
    unknown.type = 7;
    EXPECT_EQ(project->AddObjectFromPageData(&page, whiteBase, unknown, 1), nullptr);
    // Only the rectangle and the line are on the page, so the unknown type returned null and left
    // nothing behind.
    EXPECT_EQ(page.GetObjectCountEx(true), 2);
}

} // namespace
