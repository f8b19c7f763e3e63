// Rasterizing the texts of a page state: PNG renders in the work folder's
// CopyImage folder, image boxes in the texts' places, one undo step.

#include "project/PageRasterizing.h"

#include "foundation/NumberedFiles.h"
#include "model/CPageWhiteBase.h"
#include "model/CQVXGroupObject.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/CQVX_LayerObject_Text.h"
#include "model/LengthUnits.h"

#include "support/ProjectFixture.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

namespace {

// Runs RasterizePageHistory, which changes a page's history, and RasterizeTextObjects, which
// changes a working copy handed to it. The tests build a page through ChangePage, rasterize it,
// then compare the result code and the report with the page's objects, the number of undo states
// and the PNGs on disk. Kinds turns a state into a list of strings, so one comparison shows both
// the object order and which texts survived.
constexpr int kPage = 1;

class PageRasterizingTest : public CProjectTest {
protected:
    static std::unique_ptr<CQVX_LayerObject_Text> Text(const char* content, CKD_RectW rect)
    {
        auto text = std::make_unique<CQVX_LayerObject_Text>();
        text->text = QString::fromLatin1(content);
        text->textColor = 0xFF000000;
        text->rect = rect;
        return text;
    }

    // A 1000 x 1000 square with its top at 1000: Box(5000) covers 5000 to 6000 across and 1000 to
    // 2000 down.
    static std::unique_ptr<CQVX_LayerObject_Box> Box(double left)
    {
        auto box = std::make_unique<CQVX_LayerObject_Box>();
        box->rect = CKD_RectW(left, 1000, left + 1000, 2000);
        return box;
    }

    // The page's own dpi goes into both the rasterizing call and the size check, so expected and
    // rendered sizes share one scale.
    int Dpi() const { return project->bookSpec.GetPageWhiteBase(kPage)->dpi; }
    CQVXLayerManagerList& History() const { return *project->GetPageHistory(kPage); }
    // Looks the state up anew, so a call made after a rasterization or an undo sees the state
    // current at that moment.
    const CQVXLayerManager& Current() const { return *project->GetCurrentState(kPage); }

    // Gives an empty list when the folder is missing or its path is a file, so a test that expects
    // no PNG needs no folder.
    static QStringList Pngs()
    {
        return QDir(GetImageCopyFolder()).entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name);
    }

    // A text appears as its content, another object as its type code. A box gives "1", so a text
    // in these tests must not have a bare type code as its content.
    QStringList Kinds(const CQVXLayerManager& state) const
    {
        QStringList kinds;
        for (int i = 0; i < state.GetObjectCount(); ++i) {
            const CKD_LayerObjBase* object = state.GetObjectAt(i);
            if (const auto* text = dynamic_cast<const CQVX_LayerObject_Text*>(object))
                kinds << text->text;
            else
                kinds << QString::number(object->typeCode);
        }
        return kinds;
    }
};

