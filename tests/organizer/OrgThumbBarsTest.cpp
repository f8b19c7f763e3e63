// The photo area's bars: the size slider's start and steps, the count text,
// the view buttons, and the top bar's commands, states and tooltips.
#include "OrgTestGrid.h"

#include "foundation/ProgramMessages.h"
#include "organizer/COrgThumbDlgBarBottom.h"
#include "organizer/COrgThumbDlgBarTop.h"
#include "organizer/OrgBarRules.h"

#include "ui/CQVXCheckButton.h"
#include "ui/CQVXIconButton.h"
#include "ui/ControlIds.h"
#include "ui/CQVXEditWithButton.h"
#include "ui/CTrackBarBase.h"

#include "platform/AppMessageNumbers.h"

#include "support/organizer/FakeOrgBarHost.h"
#include "support/organizer/FakeOrgServices.h"
#include "support/FakeFoundationServices.h"

#include <QComboBox>
#include <QLabel>
#include <QMenu>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Puts the photo area's two bars on a fake area inside a fake frame and checks what they read from
// the fakes and what they send back. Commands go in through OnCommand, control changes or
// messages; the results are read from what the area records, such as grid sizes, sorts, switches
// and searches, and from the fake services' stored values. Removing photos posts its messages, so
// that test has to call FlushArea before it counts them.
class OrgBarsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_frame.resize(800, 600);
        m_area = new CFakeOrgBarArea();
        m_area->setParent(&m_frame);
        m_area->resize(800, 600);
    }
    // A failed Create is recorded with EXPECT, because gtest's ASSERT macros cannot be used in a
    // function that returns a value; the test carries on with the bar.
    COrgThumbDlgBarBottom* MakeBottom()
    {
        auto* bar = new COrgThumbDlgBarBottom(&m_services);
        EXPECT_TRUE(bar->Create(m_area, 526));
        bar->resize(600, 40);
        return bar;
    }
    COrgThumbDlgBarTop* MakeTop()
    {
        auto* bar = new COrgThumbDlgBarTop(&m_services);
        EXPECT_TRUE(bar->Create(m_area, 103));
        bar->resize(600, 40);
        return bar;
    }
    bool FlushArea() { return FlushPostedTo(*m_area); }

    // The order of these members matters. They are destroyed from last to first, so the frame and
    // the area it owns go before the services that the bars were given a pointer to. The bottom
    // bar writes its slider position to those services when it is deleted.
    CFakeOrgServices m_services;
    CFakeFoundationServices m_messages;
    CFakeOrgFrame m_frame;
    // Owned by m_frame through the Qt parent set in SetUp, so the fixture does not delete it.
    CFakeOrgBarArea* m_area = nullptr;
};

TEST_F(OrgBarsTest, SliderStartsFromTheStoredPositionAndIsKept)
{
    // A stored value outside the range is not moved to the nearest end: 300 starts at 15, just as
    // 5 and -5 do. With nothing stored the slider starts at 50.
    const struct {
        int stored; // -2: none
        int slider;
    } cases[] = {{-2, 50}, {5, 15}, {120, 120}, {300, 15}, {-5, 15}};
    for (const auto& c : cases) {
        m_services.m_stored.clear();
        if (c.stored != -2)
            m_services.m_stored[QStringLiteral("Organizer/Thumb_Slider_Pos")] = c.stored;
        auto* bar = MakeBottom();
        EXPECT_EQ(bar->GetSlider()->GetPos(), c.slider) << c.stored;
        bar->GetSlider()->SetPos(77);
        // The position is looked up after the bar is gone, since deleting it must have left the 77
        // in the store.
        delete bar;
        EXPECT_EQ(m_services.m_stored.value(QStringLiteral("Organizer/Thumb_Slider_Pos")), 77);
    }
}

