// The organizer's automatic-layout strip under the organizer's page strip of
// the shared fixture, over a four-page book whose pages all take part in the
// automatic layout: cell widths, scrolling in step, the shuffle and layout
// buttons and the cells' notices.

#include "OrgPageStripFixture.h"

#include "organizer/COrgAutoLayoutBoxDlgBar.h"
#include "organizer/CQVXOrgAutoLayoutSelectBoxDlg.h"
#include "organizer/CQVXOrgAutoPageCellWnd.h"
#include "organizer/CQVXOrgAutoPageScrollWnd.h"

#include "autolayout/AutoPageStripMessages.h"
#include "autolayout/PageStripRules.h"
#include "model/CQVXLayoutBox.h"
#include "model/CQVX_LayerObject_Box.h"
#include "panes/CQVXAutoBoxThumbnailWnd.h"
#include "platform/Geometry.h"

#include "support/ProjectFixture.h"
#include "support/organizer/FakeOrgPageOperations.h"

#include <QFile>

#include <tuple>
#include <QScrollBar>
#include <QTest>

namespace {

// Records the messages posted to the organizer frame.
class CMessageLog : public CAppMessageObject {
public:
    LRESULT OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        m_messages.push_back({message, wParam, lParam});
        return 0;
    }
    struct TEntry {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    // Kept in order of arrival, because the shuffle test compares the whole sequence of counters
    // and not just their number.
    std::vector<TEntry> m_messages;
};

// Passes the page strip's in-step scrolls on and counts them.
class CCountingAutoStrip : public IOrgAutoStrip {
public:
    void MarkPageForLayout(int page) override { m_target->MarkPageForLayout(page); }
    void RefreshPage(int page) override { m_target->RefreshPage(page); }
    void LayoutCells(int from) override { m_target->LayoutCells(from); }
    // The base reaches the automatic strip through this object, so the count covers scrolls coming
    // from the page strip. A scroll that starts in the automatic strip shows up here only if the
    // page strip sends it back.
    void ScrollInStep(int position) override
    {
        ++m_scrolls;
        m_target->ScrollInStep(position);
    }
    // Not owned and not checked for null. SetUp fills it before it hands this object to the base,
    // and that order has to stay.
    IOrgAutoStrip* m_target = nullptr;
    int m_scrolls = 0;
};

class OrgAutoPageStripTest : public OrgPageStripTest {
protected:
    void SetUp() override
    {
        OrgPageStripTest::SetUp();
        ASSERT_TRUE(book.CreateBook());
        // Marking the pages comes before BuildCells, and the assertion at the end of SetUp checks
        // that no page was left out. The tests depend on this: they use one index for the page,
        // the page strip's cell and the shown cell.
        for (int i = 0; i < book.project->GetPageCount(); ++i)
            book.ChangePage(i, [](CQVXLayerManager& state) { state.layout.automatic = 1; });
        frame.m_project = book.project.get();
        strip->CreateCells(&spec);
        autoStrip = new CQVXOrgAutoPageScrollWnd(base);
        autoStrip->setGeometry(0, 200, 300, 150);
        counting.m_target = autoStrip;
        base->m_autoStrip = &counting;
        TOrgAutoStripContext context;
        context.frame = &frame;
        context.operations = &operations;
        // Messages meant for the frame window land in the log, while the frame itself stays the
        // fixture's object, whose modified counter the tests read.
        context.frameWindow = &log;
        context.creationProject = book.project.get();
        context.pageStrip = strip;
        context.windowBase = base;
        autoStrip->SetContext(context);
        autoStrip->BuildCells(&book.project->bookSpec);
        autoStrip->show();
        ASSERT_EQ(autoStrip->GetShownCount(), book.project->GetPageCount());
    }

    // Calls the handler directly instead of posting, so the strip has dealt with the notice when
    // this returns. The sender is identified by its token, not by its index.
    void Notify(int shown, int code)
    {
        autoStrip->OnAppMessage(WM_QVX_PAGECELLNOTIFY, autoStrip->GetShownCell(shown)->GetNotifyToken(), code);
    }

