/*
 * Checks how shapes, lines and texts are drawn and edited in the page view, through real Qt events
 * instead of calls into the drawing code. A test sets up the fixture's base, guides or text, opens
 * a page, starts the drag with Begin on the shape drags, and then sends moves and a release to the
 * viewport, so that the view's own handlers carry the drag on. The text tests put a callback in
 * textEditor that plays the user of the edit dialog and runs while EditText is still waiting for
 * it. Results are read from the working page, the history's state count, the drag state and the
 * current tool.
 */
#include "PageViewFixture.h"

#include "editor/CQVXToolInput.h"
#include "dialogs/CDialogEditText.h"
#include "editor/CQVXShapeDrawing.h"
#include "editor/IQVXViewFrame.h"
#include "editor/QVXTools.h"
#include "platform/Geometry.h"
#include "platform/TextMetrics.h"
#include "ui/UiServices.h"

#include <QCoreApplication>
#include <QFontInfo>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {

class PageViewShapes : public PageViewTest {
public:
    PageViewShapes()
    {
        // Leaves ten pixels between this area and the page's left and top edges; the snap test
        // counts on that width for its cases 5 and 11 pixels from the edge.
        base.adsorbArea = Px(10, 10, 390, 310);
        // The tests compare drawn coordinates to a fraction of a page unit, so no smart guide may
        // pull the point.
        settings.display.showSmartGuide = 0;
    }

    void Mouse(QEvent::Type type, POINT p, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Follows Qt's rules for the two button arguments: a move names no button but holds the
        // left one, a release names the left one but no longer holds it, and a press does both.
        QMouseEvent event(type, QPointF(p.x, p.y), QPointF(p.x, p.y),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, modifiers);
        // sendEvent returns only after the view has handled the event, so a test can check the
        // page right after the call.
        QCoreApplication::sendEvent(view->viewport(), &event);
    }
    // Press, moves through the points, release at the last.
    void Draw(int tool, POINT from, std::initializer_list<POINT> moves, Qt::KeyboardModifiers modifiers = {})
    {
        // Set on each call, because a committed shape puts the tool back to 0.
        tools.tool = tool;
        // Takes the place of the button press: no press event is sent, so only the drawing itself
        // is started.
        view->Tools().Drags().shapes->Begin(from);
        // With an empty list of moves the release falls on the starting point.
        POINT last = from;
        for (POINT p : moves) {
            Mouse(QEvent::MouseMove, p, modifiers);
            last = p;
        }
        Mouse(QEvent::MouseButtonRelease, last, modifiers);
    }
    static void ExpectRect(const CKD_RectW& actual, const CKD_RectW& expected)
    {
        // The tolerance is in page units, of which a pixel holds many; it only absorbs the
        // rounding of client pixels turned into page units.
        EXPECT_NEAR(actual.left, expected.left, 1e-6);
        EXPECT_NEAR(actual.top, expected.top, 1e-6);
        EXPECT_NEAR(actual.right, expected.right, 1e-6);
        EXPECT_NEAR(actual.bottom, expected.bottom, 1e-6);
    }
    // The text's turned corner (0 top-left, 2 bottom-right).
    static CKD_PointW TurnedCorner(const CKD_RectW& r, double degrees, bool bottomRight)
    {
        // Turns the corner about the rectangle's centre. As y grows downwards, a positive angle
        // turns clockwise on the screen. For a box from (100, 100) to (160, 120) at 30 degrees,
        // the top-left offset (-30, -10) becomes about (-20.98, -23.66), which puts the corner at
        // (109.02, 86.34).
        const double a = degrees * 3.1415926535 / 180.0;
        const CKD_PointW c = r.CenterPoint();
        const CKD_PointW p = bottomRight ? CKD_PointW(r.right, r.bottom) : CKD_PointW(r.left, r.top);
        return CKD_PointW(c.x + (p.x - c.x) * std::cos(a) - (p.y - c.y) * std::sin(a),
                          c.y + (p.x - c.x) * std::sin(a) + (p.y - c.y) * std::cos(a));
    }
};