TEST_F(OrgBarsTest, SizeStepsAreClampedAndAlwaysReachTheGrids)
{
    auto* bar = MakeBottom();
    // A step up adds 10: 50 becomes 60, while 195 would become 205 and stops at 200. At either end
    // the position stays where it is, yet the size is still sent once.
    const struct {
        int from;
        int command;
        int to;
    } cases[] = {{20, COrgThumbDlgBarBottom::IDC_SMALLER, 15},
                 {15, COrgThumbDlgBarBottom::IDC_SMALLER, 15},
                 {50, COrgThumbDlgBarBottom::IDC_LARGER, 60},
                 {195, COrgThumbDlgBarBottom::IDC_LARGER, 200},
                 {200, COrgThumbDlgBarBottom::IDC_LARGER, 200}};
    for (const auto& c : cases) {
        bar->GetSlider()->SetPos(c.from);
        // Cleared after SetPos, so that only what the command sends is compared.
        m_area->m_gridSizes.clear();
        bar->OnCommand(c.command);
        EXPECT_EQ(bar->GetSlider()->GetPos(), c.to) << c.from;
        EXPECT_EQ(m_area->m_gridSizes, (std::vector<int>{c.to})) << c.from;
    }
    // The slider's own notice carries its position; other controls' are not.
    m_area->m_gridSizes.clear();
    TQVXTrackBarNotify notify{88, -1, 0};
    SendAppMessage(bar, WM_QVX_TRACKBARCHANGED, COrgThumbDlgBarBottom::IDC_SLIDER, reinterpret_cast<LPARAM>(&notify));
    // The same notice under another control id. The single 88 below shows that the id in wParam
    // decides whether the position is passed on.
    SendAppMessage(bar, WM_QVX_TRACKBARCHANGED, 1, reinterpret_cast<LPARAM>(&notify));
    EXPECT_EQ(m_area->m_gridSizes, (std::vector<int>{88}));
    // Without photos in the view the steps are disabled.
    m_area->m_viewItems = 0;
    bar->UpdateCommandStates();
    EXPECT_FALSE(bar->GetControl(COrgThumbDlgBarBottom::IDC_LARGER)->isEnabled());
    m_area->m_viewItems = 3;
    bar->UpdateCommandStates();
    EXPECT_TRUE(bar->GetControl(COrgThumbDlgBarBottom::IDC_LARGER)->isEnabled());
}

// A picture that shows something: at least one pixel that is not clear.
bool ShowsSomething(const QPixmap& icon)
{
    // A null pixmap becomes an image of height 0, so the loops do not run and the answer is false.
    const QImage image = icon.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0)
                return true;
    return false;
}

TEST_F(OrgBarsTest, EveryButtonShowsItsPictureInEveryState)
{
    COrgThumbDlgBarBottom* bottom = MakeBottom();
    // The size slider draws its channel and its thumb.
    auto* slider = static_cast<CTrackBarBase*>(bottom->GetControl(COrgThumbDlgBarBottom::IDC_SLIDER));
    ASSERT_NE(slider, nullptr);
    EXPECT_TRUE(ShowsSomething(slider->m_hChannel));
    EXPECT_TRUE(ShowsSomething(slider->m_hThumb));
    for (CDialogBarBase* bar : {static_cast<CDialogBarBase*>(MakeTop()), static_cast<CDialogBarBase*>(bottom)}) {
        // The button classes carry no meta-object of their own.
        std::vector<CQVXIconButton*> buttons;
        for (QWidget* child : bar->findChildren<QWidget*>())
            if (auto* button = dynamic_cast<CQVXIconButton*>(child))
                buttons.push_back(button);
        // Without this, a bar in which no buttons were found would pass the loop below unchecked.
        ASSERT_FALSE(buttons.empty());
        for (CQVXIconButton* button : buttons) {
            const int id = GetDlgCtrlID(button);
            EXPECT_TRUE(ShowsSomething(button->m_hIconNormal)) << "button " << id;
            // The zoom steps have their normal picture only.
            if (button->m_hIconPressed.isNull() && button->m_hIconHover.isNull())
                continue;
            // Having either a pressed or a hover picture is enough to get here, so a button with
            // only part of its set fails.
            for (const QPixmap* state : {&button->m_hIconPressed, &button->m_hIconDisabled, &button->m_hIconHover})
                EXPECT_TRUE(ShowsSomething(*state)) << "button " << id;
            // The hover picture must be a different one, or pointing at the button would change
            // nothing on screen.
            EXPECT_NE(button->m_hIconNormal.toImage(), button->m_hIconHover.toImage()) << "button " << id;
            if (auto* check = dynamic_cast<CQVXCheckButton*>(button)) {
                EXPECT_TRUE(ShowsSomething(check->m_hIconCheckedNormal)) << "button " << id;
            }
        }
    }
}