    CProjectFixture book;
    CFakeOrgPageOperations operations;
    CMessageLog log;
    CCountingAutoStrip counting;
    CQVXOrgAutoPageScrollWnd* autoStrip = nullptr; // a child of the base
};

TEST_F(OrgAutoPageStripTest, CellsTakeTheWidthOfTheOrganizerCellAbove)
{
    // The expected widths come straight from these rectangles: 700 - 100 = 600 for cell 1, and 0
    // for cell 2, whose left and right edges are both 700.
    strip->GetCell(1)->m_placed = RECT{100, 0, 700, 150}; // wider than the cell would be
    strip->GetCell(2)->m_placed = RECT{700, 0, 700, 150}; // empty
    autoStrip->LayoutCells(0);
    for (int i = 0; i < autoStrip->GetShownCount(); ++i) {
        const RECT placed = strip->GetCell(i)->m_placed;
        const int expected = IsRectEmpty(placed) ? 0 : RectWidth(placed);
        EXPECT_EQ(RectWidth(autoStrip->GetShownCell(i)->m_home), expected) << i;
    }
    EXPECT_EQ(RectWidth(autoStrip->GetShownCell(1)->m_home), 600);
    EXPECT_EQ(RectWidth(autoStrip->GetShownCell(2)->m_home), 0);

    // Without the page strip every width is 0.
    TOrgAutoStripContext context = autoStrip->GetContext();
    // The last layout left real widths behind, so zeros after this one prove that they were
    // computed again and not merely kept.
    context.pageStrip = nullptr;
    autoStrip->SetContext(context);
    autoStrip->LayoutCells(0);
    for (int i = 0; i < autoStrip->GetShownCount(); ++i)
        EXPECT_EQ(RectWidth(autoStrip->GetShownCell(i)->m_home), 0) << i;

    // A notice 101 lays the cells out again from that cell on.
    autoStrip->SetContext(TOrgAutoStripContext{context.frame, context.operations, context.frameWindow,
                                               context.creationProject, strip, context.windowBase});
    // All widths are 0 at this point and the page strip is back in the context. Starting at cell 2
    // must therefore leave cell 1 at 0 while cell 3 gets its width; it also shows that SetContext
    // alone lays nothing out.
    Notify(2, CQVXAutoPageCellWnd::CELLN_COLUMNS);
    EXPECT_EQ(RectWidth(autoStrip->GetShownCell(1)->m_home), 0);
    EXPECT_EQ(RectWidth(autoStrip->GetShownCell(3)->m_home), RectWidth(strip->GetCell(3)->m_placed));
}

TEST_F(OrgAutoPageStripTest, EitherStripScrollsTheOtherOnceAndNothingComesBack)
{
    // Four cells of 400 pixels make 1600, far more than the 300 pixels given to the automatic
    // strip, so there is something to scroll.
    for (int i = 0; i < 4; ++i)
        strip->GetCell(i)->m_placed = RECT{i * 400, 0, (i + 1) * 400, 150};
    autoStrip->LayoutCells(0);
    ASSERT_GT(autoStrip->GetScroll().MaxPos(), 0);

    const int before = strip->GetScroll().pos;
    autoStrip->OnHScroll(ORGSB_THUMBTRACK, 4000);
    EXPECT_EQ(autoStrip->GetScroll().pos, 4000);
    EXPECT_EQ(counting.m_scrolls, 0); // the page strip does not pass it back
    // Both flags have to be down again once a scroll is finished; the second half of the test
    // scrolls in the other direction and needs both strips to respond.
    EXPECT_FALSE(strip->m_synchronising);
    EXPECT_FALSE(autoStrip->m_synchronising);
    EXPECT_NE(strip->GetScroll().pos, before);
    const int pagePos = strip->GetScroll().pos;

    strip->OnHScroll(ORGSB_THUMBTRACK, 1000);
    // Exactly one call: the automatic strip follows the page strip, but its own change of position
    // must not start another round.
    EXPECT_EQ(counting.m_scrolls, 1);
    EXPECT_EQ(autoStrip->GetScroll().pos, 1000);
    EXPECT_EQ(strip->GetScroll().pos, 1000);
    // Confirms that the page strip stood elsewhere after the first scroll, so its 1000 above comes
    // from the second one.
    EXPECT_NE(pagePos, 1000);
}

TEST_F(OrgAutoPageStripTest, ShuffleCountsAroundTheArrangementsOfThreeBoxes)
{
    book.ChangePage(1, [](CQVXLayerManager& state) {
        // Three boxes have 3 * 2 * 1 = 6 arrangements, which is why the counter is expected to go
        // back to 0 on the sixth click.
        for (int i = 0; i < 3; ++i)
            state.AddObject(std::make_unique<CQVX_LayerObject_Box>());
    });
    ASSERT_EQ(autoStrip->CountFillableBoxes(1), 3);
    auto* cell = static_cast<CQVXOrgAutoPageCellWnd*>(autoStrip->GetShownCell(1));
    // The second pass starts without resetting the page. It can expect 1 as its first counter
    // again because six clicks bring the count back to 0, so the number of clicks must remain a
    // full round.
    for (const bool templateMode : {false, true}) {
        operations.m_templateMode = templateMode;
        log.m_messages.clear();
        frame.m_modified = 0;
        cell->resize(200, 100);
        // The rectangle is computed for a client of 200 by 100, the size the cell has just been
        // given. If the two differ, the clicks may miss the button.
        const RECT shuffle = CQVXAutoPageCellWnd::ShuffleButtonRect(RECT{0, 0, 200, 100});
        for (int click = 0; click < 6; ++click)
            QTest::mouseClick(cell->viewport(), Qt::LeftButton, {}, QPoint(shuffle.left + 2, shuffle.top + 2));
        // The messages are posted, so the log is complete only after the event loop has run.
        QCoreApplication::processEvents();
        std::vector<LPARAM> counters;
        for (const auto& entry : log.m_messages) {
            EXPECT_EQ(entry.message, WM_QVX_AUTOLAYOUTSHUFFLEPAGE);
            EXPECT_EQ(entry.wParam, WPARAM(1));
            counters.push_back(entry.lParam);
        }
        EXPECT_EQ(counters, (std::vector<LPARAM>{1, 2, 3, 4, 5, 0})) << templateMode;
        EXPECT_EQ(frame.m_modified, 6);
    }
}

TEST_F(OrgAutoPageStripTest, TheTemplateFlagHidesTheLayoutButtonAndIgnoresItsClick)
{
    Fill(2, {WritePhoto("a.jpg")});
    int runs = 0;
    // The runner stands in for showing the chooser: the test counts how often the strip would open
    // it, and no dialog waits for input.
    autoStrip->SetLayoutBoxStripRunner([&](CQVXOrgAutoPageScrollWnd&, int) { ++runs; });
    auto* cell = autoStrip->GetShownCell(2);
    cell->resize(200, 100);
    const RECT layout = CQVXAutoPageCellWnd::LayoutButtonRect(RECT{0, 0, 200, 100});
    const QPoint onLayout(layout.left + 2, layout.top + 2);

    operations.m_templateMode = true;
    EXPECT_FALSE(cell->IsLayoutButtonEnabled());
    EXPECT_TRUE(cell->ButtonToolTipAt(POINT{onLayout.x(), onLayout.y()}).isEmpty());
    QTest::mouseClick(cell->viewport(), Qt::LeftButton, {}, onLayout);
    // Events are processed before the check for 0 as well. Otherwise the test could pass merely
    // because a notice was still waiting in the queue.
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 0);