TEST_F(PageRasterizingTest, TextsBecomeCentredImageBoxesOfTheirPngsInOneUndoStep)
{
    // The centre is ((20000 + 120000) / 2, (20000 + 60000) / 2) = (70000, 40000), the point the
    // box is checked against below.
    const CKD_RectW first(20000, 20000, 120000, 60000);
    ChangePage(kPage, [&](CQVXLayerManager& state) {
        state.AddObject(Box(1000));
        auto turned = Text("Turned", first);
        // Angle, lock and description differ from the second text's defaults, so the checks can
        // tell values carried over from constants.
        turned->angle = 30.0;
        turned->locked = 1;
        turned->description = 1;
        state.AddObject(std::move(turned));
        auto upright = Text("Upright", CKD_RectW(30000, 100000, 90000, 130000));
        // This text is turned by quarterTurn alone, yet its box must report a rotation of 90.
        upright->quarterTurn = 90;
        state.AddObject(std::move(upright));
    });
    // Counted after ChangePage, so the set-up does not count towards the one expected step.
    const int states = History().GetStateCount();
    const int unit = Current().GetUnit();

    TQVXRasterizeReport report;
    EXPECT_EQ(RasterizePageHistory(History(), kPage, Dpi(), &report), RASTERIZE_DONE);

    EXPECT_EQ(History().GetStateCount(), states + 1);
    const CQVXLayerManager& page = Current();
    EXPECT_EQ(page.GetUnit(), unit);
    EXPECT_EQ(Kinds(page), (QStringList{"1", "1", "1"}));
    // Positions on the new page; the box at 0 was there before and is not listed.
    EXPECT_EQ(report.newBoxIndices, (std::vector<int>{1, 2}));
    EXPECT_EQ(report.keptTexts, 0);
    ASSERT_EQ(Pngs().size(), 2);
    // Two converted texts give one recorded view change, not one each.
    ASSERT_EQ(model.viewChanges.size(), 1u);
    EXPECT_EQ(model.viewChanges[0].kind, 4);
    EXPECT_EQ(model.viewChanges[0].pageIndex, kPage);

    const auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(page.GetObjectAt(1));
    const auto* other = dynamic_cast<const CQVX_LayerObject_Box*>(page.GetObjectAt(2));
    // The casts give null for an object that is no box, so the test must stop here before the
    // pointers are used.
    ASSERT_TRUE(box && other);
    EXPECT_NE(box->path, other->path);
    EXPECT_TRUE(box->path.startsWith(GetImageCopyFolder() + u'/'));
    EXPECT_EQ(box->originalPath, box->path);
    EXPECT_EQ(box->hasImage, 1);
    EXPECT_EQ(box->rasterization, 1);
    EXPECT_TRUE(box->imageFileTime.isValid());

    // The PNG's pixels at the page's dpi, centred on the text.
    const QImage png(box->path);
    ASSERT_FALSE(png.isNull());
    // Lengths in QVXUNIT_PIXEL are thousandths of a pixel, hence the factor 1000 before the
    // conversion to the page's unit.
    CKD_RectW size(0, 0, png.width() * 1000.0, png.height() * 1000.0);
    ConvertRectUnits(QVXUNIT_PIXEL, unit, &size, Dpi());
    EXPECT_NEAR(box->rect.Width(), size.Width(), 1e-6);
    EXPECT_NEAR(box->rect.Height(), size.Height(), 1e-6);
    EXPECT_GT(box->rect.Width(), first.Width()); // the margins around the text
    EXPECT_NEAR((box->rect.left + box->rect.right) / 2, 70000, 1e-6);
    EXPECT_NEAR((box->rect.top + box->rect.bottom) / 2, 40000, 1e-6);
    EXPECT_EQ(box->GetRotation(), 30.0);
    EXPECT_EQ(box->lockValue, 1);
    EXPECT_EQ(box->description, 1);
    EXPECT_EQ(other->GetRotation(), 90.0);
    EXPECT_EQ(other->lockValue, 0);
    EXPECT_EQ(other->description, 0);

    // Undo brings the texts back.
    History().Undo();
    EXPECT_EQ(Kinds(Current()), (QStringList{"1", "Turned", "Upright"}));
}

TEST_F(PageRasterizingTest, AGroupedTextIsReplacedInsideItsGroup)
{
    CKD_LayerObjBase* shape = nullptr;
    ChangePage(kPage, [&](CQVXLayerManager& state) {
        // AddObject takes the object over and returns its index; the group needs the plain pointer
        // to the object the state now holds.
        shape = state.GetObjectAt(state.AddObject(Box(5000)));
        CKD_LayerObjBase* text = state.GetObjectAt(state.AddObject(Text("Grouped", CKD_RectW(20000, 20000, 60000, 40000))));
        auto group = std::make_unique<CQVXGroupObject>();
        group->members = {shape, text};
        // The union of the members: left and top come from the box at (5000, 1000), right and
        // bottom from the text at (60000, 40000).
        group->rect = CKD_RectW(5000, 1000, 60000, 40000);
        state.AddGroup(std::move(group));
    });

    EXPECT_EQ(RasterizePageHistory(History(), kPage, Dpi()), RASTERIZE_DONE);

    const CQVXLayerManager& page = Current();
    ASSERT_EQ(page.GetGroupCount(), 1);
    const CQVXGroupObject* group = page.GetGroupAt(0);
    ASSERT_EQ(group->members.size(), 2u);
    const auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(group->members[1]);
    ASSERT_NE(box, nullptr);
    // The group must point at the very object on the page; a member left pointing at the replaced
    // text would not match.
    EXPECT_EQ(page.GetObjectAt(1), box);
    // The group's rectangle follows its members.
    EXPECT_EQ(group->rect.left, 5000);
    EXPECT_EQ(group->rect.top, 1000);
    // The picture is larger than the text it replaces, so right and bottom follow the new box
    // while left and top still come from the untouched one.
    EXPECT_EQ(group->rect.right, box->rect.right);
    EXPECT_EQ(group->rect.bottom, box->rect.bottom);
}

