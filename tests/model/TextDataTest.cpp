// The page's texts handed to the render service: which texts get a mask file
// and under which name, the pixel size the page is rendered at, and failures.

#include "model/CQVXLayerManager.h"
#include "model/CQVX_LayerObject_Rectangle.h"
#include "model/CQVX_LayerObject_Text.h"
#include "model/LengthUnits.h"
#include "model/TQVXTextMaskSet.h"
#include "model/CPageWhiteBase.h"

#include "support/FakeModelServices.h"
#include "support/FakeTextMetrics.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A render copy of an A4 page (millimetres, 300 dpi) showing texts only, as
// the PDF output hands it over.
class TextDataTest : public ::testing::Test {
protected:
    TextDataTest()
    {
        base.dpi = 300;
        base.pageWidth = 210000;
        base.pageHeight = 297000;
        page.SetPageSpec(&base);
        page.internalSize.width = base.pageWidth;
        page.internalSize.height = base.pageHeight;
        page.SetUnit(QVXUNIT_MILLIMETER, -1);
        page.rendering.isCopy = 1;
        basePath = dir.filePath(QStringLiteral("page3.png"));
        services.writeTextMasks = true;
        services.textRenderAnswer = RECT{10, 20, 34, 40};
    }

    // A text of the given content at x (thousandths of a millimetre).
    CQVX_LayerObject_Text* AddText(const QString& content, double x, int description = 0)
    {
        auto text = std::make_unique<CQVX_LayerObject_Text>();
        text->SetTextMetrics(&metrics);
        text->font.lfHeight = 100;
        text->autoFit = 0;
        text->text = content;
        text->description = description;
        text->rect = CKD_RectW(x, 10000, x + 50000, 30000);
        CQVX_LayerObject_Text* raw = text.get();
        page.AddObject(std::move(text));
        return raw;
    }

    QString Output(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    CFakeModelServices services;
    CFakeTextMetrics metrics;
    QTemporaryDir dir;
    QString basePath;
    CPageWhiteBase base;
    CQVXLayerManager page;
    TQVXTextMaskSet set;
};

TEST_F(TextDataTest, VisibleTextsAreRenderedToFilesNamedByTheirObjectIndex)
{
    auto shape = std::make_unique<CQVX_LayerObject_Rectangle>();
    shape->rect = CKD_RectW(0, 0, 50000, 50000);
    page.AddObject(std::move(shape));
    AddText(QStringLiteral("first"), 10000)->textColor = 0xFF123456;
    AddText(QStringLiteral("description"), 10000, 1);
    AddText(QStringLiteral("second"), 100000)->textColor = 0x80ABCDEF;
    // Clear of the page also with the margins of its rendered image.
    AddText(QStringLiteral("off the page"), 400000);
    page.SetZoom(0.5);

    EXPECT_EQ(page.WriteTextData(basePath, &set), 1);

    // 210 x 297 mm at 800 dpi in whole pixels.
    EXPECT_EQ(page.GetUnit(), QVXUNIT_PIXEL);
    EXPECT_EQ(set.width, 6614);
    EXPECT_EQ(set.height, 9354);
    EXPECT_EQ(set.maskSize, 9354 * 827);
    EXPECT_DOUBLE_EQ(page.GetZoom(), 0.5);

    // Index 0 is the shape, 2 the description, 4 off the page.
    const QStringList expected{Output("page3_Text0001.textdata"), Output("page3_Text0003.textdata")};
    EXPECT_EQ(set.filePaths.join(u' ').toStdString(), expected.join(u' ').toStdString());
    ASSERT_EQ(services.textRenders.size(), 2u);
    EXPECT_EQ(services.textRenders[0].text, QStringLiteral("first"));
    EXPECT_EQ(services.textRenders[1].text, QStringLiteral("second"));
    EXPECT_EQ(services.textRenders[1].width, 6614);
    EXPECT_EQ(services.textRenders[1].height, 9354);
    EXPECT_EQ(set.colors, (std::vector<COLORREF>{0x123456, 0xABCDEF}));
    ASSERT_EQ(set.rectangles.size(), 2u);
    EXPECT_EQ(set.rectangles[1].right, 34);
    for (const QString& path : expected)
        EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
}

TEST_F(TextDataTest, PageWithoutTextsReportsItsPixelSizeAndEmptyLists)
{
    struct Case {
        int width, height;
        int expectedWidth, expectedHeight, expectedMaskSize;
    };
    // A given size is taken as it stands; a mask row is not padded beyond its
    // last partly used byte.
    const Case cases[] = {
        {0, 0, 6614, 9354, 9354 * 827},
        {1001, 1400, 1001, 1400, 1400 * 126},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        CQVXLayerManager blank;
        blank.SetPageSpec(&base);
        blank.internalSize.width = base.pageWidth;
        blank.internalSize.height = base.pageHeight;
        blank.SetUnit(QVXUNIT_MILLIMETER, -1);
        TQVXTextMaskSet stale;
        stale.width = c.width;
        stale.height = c.height;
        stale.filePaths << QStringLiteral("old");
        stale.colors.push_back(1);
        stale.rectangles.push_back(RECT{0, 0, 1, 1});

        EXPECT_EQ(blank.WriteTextData(basePath, &stale), 1);
        EXPECT_EQ(stale.width, c.expectedWidth);
        EXPECT_EQ(stale.height, c.expectedHeight);
        EXPECT_EQ(stale.maskSize, c.expectedMaskSize);
        EXPECT_TRUE(stale.filePaths.isEmpty());
        EXPECT_TRUE(stale.colors.empty());
        EXPECT_TRUE(stale.rectangles.empty());
    }
}

TEST_F(TextDataTest, AFailedRenderOrUnwrittenMaskFailsThePageButKeepsTheListsInStep)
{
    AddText(QStringLiteral("good"), 10000);
    AddText(QStringLiteral("bad"), 100000);

    struct Case {
        const char* what;
        RECT answerForBad;
        bool writes;
    };
    const Case cases[] = {
        {"the service failed", RECT{0, 0, 0, 0}, true},
        // Answered, but no file: a file of that name from an earlier run must
        // not pass for the mask.
        {"no file written", RECT{1, 2, 9, 8}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(Output("page3_Text0001.textdata"));
        QFile stale(Output("page3_Text0001.textdata"));
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        stale.close();
        services.textRenderAnswers.insert(QStringLiteral("bad"), c.answerForBad);
        services.writeTextMasks = c.writes;

        EXPECT_EQ(page.WriteTextData(basePath, &set), 0);
        ASSERT_EQ(set.filePaths.size(), 2);
        ASSERT_EQ(set.rectangles.size(), 2u);
        EXPECT_TRUE(IsRectEmpty(set.rectangles[1]));
        EXPECT_EQ(IsRectEmpty(set.rectangles[0]), !c.writes);
        EXPECT_EQ(set.colors.size(), 2u);
    }
}

} // namespace
