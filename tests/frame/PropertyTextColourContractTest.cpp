// The colour the text-edit popup writes in, as the fake of tests/support
// answers and as the frame's style group answers from the property tool bar's
// colour button, each installed as the frame installs its group. The same
// cases run on both.

#include "frame/CFrameStyleCommands.h"

#include "editor/CMenuExtention.h"
#include "editor/QVXTools.h"
#include "frame/CFrameToolCommands.h"
#include "frame/TFrameEditState.h"

#include "support/FakeFrameActivePage.h"
#include "support/FakePropertyTextColour.h"
#include "support/FakeViewFrame.h"

#include <gtest/gtest.h>

namespace {

class CStyleCommandsSubject {
public:
    CStyleCommandsSubject() { SetPropertyTextColourSource(&m_style); }
    ~CStyleCommandsSubject() { SetPropertyTextColourSource(nullptr); }
    CStyleCommandsSubject(const CStyleCommandsSubject&) = delete;
    CStyleCommandsSubject& operator=(const CStyleCommandsSubject&) = delete;

    void BuildBar()
    {
        ASSERT_EQ(m_bar.OnCreate(), 0);
        m_built = true;
    }
    void ShowOnBar(COLORREF colour) { m_bar.SetColor(colour); }

private:
    CMenuExtention* Bar() { return m_built ? &m_bar : nullptr; }

    bool m_built = false;
    CMenuExtention m_bar{QString{}};
    CFakeViewFrame m_notices;
    TFrameEditState m_state;
    CFakeFrameActivePage m_page;
    CFrameToolCommands m_tools{m_page, m_state, [](int) { return nullptr; }, [this] { return Bar(); },
                               [] { return nullptr; }, nullptr};
    CFrameStyleCommands m_style{m_page, m_state, m_tools, [this] { return Bar(); }, m_notices,
                                [](int) -> std::unique_ptr<IFrameActivePage> { return nullptr; }, nullptr};
};

class CFakeColourSubject {
public:
    void BuildBar() {}
    void ShowOnBar(COLORREF colour) { m_colour.m_colour = colour; }

private:
    CFakePropertyTextColour m_colour;
};

template <class TSubject>
class PropertyTextColourContract : public ::testing::Test {
protected:
    TSubject subject;
};

using PropertyTextColourSubjects = ::testing::Types<CFakeColourSubject, CStyleCommandsSubject>;
TYPED_TEST_SUITE(PropertyTextColourContract, PropertyTextColourSubjects);

TYPED_TEST(PropertyTextColourContract, BlackUntilTheBarIsBuiltThenTheColourItShows)
{
    ASSERT_NE(GetPropertyTextColourSource(), nullptr);
    EXPECT_EQ(GetPropertyTextColour(), COLORREF(0));
    this->subject.BuildBar();
    struct Case {
        COLORREF shown;
        COLORREF answered;
    } const cases[] = {
        {0xFFFFFF, 0xFFFFFF},
        // A text's colour carries its opacity above the colour; the bar shows the colour.
        {0xFF112233, 0x112233},
        {0, 0},
    };
    for (const Case& c : cases) {
        this->subject.ShowOnBar(c.shown);
        EXPECT_EQ(GetPropertyTextColour(), c.answered) << std::hex << c.shown;
    }
}

TEST(PropertyTextColour, BlackWithoutASource)
{
    ASSERT_EQ(GetPropertyTextColourSource(), nullptr);
    EXPECT_EQ(GetPropertyTextColour(), COLORREF(0));
}

} // namespace