    operations.m_templateMode = false;
    EXPECT_TRUE(cell->IsLayoutButtonEnabled());
    QTest::mouseClick(cell->viewport(), Qt::LeftButton, {}, onLayout);
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(autoStrip->GetOpening().page, 2);
    // Matches the single photo that Fill put on page 2 at the start.
    EXPECT_EQ(autoStrip->GetOpening().photoCount, 1);
    EXPECT_EQ(autoStrip->m_boxOptions[0], 1);
}

TEST_F(OrgAutoPageStripTest, NoticesSelectInOneOrBothStrips)
{
    const struct {
        int code;
        bool bothStrips;
    } cases[] = {
        {CQVXAutoPageCellWnd::THUMBN_LBUTTONDOWN, true},
        {CQVXAutoPageCellWnd::THUMBN_RBUTTONDOWN, true},
        {CQVXAutoPageCellWnd::THUMBN_RBUTTONDBLCLK, true},
        {CQVXAutoPageCellWnd::THUMBN_LBUTTONDBLCLK, false},
    };
    for (const auto& c : cases) {
        // The two strips start from different selections, none and cell 0, and the notice comes
        // from cell 3. A page strip still at 0 was therefore left alone, as a left double click
        // requires.
        autoStrip->SetSelectedCell(-1);
        strip->SetSelectedCell(0);
        Notify(3, c.code);
        EXPECT_EQ(autoStrip->GetSelectedCell(), 3) << c.code;
        EXPECT_EQ(strip->GetSelectedIndex(), c.bothStrips ? 3 : 0) << c.code;
    }
}

