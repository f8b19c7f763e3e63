// The selection a page session keeps, without a widget: the stored writes
// (what the view's own selection calls do), what the canvas is shown after
// each, and the group-aware selecting on top of them.

#include "PageSessionFixture.h"

#include <functional>
#include <optional>

namespace {

using Shown = EQVXSelectionShown;

CKD_LayerSelection Of(std::initializer_list<int> indices)
{
    CKD_LayerSelection selection;
    for (int i : indices)
        selection.Set(i);
    return selection;
}

// 0 to 3: rectangles, none grouped.
class PageSessionSelection : public PageSessionTest {
protected:
    void SetUp() override
    {
        auto page = NewPage();
        for (int i = 0; i < 4; ++i)
            page->AddObject(Shape(Px(10 + 60 * i, 10, 60 + 60 * i, 60)));
        Open(*page);
    }
};

TEST_F(PageSessionSelection, StoredWritesFollowTheSelectionRulesAndShowOnTheCanvas)
{
    struct Case {
        const char* name;
        CKD_LayerSelection before;
        int beforeCurrent;
        std::function<void(CQVXPageSession&)> write;
        CKD_LayerSelection after;
        int afterCurrent;
        std::optional<Shown> shown;  // none: the canvas was not told
    };
    const Case cases[] = {
        {"an object alone", Of({0, 1}), 0, [](CQVXPageSession& s) { s.WriteSelect(2, false); }, Of({2}), 2,
         Shown::Retracked},
        {"an object already selected keeps the selection", Of({0, 1}), 0,
         [](CQVXPageSession& s) { s.WriteSelect(1, false); }, Of({0, 1}), 0, Shown::Retracked},
        {"an object added", Of({0}), 0, [](CQVXPageSession& s) { s.WriteSelect(2, true); }, Of({0, 2}), 2,
         Shown::Retracked},
        {"-1 empties it", Of({0, 1}), 1, [](CQVXPageSession& s) { s.WriteSelect(-1, false); }, Of({}), -1,
         Shown::Retracked},
        {"a set: its lowest is current", Of({0}), 0, [](CQVXPageSession& s) { s.WriteSelectionSet(Of({3, 1})); },
         Of({1, 3}), 1, Shown::Retracked},
        {"an equal set changes nothing", Of({1, 3}), 3, [](CQVXPageSession& s) { s.WriteSelectionSet(Of({1, 3})); },
         Of({1, 3}), 3, std::nullopt},
        {"deselecting the current object moves it to the lowest left", Of({0, 2, 3}), 2,
         [](CQVXPageSession& s) { s.WriteDeselect(2); }, Of({0, 3}), 0, Shown::Redrawn},
        {"deselecting another keeps the current object", Of({0, 2}), 2,
         [](CQVXPageSession& s) { s.WriteDeselect(0); }, Of({2}), 2, Shown::Redrawn},
        {"deselecting -1 empties it", Of({0, 2}), 2, [](CQVXPageSession& s) { s.WriteDeselect(-1); }, Of({}), -1,
         Shown::Redrawn},
        {"a state as given", Of({0}), 0, [](CQVXPageSession& s) { s.WriteSelectionState(3, Of({1, 3})); },
         Of({1, 3}), 3, Shown::Placed},
        {"the current object alone", Of({1, 3}), 1, [](CQVXPageSession& s) { s.WriteCurrentObject(3); }, Of({1, 3}),
         3, Shown::Quiet},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        session->WriteSelectionState(c.beforeCurrent, c.before);
        canvas.log.clear();

        c.write(*session);

        EXPECT_TRUE(session->GetSelection() == c.after);
        EXPECT_EQ(session->GetCurrentObjectIndex(), c.afterCurrent);
        EXPECT_EQ(canvas.Count(CFakeSessionCanvas::Call::Selection), c.shown ? 1 : 0);
        if (c.shown) {
            EXPECT_EQ(canvas.lastShown, *c.shown);
            EXPECT_TRUE(canvas.shownSelection == c.after);
            EXPECT_EQ(canvas.shownCurrent, c.afterCurrent);
        }
    }
    // None of them is a notice to the frame.
    EXPECT_TRUE(frame.log.empty());
}

TEST_F(PageSessionSelection, WithoutAPageSelectingWritesNothingAndDeselectingRedrawsNothing)
{
    CQVXPageSession unbound(SQVXPageSessionRoles{frame, settings, canvas, canvas, canvas});
    canvas.log.clear();
    unbound.WriteSelect(1, false);
    unbound.SelectLayerObject(1, false);
    EXPECT_FALSE(unbound.GetSelection().Any());
    EXPECT_TRUE(canvas.log.empty());

    unbound.WriteSelectionSet(Of({1, 2}));
    unbound.WriteDeselect(1);
    EXPECT_TRUE(unbound.GetSelection() == Of({2}));
    EXPECT_EQ(unbound.GetCurrentObjectIndex(), 2);
    EXPECT_EQ(canvas.lastShown, Shown::Quiet);
    EXPECT_TRUE(frame.log.empty());
}

TEST_F(PageSessionSelection, SelectingNotifiesTheFrameAndAReloadKeepsTheSelection)
{
    session->SelectLayerObject(1, false);
    session->SelectLayerObject(3, true);
    EXPECT_TRUE(session->GetSelection() == Of({1, 3}));
    ASSERT_EQ(frame.Count(CFakeViewFrame::Call::Send, QVXVIEWCHANGE_SELECTION), 2);
    EXPECT_EQ(frame.log.back().info->objects.size(), 2u);

    session->Commit();
    EXPECT_TRUE(session->GetSelection() == Of({1, 3}));
    EXPECT_EQ(session->GetCurrentObjectIndex(), 3);
    EXPECT_TRUE(canvas.shownSelection == Of({1, 3}));
    EXPECT_EQ(canvas.shownPage, Working());
}

}  // namespace
