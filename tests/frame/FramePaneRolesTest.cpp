// The panes the frame makes ask what the frame was handed, not what happens
// to be installed: the folder pool from the start, the message boxes once the
// application gives them to the frame.

#include "frame/CMainFrame.h"
#include "panes/CFolderPane.h"
#include "panes/CGuideLinePane.h"

#include "support/FakeUiServices.h"
#include "support/FrameOverFakes.h"

#include <gtest/gtest.h>

TEST(FramePaneRolesTest, ThePanesAskThePoolAndTheMessageBoxesTheFrameWasGiven)
{
    CFakeUiServices given;
    // Installed last, so the one a global lookup would find.
    CFakeUiServices installed;
    CFrameOverFakes world;
    ASSERT_TRUE(world.CreateFrame());
    world.m_frame.SetEditSettings(nullptr, &given);

    for (int i = 0; i < FOLDER_PANE_COUNT; ++i)
        if (CFolderPane* pane = world.m_frame.GetFolderPaneAt(i))
            EXPECT_EQ(pane->GetPoolIndex(), i);

    CGuideLinePane* guides = nullptr;
    for (CDockablePaneWithThumb* pane : world.m_frame.Panes())
        if (auto* found = dynamic_cast<CGuideLinePane*>(pane))
            guides = found;
    ASSERT_NE(guides, nullptr);
    given.m_answers = {IDNO};
    guides->OnDeleteSets();
    ASSERT_EQ(given.m_shown.size(), 1);
    EXPECT_EQ(given.m_shown[0].first, 452);
    EXPECT_TRUE(installed.m_shown.isEmpty());
}
