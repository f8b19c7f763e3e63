// The book preview's floating bars: the page bar's button states, the view
// bar's button widths and captions, keys and commands reaching the dialog,
// and dragging a bar by its background.

#include "dialogs/project/CDialogPreviewPageControl.h"
#include "dialogs/project/CDialogPreviewTypeControl.h"
#include "dialogs/project/CQVXIconStretchTextBtn.h"
#include "foundation/ProgramMessages.h"

#include "platform/AppMessage.h"
#include "platform/AppMessageNumbers.h"
#include "ui/CQVXIconButton.h"

#include "support/FakeFoundationServices.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace {

// Stands for the preview dialog: records commands and keys.
class COwnerWidget : public QWidget, public CAppMessageHandler {
public:
    // The command id sits in the low 16 bits of wParam; other messages are swallowed with 0.
    LRESULT OnAppMessage(UINT message, WPARAM wParam, LPARAM) override
    {
        if (message == WM_COMMAND)
            commands.push_back(int(wParam & 0xFFFF));
        return 0;
    }
    std::vector<int> commands;
    std::vector<int> keys;

protected:
    // Application messages arrive as Qt events and are tried first; the rest must go on to
    // QWidget, which calls keyPressEvent.
    bool event(QEvent* e) override { return HandleAppMessageEvent(e, this) || QWidget::event(e); }
    // Does not call the base class, so a key is only recorded and Escape has no further effect.
    void keyPressEvent(QKeyEvent* e) override { keys.push_back(e->key()); }
};