TEST_F(OrgBarsTest, CountTextAndViewButtons)
{
    // Set before the bar is made, because the count label already has its text when MakeBottom
    // returns.
    m_messages.m_messages[kMsgOrgPhotosChosen] = QStringLiteral("%d photos, %d selected");
    auto* bar = MakeBottom();
    EXPECT_EQ(bar->GetCountLabel()->text(), QStringLiteral("0 photos, 0 selected"));
    bar->SetCountText(12, 3);
    EXPECT_EQ(bar->GetCountLabel()->text(), QStringLiteral("12 photos, 3 selected"));
    // Text put in by hand shows whether the label is written again: the same 12 and 3 as before
    // must leave it alone.
    bar->GetCountLabel()->setText(QStringLiteral("untouched"));
    bar->SetCountText(12, 3);
    EXPECT_EQ(bar->GetCountLabel()->text(), QStringLiteral("untouched"));

    // Check states of the four view buttons by view number, so {0, 0, 1, 0} means that view 2 is
    // on.
    auto checks = [bar] {
        std::vector<int> on;
        for (int v = 0; v < 4; ++v)
            on.push_back(bar->GetViewButton(v)->GetCheck());
        return on;
    };
    bar->SetViewButtons(2, true);
    EXPECT_EQ(checks(), (std::vector<int>{0, 0, 1, 0}));
    bar->OnCommand(COrgThumbDlgBarBottom::IDC_VIEW_KEYWORD);
    EXPECT_EQ(checks(), (std::vector<int>{0, 1, 0, 0}));
    // Only the command has reached the area. SetViewButtons(2, true) moved the check without
    // asking for a switch.
    EXPECT_EQ(m_area->m_switches, (std::vector<int>{ORGVIEW_KEYWORD}));
    // View -1 matches no button and so clears the check from all four.
    bar->SetViewButtons(-1, true);
    EXPECT_EQ(checks(), (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(OrgBarsTest, TopBarSortsRemovesAndSearchesOnlyWhenItMay)
{
    auto* bar = MakeTop();
    EXPECT_EQ(bar->GetSortList()->count(), 4);
    EXPECT_EQ(bar->GetCaptions()->GetCheck(), 1);
    bar->GetSortList()->setCurrentIndex(2);
    EXPECT_EQ(m_area->m_sorts, (std::vector<std::pair<int, bool>>{{2, true}}));
    // With the check at 2 the direction command sends no sort, and neither does a list without a
    // current entry (-1). The count therefore stays at 1 until a real entry is chosen.
    bar->GetSortDirection()->SetCheck(2);
    bar->OnCommand(COrgThumbDlgBarTop::IDC_SORT_DIRECTION);
    bar->GetSortDirection()->SetCheck(0);
    bar->GetSortList()->setCurrentIndex(-1);
    EXPECT_EQ(m_area->m_sorts.size(), 1u);
    bar->GetSortList()->setCurrentIndex(1);
    // The sort takes its direction from the button's check: 0 gives false here, where the
    // untouched button gave true above.
    EXPECT_EQ(m_area->m_sorts.back(), (std::pair<int, bool>{1, false}));

    // Remove with nothing selected posts nothing; with a selection, the
    // paths and then the selection notice.
    bar->OnCommand(COrgThumbDlgBarTop::IDC_REMOVE);
    // The flush matters for a count of zero as well: a message still waiting in the queue would go
    // unnoticed.
    ASSERT_TRUE(FlushArea());
    EXPECT_EQ(m_area->Count(WM_QVX_REMOVEPOOLIMAGES), 0);
    m_area->m_viewSelection = QStringList{"/p/a.jpg"};
    bar->OnCommand(COrgThumbDlgBarTop::IDC_REMOVE);
    ASSERT_TRUE(FlushArea());
    ASSERT_EQ(m_area->Count(WM_QVX_REMOVEPOOLIMAGES), 1);
    const auto& messages = m_area->m_messages;
    const auto removal = std::find_if(messages.begin(), messages.end(),
                                      [](const auto& m) { return m.message == WM_QVX_REMOVEPOOLIMAGES; });
    ASSERT_NE(removal, messages.end());
    EXPECT_EQ(removal->paths, QStringList{"/p/a.jpg"});
    // FlushArea posted its sentinel after the command, so the sentinel would be the next entry if
    // Remove had posted nothing but the paths.
    ASSERT_NE(removal + 1, messages.end());
    EXPECT_NE((removal + 1)->message, kSentinelMessage) << "the selection notice follows the paths";

    // The search runs only with photos, and again on a mode change.
    bar->GetSearchEdit()->setText(QStringLiteral("sea"));
    EXPECT_TRUE(m_area->m_searches.isEmpty());
    // Adding a photo does not make up for the search that "sea" did not start; the text has to
    // change again.
    m_area->AddPhoto(QStringLiteral("/p/a.jpg"));
    bar->GetSearchEdit()->setText(QStringLiteral("sun"));
    SendAppMessage(bar, WM_QVX_EDITBROWSE);
    ASSERT_NE(bar->GetSearchMenu(), nullptr);
    EXPECT_TRUE(bar->GetSearchMenu()->actions().at(0)->isChecked());
    bar->GetSearchMenu()->actions().at(1)->trigger();
    EXPECT_EQ(m_area->m_searchMode, 1);
    // One "sun" comes from setting the text, the other from the mode change in the menu.
    EXPECT_EQ(m_area->m_searches, (QStringList{"sun", "sun"}));
}

TEST_F(OrgBarsTest, TopBarCommandStates)
{
    // In these rows takeIn is the opposite of selvaro and captions follows the number of photos. A
    // change needs both a view of 0 or more and a selection: view -1 with one photo selected gives
    // false, view 0 with one selected gives true.
    const struct {
        bool selvaro;
        int view;
        int selected;
        int photos;
        bool takeIn;
        bool change;
        bool captions;
    } cases[] = {{false, 0, 0, 0, true, false, false},
                 {true, 0, 1, 1, false, true, true},
                 {false, -1, 1, 1, true, false, true},
                 {false, 2, 2, 0, true, true, false}};
    for (const auto& c : cases) {
        const TOrgTopBarState s = GetOrgTopBarState(c.selvaro, true, c.view, c.selected, c.photos);
        EXPECT_EQ(s.takeIn, c.takeIn);
        EXPECT_EQ(s.change, c.change);
        EXPECT_EQ(s.captions, c.captions);
    }
    // With the second argument false, a change is allowed even with view -1 and nothing selected.
    EXPECT_TRUE(GetOrgTopBarState(false, false, -1, 0, 0).change);

    auto* bar = MakeTop();
    m_services.m_selvaro = true;
    bar->UpdateCommandStates();
    EXPECT_FALSE(bar->GetControl(COrgThumbDlgBarTop::IDC_ADD_FOLDER)->isEnabled());
    EXPECT_FALSE(bar->GetControl(COrgThumbDlgBarTop::IDC_ADD_FILES)->isEnabled());
    EXPECT_FALSE(bar->GetControl(COrgThumbDlgBarTop::IDC_REMOVE)->isEnabled());
    m_services.m_selvaro = false;
    m_area->m_viewSelection = QStringList{"/p/a.jpg"};
    bar->UpdateCommandStates();
    EXPECT_TRUE(bar->GetControl(COrgThumbDlgBarTop::IDC_ADD_FOLDER)->isEnabled());
    EXPECT_TRUE(bar->GetControl(COrgThumbDlgBarTop::IDC_ROTATE_LEFT)->isEnabled());
    // Captions depends on photos, and this area was given none, although it does have a selection.
    EXPECT_FALSE(bar->GetControl(COrgThumbDlgBarTop::IDC_CAPTIONS)->isEnabled());
}

TEST_F(OrgBarsTest, TooltipsComeFromTheTablesCutTo79)
{
    // The first argument picks the table, as 1083 has a different message in each. The last one
    // chooses between the two messages of 1256. A control without a message in the table gives 0.
    EXPECT_EQ(GetOrgBarTooltipMessage(true, 1256, true), 26016);
    EXPECT_EQ(GetOrgBarTooltipMessage(true, 1256, false), 26017);
    EXPECT_EQ(GetOrgBarTooltipMessage(true, 1083, false), 26010);
    EXPECT_EQ(GetOrgBarTooltipMessage(false, 1083, false), 26020);
    EXPECT_EQ(GetOrgBarTooltipMessage(false, 1264, false), 0);
    // Set before MakeTop, since the tooltips are filled in by the time it returns. Of the 100
    // characters 79 remain.
    m_messages.m_messages[kMsgOrgSort] = QString(100, QLatin1Char('x'));
    auto* bar = MakeTop();
    EXPECT_EQ(bar->GetControl(COrgThumbDlgBarTop::IDC_SORT)->toolTip().size(), 79);
}

TEST_F(OrgBarsTest, TakingInUsesTheSelectionAndRemembersTheFolder)
{
    m_frame.m_lastFolder = QStringLiteral("/photos/last");
    auto* bar = MakeTop();
    TOrgFileSelectRequest seen;
    TOrgFileSelectResult answer;
    // Both variables are held by reference: `seen` shows the latest request, and a change to
    // `answer` takes effect at the next command. The first command gets the default answer, which
    // acts like a cancelled dialog: no folder is taken in and the last folder stays.
    bar->SetFileSelect([&](QWidget*, const TOrgFileSelectRequest& request) {
        seen = request;
        return answer;
    });
    bar->OnCommand(COrgThumbDlgBarTop::IDC_ADD_FOLDER);
    EXPECT_TRUE(seen.folderMode);
    EXPECT_EQ(seen.initialFolder, QStringLiteral("/photos/last"));
    EXPECT_TRUE(seen.filters.contains(QStringLiteral("*.jpg")));
    EXPECT_TRUE(m_area->m_folders.empty());
    EXPECT_EQ(m_frame.m_lastFolder, QStringLiteral("/photos/last"));

    answer.accepted = true;
    answer.folder = QStringLiteral("/photos/new");
    answer.includeSubfolders = true;
    answer.currentFolder = QStringLiteral("/photos");
    bar->OnCommand(COrgThumbDlgBarTop::IDC_ADD_FOLDER);
    EXPECT_EQ(m_area->m_folders, (std::vector<std::pair<QString, bool>>{{"/photos/new", true}}));
    // What is remembered is the dialog's current folder, /photos, and not the chosen one,
    // /photos/new.
    EXPECT_EQ(m_frame.m_lastFolder, QStringLiteral("/photos"));

    answer.files = QStringList{"/photos/a.jpg"};
    // The current folder of an accepted answer is stored as it is, so an empty one wipes out the
    // /photos remembered before.
    answer.currentFolder.clear();
    bar->OnCommand(COrgThumbDlgBarTop::IDC_ADD_FILES);
    EXPECT_FALSE(seen.folderMode);
    ASSERT_EQ(m_area->m_added.size(), 1u);
    EXPECT_EQ(m_area->m_added[0], QStringList{"/photos/a.jpg"});
    EXPECT_TRUE(m_frame.m_lastFolder.isEmpty());
}

} // namespace
