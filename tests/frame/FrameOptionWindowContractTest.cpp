// The options command's window role: the same cases on the frame's adapter
// over a real frame and on the fake the command's tests use.

#include "frame/CFrameOptionHost.h"
#include "frame/CMainFrame.h"

#include "support/FakeFrameEditSettings.h"
#include "support/FakeFrameFolders.h"
#include "support/FakeFrameOptionWindow.h"
#include "support/FakeFrameOptions.h"

#include <gtest/gtest.h>

namespace {

// The frame's adapter, made as the frame makes its own, with the frame's
// edit settings.
class CRealWindow {
public:
    CRealWindow()
    {
        EXPECT_TRUE(m_frame.Create());
        m_frame.SetEditSettings(&m_editSettings, nullptr);
    }
    IFrameOptionWindow& Window() { return m_adapter; }
    void SetAutoAdjust(bool on) { m_editSettings.m_autoAdjust = on; }

private:
    CFakeFrameOptions m_options;
    CFakeFrameFolders m_folders;
    CFakeFrameEditSettings m_editSettings;
    CMainFrame m_frame{m_options, m_folders};
    CFrameOptionHost m_adapter{m_frame};
};

class CFrameOptionWindowFakeSubject {
public:
    IFrameOptionWindow& Window() { return m_fake; }
    void SetAutoAdjust(bool on) { m_fake.m_autoAdjust = on; }

private:
    CFakeFrameOptionWindow m_fake;
};

template <class Subject>
class FrameOptionWindowContractTest : public ::testing::Test {
protected:
    std::unique_ptr<Subject> subject = std::make_unique<Subject>();
};

using FrameOptionWindowSubjects = ::testing::Types<CRealWindow, CFrameOptionWindowFakeSubject>;
TYPED_TEST_SUITE(FrameOptionWindowContractTest, FrameOptionWindowSubjects);

} // namespace

TYPED_TEST(FrameOptionWindowContractTest, TheDialogHasAParentAndTheSwitchIsTheEditSettings)
{
    IFrameOptionWindow& window = this->subject->Window();
    ASSERT_NE(window.GetDialogParent(), nullptr);
    EXPECT_TRUE(window.GetDialogParent()->isWindow());
    for (const bool on : {false, true, false}) {
        this->subject->SetAutoAdjust(on);
        EXPECT_EQ(window.IsAutoAdjust(), on);
    }
}