TEST_F(PageViewShapes, NothingIsDrawnWithoutMovementAndARectangleIsCommittedOnce)
{
    Open(*NewPage());
    const int states = history.GetStateCount();
    // Only a release on the start follows, so no object may appear.
    Draw(QVXTOOL_RECTANGLE, At(100, 100), {});
    EXPECT_EQ(Working()->GetObjectCount(), 0);
    EXPECT_EQ(view->GetDragState(), QVXDRAG_NONE);

    // The first move stays on the starting point and must not count as movement. The rectangle
    // then follows the mouse, so its final corner is the last point, not (150, 120).
    Draw(QVXTOOL_RECTANGLE, At(100, 100), {At(100, 100), At(150, 120), At(160, 140)});
    ASSERT_EQ(Working()->GetObjectCount(), 1);
    ExpectRect(Working()->GetObjectAt(0)->rect, Px(100, 100, 160, 140));
    // One state for both Draw calls together: the empty one added none, and neither did the single
    // moves of the second.
    EXPECT_EQ(history.GetStateCount(), states + 1);
    EXPECT_EQ(tools.tool, 0);
    EXPECT_EQ(view->GetDragState(), QVXDRAG_NONE);
}

TEST_F(PageViewShapes, ShiftMakesASquareFromTheTopLeftAndStepsLines)
{
    Open(*NewPage());
    // Dragged up and to the left: the square grows from the top-left corner.
    Draw(QVXTOOL_RECTANGLE, At(200, 200), {At(180, 190), At(150, 170)}, Qt::ShiftModifier);
    ASSERT_EQ(Working()->GetObjectCount(), 1);
    // The mouse is 50 pixels left of the start and 30 above it. The longer side, 50, counts for
    // both directions, and from the top-left corner (150, 170) the square reaches down to 220,
    // below the starting point at 200.
    ExpectRect(Working()->GetObjectAt(0)->rect, Px(150, 170, 200, 220));

    struct Case {
        double degrees;
        double expected;
    };
    // The angle goes down to a multiple of 15 degrees, not to the nearest one: 44 gives 30 and not
    // 45, 359 gives 345 and not 360.
    for (const Case c : {Case{44.0, 30.0}, Case{359.0, 345.0}}) {
        // A page of its own: another line's ends would pull the point.
        Open(*NewPage());
        const double r = c.degrees * 3.1415926535 / 180.0;
        const POINT end = At(150 + 100 * std::cos(r), 150 + 100 * std::sin(r));
        Draw(QVXTOOL_LINE, At(150, 150), {At(160, 160), end}, Qt::ShiftModifier);
        const auto* line = dynamic_cast<const CQVX_LayerObject_Line*>(Working()->GetObjectAt(view->GetCurrentObjectIndex()));
        ASSERT_NE(line, nullptr);
        double angle = std::atan2(line->endY - line->beginY, line->endX - line->beginX) * 180.0 / 3.1415926535;
        // atan2 gives angles from -180 to 180 degrees, so a line at 345 is read as -15 and needs a
        // full turn added.
        if (angle < 0)
            angle += 360.0;
        EXPECT_NEAR(angle, c.expected, 1e-6) << c.degrees;
    }
}