TEST_F(OrgAutoPageStripTest, WithoutPhotosOrThePageNothingOpens)
{
    int runs = 0;
    autoStrip->SetLayoutBoxStripRunner([&](CQVXOrgAutoPageScrollWnd&, int) { ++runs; });
    autoStrip->SetSelectedCell(1);
    // The result 1 means that nothing was opened; a successful opening returns 0, which the next
    // fixture's SetUp asserts.
    EXPECT_EQ(autoStrip->OpenOrgLayoutChooser(), 1); // no photos on the page
    autoStrip->SetSelectedCell(-1);
    EXPECT_EQ(autoStrip->OpenOrgLayoutChooser(), 1); // no selected cell
    EXPECT_EQ(runs, 0);
}

// ----- The layout-box strip over page 1 ------------------------------------

class OrgLayoutBoxStripTest : public OrgAutoPageStripTest {
protected:
    void SetUp() override
    {
        OrgAutoPageStripTest::SetUp();
        // The layout files below are written with the box id of the page's own white base, so all
        // three belong to page 1's layout area and appear in the chooser's list.
        const QString boxId = autoStrip->GetPageWhiteBase(1)->layoutBoxId;
        for (const char* name : {"one", "two", "three"}) {
            const QString path = temp.filePath(QStringLiteral("%1.txt").arg(QLatin1String(name)));
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(("[information]\r\nboxid=" + boxId.toUtf8()
                        + "\r\n[num1]\r\noffset=a\r\nx1=10\r\ny1=10\r\nx2=50\r\ny2=40\r\nrotate=0\r\n"));
            file.close();
            auto layout = std::make_unique<CQVXLayoutBox>();
            ASSERT_TRUE(layout->LoadFromFile(path));
            library.push_back(std::move(layout));
        }
        // The strip gets plain pointers while the fixture keeps ownership, so an entry must not be
        // removed from the library while the strip or the dialog may still use it.
        autoStrip->SetLayoutLibrary([this] {
            std::vector<const CQVXLayoutBox*> out;
            for (const auto& layout : library)
                out.push_back(layout.get());
            return out;
        });
        autoStrip->m_layoutFolder = temp.path();
        // With an empty runner OpenOrgLayoutChooser prepares the opening and returns at once. The
        // dialog is then built and initialised by hand, which lets the tests drive its handlers
        // directly.
        autoStrip->SetLayoutBoxStripRunner([](CQVXOrgAutoPageScrollWnd&, int) {});
        autoStrip->SetStarted(true);
        Fill(1, {WritePhoto("a.jpg")});
        cell = autoStrip->GetOrgCell(1);
        cell->LoadPageLayout(library[1]->path); // "two" is the page's layout
        // Has to come before the opening, since that is when the page is kept for Escape. The text
        // set after OnInitDialog differs, so PageText tells a restored page from an untouched one.
        book.ChangePage(1, [](CQVXLayerManager& state) { state.layout.pageText = QStringLiteral("kept"); });
        autoStrip->SetSelectedCell(1);
        ASSERT_EQ(autoStrip->OpenOrgLayoutChooser(), 0);
        dialog = std::make_unique<CQVXOrgAutoLayoutSelectBoxDlg>(autoStrip);
        ASSERT_TRUE(dialog->OnInitDialog());
        // What hovering did to the page until now.
        book.ChangePage(1, [](CQVXLayerManager& state) { state.layout.pageText = QStringLiteral("previewed"); });
        ASSERT_EQ(dialog->GetBoxList()->GetItemCount(), 3);
        // Drops the calls made while setting up, so that the tests can compare exact counts and
        // sequences.
        operations.m_calls.clear();
    }