TEST_F(PageRasterizingTest, APageThatWouldPassThePictureLimitStaysAsItIs)
{
    ChangePage(kPage, [&](CQVXLayerManager& state) {
        // Together with the 30 texts below, a conversion would leave 110 boxes on the page.
        for (int i = 0; i < 80; ++i)
            ASSERT_GE(state.AddObject(Box(i * 10.0)), 0);
        for (int i = 0; i < 30; ++i)
            ASSERT_GE(state.AddObject(Text("t", CKD_RectW(1000, 1000, 9000, 5000))), 0);
    });
    const int states = History().GetStateCount();

    // The refusal covers the whole page: no text is converted, no state pushed, no PNG left and no
    // view change reported.
    EXPECT_EQ(RasterizePageHistory(History(), kPage, Dpi()), RASTERIZE_TOO_MANY_PICTURES);
    EXPECT_EQ(History().GetStateCount(), states);
    EXPECT_EQ(Current().GetObjectCount(), 110);
    EXPECT_TRUE(Pngs().isEmpty());
    EXPECT_TRUE(model.viewChanges.empty());
}

TEST_F(PageRasterizingTest, ATextWhosePngFailsStaysOnThePage)
{
    struct Case {
        const char* name;
        bool blockFolder;
        // Expected order after the call. In the first case the new box stands before the kept
        // text, although "Text" was added after "Empty".
        QStringList kinds;
        int kept;
        int pngs;
    };
    const Case cases[] = {
        // A text of no size renders to nothing; the other one is converted.
        {"empty text", false, {"1", "Empty"}, 1, 1},
        // No CopyImage folder can be made: nothing changes.
        {"no folder", true, {"Empty", "Text"}, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(CreateBook());
        // Removes the PNGs of the previous case and frees the path, which the blocked case fills
        // with a plain file.
        QDir(GetImageCopyFolder()).removeRecursively();
        if (c.blockFolder)
            WriteTestFile(GetImageCopyFolder(), "a file where the folder belongs");
        ChangePage(kPage, [&](CQVXLayerManager& state) {
            state.AddObject(Text("Empty", CKD_RectW(20000, 20000, 20000, 20000)));
            state.AddObject(Text("Text", CKD_RectW(20000, 50000, 80000, 70000)));
        });
        const int states = History().GetStateCount();

        TQVXRasterizeReport report;
        EXPECT_EQ(RasterizePageHistory(History(), kPage, Dpi(), &report), RASTERIZE_TEXTS_KEPT);
        EXPECT_EQ(report.keptTexts, c.kept);
        EXPECT_EQ(Kinds(Current()), c.kinds);
        // Two texts are on the page: with one kept the other was converted, which makes one step;
        // with both kept nothing is pushed.
        EXPECT_EQ(History().GetStateCount(), states + (c.kept < 2 ? 1 : 0));
        EXPECT_EQ(Pngs().size(), c.pngs);
        QFile::remove(GetImageCopyFolder());
    }
}

TEST_F(PageRasterizingTest, OnlyTheChosenTextsOfAWorkingCopyChange)
{
    ChangePage(kPage, [&](CQVXLayerManager& state) {
        state.AddObject(Text("A", CKD_RectW(20000, 20000, 60000, 40000)));
        state.AddObject(Text("B", CKD_RectW(20000, 50000, 60000, 70000)));
    });
    // The caller owns this copy, and working below only borrows it, so copy has to outlive the
    // checks.
    std::unique_ptr<CKD_LayerManager> copy = History().GetCurrent(false);
    auto* working = dynamic_cast<CQVXLayerManager*>(copy.get());
    ASSERT_NE(working, nullptr);
    const int states = History().GetStateCount();

    TQVXRasterizeReport report;
    // Index 1 is "B". Index 7 names no object; it is passed over and does not turn the result into
    // RASTERIZE_TEXTS_KEPT.
    EXPECT_EQ(RasterizeTextObjects(*working, History(), {1, 7}, Dpi(), &report), RASTERIZE_DONE);
    // The box made from "B" lies below the remaining text, so the report gives its new index 0,
    // not the former 1.
    EXPECT_EQ(Kinds(*working), (QStringList{"1", "A"}));
    EXPECT_EQ(report.newBoxIndices, std::vector<int>{0});
    // Nothing is pushed: the caller commits.
    EXPECT_EQ(History().GetStateCount(), states);
}

} // namespace