TEST_F(PageViewShapes, DrawingPointSnapsToPageEdgesAndWithoutAltToGuides)
{
    // Orientation 0 is an upright guide, which pulls x. Its position is in page units from the
    // page's left edge, here 103 pixels.
    guides.lines = {{0, int(103 * kUnitsPerPixel)}};
    Open(*NewPage());
    const RECT page = view->GetPageRect();
    struct Case {
        double x;
        double y;
        bool alt;
        double expectedX;
        double expectedY;
    };
    // An edge pulls from both its sides within the margin: 5 and 4 pixels away snap, 11 do not.
    // Alt switches off the guide's pull but not that of the edges, as the second and the last case
    // show.
    const Case cases[] = {
        {page.left - 5.0, page.top + 150.0, false, double(page.left), page.top + 150.0},  // mirrored margin
        {page.left + 5.0, page.top + 150.0, true, double(page.left), page.top + 150.0},   // inside the margin
        {page.left - 11.0, page.top + 150.0, false, page.left - 11.0, page.top + 150.0},  // beyond it
        {page.left + 150.0, page.bottom + 4.0, false, page.left + 150.0, double(page.bottom)},
        {page.left + 100.0, page.top + 150.0, false, page.left + 103.0, page.top + 150.0},  // the guide pulls
        {page.left + 100.0, page.top + 150.0, true, page.left + 100.0, page.top + 150.0},   // not with Alt
    };
    for (const Case& c : cases) {
        double x = c.x;
        double y = c.y;
        // Changes the point in place, in client pixels, and needs no running drag.
        view->Tools().Drags().shapes->SnapPoint(&x, &y, c.alt);
        EXPECT_NEAR(x, c.expectedX, 1e-6) << c.x << "," << c.y << " alt " << c.alt;
        EXPECT_NEAR(y, c.expectedY, 1e-6) << c.x << "," << c.y << " alt " << c.alt;
    }
}

TEST_F(PageViewShapes, AFullPageRefusesTheShapeAndReturnsToTheSelectTool)
{
    auto page = NewPage();
    // Boxes of one pixel in rows of fifty: the last, number 254, lies at column 4 of row 5, so the
    // drawing at (200, 200) stays clear of them.
    for (int i = 0; i < 255; ++i)
        page->AddObject(Shape(Px(i % 50, i / 50, i % 50 + 1, i / 50 + 1)));
    ASSERT_EQ(page->GetObjectCount(), 255);
    Open(*page);
    tools.tool = QVXTOOL_RECTANGLE;
    view->Tools().Drags().shapes->Begin(At(200, 200));
    Mouse(QEvent::MouseMove, At(250, 250));
    EXPECT_EQ(Working()->GetObjectCount(), 255);
    // Exactly one message is shown, although the drag has seen both a press and a move.
    EXPECT_EQ(tools.shown, std::vector<int>{30007});
    EXPECT_EQ(tools.tool, 0);
    // No release has been sent: the refused drag has to end by itself.
    EXPECT_EQ(view->GetDragState(), QVXDRAG_NONE);
}

TEST_F(PageViewShapes, EscapeOrAReleaseOnTheStartRemovesTheShapeWithoutACommit)
{
    Open(*NewPage());
    const int states = history.GetStateCount();
    tools.tool = QVXTOOL_RECTANGLE;
    // Draw would send the release as well; here the drag has to be still running when Escape
    // comes.
    view->Tools().Drags().shapes->Begin(At(100, 100));
    Mouse(QEvent::MouseMove, At(150, 150));
    // The shape is already an object of the working page during the drag, so ending without a
    // result means taking it out again.
    ASSERT_EQ(Working()->GetObjectCount(), 1);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(view.get(), &escape);
    EXPECT_EQ(Working()->GetObjectCount(), 0);
    EXPECT_EQ(view->GetDragState(), QVXDRAG_NONE);

    // The drag goes out to (150, 150) and comes back, so it is the place of the release that
    // counts, not whether the mouse ever moved.
    Draw(QVXTOOL_RECTANGLE, At(100, 100), {At(150, 150), At(100, 100)});
    EXPECT_EQ(Working()->GetObjectCount(), 0);
    EXPECT_EQ(view->GetDragState(), QVXDRAG_NONE);
    EXPECT_EQ(history.GetStateCount(), states);
}

