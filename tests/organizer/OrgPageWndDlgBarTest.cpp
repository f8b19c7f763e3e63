// The organizer's page-window bar on a window base over real page cells:
// Next and the conversion check the photos first, the switch hides and
// shows the automatic-layout row, and outside automatic mode only Next and
// Close show.

#include "OrgPageStripFixture.h"

#include "foundation/ProgramMessages.h"
#include "organizer/COrgPageWndDlgBar.h"
#include "organizer/CQVXOrgWindowBase.h"

#include "support/organizer/FakeOrgMainFrame.h"
#include "support/organizer/FakeOrgPageBarHost.h"

#include <QCheckBox>
#include <QFile>

namespace {

// Delivered posts this number as its end mark and strips it from the result, so no message a test
// looks for may share it.
constexpr UINT kOrgPageWndDlgBarMarker = WM_APP + 0x3FF;

// The page host: records what the window base hands on to it.
class CPageHostRecorder : public QWidget, public CAppMessageHandler {
public:
    LRESULT OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        messages.push_back({message, wParam, lParam});
        return 0;
    }
    struct TMessage {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    // Kept in order of arrival, which Delivered relies on when it looks for its marker at the
    // back. Not the fixture's member of the same name, which holds program message texts.
    std::vector<TMessage> messages;

protected:
    // Posted messages arrive as Qt events. The handler is offered each event first, and what it
    // does not take goes on to QWidget.
    bool event(QEvent* event) override { return HandleAppMessageEvent(event, this) || QWidget::event(event); }
};

class OrgPageWndDlgBarTest : public OrgPageStripTest {
protected:
    void SetUp() override
    {
        OrgPageStripTest::SetUp();
        strip->CreateCells(&spec);
        pageHost = new CPageHostRecorder;
        window = std::make_unique<CQVXOrgWindowBase>(&frame, &services);
        window->resize(1000, 800);
        TOrgWindowPanes panes;
        panes.pageHost = pageHost;
        panes.pageStrip = strip;
        window->SetPanes(panes);
        host.m_windowBase = window.get();
        host.resize(1000, 40);
        // The path of the missing photo takes the place of %s, so the warning can be compared as a
        // whole text.
        messages.m_messages[kMsgOrgPictureMissing] = QStringLiteral("Missing: %s");
    }
    // A bar in the host, set up as the frame makes it.
    COrgPageWndDlgBar* MakeBar()
    {
        auto* bar = new COrgPageWndDlgBar(&host, &host, &ui);
        bar->Create(&host, COrgPageWndDlgBar::kBarId);
        bar->resize(1000, 40);
        return bar;
    }
    // Every message the page host got until a marker posted after them.
    std::vector<CPageHostRecorder::TMessage> Delivered()
    {
        // The marker gives an empty result its meaning: once it has arrived, nothing sent earlier
        // is still on its way. A test that expects no message needs this.
        PostAppMessage(pageHost, kOrgPageWndDlgBarMarker);
        EXPECT_TRUE(WaitUntil([this] { return !pageHost->messages.empty() && pageHost->messages.back().message == kOrgPageWndDlgBarMarker; }));
        auto got = pageHost->messages;
        got.pop_back();
        // Emptied so that the next call returns only what was sent since this one.
        pageHost->messages.clear();
        return got;
    }

    CPageHostRecorder* pageHost = nullptr; // owned by the window base
    // Built on the base fixture's frame and services. Members of a derived fixture are destroyed
    // before those of its base, so both outlive the window.
    std::unique_ptr<CQVXOrgWindowBase> window;
    CFakeOrgPageBarHost host;
};

TEST_F(OrgPageWndDlgBarTest, NextHandsThePagesOverOnlyWhenEveryPhotoIsThere)
{
    COrgPageWndDlgBar* bar = MakeBar();

    // Empty pages pass.
    bar->OnCommand(COrgPageWndDlgBar::IDC_NEXT);
    // 0 means Next has turned the closing question off. The value is -1 as long as no command has
    // touched it, and 1 after Close.
    EXPECT_EQ(host.m_confirmOnClose, 0);
    EXPECT_EQ(host.m_pagesApplied, 1);
    auto got = Delivered();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].message, WM_QVX_ORGAPPLYPAGES);
    EXPECT_EQ(got[0].wParam, WPARAM(1));
    EXPECT_EQ(got[0].lParam, LPARAM(0));

    // A missing photo is named and nothing is handed over.
    const QString there = WritePhoto("there.jpg");
    const QString gone = temp.filePath(QStringLiteral("gone.jpg"));
    // The record is built from the path alone, so a photo can sit in a cell without a file on
    // disk.
    Fill(1, {there, gone});
    bar->OnCommand(COrgPageWndDlgBar::IDC_NEXT);
    EXPECT_EQ(ui.m_texts, QStringList({QStringLiteral("Missing: ") + gone}));
    // Still 1 from the first Next, so the second one applied nothing.
    EXPECT_EQ(host.m_pagesApplied, 1);
    EXPECT_TRUE(Delivered().empty());
    EXPECT_TRUE(ui.m_shown.isEmpty()) << "outside automatic mode Next asks nothing";
}

TEST_F(OrgPageWndDlgBarTest, AutomaticModeWithTheSwitchOnAsksBeforeNext)
{
    host.m_autoMode = true;
    COrgPageWndDlgBar* bar = MakeBar();
    // Used up in order: the first Next is cancelled, the second accepted.
    ui.m_answers = {IDCANCEL, IDOK};
    bar->OnCommand(COrgPageWndDlgBar::IDC_NEXT);
    EXPECT_EQ(host.m_confirmOnClose, -1) << "cancelled before anything changed";
    EXPECT_EQ(host.m_pagesApplied, 0);
    bar->OnCommand(COrgPageWndDlgBar::IDC_NEXT);
    EXPECT_EQ(host.m_pagesApplied, 1);
    EXPECT_EQ(ui.ShownNumbers(), (std::vector<int>{26140, 26140}));
    // Two presses, one message: the cancelled one sent nothing.
    EXPECT_EQ(Delivered().size(), 1u);
}

