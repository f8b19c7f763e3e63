/*
 * Drives a whole page window, with its view, status bar and zoom slider, against fake frame, book
 * and settings objects. The fixture prepares one page and its undo history, and Open shows a
 * window and binds that page to it. The tests then act as the user or the frame would, by
 * resizing, typing a zoom, toggling the slider, activating or closing, and read the result from
 * the panes, the view and the calls the fakes recorded. The window keeps using the fixture's
 * frame, book and history after Open, so a test can change them while the window is up.
 */
#include "editor/CDocumentWnd.h"

#include "editor/CQVXDocStatusBar.h"
#include "editor/CQVXImageWnd.h"
#include "editor/CQVXToolInput.h"
#include "editor/DocumentWndRules.h"
#include "editor/TQVXPageViewRoles.h"
#include "foundation/ProgramMessages.h"
#include "model/CPageWhiteBase.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXLayerManagerList.h"
#include "model/CQVX_LayerObject_Rectangle.h"
#include "platform/AppMessageNumbers.h"
#include "ui/CDialogThumbSizeSlider.h"
#include "ui/CQVXComboBox.h"
#include "ui/CTrackBarBase.h"

#include "support/FakeDocumentFrame.h"
#include "support/FakeFoundationServices.h"
#include "support/FakeInputHost.h"
#include "support/FakeModelServices.h"
#include "support/FakePageViewSettings.h"
#include "support/FakeViewFrame.h"
#include "support/TestWait.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <cmath>
#include <functional>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QScrollBar>

namespace {

class DocumentWndTest : public ::testing::Test {
protected:
    static constexpr int kPageIndex = 2;

    DocumentWndTest()
    {
        // The fakes are declared before the page and the history, so they exist before the first
        // model object is made and outlive the last one.
        services.screenPixelsPerInch = 96.0;
        messages.m_messages[kMsgStatusPageSizeMillimeter] = "%.1f x %.1f mm";
        messages.m_messages[kMsgStatusZoomPercent] = "%.0f%s";
        messages.m_messages[kMsgStatusZoomPercentSign] = "%";
        messages.m_messages[kMsgStatusImageCount] = "%d";
        base.dpi = 254;
        // Page sizes are in thousandths of a millimetre: 100000 shows as 100.0 mm in the size
        // pane.
        base.pageWidth = 100000;
        base.pageHeight = 80000;
        // Values and labels are matched by index, so both lists must keep the same length and
        // order. The entry with value 0 does not reach the window's zoom list.
        frame.display.zoomValues = {-1, 25, 0, 50};
        frame.display.zoomLabels = {"Fit", "25%", "Other", "50%"};
        page.SetPageSpec(&base);
        page.internalSize.width = base.pageWidth;
        page.internalSize.height = base.pageHeight;
        page.SetPageSize(base.pageWidth, base.pageHeight);
        // The left edge of 1000 tells this state from the one at 5000 that the closing test adds.
        auto shape = std::make_unique<CQVX_LayerObject_Rectangle>();
        shape->rect = CKD_RectW(1000.0, 1000.0, 20000.0, 20000.0);
        page.AddObject(std::move(shape));
        // The history starts with one state; tests that need a collapse on close push more.
        history.Push(page);
    }

    std::unique_ptr<CDocumentWnd> Open()
    {
        // The window is shown at its size before the page is attached, so the fit is worked out
        // for a visible 640 x 480 window. Tests about another order build the window themselves.
        auto window = std::make_unique<CDocumentWnd>(frame, viewFrame, viewSettings);
        window->resize(640, 480);
        window->show();
        window->AttachPage(&history, &guides, kPageIndex, "Page 3", "sRGB", false);
        return window;
    }

