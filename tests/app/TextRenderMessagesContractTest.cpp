// How the text-render client's messages reach the user, as the fake of
// tests/support collects them and as the application shows them (through the
// user-interface services, on the GUI thread). The same cases run on both.

#include "app/CAppServiceMessages.h"
#include "foundation/ProgramMessages.h"

#include "support/FakeTextRenderMessages.h"
#include "support/FakeUiServices.h"
#include "support/TestWait.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

namespace {

class CAppMessagesSubject {
public:
    ITextRenderMessages& Messages() { return m_messages; }
    std::vector<int> Shown() const { return m_ui.ShownNumbers(); }

private:
    CFakeUiServices m_ui;
    CAppServiceMessages m_messages;
};

class CFakeMessagesSubject {
public:
    ITextRenderMessages& Messages() { return m_messages; }
    std::vector<int> Shown() const { return m_messages.Posted(); }

private:
    CFakeTextRenderMessages m_messages;
};

template <class TSubject>
class TextRenderMessagesContract : public ::testing::Test {
protected:
    TSubject subject;
};

using TextRenderMessagesSubjects = ::testing::Types<CFakeMessagesSubject, CAppMessagesSubject>;
TYPED_TEST_SUITE(TextRenderMessagesContract, TextRenderMessagesSubjects);

TYPED_TEST(TextRenderMessagesContract, EveryNumberPostedFromAnyThreadIsShownOnceInItsThreadsOrder)
{
    std::thread worker([this] {
        this->subject.Messages().PostServiceMessage(kMsgTextsNotDrawn);
        this->subject.Messages().PostServiceMessage(kMsgDefinitionStartFailed);
    });
    this->subject.Messages().PostServiceMessage(kMsgDefinitionNoService);
    worker.join();
    ASSERT_TRUE(WaitUntil([this] { return this->subject.Shown().size() >= 3; }));
    const std::vector<int> shown = this->subject.Shown();
    std::vector<int> sorted = shown;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{42410, 42412, 42413}));
    EXPECT_LT(std::find(shown.begin(), shown.end(), 42410), std::find(shown.begin(), shown.end(), 42412));
}

} // namespace
