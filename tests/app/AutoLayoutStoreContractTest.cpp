// What the automatic layout's window reads of the application besides its
// main frame (the Selvaro hand-over and the main window's automatic
// adjustment), as the fake of tests/support answers and as the application's
// adapter answers over a main frame with its edit settings. The same cases
// run on both.

#include "app/CAppAutoLayoutWindow.h"
#include "app/CAppFrameEditSettings.h"

#include "support/FakeAutoLayoutMainFrame.h"

#include "RealBookWorld.h"

#include <gtest/gtest.h>

namespace {

class CRealAutoLayoutStore {
public:
    CRealAutoLayoutStore() { world.frame.SetEditSettings(&m_settings); }
    ~CRealAutoLayoutStore() { world.frame.SetEditSettings(nullptr); }
    IAutoLayoutStore& Store() { return m_window; }
    // As the main window's command switches it.
    void SetAutoAdjust(bool on) { m_settings.SetAutoAdjust(on); }

    CRealBookWorld world;

private:
    CAppFrameEditSettings m_settings{*world.app};
    CAppAutoLayoutWindow m_window{*world.app, world.frame};
};

class CFakeAutoLayoutStoreSubject {
public:
    IAutoLayoutStore& Store() { return m_store; }
    void SetAutoAdjust(bool on) { m_store.autoAdjust = on; }

private:
    FakeAutoLayoutStore m_store;
};

template <class TSubject>
class AutoLayoutStoreContract : public ::testing::Test {
protected:
    TSubject subject;
};

using Subjects = ::testing::Types<CFakeAutoLayoutStoreSubject, CRealAutoLayoutStore>;
TYPED_TEST_SUITE(AutoLayoutStoreContract, Subjects);

TYPED_TEST(AutoLayoutStoreContract, WithoutAHandOverThereIsNoSelvaroList)
{
    EXPECT_EQ(this->subject.Store().GetSelvaroList(), nullptr);
}

TYPED_TEST(AutoLayoutStoreContract, AutomaticAdjustmentIsOnUntilTheMainWindowSwitchesItOff)
{
    EXPECT_TRUE(this->subject.Store().IsAutoAdjustOn());
    this->subject.SetAutoAdjust(false);
    EXPECT_FALSE(this->subject.Store().IsAutoAdjustOn());
    this->subject.SetAutoAdjust(true);
    EXPECT_TRUE(this->subject.Store().IsAutoAdjustOn());
}

} // namespace
