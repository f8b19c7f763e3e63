// The Help menu's update check, built without a frame: the menu's check and
// the start-up's, the refusal with an open book and the end of every run.

#include "frame/CFrameHelpCommands.h"

#include "frame/IFrameWebLinkSettings.h"
#include "ui/ProgramCommands.h"

#include "support/FakeFrameOptions.h"
#include "support/FakeFrameUpdate.h"
#include "support/FakeUiServices.h"
#include "support/TestWait.h"

#include <gtest/gtest.h>

namespace {

class CFakeWebLinks : public IFrameWebLinkSettings {
public:
    TWebLinkValues GetWebLinkValues() const override { return {}; }
};

class FrameHelpCommandsTest : public ::testing::Test {
protected:
    void SetUp() override { m_options.m_messages[19013] = QStringLiteral("Nothing newer"); }

    CFakeFrameOptions m_options;
    CFakeFrameUpdateHost m_update;
    CFakeWebLinks m_links;
    CFakeUiServices m_ui;
    bool m_bookOpen = false;
    CFrameHelpCommands m_commands{m_update, m_links, m_options, [this] { return m_bookOpen; }};
};

} // namespace

TEST_F(FrameHelpCommandsTest, UpdateCheckRefusesWithABookAndEndsEveryRun)
{
    // The menu's check, run through the command table, that finds nothing
    // says so, and the command is enabled again once the end arrives.
    CFrameCommandTable table;
    m_commands.Register(table);
    ASSERT_TRUE(table.Run(ID_QVX_CHECK_UPDATE));
    EXPECT_TRUE(m_commands.IsUpdateCheckBusy());
    ASSERT_TRUE(WaitUntil([&] { return !m_commands.IsUpdateCheckBusy(); }));
    EXPECT_FALSE(m_commands.IsUpdateCheckRunning());
    EXPECT_EQ(m_ui.m_texts, QStringList{"Nothing newer"});
    EXPECT_EQ(m_update.m_checker->m_requests, 2);

    // With a book: message 19996, no check.
    m_bookOpen = true;
    m_commands.OnCheckUpdate();
    ASSERT_EQ(m_ui.m_shown.size(), 1);
    EXPECT_EQ(m_ui.m_shown[0].first, 19996);
    EXPECT_FALSE(m_commands.IsUpdateCheckBusy());
    EXPECT_EQ(m_update.m_checker->m_requests, 2);
}

TEST_F(FrameHelpCommandsTest, StartUpCheckRunsOnAWorkerAndSilently)
{
    m_commands.RunStartUpdateCheck();
    EXPECT_TRUE(m_commands.IsUpdateCheckBusy());
    ASSERT_TRUE(WaitUntil([&] { return !m_commands.IsUpdateCheckBusy(); }));
    EXPECT_EQ(m_update.m_checker->m_requests, 2);
    EXPECT_FALSE(m_update.m_checker->m_requestsOnGuiThread);
    EXPECT_TRUE(m_ui.m_texts.isEmpty());
}
