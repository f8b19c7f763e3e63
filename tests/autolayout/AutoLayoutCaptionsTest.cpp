// The caption pass over a book of the two-product definition set: which
// pages and boxes get captions, in which order they are numbered, what they
// say and how large they are, and the rule that keeps a turned caption on
// its page.

#include "autolayout/AutoLayoutCaptions.h"

#include "model/CQVXBox.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXLayerManagerList.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/CQVX_LayerObject_Text.h"

#include "support/ProjectFixture.h"

#include <gtest/gtest.h>

namespace {

// One box of a test page. The left edge is in internal units and doubles as the box's identity,
// because the captions are read back from left to right.
struct SBoxSpec {
    const char* photo; // source path; empty for an empty box
    int sequence;
    int illustration;
    double left;
};

class AutoLayoutCaptionsTest : public CProjectTest {
protected:
    // Pushes a new state of the page with its automatic mark set and the boxes added in list
    // order. A mark of 1 lets the caption pass work on the page; with 0 it passes the page by.
    void FillPage(int page, int mark, std::initializer_list<SBoxSpec> boxes)
    {
        ChangePage(page, [&](CQVXLayerManager& state) {
            state.layout.automatic = mark;
            for (const SBoxSpec& spec : boxes) {
                auto box = std::make_unique<CQVX_LayerObject_Box>();
                // All boxes have the same top and the same 40000 x 40000 size, so they differ in
                // place only by their left edge.
                box->rect = CKD_RectW(spec.left, 20000, spec.left + 40000, 60000);
                box->originalPath = QString::fromLatin1(spec.photo);
                box->illustration = spec.illustration;
                box->templateBox = std::make_unique<CQVXBox>();
                box->templateBox->sequenceNumber = spec.sequence;
                state.AddObject(std::move(box));
            }
        });
    }

    // The captions of the page by the left edge of the box they belong to.
    std::vector<const CQVX_LayerObject_Text*> Captions(int page) const
    {
        std::vector<const CQVX_LayerObject_Text*> captions;
        const CQVXLayerManager* state = project->GetCurrentState(page);
        // The state is tested in the loop condition, so a page without one gives an empty list.
        for (int i = 0; state && i < state->GetObjectCount(); ++i) {
            const auto* text = dynamic_cast<const CQVX_LayerObject_Text*>(state->GetObjectAt(i));
            // Picks the texts marked as automatic captions and leaves other texts on the page out.
            if (text && text->autoLayout == 1)
                captions.push_back(text);
        }
        // Captions are added in numbering order, which need not run from left to right, so they
        // are sorted by place to give the expectations a fixed order.
        std::sort(captions.begin(), captions.end(),
                  [](const auto* a, const auto* b) { return a->rect.left < b->rect.left; });
        return captions;
    }