// Sends a left-button event straight to the widget. held is the button state after the event, so a
// release passes NoButton. The global position is worked out from where the widget stands at that
// moment, which matters once a drag has moved it.
void Mouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButtons held)
{
    QMouseEvent event(type, QPointF(at), QPointF(target->mapToGlobal(at)), Qt::LeftButton, held, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

TEST(PreviewBarsTest, PageStateEnablesTheButtonsByPosition)
{
    // Declared before the bar in these tests: the bar is its child and must be destroyed first, or
    // the owner would delete an object on the stack.
    COwnerWidget owner;
    CDialogPreviewPageControl bar(&owner);
    EXPECT_EQ(bar.size(), QSize(170, 62));
    const struct {
        // 0 allows only moving forward, 2 only back, 1 both ways and 3 neither.
        int state;
        bool first, previous, next, last;
    } cases[] = {
        {0, false, false, true, true},
        {1, true, true, true, true},
        {2, true, true, false, false},
        {3, false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        bar.SetPageState(c.state, QStringLiteral("Page %1").arg(c.state));
        EXPECT_EQ(bar.GetButton(1038)->isEnabled(), c.first);
        EXPECT_EQ(bar.GetButton(1036)->isEnabled(), c.previous);
        EXPECT_EQ(bar.GetButton(1051)->isEnabled(), c.next);
        EXPECT_EQ(bar.GetButton(1082)->isEnabled(), c.last);
        EXPECT_EQ(bar.GetCaption(), QStringLiteral("Page %1").arg(c.state));
    }
    // Follows state 3, so the buttons are all off and must stay so; the caption is still taken
    // over.
    bar.SetPageState(7, QStringLiteral("Other"));
    EXPECT_FALSE(bar.GetButton(1038)->isEnabled()) << "an unknown state keeps the buttons";
    EXPECT_EQ(bar.GetCaption(), "Other");
}

// All five buttons share one width, that of the widest caption kept between 100 and 200. "List" is
// narrower and gives 100; 120 letters W exceed the upper limit, so the button stops at 200 and its
// caption ends in an ellipsis.
TEST(PreviewBarsTest, ViewButtonsAreAsWideAsTheWidestCaptionWithinLimits)
{
    CFakeFoundationServices messages;
    const QString longCaption = QString(120, u'W');
    const struct {
        QString caption;
        int width;
        bool elided;
    } cases[] = {
        {QStringLiteral("List"), 100, false},
        {longCaption, 200, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        messages.m_messages.insert(kMsgPreviewPageList, c.caption);
        // Short texts for the other buttons, so the page list caption alone decides the width.
        for (int number : {14001, 14002, 14003, 14006})
            messages.m_messages.insert(number, QStringLiteral("Go"));
        COwnerWidget owner;
        CDialogPreviewTypeControl bar(&owner);
        bar.Initialize();
        EXPECT_EQ(bar.GetButtonWidth(), c.width);
        // Five buttons with gaps of 10 between and around them: at width 100 that is 500 + 60 =
        // 560. The last button starts at 4 * 100 + 50 = 450 and ends 10 before the edge.
        EXPECT_EQ(bar.size(), QSize(5 * c.width + 60, 44));
        CQVXIconStretchTextBtn* list = bar.GetButton(1089);
        EXPECT_EQ(list->width(), c.width);
        EXPECT_EQ(list->GetShownCaption() != c.caption, c.elided);
        EXPECT_EQ(list->GetShownCaption().endsWith(QChar(0x2026)), c.elided);
        // Finished image first, then page list, actual size, overlap, close.
        EXPECT_EQ(bar.GetButton(1090)->x(), 10);
        EXPECT_EQ(list->x(), c.width + 20);
        EXPECT_EQ(bar.GetButton(1083)->x(), 4 * c.width + 50);
    }
}

// The overlap button needs both flags: with the page list off it stays disabled even when overlap
// itself is allowed.
TEST(PreviewBarsTest, WithoutThePageListTheOverlapButtonIsOffToo)
{
    const struct {
        int pageList, overlap;
        bool listOn, overlapOn;
    } cases[] = {{1, 1, true, true}, {1, 0, true, false}, {0, 1, false, false}, {0, 0, false, false}};
    for (const auto& c : cases) {
        COwnerWidget owner;
        CDialogPreviewTypeControl bar(&owner);
        // Both flags are set before Initialize, after which the button states are checked.
        bar.m_nPageListAllowed = c.pageList;
        bar.m_nOverlapAllowed = c.overlap;
        bar.Initialize();
        EXPECT_EQ(bar.GetButton(1089)->isEnabled(), c.listOn);
        EXPECT_EQ(bar.GetButton(1364)->isEnabled(), c.overlapOn);
    }
}

TEST(PreviewBarsTest, CommandsAndKeysReachTheDialog)
{
    COwnerWidget owner;
    CDialogPreviewPageControl pageBar(&owner);
    CDialogPreviewTypeControl typeBar(&owner);
    typeBar.Initialize();
    // State 1 enables all page buttons; a click on a disabled one would send no command.
    pageBar.SetPageState(1, QString());
    pageBar.GetButton(1051)->click();
    typeBar.GetButton(1091)->click();
    EXPECT_EQ(owner.commands, (std::vector<int>{1051, 1091}));

    // A key pressed while a button inside the bar has the focus must reach the dialog just like
    // one sent to the bar itself.
    QKeyEvent onButton(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QCoreApplication::sendEvent(pageBar.GetButton(1038), &onButton);
    QKeyEvent onBar(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&typeBar, &onBar);
    EXPECT_EQ(owner.keys, (std::vector<int>{Qt::Key_Right, Qt::Key_Escape}));
}

TEST(PreviewBarsTest, ABarIsDraggedByItsBackground)
{
    COwnerWidget owner;
    owner.resize(800, 600);
    CDialogPreviewPageControl bar(&owner);
    bar.move(100, 100);
    owner.show();
    // The pointer goes from (5, 5) to (35, 25) inside the bar, so the bar moves by (30, 20), from
    // (100, 100) to (130, 120).
    Mouse(&bar, QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton);
    Mouse(&bar, QEvent::MouseMove, QPoint(35, 25), Qt::LeftButton);
    Mouse(&bar, QEvent::MouseButtonRelease, QPoint(35, 25), Qt::NoButton);
    EXPECT_EQ(bar.pos(), QPoint(130, 120));
    // The buttons need a page state before they can be clicked.
    bar.SetPageState(1, QString());
    bar.GetButton(1036)->click();
    EXPECT_EQ(owner.commands, std::vector<int>{1036}) << "its buttons still work";
}

} // namespace
