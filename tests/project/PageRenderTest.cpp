// The page renders of the output: the JPEG export, the PDF page render with
// its texts handed to the text-render service, and a page rebuilt around an
// image.

#include "project/CProject.h"

#include "model/CQVXGroupObject.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/CQVX_LayerObject_Line.h"
#include "model/CQVX_LayerObject_Rectangle.h"
#include "model/CQVX_LayerObject_Text.h"
#include "model/TQVXTextMaskSet.h"

#include "support/ProjectFixture.h"
#include "support/TestImages.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Renders one inner page at a small size and checks the files, the return value and what reached
// the text-render service. Render passes the fixture's members to RenderPageForOutput, whose
// result is made of bits: 1 for the image, 16 for texts handed over as separate files. The model
// records the service calls and answers them with a rectangle the tests can change, which selects
// between the text path and the fallback. The remaining tests cover the JPEG export and
// ReplacePageWithImage.
constexpr int kInnerPage = 2;

class PageRenderTest : public CProjectTest {
protected:
    void SetUp() override
    {
        CProjectTest::SetUp();
        // Small renders: the page fitted into 248 x 351 pixels.
        services.outputRenderSize = TQVXRenderSize{248, 351, 1};
        // The JPEG export has a size setting of its own, so both are made small.
        services.jpegHighQualitySize = TQVXRenderSize{248, 351, 1};
        model.writeTextMasks = true;
        // A rectangle with an area stands for a successful text render; the fallback test replaces
        // it with an empty one.
        model.textRenderAnswer = RECT{10, 10, 100, 60};
    }

    // A description of 1 marks the text as fixed by the template; the default 0 makes a loose
    // text.
    static std::unique_ptr<CQVX_LayerObject_Text> Text(const char* content, int description = 0)
    {
        auto text = std::make_unique<CQVX_LayerObject_Text>();
        text->text = QString::fromLatin1(content);
        text->textColor = 0xFF000000;
        text->rect = CKD_RectW(20000, 20000, 190000, 120000);
        text->description = description;
        return text;
    }

    static std::unique_ptr<CQVX_LayerObject_Rectangle> Shape()
    {
        auto shape = std::make_unique<CQVX_LayerObject_Rectangle>();
        shape->rect = CKD_RectW(20000, 200000, 60000, 240000);
        return shape;
    }

    // Pixels darker than light grey: what a drawn text leaves.
    static int DarkPixels(const QString& path)
    {
        const QImage image(path);
        // An unreadable image has no pixels and would count as 0 dark ones, the very value one
        // test expects, so it has to fail here.
        EXPECT_FALSE(image.isNull()) << path.toStdString();
        int dark = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
        }
        return dark;
    }

    int Render(TQVXTextMaskSet* texts)
    {
        // Cleared first, so a path left by an earlier call cannot pass for this call's answer.
        outPath.clear();
        return project->RenderPageForOutput(kInnerPage, imagePath, &outPath, texts, &width, &height, true);
    }

    QTemporaryDir dir;
    // Built from dir, which therefore has to be declared before it: members are initialized in
    // declaration order.
    QString imagePath = dir.filePath(QStringLiteral("page3.png"));
    QString outPath;
    int width = 0;
    int height = 0;
};

TEST_F(PageRenderTest, APageWithoutTextsIsOneImage)
{
    ChangePage(kInnerPage, [](CQVXLayerManager& state) { state.AddObject(Shape()); });
    TQVXTextMaskSet texts;
    EXPECT_EQ(Render(&texts), 1);
    EXPECT_EQ(outPath, imagePath);
    // The image at the render size; the out size is the page's in its render
    // unit (pixels at the page's 300 dpi).
    EXPECT_NEAR(QImage(imagePath).width(), 248, 1);
    // 210 mm at 300 dpi is 210 / 25.4 x 300 = 2480.3 pixels, and 297 mm gives 3507.9; the small
    // render size does not affect these values.
    EXPECT_NEAR(width, 2480, 1);
    EXPECT_NEAR(height, 3508, 1);
    EXPECT_TRUE(texts.filePaths.isEmpty());
    EXPECT_TRUE(model.textRenders.empty());
    EXPECT_EQ(project->textPageCount, 0);
    // An index outside the page list gives 0, without even the image bit.
    EXPECT_EQ(project->RenderPageForOutput(9, imagePath, &outPath, &texts, &width, &height, true), 0);
}

TEST_F(PageRenderTest, TextsGoToTheRenderServiceAndStayOffTheImage)
{
    ChangePage(kInnerPage, [](CQVXLayerManager& state) {
        state.AddObject(Text("MMMM"));
        state.AddObject(Text("fixed", 1));
    });
    TQVXTextMaskSet texts;
    // 17 is 16 + 1: the image was written and the texts went out separately.
    EXPECT_EQ(Render(&texts), 17);
    EXPECT_EQ(DarkPixels(imagePath), 0);
    // The template-fixed text is the page's own drawing.
    ASSERT_EQ(texts.filePaths.size(), 1);
    // The name comes from the image's: "page3.png" loses its extension, then gets "_Text", a
    // four-digit number from 0000 and ".textdata", in the same folder.
    EXPECT_EQ(texts.filePaths[0], dir.filePath(QStringLiteral("page3_Text0000.textdata")));
    ASSERT_EQ(model.textRenders.size(), 1u);
    EXPECT_EQ(model.textRenders[0].text, QStringLiteral("MMMM"));
    // Counts pages whose texts were handed over; it stays 0 for a page without texts and after a
    // failed text render.
    EXPECT_EQ(project->textPageCount, 1);
}