    QStringList CaptionTexts(int page) const
    {
        QStringList texts;
        for (const auto* caption : Captions(page))
            texts << caption->text;
        return texts;
    }
};

TEST_F(AutoLayoutCaptionsTest, FreeBoxesComeInAreaThenSequenceOrder)
{
    // The sequence numbers are 2, 0, 1 and 1 from left to right, and c is the illustration.
    // Without it the order is b (0), d (1), a (2), which neither the list order nor the left edges
    // would give.
    FillPage(0, 1, {{"/p/a.jpg", 2, 0, 1000}, {"/p/b.jpg", 0, 0, 50000}, {"/p/c.jpg", 1, 1, 90000}, {"/p/d.jpg", 1, 0, 130000}});
    const CQVXLayerManager* state = project->GetCurrentState(0);
    ASSERT_NE(state, nullptr);
    std::vector<CQVX_LayerObject_Box*> boxes;
    CollectFreeImageBoxes(*state, boxes);
    QStringList order;
    for (const auto* box : boxes)
        order << box->originalPath;
    EXPECT_EQ(order, (QStringList{"/p/b.jpg", "/p/d.jpg", "/p/a.jpg"})) << "the illustration takes no photo";
}

TEST_F(AutoLayoutCaptionsTest, NumbersRunAcrossMarkedPagesOnly)
{
    // Page 2's boxes stand left to right in reverse sequence order.
    FillPage(0, 1, {{"/p/a.jpg", 0, 0, 1000}, {"", 1, 0, 50000}});
    // The photo on this unmarked page uses up no number: page 0 ends with 1 and page 2 goes on
    // with 2.
    FillPage(1, 0, {{"/p/skipped.jpg", 0, 0, 1000}});
    FillPage(2, 1, {{"/p/c.jpg", 1, 0, 1000}, {"/p/d.jpg", 0, 0, 50000}});
    FillPage(3, 0, {});
    TQVXCaptionOption option;
    option.captionType = 3;
    option.sequenceStart = 1;
    // Each # is replaced by the same number, so number 1 gives "No.1-1".
    option.sequenceFormat = QStringLiteral("No.#-#");
    option.size = 12;

    // The second pass must give the same texts: it replaces the captions of the first and starts
    // again from sequenceStart, instead of adding more or counting on.
    for (int pass = 0; pass < 2; ++pass) {
        ASSERT_TRUE(PlaceCaptions(*project, option));
        EXPECT_EQ(CaptionTexts(0), QStringList{"No.1-1"}) << "pass " << pass << ": an empty box takes no number";
        EXPECT_TRUE(CaptionTexts(1).isEmpty()) << "pass " << pass;
        // d has sequence 0 and gets 2, c has sequence 1 and gets 3. c stands further left, so its
        // caption is read first.
        EXPECT_EQ(CaptionTexts(2), (QStringList{"No.3-3", "No.2-2"})) << "pass " << pass;
    }

    option.captionType = 0;
    ASSERT_TRUE(PlaceCaptions(*project, option));
    EXPECT_TRUE(CaptionTexts(0).isEmpty()) << "type 0 removes the captions";
}

TEST_F(AutoLayoutCaptionsTest, NamesAndSizesFollowTheOptions)
{
    // Two dots in the name show that type 1 cuts off only the last suffix, while type 2 keeps the
    // whole file name.
    FillPage(0, 1, {{"/photos/Summer.Day.jpg", 0, 0, 1000}});
    struct Case {
        int type;
        int size;
        int fixed;
        const char* text;
        int points;
    };
    // Sizes are held between 6 and 400 points: 3 becomes 6 and 500 becomes 400. With fixedSize set
    // the size asked for does not count, so 200 gives 36.
    const Case cases[] = {
        {1, 20, 0, "Summer.Day", 20},
        {2, 20, 0, "Summer.Day.jpg", 20},
        {1, 3, 0, "Summer.Day", 6},
        {1, 500, 0, "Summer.Day", 400},
        {2, 200, 1, "Summer.Day.jpg", 36},
    };
    for (const Case& c : cases) {
        TQVXCaptionOption option;
        option.captionType = c.type;
        option.size = c.size;
        option.fixedSize = c.fixed;
        option.color = 0x00336699;
        ASSERT_TRUE(PlaceCaptions(*project, option));
        const auto captions = Captions(0);
        // The cases share one page, so a single caption here means that each run took away the one
        // before it.
        ASSERT_EQ(captions.size(), 1u) << c.text;
        EXPECT_EQ(captions[0]->text, QString::fromLatin1(c.text));
        EXPECT_EQ(captions[0]->fontSize, c.points) << c.text;
        // The font height is nine units to the point, so 20 points give 180; it has to follow the
        // limited size, not the one asked for.
        EXPECT_EQ(captions[0]->font.lfHeight, c.points * 9) << c.text;
        // The option's top byte is 00 and comes out as FF, while the colour bytes stay as they
        // were.
        EXPECT_EQ(captions[0]->textColor, 0xFF336699u) << c.text;
    }
}

TEST(KeepQuadTouchingRectTest, AShapeOffTheAreaIsMovedBackToTouchIt)
{
    const CKD_RectW area(0, 0, 1000, 1000);
    // The eight values are four corners as x, y pairs.
    struct Case {
        const char* name;
        double corners[8];
        double expected[8];
    };
    // A shape is moved as a whole until it reaches 5 units into the area. The first goes from left
    // edge 2000 to 995, so each x drops by 1005; the second goes from bottom edge -200 to 5, so
    // each y rises by 205.
    const Case cases[] = {
        {"right of the area", {2000, 100, 2100, 100, 2100, 200, 2000, 200}, {995, 100, 1095, 100, 1095, 200, 995, 200}},
        {"above the area", {100, -300, 200, -300, 200, -200, 100, -200}, {100, -95, 200, -95, 200, 5, 100, 5}},
        {"overlapping stays", {900, 900, 1200, 900, 1200, 1200, 900, 1200}, {900, 900, 1200, 900, 1200, 1200, 900, 1200}},
    };
    for (const Case& c : cases) {
        // KeepQuadTouchingRect changes the corners in place, so it works on a copy of the constant
        // case.
        double corners[8];
        std::copy(std::begin(c.corners), std::end(c.corners), corners);
        KeepQuadTouchingRect(corners, area);
        for (int i = 0; i < 8; ++i)
            EXPECT_NEAR(corners[i], c.expected[i], 1e-6) << c.name << ", value " << i;
    }

    // A turned shape beyond the bottom-right corner ends with an edge through
    // the inner corner.
    double diamond[8] = {1300, 1200, 1400, 1100, 1500, 1200, 1400, 1300};
    KeepQuadTouchingRect(diamond, area);
    // The first two corners span the edge that faces the area.
    const double x0 = diamond[0], y0 = diamond[1], x1 = diamond[2], y1 = diamond[3];
    // The height of that edge at x = 995. It starts on x + y = 2500 and has to end on x + y =
    // 1990, through (995, 995); how the move is split between x and y is left open.
    const double lineY = y0 + (y1 - y0) / (x1 - x0) * (995 - x0);
    EXPECT_NEAR(lineY, 995, 1e-6);
}

} // namespace
