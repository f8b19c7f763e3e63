// The organizer window's rows as a user sees them at the sizes the window
// takes: the page cells' captions above their strips' scroll bars, and the
// bottom bar's buttons clear of the book's name down to the window's
// narrowest width.

#include "organizer/CQVXOrganizerFrame.h"

#include "autolayout/AutoPageCellSize.h"
#include "autolayout/CQVXAutoPageCellWnd.h"
#include "organizer/COrgPageWndDlgBar.h"
#include "organizer/CQVXOrgAutoPageScrollWnd.h"
#include "organizer/CQVXOrgAutoPageWnd.h"
#include "organizer/CQVXOrgPageCellWnd.h"
#include "organizer/CQVXOrgPageScrollWnd.h"
#include "organizer/CQVXOrganizerPageWnd.h"
#include "ui/CScrollBarBase.h"

#include "support/FakeUiServices.h"
#include "support/ProjectFixture.h"
#include "support/organizer/FakeOrgMainFrame.h"
#include "support/organizer/FakeOrgServices.h"

#include <QCoreApplication>
#include <QPointer>

#include <gtest/gtest.h>

namespace {

// A widget's rectangle in the frame's coordinates.
QRect InFrame(const QWidget& widget, const QWidget& frame)
{
    // mapTo requires the frame to be an ancestor of the widget.
    return QRect(widget.mapTo(&frame, QPoint(0, 0)), widget.size());
}

// The caption band of a cell: its lowest 30 pixels.
QRect CaptionInFrame(const QWidget& cell, const QWidget& frame)
{
    const QRect whole = InFrame(cell, frame);
    // The band is measured from top plus height because QRect::bottom() lies one pixel higher. A
    // cell at top 100 with height 200 has its caption from 270 to 299.
    return QRect(whole.left(), whole.top() + whole.height() - kPageCellCaptionHeight, whole.width(),
                 kPageCellCaptionHeight);
}

// The part of the rectangle that the widget's ancestors up to the frame let show.
QRect ShownPart(const QRect& rect, const QWidget& widget, const QWidget& frame)
{
    QRect shown = rect;
    // Each ancestor cuts away what lies outside it, starting with the direct parent, since the
    // widget's own rectangle is not applied. A caption scrolled wholly out of its strip gives an
    // empty rectangle.
    for (const QWidget* w = widget.parentWidget(); w && w != &frame; w = w->parentWidget())
        shown &= InFrame(*w, frame);
    return shown;
}

} // namespace

class OrgFrameLayoutTest : public CProjectTest {
protected:
    // Every call makes a new frame, so the one before must be deleted first. The events are
    // processed at the end so that pending resizes and layouts are done before a test reads any
    // rectangle.
    void Open(const QSize& size)
    {
        main.m_book = project.get();
        frame = new CQVXOrganizerFrame(main, main, main, TOrgFrameRoles{&ui, nullptr, nullptr, &services, &model, &model});
        frame->SetCreationProject(project.get());
        frame->SetStarted(1);
        frame->Initialize(QRect(QPoint(0, 0), size));
        frame->show();
        frame->resize(size);
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        // The QPointer turns null when a test deletes the frame itself. This branch is for a frame
        // left over when a fatal assertion ended the test early. It has to run before the base
        // class's TearDown, because the frame was given a pointer to the fixture's project.
        if (frame) {
            frame->SetAskOnClose(0);
            main.m_flags[ORGMAIN_AUTOLAYOUTOPEN] = 1;
            delete frame.data();
        }
        CProjectTest::TearDown();
    }

    CFakeOrgServices services;
    CFakeUiServices ui;
    CFakeOrgMainFrame main;
    QPointer<CQVXOrganizerFrame> frame;
};

