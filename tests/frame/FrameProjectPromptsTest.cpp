// The program's message boxes for the book commands: a path fills the
// message's text and is never read as a format.

#include "foundation/ProgramMessages.h"
#include "frame/CFrameProjectPrompts.h"

#include "support/FakeFoundationServices.h"
#include "support/FakeUiServices.h"

#include <gtest/gtest.h>

TEST(FrameProjectPromptsTest, MessagesAndQuestionsGoThroughTheMessageBoxes)
{
    CFakeFoundationServices messages;
    messages.m_messages.insert(kMsgPictureMissing, QStringLiteral("Missing: %s"));
    CFakeUiServices ui;
    CFrameProjectPrompts prompts(nullptr, &ui);

    prompts.ShowMessage(kMsgPictureMissing, QStringLiteral("/photos/100%s.jpg"), MB_OK | kFrameBoxSecondDefault);
    ASSERT_EQ(ui.m_texts.size(), 1);
    EXPECT_EQ(ui.m_texts.first(), QStringLiteral("Missing: /photos/100%s.jpg"));
    EXPECT_EQ(ui.m_textTypes.first(), MB_OK | kFrameBoxSecondDefault);

    prompts.ShowMessage(kMsgWorkingSet, QString(), MB_OK | kFrameBoxWarning);
    ui.m_answers = {IDNO};
    EXPECT_EQ(prompts.AskYesNoCancel(kMsgBookChangedSave), IDNO);
    EXPECT_EQ(ui.ShownNumbers(), (std::vector<int>{30008, 30000}));
    EXPECT_EQ(ui.m_shown.last().second, 0x3u);
}