TEST_F(OrgPageWndDlgBarTest, ConversionMarksTheBookAndRestoresTheFromOrganizerFlag)
{
    host.m_autoMode = true;
    host.m_captionOption.captionType = 3;
    host.m_captionOption.sequenceFormat = QStringLiteral("No.#");
    CFakeOrgMainFrame& mainFrame = host.m_mainFrame;
    // Neither 0 nor 1, so putting the old value back can be told from clearing the flag or from
    // leaving the 1 that is set during the conversion.
    mainFrame.m_flags[ORGMAIN_FROMORGANIZER] = 5;
    COrgPageWndDlgBar* bar = MakeBar();

    bar->OnCommand(COrgPageWndDlgBar::IDC_CONVERT);
    EXPECT_EQ(host.m_converting, 1);
    EXPECT_EQ(host.m_confirmOnClose, 0);
    EXPECT_EQ(mainFrame.m_flagsDuringConvert, std::vector<int>{1});
    EXPECT_EQ(mainFrame.GetFlag(ORGMAIN_FROMORGANIZER), 5);
    EXPECT_EQ(mainFrame.m_caption.captionType, 3);
    EXPECT_EQ(mainFrame.m_caption.sequenceFormat, QStringLiteral("No.#"));

    // A missing photo stops it before the mark.
    Fill(0, {temp.filePath(QStringLiteral("gone.jpg"))});
    bar->OnCommand(COrgPageWndDlgBar::IDC_CONVERT);
    EXPECT_EQ(host.m_converting, 1);
    // One entry is recorded per conversion, so a size still at 1 shows that no second one ran.
    EXPECT_EQ(mainFrame.m_flagsDuringConvert.size(), 1u);
    EXPECT_EQ(ui.m_texts.size(), 1);
}

TEST_F(OrgPageWndDlgBarTest, SwitchHidesTheAutomaticRowAndShowsItHalved)
{
    // The window base is built on the frame and the bar on the host, so both have to report
    // automatic mode.
    frame.m_autoMode = true;
    host.m_autoMode = true;
    window->InitialUpdate({});
    COrgPageWndDlgBar* bar = MakeBar();
    COrgSplitLayout& split = window->GetSplit();
    // Read before the first click, because the row's height is 0 once it is hidden.
    const int autoRow = split.AutoRowHeight();
    ASSERT_GT(autoRow, 0);

    bar->GetAutoSwitch()->click();
    EXPECT_EQ(ui.ShownNumbers(), std::vector<int>{26138});
    EXPECT_EQ(host.m_switchValues, std::vector<int>{0});
    // The height is saved with 13 added: a row of 200 would be kept as 213.
    EXPECT_EQ(split.GetSavedAutoRow(), autoRow + 13);
    EXPECT_EQ(split.AutoRowHeight(), 0);
    EXPECT_FALSE(window->IsAutoSwitchOn());

    bar->GetAutoSwitch()->click();
    EXPECT_EQ(host.m_switchValues, (std::vector<int>{0, 1}));
    EXPECT_TRUE(window->IsAutoSwitchOn());
    // Shown again, the page row gets half of the bottom area, rounded down, whatever height was
    // saved: 301 gives 150.
    EXPECT_EQ(split.PageRowHeight(), split.BottomHeight() / 2);
}

TEST_F(OrgPageWndDlgBarTest, OnlyNextAndCloseShowOutsideAutomaticMode)
{
    struct Case {
        bool autoMode;
        bool openedWithProject;
        bool extrasShown;
    };
    // The extra controls need automatic mode and an organizer that was not opened with a project.
    // The third case shows that automatic mode alone is not enough.
    for (const Case& c : {Case{true, false, true}, Case{false, false, false}, Case{true, true, false}}) {
        SCOPED_TRACE(testing::Message() << c.autoMode << c.openedWithProject);
        host.m_autoMode = c.autoMode;
        host.m_openedWithProject = c.openedWithProject;
        // The host's flags are set before the bar is made, and each bar is deleted before the next
        // case makes its own.
        std::unique_ptr<COrgPageWndDlgBar> bar(MakeBar());
        for (int id : {COrgPageWndDlgBar::IDC_OPTIONS, COrgPageWndDlgBar::IDC_AUTOSWITCH,
                       COrgPageWndDlgBar::IDC_CONVERT})
            EXPECT_EQ(!bar->GetControl(id)->isHidden(), c.extrasShown) << id;
        for (int id : {COrgPageWndDlgBar::IDC_NEXT, COrgPageWndDlgBar::IDC_CLOSE})
            EXPECT_FALSE(bar->GetControl(id)->isHidden()) << id;
    }

    // Close asks the frame to close with its question on; options go to the frame.
    COrgPageWndDlgBar* bar = MakeBar();
    bar->OnCommand(COrgPageWndDlgBar::IDC_CLOSE);
    EXPECT_EQ(host.m_confirmOnClose, 1);
    // The question flag is checked right after the command, but the close itself may come later
    // and is waited for.
    EXPECT_TRUE(WaitUntil([this] { return host.m_closes == 1; }));
    bar->OnCommand(COrgPageWndDlgBar::IDC_OPTIONS);
    EXPECT_EQ(host.m_optionCommands, 1);
}

} // namespace