TEST_F(PageViewShapes, AnEmptyNewTextLeavesNothingAndABlankOldTextIsRemovedWithOneCommit)
{
    auto page = NewPage();
    auto old = Text(Px(100, 100, 200, 140));
    old->text = "old";
    page->AddObject(std::move(old));
    Open(*page);
    const int states = history.GetStateCount();
    tools.tool = QVXTOOL_TEXT;

    // Plays a user who types three blanks and confirms. It stays in place for both edits below.
    textEditor = [](CDialogEditText& editor) {
        editor.m_strText = "   ";
        return IDOK;
    };
    // A new text has no object yet, hence the index -1; the one object counted next is the old
    // text.
    view->Tools().Drags().shapes->EditText(At(50, 50), true, -1);
    EXPECT_EQ(Working()->GetObjectCount(), 1);
    EXPECT_EQ(view->GetDragState(), QVXDRAG_NONE);
    EXPECT_EQ(history.GetStateCount(), states);
    // Nothing was made, so the text tool stays chosen for another try; the removal of the old text
    // below does reset it.
    EXPECT_EQ(tools.tool, QVXTOOL_TEXT);

    // Forgets the notices sent so far, so that the count below covers the second edit alone.
    frame.log.clear();
    view->Tools().Drags().shapes->EditText(At(150, 120), false, 0);
    EXPECT_EQ(Working()->GetObjectCount(), 0);
    EXPECT_EQ(history.GetStateCount(), states + 1);
    // The notice may be sent or posted; what matters is that both ways together give one.
    EXPECT_EQ(frame.Count(CFakeViewFrame::Call::Send, QVXVIEWCHANGE_CONTENT) +
                  frame.Count(CFakeViewFrame::Call::Post, QVXVIEWCHANGE_CONTENT),
              1);
    EXPECT_EQ(tools.tool, 0);
}

TEST_F(PageViewShapes, AReloadWhileTheEditorRunsDropsTheEdit)
{
    auto page = NewPage();
    auto text = Text(Px(100, 100, 200, 140));
    text->text = "old";
    text->font.lfHeight = 100;
    page->AddObject(std::move(text));
    Open(*page);
    const int states = history.GetStateCount();

    bool hidden = false;
    textEditor = [&](CDialogEditText& editor) {
        // Read while the editor is open: the text must be marked as being edited during that time.
        hidden = dynamic_cast<CQVX_LayerObject_Text*>(Working()->GetObjectAt(0))->editing != 0;
        // The reload happens inside EditText's wait for the dialog, so the confirmed text comes
        // back to an edit that no longer exists and must not be written.
        view->Session().ReloadQuietly();
        editor.m_strText = "new";
        return IDOK;
    };
    view->Tools().Drags().shapes->EditText(At(150, 120), false, 0);
    EXPECT_TRUE(hidden);
    EXPECT_EQ(dynamic_cast<CQVX_LayerObject_Text*>(Working()->GetObjectAt(0))->text, "old");
    EXPECT_EQ(view->GetDragState(), QVXDRAG_NONE);
    EXPECT_EQ(history.GetStateCount(), states);
}

// The rows of the image that hold dark pixels: first and last.
std::pair<int, int> DarkRows(const QImage& image, QRect area)
{
    int first = -1;
    int last = -1;
    // Keeps every read inside the image, as QImage::pixel needs a valid position.
    area = area.intersected(image.rect());
    // bottom() and right() of a QRect are the last row and column inside it, hence the <=.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qRed(p) < 96 && qGreen(p) < 96 && qBlue(p) < 96) {
                first = first < 0 ? y : first;
                last = y;
                // One dark pixel marks the row. If no row has one, both results stay -1.
                break;
            }
        }
    }
    return {first, last};
}