TEST_F(OrgFrameLayoutTest, EveryCaptionShowsWholeAboveItsStripsScrollBar)
{
    for (const QSize size : {QSize(840, 630), QSize(1000, 700), QSize(1600, 1000)}) {
        SCOPED_TRACE(testing::Message() << size.width() << " x " << size.height());
        Open(size);
        ASSERT_NE(frame, nullptr);
        CQVXOrgPageScrollWnd* pages = frame->GetPageWindow()->GetStrip();
        CQVXOrgAutoPageScrollWnd* layouts = frame->GetAutoStripWindow();
        ASSERT_NE(pages, nullptr);
        ASSERT_NE(layouts, nullptr);
        // The bars must really be shown; otherwise the checks below would compare the captions
        // with the rectangle of a hidden widget.
        ASSERT_TRUE(pages->IsScrollBarShown());
        ASSERT_TRUE(layouts->IsScrollBarShown());
        const QRect pageBar = InFrame(*pages->GetScrollBar(), *frame);
        const QRect layoutBar = InFrame(*layouts->GetScrollBar(), *frame);
        for (int page = 0; page < 2; ++page) {
            SCOPED_TRACE(page);
            const CQVXOrgPageCellWnd* cell = pages->GetCell(page);
            const CQVXAutoPageCellWnd* laidOut = layouts->GetCell(page);
            ASSERT_NE(cell, nullptr);
            ASSERT_NE(laidOut, nullptr);
            // The two strips have different cell classes. The casts give both tuples the same
            // type, which the braced list needs.
            for (const auto& [caption, bar, widget] :
                 {std::tuple{CaptionInFrame(*cell, *frame), pageBar, static_cast<const QWidget*>(cell)},
                  std::tuple{CaptionInFrame(*laidOut, *frame), layoutBar, static_cast<const QWidget*>(laidOut)}}) {
                // Touching is allowed: a caption that ends at row 599 above a bar that starts at
                // row 600 shares no pixel with it.
                EXPECT_FALSE(caption.intersects(bar))
                    << "caption " << caption.top() << "-" << caption.bottom() << ", bar from " << bar.top();
                // Only the height is compared, so a cell cut off at the side of its strip still
                // passes.
                EXPECT_EQ(ShownPart(caption, *widget, *frame).height(), caption.height());
                // A null rectangle intersects nothing, so without this check a bar that was never
                // laid out would pass the overlap test.
                EXPECT_TRUE(bar.isValid() && frame->rect().contains(bar));
            }
        }
        frame->SetAskOnClose(0);
        main.m_flags[ORGMAIN_AUTOLAYOUTOPEN] = 1;
        delete frame.data();
    }
}

TEST_F(OrgFrameLayoutTest, TheBottomBarsControlsAndTheBookNameNeverOverlap)
{
    for (const int width : {840, 900, 1000, 1600}) {
        SCOPED_TRACE(width);
        Open(QSize(width, 700));
        auto* bar = dynamic_cast<COrgPageWndDlgBar*>(frame->GetPageBar());
        ASSERT_NE(bar, nullptr);
        // The widths in the loop only mean something if the bar spans the whole window.
        ASSERT_EQ(bar->width(), width);
        const QRect title = bar->GetTitleRect();
        EXPECT_GE(title.width(), 100);
        std::vector<std::pair<const char*, QRect>> placed{{"title", title}};
        for (const auto& [name, id] : {std::pair{"next", COrgPageWndDlgBar::IDC_NEXT},
                                       std::pair{"close", COrgPageWndDlgBar::IDC_CLOSE},
                                       std::pair{"options", COrgPageWndDlgBar::IDC_OPTIONS},
                                       std::pair{"switch", COrgPageWndDlgBar::IDC_AUTOSWITCH}}) {
            QWidget* control = bar->GetControl(id);
            ASSERT_NE(control, nullptr);
            // isVisibleTo asks whether the control would show if the bar did, so it does not
            // depend on the window itself being on screen.
            ASSERT_TRUE(control->isVisibleTo(bar)) << name;
            EXPECT_TRUE(bar->rect().contains(control->geometry())) << name;
            placed.emplace_back(name, control->geometry());
        }
        // Starting j after i takes each pair once and never compares a rectangle with itself. The
        // title and four controls make ten pairs.
        for (size_t i = 0; i < placed.size(); ++i)
            for (size_t j = i + 1; j < placed.size(); ++j)
                EXPECT_FALSE(placed[i].second.intersects(placed[j].second))
                    << placed[i].first << " and " << placed[j].first;
        // The conversion button sits inside the title field, at its right end.
        const QRect convert = bar->GetControl(COrgPageWndDlgBar::IDC_CONVERT)->geometry();
        // This button is left out of the list above because it overlaps the title on purpose.
        EXPECT_TRUE(title.contains(convert));
        // The button must start at or right of the middle. For a title from 100 to 299 the centre
        // is 199, so a left edge of 198 would fail.
        EXPECT_GE(convert.left(), title.center().x());
        frame->SetAskOnClose(0);
        main.m_flags[ORGMAIN_AUTOLAYOUTOPEN] = 1;
        delete frame.data();
    }
}