TEST_F(PageRenderTest, AFailedTextRenderFallsBackToTheDrawnTexts)
{
    ChangePage(kInnerPage, [](CQVXLayerManager& state) { state.AddObject(Text("MMMM")); });
    model.textRenderAnswer = RECT{0, 0, 0, 0};
    TQVXTextMaskSet texts;
    // A failed text render is no failed page: bit 16 goes, bit 1 stays and the image now contains
    // the texts.
    EXPECT_EQ(Render(&texts), 1);
    EXPECT_EQ(outPath, imagePath);
    EXPECT_GT(DarkPixels(imagePath), 0);
    // Bit 16 and a filled list go together.
    EXPECT_TRUE(texts.filePaths.isEmpty());
    // Colours and rectangles belong to the file paths, so all three lists are emptied together.
    EXPECT_TRUE(texts.colors.empty());
    EXPECT_TRUE(texts.rectangles.empty());
    EXPECT_EQ(project->textPageCount, 0);
}

TEST_F(PageRenderTest, ExportWritesThePageAtTheExportSize)
{
    const QString jpeg = dir.filePath(QStringLiteral("page.jpg"));
    EXPECT_TRUE(project->ExportPageAsJpeg(kInnerPage, jpeg, true));
    EXPECT_NEAR(QImage(jpeg).width(), 248, 1);
    // The same call for page 4 reports false instead of writing a page.
    EXPECT_FALSE(project->ExportPageAsJpeg(4, jpeg, true));
}

TEST_F(PageRenderTest, AReplacedPageKeepsFixedObjectsShapesAndWholeGroups)
{
    const QString photo = dir.filePath(QStringLiteral("raster.jpg"));
    ASSERT_TRUE(WriteTestJpeg(photo, 248, 351));
    ChangePage(kInnerPage, [](CQVXLayerManager& state) {
        auto box = [](int description, double left) {
            auto b = std::make_unique<CQVX_LayerObject_Box>();
            b->rect = CKD_RectW(left, 10000, left + 30000, 40000);
            b->description = description;
            return b;
        };
        auto line = std::make_unique<CQVX_LayerObject_Line>();
        line->rect = CKD_RectW(0, 0, 50000, 50000);
        // The groups below hold plain pointers, so each object is fetched back after the state has
        // taken it over.
        CKD_LayerObjBase* fixedBox = state.GetObjectAt(state.AddObject(box(1, 10000)));
        CKD_LayerObjBase* looseBox = state.GetObjectAt(state.AddObject(box(0, 50000)));
        CKD_LayerObjBase* shape = state.GetObjectAt(state.AddObject(Shape()));
        CKD_LayerObjBase* kept = state.GetObjectAt(state.AddObject(std::move(line)));
        state.AddObject(Text("loose"));
        state.AddObject(Text("fixed", 1));
        auto whole = std::make_unique<CQVXGroupObject>();
        // Both members survive the replacement, so this group is expected to stay.
        whole->members = {shape, kept};
        state.AddGroup(std::move(whole));
        auto broken = std::make_unique<CQVXGroupObject>();
        // The loose box is dropped, which leaves this group a single member; the new page must not
        // list it.
        broken->members = {fixedBox, looseBox};
        state.AddGroup(std::move(broken));
    });

    project->ReplacePageWithImage(kInnerPage, photo);

    // Three states: the starting one, the one from ChangePage and the one from the replacement.
    EXPECT_EQ(project->GetPageHistory(kInnerPage)->GetStateCount(), 3);
    const CQVXLayerManager* state = project->GetCurrentState(kInnerPage);
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->status.modified, 1);
    QStringList kinds;
    for (int i = 0; i < state->GetObjectCount(); ++i) {
        const CKD_LayerObjBase* object = state->GetObjectAt(i);
        // The new image is recognized by its path. Other boxes carry their description, so a
        // surviving loose box would show up as "box0".
        if (const auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(object))
            kinds << (box->path == photo ? QStringLiteral("image") : QStringLiteral("box%1").arg(box->description));
        else if (const auto* text = dynamic_cast<const CQVX_LayerObject_Text*>(object))
            kinds << text->text;
        else
            kinds << QString::number(object->typeCode);
    }
    // The image at the bottom, texts on top.
    EXPECT_EQ(kinds, (QStringList{"image", "box1", "3", "101", "fixed"}));
    // The group of two kept members stays; the one left with one member goes.
    ASSERT_EQ(state->GetGroupCount(), 1);
    std::vector<CKD_LayerObjBase*> members;
    EXPECT_EQ(state->GetGroupAt(0)->CollectMembers(members), 2);
    // Bound to the objects of the new page.
    for (CKD_LayerObjBase* member : members) {
        // Compares pointers, not contents: a member still bound to an object of the earlier state
        // would look alike but fail here.
        bool onPage = false;
        for (int i = 0; i < state->GetObjectCount(); ++i)
            onPage = onPage || state->GetObjectAt(i) == member;
        EXPECT_TRUE(onPage);
    }

    // Outside the page list nothing changes.
    project->ReplacePageWithImage(7, photo);
    EXPECT_EQ(project->GetPageHistory(kInnerPage)->GetStateCount(), 3);
}

} // namespace