    // Looks a layout up by name because the list's order need not be the library's. The beginning
    // of the name is enough, so an extension after it does no harm. A name that isn't found gives
    // -1, the index also passed when the pointer leaves.
    int IndexOf(const QString& name) const
    {
        for (int i = 0; i < 3; ++i)
            if (dialog->GetBoxList()->GetLayoutAt(i)->name.startsWith(name))
                return i;
        return -1;
    }
    QString PageText() const { return book.project->GetCurrentState(1)->layout.pageText; }

    // Declared before the dialog and so destroyed after it; the layouts still exist while the
    // dialog is taken down.
    std::vector<std::unique_ptr<CQVXLayoutBox>> library;
    CQVXOrgAutoPageCellWnd* cell = nullptr;
    std::unique_ptr<CQVXOrgAutoLayoutSelectBoxDlg> dialog;
};

TEST_F(OrgLayoutBoxStripTest, HoveringPreviewsAndLeavingPutsTheChosenLayoutBack)
{
    for (const char* name : {"one", "two", "three"})
        dialog->OnThumbActivate(1, IndexOf(QLatin1String(name)));
    EXPECT_EQ(cell->m_photoLink, 0);
    dialog->OnThumbActivate(THUMBACTIVATE_LEAVE, -1);
    QCoreApplication::processEvents();
    // Three hovers and the leave make four calls. The last places library[1], the layout \"two\"
    // that the page had at opening, and the list's selection never moved away from it.
    ASSERT_EQ(operations.m_calls.size(), 4);
    EXPECT_EQ(operations.m_calls.last(), QStringLiteral("place 1 %1 0").arg(library[1]->path));
    EXPECT_EQ(dialog->GetBoxList()->GetSelectedLayouts(), std::vector<const CQVXLayoutBox*>{dialog->GetBoxList()->GetLayoutAt(IndexOf("two"))});
    EXPECT_FALSE(dialog->IsClosed());
}

TEST_F(OrgLayoutBoxStripTest, EscapeRestoresThePageKeptAtOpening)
{
    dialog->OnThumbActivate(1, IndexOf("three"));
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialog->IsClosed());
    EXPECT_EQ(PageText(), QStringLiteral("kept"));
    // After the page's state is back, its photos are filled in again. The hover placed \"three\",
    // so finding library[1] in the cell shows that the layout was restored too.
    EXPECT_EQ(operations.m_calls.last(), QStringLiteral("fill 1"));
    ASSERT_NE(cell->GetPageLayout(), nullptr);
    EXPECT_EQ(cell->GetPageLayout()->path, library[1]->path);
    EXPECT_EQ(autoStrip->m_layoutFolder, temp.path());
}

TEST_F(OrgLayoutBoxStripTest, DeleteEmptiesTheChosenLayoutAndThePageArea)
{
    dialog->OnBoxBarAction(7);
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialog->IsClosed());
    EXPECT_TRUE(dialog->GetChosenLayoutPath().isEmpty());
    // One call in all: the area is cleared, with neither a refill nor a renumbering. Unlike
    // Escape, this way of closing keeps the page's current text.
    ASSERT_EQ(operations.m_calls.size(), 1);
    EXPECT_TRUE(operations.m_calls[0].startsWith(QStringLiteral("clear 1 ")));
    EXPECT_EQ(cell->GetPageLayout(), nullptr);
    EXPECT_EQ(PageText(), QStringLiteral("previewed")); // nothing restored
}

