// The select, shape, text and hand tools driven by whole gestures: each
// table row is a press, its moves and a release (or a cut-off) with the
// modifiers it carries, and what the working copy, its history, the drag
// state and the view hold afterwards.

#include "PageViewFixture.h"

#include "dialogs/CDialogEditText.h"
#include "editor/CQVXToolInput.h"
#include "editor/QVXDragStates.h"
#include "editor/QVXTools.h"
#include "ui/UiServices.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// How a gesture ends after its moves.
enum class EEnd { Release, RightPress, Escape };

struct SGesture {
    POINT press;  // page pixels
    std::vector<POINT> moves;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    EEnd end = EEnd::Release;
};

class PageViewToolGestures : public PageViewTest {
public:
    PageViewToolGestures() { settings.display.showSmartGuide = 0; }

    void Mouse(QEvent::Type type, POINT p, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
    {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent event(type, QPointF(p.x, p.y), QPointF(p.x, p.y), type == QEvent::MouseMove ? Qt::NoButton : button,
                          held, modifiers);
        QCoreApplication::sendEvent(view->viewport(), &event);
    }
    // The gesture in client points: a left press, the moves, then its end;
    // a cut-off one is followed by the left release that finds nothing.
    void Run(const SGesture& g, bool pagePixels = true)
    {
        auto at = [&](POINT p) { return pagePixels ? At(p.x, p.y) : p; };
        Mouse(QEvent::MouseButtonPress, at(g.press), Qt::LeftButton, g.modifiers);
        POINT last = g.press;
        for (POINT p : g.moves) {
            Mouse(QEvent::MouseMove, at(p), Qt::LeftButton, g.modifiers);
            last = p;
        }
        if (g.end == EEnd::RightPress) {
            // The press alone: its release would open the context menu.
            Mouse(QEvent::MouseButtonPress, at(last), Qt::RightButton, g.modifiers);
        } else if (g.end == EEnd::Escape) {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(view.get(), &escape);
        }
        Mouse(QEvent::MouseButtonRelease, at(last), Qt::LeftButton, g.modifiers);
    }
    int States() const { return history.GetStateCount(); }
    static void ExpectRect(const CKD_RectW& actual, const CKD_RectW& expected)
    {
        EXPECT_NEAR(actual.left, expected.left, 1e-6);
        EXPECT_NEAR(actual.top, expected.top, 1e-6);
        EXPECT_NEAR(actual.right, expected.right, 1e-6);
        EXPECT_NEAR(actual.bottom, expected.bottom, 1e-6);
    }
};

TEST_F(PageViewToolGestures, SelectTool)
{
    struct Row {
        const char* name;
        std::vector<int> selectedBefore;
        SGesture gesture;
        std::vector<int> selectedAfter;
        int states;       // history states added
        POINT moved;      // page pixels the first shape moved by
    };
    const Row rows[] = {
        {"click selects and commits nothing", {}, {{150, 150}, {}}, {0}, 0, {0, 0}},
        {"click on the empty page deselects", {0}, {{350, 280}, {}}, {}, 0, {0, 0}},
        {"Ctrl click adds to the selection", {0}, {{270, 120}, {}, Qt::ControlModifier}, {0, 1}, 0, {0, 0}},
        {"drag moves in one state", {}, {{150, 150}, {{170, 160}, {190, 170}}}, {0}, 1, {40, 20}},
        {"drag of a selected object moves it", {0}, {{150, 150}, {{160, 150}, {180, 140}}}, {0}, 1, {30, -10}},
        {"drag back to the press commits nothing", {0}, {{150, 150}, {{180, 170}, {150, 150}}}, {0}, 0, {0, 0}},
        {"band around the second selects it alone", {0}, {{240, 90}, {{280, 120}, {310, 160}}}, {1}, 0, {0, 0}},
        {"band around both selects both", {}, {{60, 60}, {{200, 120}, {320, 230}}}, {0, 1}, 0, {0, 0}},
        {"Escape ends a move without a change", {}, {{150, 150}, {{170, 160}, {190, 170}}, {}, EEnd::Escape},
         {0}, 0, {0, 0}},
        {"a right press ends a move without a change", {}, {{150, 150}, {{170, 160}, {190, 170}}, {}, EEnd::RightPress},
         {0}, 0, {0, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto page = NewPage();
        page->AddObject(Shape(Px(100, 100, 200, 200)));
        page->AddObject(Shape(Px(250, 100, 300, 150)));
        Open(*page);
        tools.tool = QVXTOOL_SELECT;
        for (size_t i = 0; i < row.selectedBefore.size(); ++i)
            view->Session().SelectLayerObject(row.selectedBefore[i], i > 0);
        const int states = States();
        Run(row.gesture);
        std::vector<int> selected;
        for (int i = 0; i < Working()->GetObjectCount(); ++i)
            if (view->IsObjectSelected(i))
                selected.push_back(i);
        EXPECT_EQ(selected, row.selectedAfter);
        EXPECT_EQ(States(), states + row.states);
        EXPECT_EQ(view->GetDragState(), QVXDRAG_NONE);
        EXPECT_FALSE(view->Tools().IsDragRunning());
        EXPECT_NEAR(Working()->GetObjectAt(0)->rect.left, (100 + row.moved.x) * kUnitsPerPixel, 2 * kUnitsPerPixel);
        EXPECT_NEAR(Working()->GetObjectAt(0)->rect.top, (100 + row.moved.y) * kUnitsPerPixel, 2 * kUnitsPerPixel);
        ExpectRect(Working()->GetObjectAt(1)->rect, Px(250, 100, 300, 150));
    }
}

TEST_F(PageViewToolGestures, ShapeTools)
{
    struct Row {
        const char* name;
        int tool;
        SGesture gesture;
        bool created;
        CKD_RectW rect;  // the new shape's, in page units
    };
    const Row rows[] = {
        {"rectangle", QVXTOOL_RECTANGLE, {{100, 100}, {{150, 120}, {160, 140}}}, true, Px(100, 100, 160, 140)},
        {"rectangle dragged up and left", QVXTOOL_RECTANGLE, {{160, 140}, {{120, 120}, {100, 100}}}, true,
         Px(100, 100, 160, 140)},
        {"Shift square", QVXTOOL_RECTANGLE, {{200, 200}, {{180, 190}, {150, 170}}, Qt::ShiftModifier}, true,
         Px(150, 170, 200, 220)},
        {"ellipse", QVXTOOL_ELLIPSE, {{100, 100}, {{150, 120}, {160, 140}}}, true, Px(100, 100, 160, 140)},
        {"line", QVXTOOL_LINE, {{100, 100}, {{150, 120}, {160, 140}}}, true, Px(100, 100, 160, 140)},
        {"click without a move draws nothing", QVXTOOL_RECTANGLE, {{100, 100}, {}}, false, {}},
        {"released on the start draws nothing", QVXTOOL_RECTANGLE, {{100, 100}, {{150, 150}, {100, 100}}}, false, {}},
        {"a right press cancels the rectangle", QVXTOOL_RECTANGLE,
         {{100, 100}, {{150, 120}, {160, 140}}, {}, EEnd::RightPress}, false, {}},
        {"Escape cancels the rectangle", QVXTOOL_RECTANGLE, {{100, 100}, {{150, 120}, {160, 140}}, {}, EEnd::Escape},
         false, {}},
        {"a right press cancels the line", QVXTOOL_LINE, {{100, 100}, {{150, 120}, {160, 140}}, {}, EEnd::RightPress},
         false, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Open(*NewPage());
        tools.tool = row.tool;
        const int states = States();
        Run(row.gesture);
        EXPECT_EQ(view->GetDragState(), QVXDRAG_NONE);
        EXPECT_FALSE(view->Tools().IsDragRunning());
        if (!row.created) {
            EXPECT_EQ(Working()->GetObjectCount(), 0);
            EXPECT_EQ(States(), states);
            continue;
        }
        ASSERT_EQ(Working()->GetObjectCount(), 1);
        ExpectRect(Working()->GetObjectAt(0)->rect, row.rect);
        EXPECT_EQ(States(), states + 1);
        EXPECT_TRUE(view->IsObjectSelected(0));
        EXPECT_EQ(tools.tool, QVXTOOL_SELECT);
        EXPECT_EQ(tools.commands.empty(), row.tool != QVXTOOL_LINE);  // the line asks for its width first
    }
}

TEST_F(PageViewToolGestures, TextTool)
{
    struct Row {
        const char* name;
        SGesture gesture;
        const char* typed;  // null: the editor is cancelled
        bool created;
    };
    const Row rows[] = {
        {"a click opens the editor at the press", {{120, 80}, {}}, "abc", true},
        {"a drag opens it where the press was", {{60, 200}, {{90, 220}, {140, 240}}}, "abc", true},
        {"an empty text leaves nothing", {{120, 80}, {}}, "", false},
        {"a cancelled editor leaves nothing", {{120, 80}, {}}, nullptr, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Open(*NewPage());
        tools.tool = QVXTOOL_TEXT;
        int opened = 0;
        textEditor = [&](CDialogEditText& editor) {
            ++opened;
            if (!row.typed)
                return int(IDCANCEL);
            editor.m_strText = row.typed;
            return int(IDOK);
        };
        const int states = States();
        Run(row.gesture);
        EXPECT_EQ(opened, 1);
        EXPECT_EQ(view->GetDragState(), QVXDRAG_NONE);
        if (!row.created) {
            EXPECT_EQ(Working()->GetObjectCount(), 0);
            EXPECT_EQ(States(), states);
            continue;
        }
        ASSERT_EQ(Working()->GetObjectCount(), 1);
        const auto* text = dynamic_cast<const CQVX_LayerObject_Text*>(Working()->GetObjectAt(0));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->text, row.typed);
        EXPECT_NEAR(text->rect.left, row.gesture.press.x * kUnitsPerPixel, kUnitsPerPixel);
        EXPECT_NEAR(text->rect.top, row.gesture.press.y * kUnitsPerPixel, kUnitsPerPixel);
        EXPECT_EQ(States(), states + 1);
    }
}

TEST_F(PageViewToolGestures, HandTool)
{
    struct Row {
        const char* name;
        double zoom;  // -1: fitted
        SGesture gesture;  // client points
        POINT scrolled;    // the page's move in client pixels
    };
    const Row rows[] = {
        {"a fitted page stays", -1.0, {{200, 150}, {{230, 170}, {260, 190}}}, {0, 0}},
        {"a zoomed page follows the pointer", 2.0, {{200, 150}, {{180, 140}, {170, 130}}}, {-30, -20}},
        {"each move adds its step", 2.0, {{200, 150}, {{190, 150}, {190, 140}, {160, 140}}}, {-40, -10}},
        {"a click moves nothing", 2.0, {{200, 150}, {}}, {0, 0}},
        {"not past the page's left and top edges", 2.0, {{10, 10}, {{300, 10}, {380, 200}}}, {100, 100}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto page = NewPage();
        page->AddObject(Shape(Px(100, 100, 200, 200)));
        Open(*page);
        tools.tool = QVXTOOL_HAND;
        view->SetZoom(row.zoom, POINT{0, 0});
        // A zoomed page starts scrolled well inside its edges.
        if (row.zoom > 0)
            view->ScrollTo(100, 100);
        const RECT before = view->GetPageRect();
        const int states = States();
        Run(row.gesture, false);
        EXPECT_EQ(view->GetPageRect().left - before.left, row.scrolled.x);
        EXPECT_EQ(view->GetPageRect().top - before.top, row.scrolled.y);
        EXPECT_EQ(States(), states);
        ExpectRect(Working()->GetObjectAt(0)->rect, Px(100, 100, 200, 200));
        EXPECT_FALSE(view->GetSelection().Any());
    }
}

double DistanceToSegment(int x, int y, POINT from, POINT to)
{
    const double dx = to.x - from.x, dy = to.y - from.y;
    const double length = dx * dx + dy * dy;
    const double t = length > 0 ? std::clamp(((x - from.x) * dx + (y - from.y) * dy) / length, 0.0, 1.0) : 0.0;
    return std::hypot(x - (from.x + t * dx), y - (from.y + t * dy));
}

// Where a held gesture's feedback lies, in client pixels.
enum class EShows {
    Nothing,
    Outline,      // a rectangle's edges
    Segment,      // a line from the press to the pointer
    GuideRow,     // a line across the view at the pointer's height
    OriginCross,  // lines across the view through the pointer
};

// What a held gesture shows over the frame from before its press: every pixel
// that changed lies on the feedback (or in the rulers, whose cursor marks
// follow the pointer), and enough of the feedback's pixels changed.
TEST_F(PageViewToolGestures, FeedbackWhileTheButtonIsHeld)
{
    struct Row {
        const char* name;
        int tool;
        bool rulers;  // rulers shown; the gesture's points are then client points
        SGesture gesture;
        bool spaceHand;  // Space turns the frame's tool to the hand before a last move
        EShows shows;
        QRect outline;  // page pixels, left, top, right, bottom as corners
        QRect selected;  // page pixels: a tracker frame around it may show too
    };
    const QRect none;
    const Row rows[] = {
        {"the select tool's band", QVXTOOL_SELECT, false, {{230, 40}, {{280, 120}, {330, 230}}}, false,
         EShows::Outline, QRect(QPoint(230, 40), QPoint(330, 230)), none},
        {"the band stays while Space holds the hand", QVXTOOL_SELECT, false, {{230, 40}, {{280, 120}, {330, 230}}},
         true, EShows::Outline, QRect(QPoint(230, 40), QPoint(330, 230)), none},
        {"the zoom tool's band", QVXTOOL_ZOOM, false, {{20, 30}, {{60, 60}, {300, 250}}}, false, EShows::Outline,
         QRect(QPoint(20, 30), QPoint(300, 250)), none},
        {"the zoom-out tool's band", QVXTOOL_ZOOMOUT, false, {{300, 250}, {{200, 200}, {40, 20}}}, false,
         EShows::Outline, QRect(QPoint(40, 20), QPoint(300, 250)), none},
        {"a line being drawn", QVXTOOL_LINE, false, {{230, 40}, {{260, 80}, {330, 230}}}, false, EShows::Segment,
         none, none},
        {"the selection being moved", QVXTOOL_SELECT, false, {{150, 150}, {{170, 160}, {190, 170}}}, false,
         EShows::Outline, QRect(QPoint(140, 120), QPoint(240, 220)), QRect(QPoint(100, 100), QPoint(200, 200))},
        {"a guide pulled from the top ruler", QVXTOOL_SELECT, true, {{250, 2}, {{250, 100}, {250, 180}}}, false,
         EShows::GuideRow, none, none},
        {"the zero point pulled from the rulers' corner", QVXTOOL_SELECT, true, {{3, 3}, {{100, 100}, {220, 170}}},
         false, EShows::OriginCross, none, none},
        {"the text tool draws no frame: the editor opens at the press", QVXTOOL_TEXT, false,
         {{230, 40}, {{280, 120}, {330, 230}}}, false, EShows::Nothing, none, none},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto page = NewPage();
        page->AddObject(Shape(Px(100, 100, 200, 200)));
        Open(*page);
        if (row.rulers) {
            view->SetRulerUnit(1, true);
            view->SetZoom(-1.0, POINT{-1, -1});
        }
        tools.tool = row.tool;
        textEditor = [](CDialogEditText&) { return int(IDCANCEL); };
        // What the view's next paint puts on the screen: after a move only
        // the feedback is drawn again, over the last composed picture.
        auto shown = [this] { return view->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32); };
        QCoreApplication::processEvents();
        const QImage before = shown();
        // Each event's paints run before the next event comes, as on the
        // screen; the last move's paint is the one looked at.
        auto at = [&](POINT p) { return row.rulers ? p : At(p.x, p.y); };
        const POINT first = at(row.gesture.press);
        const POINT last = at(row.gesture.moves.back());
        Mouse(QEvent::MouseButtonPress, first, Qt::LeftButton, Qt::NoModifier);
        for (POINT p : row.gesture.moves) {
            QCoreApplication::processEvents();
            if (row.spaceHand && p.x == row.gesture.moves.back().x && p.y == row.gesture.moves.back().y)
                tools.tool = QVXTOOL_HAND;
            Mouse(QEvent::MouseMove, at(p), Qt::LeftButton, Qt::NoModifier);
        }
        const QImage held = shown();
        ASSERT_EQ(held.size(), before.size());

        auto client = [this](const QRect& r) {
            return QRect(QPoint(At(r.left(), r.top()).x, At(r.left(), r.top()).y),
                         QPoint(At(r.right(), r.bottom()).x, At(r.right(), r.bottom()).y));
        };
        auto nearEdge = [](const QRect& r, int x, int y, int reach) {
            const bool alongX = x >= r.left() - reach && x <= r.right() + reach;
            const bool alongY = y >= r.top() - reach && y <= r.bottom() + reach;
            return (alongY && (std::abs(x - r.left()) <= reach || std::abs(x - r.right()) <= reach)) ||
                   (alongX && (std::abs(y - r.top()) <= reach || std::abs(y - r.bottom()) <= reach));
        };
        const QRect outline = client(row.outline);
        const QRect selected = row.selected.isNull() ? QRect() : client(row.selected);
        const RECT pageRect = view->GetPageRect();
        const QRect pageArea(QPoint(pageRect.left, pageRect.top), QPoint(pageRect.right - 1, pageRect.bottom - 1));
        const int ruler = row.rulers ? view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view.get()) : 0;
        int marked = 0;
        int stray = 0;
        QRect strayBounds;
        for (int y = 0; y < held.height(); ++y) {
            for (int x = 0; x < held.width(); ++x) {
                if (held.pixel(x, y) == before.pixel(x, y))
                    continue;
                const bool inRulers = row.rulers && (x <= ruler || y <= ruler);
                bool onFeedback = false;
                switch (row.shows) {
                case EShows::Nothing:
                    break;
                case EShows::Outline:
                    onFeedback = nearEdge(outline, x, y, 1);
                    break;
                case EShows::Segment:
                    onFeedback = DistanceToSegment(x, y, first, last) <= 1.5;
                    break;
                case EShows::GuideRow:
                    onFeedback = std::abs(y - last.y) <= 1;
                    break;
                case EShows::OriginCross:
                    onFeedback = std::abs(y - last.y) <= 1 || std::abs(x - last.x) <= 1;
                    break;
                }
                const bool nearSelected = !selected.isNull() && nearEdge(selected, x, y, 6);
                if (onFeedback && !nearSelected && pageArea.contains(x, y))
                    ++marked;
                else if (!onFeedback && !inRulers && !nearSelected) {
                    ++stray;
                    strayBounds |= QRect(x, y, 1, 1);
                }
            }
        }
        EXPECT_EQ(stray, 0) << "changed outside the feedback within (" << strayBounds.left() << ", "
                            << strayBounds.top() << ") - (" << strayBounds.right() << ", " << strayBounds.bottom()
                            << ")";
        switch (row.shows) {
        case EShows::Nothing:
            EXPECT_EQ(marked, 0);
            break;
        case EShows::Outline:
            // A dotted band changes about every second pixel of its edges.
            EXPECT_GE(marked, (outline.width() + outline.height()) / 2) << marked;
            break;
        case EShows::Segment:
            EXPECT_GE(marked, std::hypot(last.x - first.x, last.y - first.y) * 0.9) << marked;
            break;
        case EShows::GuideRow:
            EXPECT_GE(marked, pageArea.width() * 9 / 10) << marked;
            break;
        case EShows::OriginCross:
            EXPECT_GE(marked, (pageArea.width() + pageArea.height()) * 9 / 10) << marked;
            break;
        }

        // Escape takes the feedback away with the gesture (a moved selection
        // keeps its trackers).
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(view.get(), &escape);
        Mouse(QEvent::MouseButtonRelease, last, Qt::LeftButton, Qt::NoModifier);
        EXPECT_EQ(view->GetDragState(), QVXDRAG_NONE);
        QCoreApplication::processEvents();
        if (row.selected.isNull())
            EXPECT_EQ(shown(), before);
    }
}

}  // namespace
