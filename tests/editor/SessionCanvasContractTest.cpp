// What a page session asks of the widget it shows its page on, as the fake of
// tests/support answers it and as the page view answers it: the working copy
// and the selection it was last shown, the mapping between client pixels and
// page units, no wheel scaling waiting, no tracker past the objects and
// groups, no ruler unit chosen yet. The same cases run on both.

#include "PageViewFixture.h"

#include "support/FakeSessionCanvas.h"

#include <cmath>
#include <functional>

namespace {

// One canvas under test: its three roles, and how to read what it shows.
struct TCanvasUnderTest {
    IQVXPageCanvas& canvas;
    IQVXPageMapping& mapping;
    IQVXOperationView& view;
    std::function<const CKD_LayerManager*()> shownPage;
    std::function<CKD_LayerSelection()> shownSelection;
    std::function<int()> shownCurrent;
};

class SessionCanvasContract : public PageViewTest, public ::testing::WithParamInterface<bool> {
public:
    SessionCanvasContract()
    {
        page = NewPage();
        page->AddObject(Shape(Px(10, 10, 50, 50)));
        page->AddObject(Shape(Px(60, 10, 90, 50)));
        Group(*page, {0, 1});
        other = NewPage();
        fake.zoom = 1.0 / kUnitsPerPixel;
        real = std::make_unique<CQVXImageWnd>(frame, settings, roles);
        real->resize(kViewWidth, kViewHeight);
        real->show();
    }

    TCanvasUnderTest Canvas()
    {
        if (GetParam())
            return {*real,
                    *real,
                    *real,
                    [this] { return real->GetLayerManager(); },
                    [this] { return real->GetSelection(); },
                    [this] { return real->GetCurrentObjectIndex(); }};
        return {fake,
                fake,
                fake,
                [this] { return static_cast<const CKD_LayerManager*>(fake.shownPage); },
                [this] { return fake.shownSelection; },
                [this] { return fake.shownCurrent; }};
    }

    // Declared before the canvases: the pages outlive what shows them.
    std::unique_ptr<CQVXLayerManager> page;
    std::unique_ptr<CQVXLayerManager> other;
    CFakeSessionCanvas fake;
    std::unique_ptr<CQVXImageWnd> real;
};

TEST_P(SessionCanvasContract, ShowsTheWorkingCopyAndTheSelectionItWasLastGiven)
{
    TCanvasUnderTest c = Canvas();
    EXPECT_EQ(c.shownPage(), nullptr);
    c.canvas.ShowWorkingCopy(page.get());
    c.canvas.OnWorkingCopyReloaded();
    EXPECT_EQ(c.shownPage(), page.get());
    c.canvas.ShowWorkingCopy(other.get());
    EXPECT_EQ(c.shownPage(), other.get());
    c.canvas.ShowWorkingCopy(page.get());
    c.canvas.OnWorkingCopyReloaded();

    const EQVXSelectionShown hows[] = {EQVXSelectionShown::Quiet, EQVXSelectionShown::Redrawn,
                                       EQVXSelectionShown::Retracked, EQVXSelectionShown::Placed};
    int current = 0;
    for (EQVXSelectionShown how : hows) {
        SCOPED_TRACE(int(how));
        CKD_LayerSelection selection;
        selection.Set(current);
        selection.Set(1);
        c.canvas.ShowSelection(selection, current, how);
        EXPECT_TRUE(c.shownSelection() == selection);
        EXPECT_EQ(c.shownCurrent(), current);
        current = 1 - current;
    }
    c.canvas.ShowSelection(CKD_LayerSelection(), -1, EQVXSelectionShown::Redrawn);
    EXPECT_FALSE(c.shownSelection().Any());
    EXPECT_EQ(c.shownCurrent(), -1);

    c.canvas.ShowWorkingCopy(nullptr);
    EXPECT_EQ(c.shownPage(), nullptr);
}

TEST_P(SessionCanvasContract, MapsBothWaysAndHasNothingPendingOrPastTheObjects)
{
    TCanvasUnderTest c = Canvas();
    c.canvas.ShowWorkingCopy(page.get());
    c.canvas.OnWorkingCopyReloaded();

    for (const CKD_PointW p : {CKD_PointW(0, 0), CKD_PointW(25000, 40000), CKD_PointW(100000, 80000)}) {
        const CKD_PointW client = c.mapping.PageToClient(p.x, p.y);
        const CKD_PointW back = c.mapping.ClientToPage(client.x, client.y);
        EXPECT_NEAR(back.x, p.x, 1e-6);
        EXPECT_NEAR(back.y, p.y, 1e-6);
    }
    // Page units grow with client pixels on both axes.
    const CKD_PointW a = c.mapping.ClientToPage(10, 10);
    const CKD_PointW b = c.mapping.ClientToPage(20, 30);
    EXPECT_GT(b.x, a.x);
    EXPECT_GT(b.y, a.y);
    // The origin is where the page's top-left corner maps to.
    const CKD_PointW origin = c.mapping.PageOrigin();
    const CKD_PointW corner = c.mapping.PageToClient(0, 0);
    EXPECT_NEAR(origin.x, corner.x, 1e-6);
    EXPECT_NEAR(origin.y, corner.y, 1e-6);

    EXPECT_FALSE(c.canvas.CommitPendingWheelScaling());
    // Two objects and one group: nothing at 3 and beyond.
    EXPECT_EQ(c.mapping.Tracker(3), nullptr);
    EXPECT_EQ(c.mapping.Tracker(40), nullptr);
    // No ruler unit chosen yet.
    EXPECT_EQ(c.view.GetRulerUnit(), 0);
    c.canvas.ShowWorkingCopy(nullptr);
}

INSTANTIATE_TEST_SUITE_P(RealAndFake, SessionCanvasContract, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "PageView" : "Fake");
                         });

}  // namespace