TEST_F(OrgLayoutBoxStripTest, AClickKeepsTheHoveredLayoutAndRenumbers)
{
    dialog->OnThumbActivate(1, IndexOf("three"));
    dialog->OnThumbActivate(0, IndexOf("three"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialog->IsClosed());
    // Two activations but one placement: the hover has already placed \"three\", so the click just
    // accepts it, renumbers and closes.
    EXPECT_EQ(operations.m_calls, (QStringList{QStringLiteral("place 1 %1 0").arg(library[2]->path), "renumber"}));
    ASSERT_NE(cell->GetPageLayout(), nullptr);
    EXPECT_EQ(cell->GetPageLayout()->path, library[2]->path);
    EXPECT_EQ(PageText(), QStringLiteral("previewed"));

    // Closing twice does nothing more.
    dialog->OnClose();
    EXPECT_EQ(operations.m_calls.size(), 2);
}

TEST_F(OrgLayoutBoxStripTest, TheScrollButtonsStopAtTheEnds)
{
    dialog->resize(200, 135); // narrower than the three layouts
    QScrollBar* bar = dialog->GetBoxList()->horizontalScrollBar();
    bar->setValue(0);
    dialog->OnScrollButton(true);
    EXPECT_EQ(bar->value(), 0);
    const int max = bar->maximum();
    // A step forward needs room for two positions. With a maximum of 5, a button press moves from
    // 3 to 4 but not from 4 to 5, and with a maximum below 2 it never leaves 0.
    if (max >= 2) {
        dialog->OnScrollButton(false);
        EXPECT_EQ(bar->value(), 1);
    }
    bar->setValue(max - 1);
    dialog->OnScrollButton(false); // max - 1 + 2 exceeds the maximum
    // With a maximum of 0 the call above asks for -1, which the scroll bar clamps to 0; hence the
    // lower bound.
    EXPECT_EQ(bar->value(), std::max(max - 1, 0));
}

TEST_F(OrgAutoPageStripTest, AMovedPageTakesItsCellAlongWhilePagesStayWithPositions)
{
    auto layout = std::make_unique<CQVXLayoutBox>();
    layout->path = QStringLiteral("/layouts/first.txt");
    autoStrip->GetOrgCell(0)->PageLayout() = std::move(layout);
    // Remembered as a pointer, so that the checks below can tell the moved cell itself from
    // another cell that was given the same layout.
    CQVXAutoPageCellWnd* moved = autoStrip->GetCell(0);

    CQVXOrgAutoPageWnd host;
    host.SetStrip(autoStrip);
    host.MovePage(0, 2);
    EXPECT_EQ(autoStrip->GetCell(2), moved);
    EXPECT_EQ(autoStrip->GetShownCell(2), moved);
    ASSERT_NE(autoStrip->GetOrgCell(2)->GetPageLayout(), nullptr);
    EXPECT_EQ(autoStrip->GetOrgCell(2)->GetPageLayout()->path, QStringLiteral("/layouts/first.txt"));
    for (int i = 0; i < autoStrip->GetCellCount(); ++i)
        EXPECT_EQ(autoStrip->GetCell(i)->GetBookPage(), i);
    // The host lives on the stack and becomes the parent of a strip it is given, while the
    // fixture's strip belongs to the base. It is therefore released before the host is destroyed.
    host.SetStrip(nullptr);
}

TEST_F(OrgLayoutBoxStripTest, TheBarCarriesTheStripsValuesBothWays)
{
    COrgAutoLayoutBoxDlgBar* bar = dialog->GetBar();
    ASSERT_NE(bar, nullptr);
    dialog->resize(dialog->width(), 230);
    EXPECT_EQ(bar->geometry(), QRect(1, 190, dialog->width() - 2, 30));
    EXPECT_EQ(bar->currentFolder, temp.path());
    // The strip's values (the first always on) show on the three switches.
    const TOrgBoxSwitches& shown = bar->GetSwitches();
    // The strip's four values are the fixed first one followed by A, B and C, so these switches
    // stand for 1, 0, 1, 0. Turning A on then gives 1, 1, 0, 0.
    EXPECT_EQ(std::make_tuple(shown.a, shown.b, shown.c, shown.cEnabled), std::make_tuple(0, 1, 0, false));

    // Switch A on turns B off; the action reads the bar before it filters.
    bar->OnCommand(COrgAutoLayoutBoxDlgBar::IDC_SWITCH_A);
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog->GetOptions(), (std::array<int, 4>{1, 1, 0, 0}));

    // Closing hands the values back to the strip for the next opening.
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialog->IsClosed());
    // Escape takes back the page but not the switches, which is why the changed values are
    // expected here.
    EXPECT_EQ(autoStrip->m_boxOptions, (std::array<int, 4>{1, 1, 0, 0}));
}

} // namespace
