// Clearing a page keeps its explanation objects, whatever template editing
// says, and leaves no group, board or coloured fill area.

#include "model/PageClearing.h"

#include "model/CQVXGroupObject.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/CQVX_LayerObject_Rectangle.h"
#include "model/CQVX_LayerObject_Text.h"

#include "support/FakeModelServices.h"

#include <gtest/gtest.h>

namespace {

// Fills a page with two explanation objects, a plain box, a rectangle, a group, a board and a
// coloured fill area, clears it once and checks what is left. Both settings of template editing
// run on a page built afresh, so neither round sees the other's leftovers. Raw pointers taken
// before the page receives the objects identify the survivors afterwards.
TEST(PageClearingTest, ExplanationObjectsStayUngroupedAndEverythingElseGoes)
{
    for (const bool templateEditing : {false, true}) {
        CFakeModelServices services;
        services.templateEditing = templateEditing;
        CQVXLayerManager page;
        auto explanationBox = std::make_unique<CQVX_LayerObject_Box>();
        explanationBox->description = 1;
        CKD_LayerObjBase* kept = explanationBox.get();
        page.AddObject(std::move(explanationBox));
        page.AddObject(std::make_unique<CQVX_LayerObject_Box>());
        page.AddObject(std::make_unique<CQVX_LayerObject_Rectangle>());
        auto explanationText = std::make_unique<CQVX_LayerObject_Text>();
        explanationText->description = 1;
        CKD_LayerObjBase* keptText = explanationText.get();
        page.AddObject(std::move(explanationText));
        auto group = std::make_unique<CQVXGroupObject>();
        // The group ties object 0, which stays, to object 1, which goes, so clearing must dissolve
        // it without taking the explanation box along.
        group->members = {kept, page.GetObjectAt(1)};
        page.AddGroup(std::move(group));
        page.board.path = page.board.originalPath = QStringLiteral("/boards/b.jpg");
        page.fillAreas.colors = {0x123456};

        ClearPageObjects(page);

        ASSERT_EQ(page.GetObjectCount(), 2) << templateEditing;
        EXPECT_EQ(page.GetObjectAt(0), kept);
        // The text moves up from index 3 to 1: survivors close the gaps and keep their order.
        EXPECT_EQ(page.GetObjectAt(1), keptText);
        EXPECT_EQ(page.GetGroupCount(), 0);
        EXPECT_TRUE(page.board.path.isEmpty());
        EXPECT_TRUE(page.board.originalPath.isEmpty());
        for (COLORREF colour : page.fillAreas.colors)
            EXPECT_EQ(colour, 0xFFFFFFu);
    }
}

} // namespace