TEST_F(PageViewShapes, TheEditorWritesAsLargeAsThePageShowsTheText)
{
    // Whatever the page's resolution, in the text's face.
    for (const int dpi : {254, 300, 400}) {
        SCOPED_TRACE(dpi);
        base.dpi = dpi;
        auto page = NewPage();
        auto text = Text(Px(20, 20, 380, 200));
        text->text = "HHH";
        text->font.lfHeight = 480; // size 53
        SetFaceName(text->font, QStringLiteral("DejaVu Sans"));
        // Black, because DarkRows counts a pixel only if all three channels are below 96.
        text->textColor = 0xFF000000;
        text->autoFit = 0;
        page->AddObject(std::move(text));
        Open(*page);
        const RECT shownPage = view->GetPageRect();
        // Four pixels are cut from each side of the page so that its border does not count as
        // letters.
        const auto [top, bottom] = DarkRows(view->GrabView(), ToQRect(shownPage).adjusted(4, 4, -4, -4));
        ASSERT_GT(top, 0);
        const int pageLetters = bottom - top + 1;

        QFont font;
        textEditor = [&](CDialogEditText& editor) {
            // Takes the font the editor would write with, then cancels so that the page stays as
            // it was.
            font = editor.m_font;
            return IDCANCEL;
        };
        view->Tools().Drags().shapes->EditText(At(100, 50), false, 0);
        // QFontInfo tells which face Qt really uses; with a substitute the heights would not
        // compare the same letters.
        EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("DejaVu Sans"));
        QImage written(400, 200, QImage::Format_RGB32);
        written.fill(Qt::white);
        {
            // The painter must be finished before the image is read, so it lives in a block of its
            // own.
            QPainter painter(&written);
            painter.setFont(font);
            painter.setPen(Qt::black);
            painter.drawText(QPointF(10, 150), QStringLiteral("HHH"));
        }
        const auto [editTop, editBottom] = DarkRows(written, written.rect());
        ASSERT_GT(editTop, 0);
        EXPECT_NEAR(editBottom - editTop + 1, pageLetters, 2);
        // The view goes first and then the history, so that the next resolution starts with
        // neither.
        view.reset();
        history.RemoveAll();
    }
}

TEST_F(PageViewShapes, ALongerTextKeepsTheCornerOrCentreOfItsAlignment)
{
    struct Case {
        int alignment;
        double angle;
    };
    // Alignment 0 must keep the top-left corner, 1 the centre and 2 the bottom-right corner; the
    // turned text must keep its top-left corner as seen on the page.
    for (const Case c : {Case{0, 0.0}, Case{1, 0.0}, Case{2, 0.0}, Case{0, 30.0}}) {
        auto page = NewPage();
        auto text = Text(Px(100, 100, 160, 120));
        text->text = "ab";
        text->alignment = c.alignment;
        text->angle = c.angle;
        page->AddObject(std::move(text));
        Open(*page);
        // A copy, since the edit changes the rectangle.
        const CKD_RectW before = Working()->GetObjectAt(0)->rect;
        textEditor = [](CDialogEditText& editor) {
            editor.m_strText = "a much longer text";
            return IDOK;
        };
        view->Tools().Drags().shapes->EditText(At(130, 110), false, 0);
        const auto* edited = dynamic_cast<const CQVX_LayerObject_Text*>(Working()->GetObjectAt(0));
        ASSERT_NE(edited, nullptr);
        EXPECT_EQ(edited->text, "a much longer text");
        const CKD_RectW after = edited->rect;
        // Without a change of width the checks below would hold for an edit that did nothing.
        EXPECT_NE(after.Width(), before.Width()) << c.alignment;
        if (c.angle != 0.0) {
            // A text turns about its centre, and a longer text has its centre elsewhere. To hold
            // the visible corner, the unturned left and top have to change, so the turned corners
            // are compared.
            const CKD_PointW a = TurnedCorner(before, c.angle, false);
            const CKD_PointW b = TurnedCorner(after, c.angle, false);
            EXPECT_NEAR(a.x, b.x, 1e-3);
            EXPECT_NEAR(a.y, b.y, 1e-3);
        } else if (c.alignment == 0) {
            EXPECT_NEAR(after.left, before.left, 1e-6);
            EXPECT_NEAR(after.top, before.top, 1e-6);
        } else if (c.alignment == 1) {
            EXPECT_NEAR(after.CenterPoint().x, before.CenterPoint().x, 1e-6);
            EXPECT_NEAR(after.CenterPoint().y, before.CenterPoint().y, 1e-6);
        } else {
            EXPECT_NEAR(after.right, before.right, 1e-6);
            EXPECT_NEAR(after.bottom, before.bottom, 1e-6);
        }
    }
}

}  // namespace