    CFakeModelServices services;
    CFakeFoundationServices messages;
    CFakeDocumentFrame frame;
    CFakeDocumentBook book;
    CFakeViewFrame viewFrame;
    CFakePageViewSettings viewSettings;
    CPageWhiteBase base;
    CQVXLayerManager page;
    TQVXGuideLineSet guides;
    CQVXLayerManagerList history;
};

TEST_F(DocumentWndTest, AttachFillsThePanesAndTheTitle)
{
    // The book must be in place before Open, because attaching fills the product and image count
    // panes from it.
    frame.book = &book;
    book.linkedImages = 4;
    auto window = Open();
    CQVXDocStatusBar* bar = window->GetStatusBar();
    EXPECT_EQ(window->windowTitle(), "Page 3");
    // The program's icon is the window's.
    EXPECT_FALSE(window->windowIcon().isNull());
    // The product pane joins the book's product names with spaces and ends with the colour profile
    // name given to AttachPage.
    EXPECT_EQ(bar->GetPaneText(CQVXDocStatusBar::PANE_PRODUCT), "Type Size Pages Finish sRGB");
    EXPECT_EQ(bar->GetPaneText(CQVXDocStatusBar::PANE_PAGESIZE), "100.0 x 80.0 mm");
    EXPECT_EQ(bar->GetPaneText(CQVXDocStatusBar::PANE_IMAGECOUNT), "4");
    EXPECT_TRUE(window->GetView()->IsFitToWindow());
    // The zoom list leaves out the other-percentage entry.
    ASSERT_EQ(bar->ZoomList()->count(), 3);
    // Of the values -1, 25, 0 and 50 the 0 is dropped, so row 2 is 50 percent and choosing it
    // gives a zoom of 0.5.
    EXPECT_EQ(bar->ZoomList()->itemText(2), "50%");
    bar->OnZoomSelChange(2);
    EXPECT_DOUBLE_EQ(window->GetView()->GetZoom(), 0.5);
    EXPECT_EQ(bar->GetPaneText(CQVXDocStatusBar::PANE_ZOOM), "50%");

    // Without a book the count is 0 and the product pane keeps its text.
    frame.book = nullptr;
    // The book is asked for again at this call and not remembered from the attach, so the count
    // falls from 4 to 0.
    window->UpdateImageCountPane();
    EXPECT_EQ(bar->GetPaneText(CQVXDocStatusBar::PANE_IMAGECOUNT), "0");
}

TEST_F(DocumentWndTest, NarrowWindowShortensTheProductAndNoPaneDrawsOverAnother)
{
    frame.book = &book;
    book.linkedImages = 12;
    book.productNames = {"Hardcover", "Square 21 x 21 cm", "24 pages", "Matte"};
    messages.m_messages[kMsgStatusImageCount] = "Linked pictures: %d";
    auto window = Open();
    CQVXDocStatusBar* bar = window->GetStatusBar();
    EXPECT_EQ(bar->GetPaneText(CQVXDocStatusBar::PANE_PRODUCT), "Hardcover Square 21 x 21 cm 24 pages Matte sRGB");
    // Text is measured in the bar's own font; another font would make the width comparisons below
    // meaningless.
    const QFontMetrics metrics(bar->font());
    const auto textWidth = [&](int pane) { return metrics.horizontalAdvance(bar->GetPaneText(pane)); };
    for (const int width : {1200, 640, CDocumentWnd::kMinWidth}) {
        SCOPED_TRACE(width);
        window->resize(width, 320);
        window->LayoutChildren();
        // A minimum size that held the window wider would leave the narrow cases untested, so the
        // width is confirmed first.
        ASSERT_EQ(window->width(), width);
        // Qt postpones layout work to the event loop. Activating the layout here makes the pane
        // rectangles belong to the new width.
        bar->layout()->activate();
        for (int pane = 0; pane < CQVXDocStatusBar::PANE_COUNT; ++pane) {
            const QRect rect = bar->PaneRect(pane);
            SCOPED_TRACE(pane);
            EXPECT_GE(rect.left(), 0);
            // The edge is left plus width because QRect::right() is one pixel less.
            EXPECT_LE(rect.left() + rect.width(), bar->width());
            // The last pane has no right-hand neighbour to compare with.
            if (pane + 1 < CQVXDocStatusBar::PANE_COUNT) {
                EXPECT_LE(rect.left() + rect.width(), bar->PaneRect(pane + 1).left());
            }
        }
        // The short panes stay whole at every width; the product is whole in
        // a wide window and keeps the rest of a narrow one.
        EXPECT_GE(bar->PaneRect(CQVXDocStatusBar::PANE_PAGESIZE).width(), textWidth(CQVXDocStatusBar::PANE_PAGESIZE));
        EXPECT_GE(bar->PaneRect(CQVXDocStatusBar::PANE_IMAGECOUNT).width(), textWidth(CQVXDocStatusBar::PANE_IMAGECOUNT));
        if (width >= 1200) {
            EXPECT_GE(bar->PaneRect(CQVXDocStatusBar::PANE_PRODUCT).width(), textWidth(CQVXDocStatusBar::PANE_PRODUCT));
        } else {
            // A narrow window may cut the product text, but more than its first name must still
            // fit.
            EXPECT_GT(bar->PaneRect(CQVXDocStatusBar::PANE_PRODUCT).width(), metrics.horizontalAdvance("Hardcover"));
        }
    }
}

TEST_F(DocumentWndTest, ReattachKeepsAChosenZoomAndRefitsAFittedView)
{
    auto window = Open();
    // Setting a zoom ends the fitted state, so binding the page again must leave 1.5 alone.
    window->SetZoom(1.5, POINT{-1, -1});
    window->AttachPage(&history, &guides, 5, "Page 3", "sRGB", true);
    EXPECT_DOUBLE_EQ(window->GetView()->GetZoom(), 1.5);
    EXPECT_EQ(window->GetPageIndex(), 5);

    auto fitted = Open();
    const double fit = fitted->GetView()->GetZoom();
    fitted->resize(800, 600);
    fitted->AttachPage(&history, &guides, 5, "Page 3", "sRGB", true);
    EXPECT_TRUE(fitted->GetView()->IsFitToWindow());
    // The view was fitted at 640 x 480 and is now 800 x 600. An unchanged zoom would mean that the
    // second attach did not fit it again.
    EXPECT_NE(fitted->GetView()->GetZoom(), fit);
}

TEST_F(DocumentWndTest, AWindowLaidOutWhileHiddenShowsTheZoomOfItsFittedPage)
{
    // As a free page window goes up: bound and sized before it is shown.
    auto window = std::make_unique<CDocumentWnd>(frame, viewFrame, viewSettings);
    window->AttachPage(&history, &guides, kPageIndex, "Page 3", "sRGB", false);
    // Qt delivers the resize of a hidden widget when it is shown. The fit therefore changes after
    // AttachPage has already written a zoom, and the list has to follow.
    window->resize(900, 700);
    window->show();
    ASSERT_TRUE(window->GetView()->IsFitToWindow());
    const QString shown = window->GetStatusBar()->ZoomList()->currentText();
    // A fitted zoom is rarely a whole percentage; 0.634, for example, has to read "63%".
    EXPECT_EQ(shown, QString::number(std::lround(window->GetView()->GetZoom() * 100)) + "%");
}

TEST_F(DocumentWndTest, TypedZoomAppliesOnEnter)
{
    auto window = Open();
    QLineEdit* edit = window->GetStatusBar()->ZoomList()->lineEdit();
    ASSERT_NE(edit, nullptr);
    edit->setText("1000");
    // The key goes straight to the edit field, so the test does not depend on which widget has the
    // focus.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(edit, &enter);
    // The new zoom need not be in place when sendEvent returns, hence the wait. The typed 1000 is
    // clamped to 400 percent, and 4.0 compares exactly.
    ASSERT_TRUE(WaitUntil([&] { return window->GetView()->GetZoom() == 4.0; }));
    // Position 81 is beyond the slider's range and leaves the zoom as it was, while 3 is the
    // lowest accepted position and gives 0.15.
    SendAppMessage(window.get(), WM_QVX_DOCZOOMSLIDER, 81, 0);
    EXPECT_DOUBLE_EQ(window->GetView()->GetZoom(), 4.0);
    SendAppMessage(window.get(), WM_QVX_DOCZOOMSLIDER, 3, 0);
    EXPECT_DOUBLE_EQ(window->GetView()->GetZoom(), 0.15);
}

TEST_F(DocumentWndTest, SliderButtonChangesItsIconOnlyWhenThePopupHasClosed)
{
    auto window = Open();
    window->SetZoom(1.5, POINT{-1, -1});
    CQVXDocStatusBar* bar = window->GetStatusBar();
    // Copies of one QIcon share a cache key, so equal keys mean that the button shows the same
    // icon again.
    const qint64 closedIcon = bar->SliderButtonIcon().cacheKey();
    window->ToggleZoomSlider();
    ASSERT_NE(window->GetZoomSlider(), nullptr);
    // The popup opens at the current zoom: 1.5 * 20 is position 30.
    EXPECT_EQ(window->GetZoomSlider()->Slider()->GetPos(), 30);
    EXPECT_TRUE(window->IsSliderOpen());
    EXPECT_NE(bar->SliderButtonIcon().cacheKey(), closedIcon);

    // The click that closes the popup does not reopen it, and the icon waits
    // for the popup's closing notice.
    window->ToggleZoomSlider();
    EXPECT_NE(window->GetZoomSlider(), nullptr);
    EXPECT_TRUE(window->IsSliderOpen());
    // A further toggle before the closing notice neither opens a second popup nor stops the
    // closing. The pointer becomes null only during the wait.
    window->ToggleZoomSlider();
    ASSERT_TRUE(WaitUntil([&] { return window->GetZoomSlider() == nullptr; }));
    EXPECT_FALSE(window->IsSliderOpen());
    EXPECT_EQ(bar->SliderButtonIcon().cacheKey(), closedIcon);
}

TEST_F(DocumentWndTest, ClosingCollapsesTheHistoryAndTellsTheFrame)
{
    frame.book = &book;
    auto moved = history.GetCurrent(false);
    moved->GetObjectAt(0)->rect = CKD_RectW(5000.0, 5000.0, 9000.0, 9000.0);
    // Together with the fixture's state this makes three. Undo then leaves the middle one current,
    // with its left edge at 5000.
    history.Push(*moved);
    history.Push(page);
    history.Undo();
    ASSERT_EQ(history.GetStateCount(), 3);
    auto window = Open();
    ASSERT_DOUBLE_EQ(window->GetView()->GetWorkingPage()->GetObjectAt(0)->rect.left, 5000.0);
    window->OnClose();
    // The page is written before the materials, and by its index 2, not by the number in its
    // title.
    EXPECT_EQ(book.calls, QStringList({"page 2", "materials"}));
    // The one state kept is the current one, not the newest, so what the user had undone stays
    // undone.
    ASSERT_EQ(history.GetStateCount(), 1);
    EXPECT_DOUBLE_EQ(history.GetCurrent(false)->GetObjectAt(0)->rect.left, 5000.0);
    ASSERT_EQ(frame.activations.size(), 1u);
    EXPECT_EQ(frame.activations[0], std::make_pair(WPARAM(16), kPageIndex));
    EXPECT_TRUE(frame.failedSaves.empty());
    // Closing also empties the view's working page, although the window object still exists.
    EXPECT_EQ(window->GetView()->GetWorkingPage()->GetObjectCount(), 0);
}

TEST_F(DocumentWndTest, ClosingWithoutABookOrWithAFailedWriteStillCloses)
{
    {
        // The inner block destroys this window before the same history is bound to the next one.
        auto window = Open();
        window->OnClose();
        ASSERT_EQ(frame.activations.size(), 1u);
        EXPECT_EQ(frame.activations[0].first, WPARAM(16));
    }
    frame.activations.clear();
    frame.book = &book;
    book.pageSaveResult = false;
    // The first close collapsed the history to one state. Another is pushed so that the final
    // count of 1 shows a collapse after a failed write too.
    history.Push(page);
    QMdiArea area;
    // The sub-window takes ownership of the widget and the area that of the sub-window, so nothing
    // here deletes them.
    auto* window = new CDocumentWnd(frame, viewFrame, viewSettings);
    QMdiSubWindow* sub = area.addSubWindow(window);
    window->AttachToSubWindow(sub);
    window->AttachPage(&history, &guides, kPageIndex, "Page 3", "sRGB", false);
    area.show();
    EXPECT_FALSE(sub->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(sub->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_GE(sub->minimumSize().width(), 480);
    EXPECT_GE(sub->minimumSize().height(), 320);
    // Showing the area may already have reported an activation; clearing the list makes its first
    // entry the one from closing.
    frame.activations.clear();
    // A failed write does not veto the close: the frame is told which page failed and the
    // sub-window still goes away.
    EXPECT_TRUE(sub->close());
    EXPECT_EQ(frame.failedSaves, std::vector<int>{kPageIndex});
    ASSERT_FALSE(frame.activations.empty());
    EXPECT_EQ(frame.activations[0].first, WPARAM(16));
    EXPECT_EQ(history.GetStateCount(), 1);
}

TEST_F(DocumentWndTest, ATabbedWindowFitsAShortAreaWithItsStatusBarAndScrollBars)
{
    // As the frame opens a page window: into the shown area of tabs.
    QMdiArea area;
    area.setViewMode(QMdiArea::TabbedView);
    area.resize(900, 700);
    area.show();
    QApplication::setActiveWindow(&area);
    auto* window = new CDocumentWnd(frame, viewFrame, viewSettings);
    QMdiSubWindow* sub = area.addSubWindow(window);
    window->AttachToSubWindow(sub);
    window->AttachPage(&history, &guides, kPageIndex, "Page 3", "sRGB", false);
    sub->show();
    // The heights below only mean something for a maximized sub-window, where the free window's
    // minimum size must not hold.
    ASSERT_TRUE(sub->isMaximized());
    // Heights as the frame's page area gets them with tall side panes, below
    // the free window's least height, and back.
    for (const int height : {700, 300, 200, 150, 500}) {
        SCOPED_TRACE(height);
        area.resize(900, height);
        // The new size passes through the area, the sub-window and the page window as events,
        // which have to run before anything is measured.
        QApplication::processEvents();
        const QRect room = area.viewport()->rect();
        EXPECT_TRUE(room.contains(sub->geometry())) << sub->geometry().height() << " in " << room.height();
        // The bar is mapped to the viewport's coordinates, so a bar pushed below the visible area
        // fails the check even if its own size is right.
        const QRect bar(window->GetStatusBar()->mapTo(area.viewport(), QPoint(0, 0)), window->GetStatusBar()->size());
        EXPECT_TRUE(room.contains(bar));
        EXPECT_GT(bar.height(), 0);
        // The view keeps the rest, at least the room of its scroll bars.
        CQVXImageWnd* view = window->GetView();
        // The two heights must add up exactly; a gap or an overlap between view and bar would
        // break the sum.
        EXPECT_EQ(view->height() + bar.height(), window->height());
        EXPECT_GE(view->height(), view->horizontalScrollBar()->sizeHint().height());
    }
    // Free again, the window keeps its least tracking size.
    area.setViewMode(QMdiArea::SubWindowView);
    // The minimum size given up while tabbed must come back, or the user could shrink the free
    // window too far.
    sub->showNormal();
    EXPECT_GE(sub->minimumSize().height(), CDocumentWnd::kMinHeight);
    EXPECT_GE(window->minimumSize().width(), CDocumentWnd::kMinWidth);
}

TEST_F(DocumentWndTest, ActivationSetsAndClearsTheFramesActiveView)
{
    auto window = Open();
    window->OnMDIActivate(true);
    EXPECT_EQ(frame.activeView, window->GetView());
    ASSERT_EQ(frame.activations.size(), 1u);
    EXPECT_EQ(frame.activations[0], std::make_pair(WPARAM(546), kPageIndex));
    // Deactivation has to clear the frame's pointer, or the frame would go on using the view of a
    // window that is no longer active.
    window->OnMDIActivate(false);
    EXPECT_EQ(frame.activeView, nullptr);
}

TEST_F(DocumentWndTest, TheZoomListShowsTheZoomsTheViewMakesItself)
{
    CFakeInputHost tools;
    TQVXPageViewRoles roles;
    roles.inputHost = &tools;
    // The tool source is passed through the constructor's roles, so Open cannot be used. The host
    // is declared before the window and therefore outlives it.
    auto window = std::make_unique<CDocumentWnd>(frame, viewFrame, viewSettings, roles);
    window->resize(640, 480);
    window->show();
    window->AttachPage(&history, &guides, kPageIndex, "Page 3", "sRGB", false);
    CQVXImageWnd* view = window->GetView();
    const auto shows = [&] { return window->GetStatusBar()->GetPaneText(CQVXDocStatusBar::PANE_ZOOM); };

    struct Case {
        const char* what;
        int tool;
        std::function<void()> zoom;
    };
    const QPoint centre = view->viewport()->rect().center();
    const Case cases[] = {
        {"a click of the zoom tool", QVXTOOL_ZOOM,
         [&] { QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, centre); }},
        {"the hand tool's wheel", QVXTOOL_HAND, [&] { view->Tools().Wheel(-120, Qt::NoModifier); }},
    };
    // Both cases change the zoom inside the view without calling the window's SetZoom, so the pane
    // is right only if the view reports the change.
    for (const Case& c : cases) {
        tools.tool = c.tool;
        const double before = view->GetZoom();
        c.zoom();
        // Without a real change the text comparison below would pass on the old value.
        EXPECT_NE(view->GetZoom(), before) << c.what;
        EXPECT_EQ(shows(), ZoomPaneText(view->GetZoom())) << c.what;
    }
}

}  // namespace
