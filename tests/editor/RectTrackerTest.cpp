/*
 * Drives a rectangle tracker through its public calls and checks the box, angle, outline and hit
 * codes it is left with. Geometry tests set the style and box and query the tracker directly. Drag
 * tests start with Track or TrackHandle, feed steps or events, and end with TrackAccept,
 * TrackCancel or a finishing event, while a fake view collects the frames and the change callback
 * collects the reports. The style is set before the box throughout, and all positions are client
 * pixels with y growing downwards.
 */
#include "editor/CQVXRectTracker.h"

#include "foundation/PlaneGeometry.h"
#include "shared/NumericUtils.h"
#include "support/FakeTrackerView.h"

#include "platform/Geometry.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The view's styles: a box, a locked box, a text object or group.
constexpr UINT kBoxStyle = 81;
constexpr UINT kLockedBoxStyle = 209;
constexpr UINT kTextStyle = 337;

// Turns a point about a centre in the same sense as the tracker's angle, so tests can say where a
// corner or pointer should be after a turn. The result keeps its fractions; Pt rounds it when a
// pointer position is needed.
QPointF RectTrackerTurned(const QPointF& p, double degrees, const QPointF& centre)
{
    const CKD_PointW source(p.x(), p.y());
    CKD_PointW target;
    RotatePoints(&source, &target, 1, degrees, CKD_PointW(centre.x(), centre.y()));
    return QPointF(target.x, target.y);
}

// Dividing by 2.0 keeps the half pixel of an odd-sized rectangle: a handle square from 10 to 17
// has its centre at 13.5, not 13.
QPointF RectTrackerCentre(const RECT& r) { return QPointF((r.left + r.right) / 2.0, (r.top + r.bottom) / 2.0); }

// Rounds to the nearest pixel rather than cutting off, so negative positions beyond the page are
// treated like positive ones: -7.6 becomes -8.
POINT Pt(const QPointF& p) { return POINT{LONG(std::lround(p.x())), LONG(std::lround(p.y()))}; }

// A tracker on a page that fills the client area, snapping nowhere unless a
// test says so.
struct TrackerOnPage {
    // The snap zone equals the page, which makes the edge distance 0, and no absorb points are
    // set, so a step lands where the pointer says. The callback holds the address of this object,
    // so a TrackerOnPage must not be copied or moved once built.
    explicit TrackerOnPage(CKD_RectW box = CKD_RectW(100, 100, 200, 160), double angle = 0.0, UINT style = kBoxStyle)
    {
        tracker.m_nStyle = style;
        tracker.SetBox(box, angle);
        tracker.m_pageRect = CKD_RectW(0, 0, 800, 600);
        tracker.m_snapZone = tracker.m_pageRect;
        tracker.m_changeCallback = [this](CQVXRectTracker*, const SQVXTrackerChange& change) {
            changes.push_back(change);
        };
    }

    // Corners run clockwise on screen from the top left of the unturned box, so corner i belongs
    // to handle i and to rotation zone 10 + i.
    QPointF Corner(int i) const { return tracker.m_outline[std::size_t(i)]; }

    CFakeTrackerView view{QSize(800, 600)};
    CQVXRectTracker tracker;
    std::vector<SQVXTrackerChange> changes;
};

double Dot(const QPointF& a, const QPointF& b) { return a.x() * b.x() + a.y() * b.y(); }
double RectTrackerLength(const QPointF& a) { return std::sqrt(Dot(a, a)); }

// The outline is a rectangle whose top side runs at the angle.
void ExpectRectangleAtAngle(const CQVXRectTracker& t, double angle)
{
    const auto& o = t.m_outline;
    // Two neighbouring sides are at right angles when their dot product is 0. The indexes wrap at
    // 4, so the last corner is checked against the first side again.
    for (int i = 0; i < 4; ++i) {
        const QPointF a = o[std::size_t((i + 1) % 4)] - o[std::size_t(i)];
        const QPointF b = o[std::size_t((i + 2) % 4)] - o[std::size_t((i + 1) % 4)];
        EXPECT_NEAR(Dot(a, b), 0.0, 1e-6) << "corner " << i + 1;
    }
    const QPointF top = o[1] - o[0];
    const double a = DegreesToRadians(angle);
    // The cross product of the top side with the direction (cos a, sin a) is 0 when they are
    // parallel. A side of 100 at 30 degrees is about (86.6, 50), and 86.6 * 0.5 - 50 * 0.866 is 0.
    // The opposite direction gives 0 too, so a flipped box also passes.
    EXPECT_NEAR(top.x() * std::sin(a) - top.y() * std::cos(a), 0.0, 1e-6);
    EXPECT_DOUBLE_EQ(t.m_angle, angle);
}

// The one point serves as both local and global position. For a move, button is NoButton and the
// held buttons go in buttons, as Qt itself reports it.
QMouseEvent Mouse(QEvent::Type type, POINT p, Qt::MouseButton button, Qt::MouseButtons buttons,
                  Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    return QMouseEvent(type, QPointF(p.x, p.y), QPointF(p.x, p.y), button, buttons, modifiers);
}

} // namespace

// Bits 0 to 3 are the corners and stay set for an unlocked box of any size tried here. Bits 4 and
// 6, the top and bottom handles, depend on the width; bits 5 and 7, right and left, depend on the
// height.
TEST(RectTracker, HandleMaskFollowsSizeAndStyle)
{
    CQVXRectTracker box;
    box.m_nStyle = kBoxStyle;
    box.SetBox(CKD_RectW(10, 10, 30, 50), 0);  // 20 x 40
    EXPECT_EQ(box.GetHandleMask(), 0x0Fu | (1u << 5) | (1u << 7));
    box.SetBox(CKD_RectW(10, 10, 50, 30), 0);
    EXPECT_EQ(box.GetHandleMask(), 0x0Fu | (1u << 4) | (1u << 6));
    box.SetBox(CKD_RectW(10, 10, 36, 36), 0);  // 26: just long enough
    EXPECT_EQ(box.GetHandleMask(), 0xFFu);
    // One pixel less, 25 by 25, drops all four side handles, so 26 is the first length that
    // carries one.
    box.SetBox(CKD_RectW(10, 10, 35, 35), 0);
    EXPECT_EQ(box.GetHandleMask(), 0x0Fu);
    // A text keeps only its corners even at 190 by 190, so here the style decides and not the
    // size.
    box.m_nStyle = kTextStyle;
    box.SetBox(CKD_RectW(10, 10, 200, 200), 0);
    EXPECT_EQ(box.GetHandleMask(), 0x0Fu);
    EXPECT_EQ(box.GetHandleSize(), 7);
}

TEST(RectTracker, LockedTrackerHasNoHandlesZonesOrPreviews)
{
    TrackerOnPage page(CKD_RectW(100, 100, 200, 160), 30, kLockedBoxStyle);
    CQVXRectTracker& t = page.tracker;
    // An unlocked twin with the same box and angle supplies the places to probe, because the
    // locked tracker's own handle rectangles are empty.
    CQVXRectTracker open;
    open.m_nStyle = kBoxStyle;
    open.SetBox(t.m_box, t.m_angle);
    // The ids are 0 to 3 for corners, 4 to 7 for sides and 10 to 13 for the rotation zones. The
    // body has its own code and is left out, since a locked tracker still reports it.
    for (int handle : {0, 1, 2, 3, 4, 5, 6, 7, 10, 11, 12, 13}) {
        RECT r;
        t.GetHandleRect(handle, &r);
        EXPECT_TRUE(IsRectEmpty(r)) << handle;
        // Where the open tracker has a handle or zone, the locked one has the body or nothing.
        open.GetHandleRect(handle, &r);
        const int hit = t.HitTest(ToPOINT(ToQRect(r).center()));
        EXPECT_TRUE(hit == CKD_RectTrackerBase::hitMiddle || hit == CKD_RectTrackerBase::hitNothing) << handle;
    }
    t.DrawRotatePreview(&page.view, 10);
    t.DrawResizePreview(&page.view, 2, 1.5, 1.5);
    EXPECT_TRUE(page.view.frames.empty());

    // Drawn: the outline only, no white handle squares.
    QImage image(400, 300, QImage::Format_RGB32);
    // On a black ground any pure white pixel must come from a handle square, so counting white
    // over the whole image is enough.
    image.fill(Qt::black);
    QPainter painter(&image);
    t.Draw(&painter);
    painter.end();
    int white = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            white += image.pixel(x, y) == qRgb(255, 255, 255);
    EXPECT_EQ(white, 0);
    // The unlocked twin is the counter-check: its handle square does come out white, which shows
    // that the count of 0 above means something. Its centre stays black because the body is not
    // filled.
    image.fill(Qt::black);
    painter.begin(&image);
    open.Draw(&painter);
    painter.end();
    EXPECT_EQ(image.pixel(RectTrackerCentre(open.m_rect).toPoint()), qRgb(0, 0, 0));
    RECT h;
    open.GetHandleRect(2, &h);
    EXPECT_EQ(image.pixel(ToQRect(h).center()), qRgb(255, 255, 255));
}

TEST(RectTracker, TurnedBoxHandlesZonesAndHits)
{
    const CKD_RectW box(100, 100, 200, 160);
    CQVXRectTracker flat;
    flat.m_nStyle = kBoxStyle;
    flat.SetBox(box, 0);
    CQVXRectTracker turned;
    turned.m_nStyle = kBoxStyle;
    turned.SetBox(box, 30);
    const QPointF centre = RectTrackerCentre(turned.m_rect);

    for (int handle = 0; handle < 8; ++handle) {
        RECT a;
        RECT b;
        flat.GetHandleRect(handle, &a);
        turned.GetHandleRect(handle, &b);
        // The squares stay upright and 7 by 7 at any angle; only their centres turn with the box.
        EXPECT_EQ(RectWidth(b), 7);
        EXPECT_EQ(RectHeight(b), 7);
        const QPointF expected = RectTrackerTurned(RectTrackerCentre(a), 30, centre);
        // Rectangles hold whole pixels and the expected centre does not, so up to 2 pixels of
        // rounding are allowed.
        EXPECT_LE(RectTrackerLength(RectTrackerCentre(b) - expected), 2.0) << handle;
        // The square is where the hit test finds it.
        EXPECT_EQ(turned.HitTest(ToPOINT(ToQRect(b).center())), handle);
    }
    // Just beyond each turned corner, along the diagonal: the rotation zones.
    for (int corner = 0; corner < 4; ++corner) {
        const QPointF c = turned.m_outline[std::size_t(corner)];
        // The vector from the centre to the corner is scaled to 12 pixels, which lands past the
        // 7-pixel handle square but still within the zone. The same construction with 40 pixels
        // leaves the zone.
        const QPointF out = c + (c - centre) * (12.0 / RectTrackerLength(c - centre));
        EXPECT_EQ(turned.HitTest(Pt(out)), 10 + corner) << corner;
        // Far beyond the zone nothing is hit.
        EXPECT_EQ(turned.HitTest(Pt(c + (c - centre) * (40.0 / RectTrackerLength(c - centre)))), -1) << corner;
    }
    EXPECT_EQ(turned.HitTest(Pt(centre)), CKD_RectTrackerBase::hitMiddle);
    // Inside the unturned box's corner but outside the turned box.
    EXPECT_EQ(turned.HitTest(POINT{101, 159}), -1);
    EXPECT_EQ(turned.HitTest(POINT{500, 500}), -1);
}

TEST(RectTracker, NormalizingHits)
{
    CQVXRectTracker t;
    t.m_nStyle = kBoxStyle;
    // With left greater than right the handles are mirrored: corners 0 and 1 swap, sides 5 and 7
    // swap, and the zones follow their corners, so 10 becomes 11 and 13 becomes 12. The body code
    // 8 has no mirror image and stays.
    t.m_rect = RECT{200, 100, 100, 160};  // inverted left and right
    EXPECT_EQ(t.NormalizeHit(0), 1);
    EXPECT_EQ(t.NormalizeHit(5), 7);
    EXPECT_EQ(t.NormalizeHit(10), 11);
    EXPECT_EQ(t.NormalizeHit(13), 12);
    EXPECT_EQ(t.NormalizeHit(8), 8);
    EXPECT_EQ(t.NormalizeHit(-1), -1);
    // Ids between or outside the known ranges come back as -1, the code for no hit, instead of
    // being passed through.
    for (int odd : {9, 14, -2, 100})
        EXPECT_EQ(t.NormalizeHit(odd), -1) << odd;
    // Now the vertical pairs swap instead: corner 0 with 3, and the top side 4 with the bottom
    // side 6.
    t.m_rect = RECT{100, 160, 200, 100};  // inverted top and bottom
    EXPECT_EQ(t.NormalizeHit(0), 3);
    EXPECT_EQ(t.NormalizeHit(4), 6);

    // Handles named by where they lie on screen.
    struct Case {
        double angle;
        int hit;
        int named;
    };
    // Each full quarter turn moves an id on by one within its own group of four: at 270 degrees
    // side 7 goes three on and wraps to 6. Part quarters do not count, so 135 degrees moves corner
    // 2 only to 3. The body and no hit stay as they are.
    const Case cases[] = {
        {30, 0, 0},   {90, 0, 1},   {90, 4, 5},   {90, 10, 11}, {180, 0, 2},  {180, 5, 7},
        {270, 1, 0},  {270, 7, 6},  {0, 6, 6},    {135, 2, 3},  {0, 8, 8},    {45, -1, -1},
    };
    for (const Case& c : cases) {
        CQVXRectTracker r;
        r.m_nStyle = kBoxStyle;
        r.SetBox(CKD_RectW(100, 100, 200, 160), c.angle);
        EXPECT_EQ(r.NormalizeRotatedHandle(c.hit), c.named) << c.angle << " " << c.hit;
    }
}

TEST(RectTracker, RotatedCornersKeepAxisParallelSidesExact)
{
    const CKD_RectW box(10, 20, 110, 80);
    auto flat = CQVXRectTracker::GetRotatedCorners(box, 0);
    // The left and top are drawn one pixel inside the box while the right and bottom are taken as
    // they are, so a 100 by 60 box spans 99 by 59 between its corners.
    EXPECT_EQ(flat[0].x, 11);
    EXPECT_EQ(flat[0].y, 21);
    EXPECT_EQ(flat[2].x, 110);
    EXPECT_EQ(flat[2].y, 80);
    // The fifth point repeats the first, which closes the outline so it can be walked side by side
    // without wrapping.
    EXPECT_EQ(flat[4].x, flat[0].x);
    EXPECT_EQ(flat[4].y, flat[0].y);
    for (double angle : {90.0, 180.0, 270.0}) {
        const auto c = CQVXRectTracker::GetRotatedCorners(box, angle);
        // The ten-digit pi leaves the turned sides a hair off the axes.
        for (int i = 0; i < 4; ++i) {
            const POINT a = c[std::size_t(i)];
            const POINT b = c[std::size_t(i + 1)];
            EXPECT_TRUE(a.x == b.x || a.y == b.y) << angle << " side " << i;
        }
        // At 90 and 270 degrees the two spans trade places, so their sum, 99 + 59 = 158, is
        // compared instead of each one alone.
        EXPECT_NEAR(std::abs(c[2].x - c[0].x) + std::abs(c[2].y - c[0].y), 99 + 59, 2) << angle;
    }
    // At 30 degrees no side may be straightened: the left side must change in x and the top side
    // in y.
    const auto slanted = CQVXRectTracker::GetRotatedCorners(box, 30);
    EXPECT_NE(slanted[0].x, slanted[3].x);
    EXPECT_NE(slanted[0].y, slanted[1].y);
}

TEST(RectTracker, SnapOffsetTable)
{
    CQVXRectTracker t;
    t.m_pageRect = CKD_RectW(0, 0, 400, 300);
    t.m_snapZone = CKD_RectW(10, 10, 390, 290);  // 10 pixels on every side
    // The first two entries are a vertical guide at x 100 and a horizontal one at y 150; a
    // coordinate of 0 is no guide, or the point at 10.5 below would be pulled to it from within 12
    // pixels. The third entry carries the mark 1 of an object's point, which this snapping passes
    // over.
    t.m_absorbPoints = {{100, 0, 0}, {0, 150, 0}, {250, 260, 1}};
    struct Case {
        const char* name;
        std::vector<QPointF> points;
        bool centre;
        bool snapX;
        bool snapY;
        bool alt;
        QPointF expected;
    };
    // Corrections lead to the page edge and not to the snap zone, whose inset only sets the reach:
    // 8 gives -8 and 392 gives +8. Points compete by the size of their correction, so -3 to the
    // guide beats -5 to the edge. With centre set the mean is tested: 20 and 190 give 105, hence
    // -5, while a mean of 2 near the edge is left alone.
    const std::vector<Case> cases{
        {"left edge", {{8, 50}}, false, true, true, false, {-8, 0}},
        {"edge distance included", {{10, 50}}, false, true, true, false, {-10, 0}},
        {"beyond the edge distance", {{10.5, 50}}, false, true, true, false, {0, 0}},
        {"outside the page", {{-7, 50}}, false, true, true, false, {7, 0}},
        {"right and bottom edges", {{392, 295}}, false, true, true, false, {8, 5}},
        {"farther than the edge distance", {{385, 50}}, false, true, true, false, {0, 0}},
        {"guide within 12", {{112, 50}}, false, true, true, false, {-12, 0}},
        {"guide beyond 12", {{112.5, 50}}, false, true, true, false, {0, 0}},
        {"horizontal guide", {{50, 141}}, false, true, true, false, {0, 9}},
        {"alt drops guides", {{105, 145}}, false, true, true, true, {0, 0}},
        {"alt keeps edges", {{5, 145}}, false, true, true, true, {-5, 0}},
        {"axis switched off", {{5, 5}}, false, false, true, false, {0, -5}},
        {"smaller correction wins", {{5, 50}, {103, 50}}, false, true, true, false, {-3, 0}},
        {"earlier wins a tie", {{-4, 50}, {104, 50}}, false, true, true, false, {4, 0}},
        {"points of objects do not pull", {{252, 262}}, false, true, true, false, {0, 0}},
        {"centre snaps to a guide", {{20, 50}, {190, 50}}, true, true, true, false, {-5, 0}},
        {"centre never snaps to an edge", {{-40, 50}, {44, 50}}, true, true, true, false, {0, 0}},
    };
    for (const Case& c : cases) {
        const QPointF got = t.ComputeSnapOffset(c.points, c.centre, c.snapX, c.snapY, c.alt);
        EXPECT_DOUBLE_EQ(got.x(), c.expected.x()) << c.name;
        EXPECT_DOUBLE_EQ(got.y(), c.expected.y()) << c.name;
    }

    // Along a line: the nearest target, reached by sliding along the slope.
    const QPointF onSlope(95, 50);
    // The slope is dy over dx. The guide at x 100 is 5 away, so sliding along 0.5 adds 2.5 to y.
    EXPECT_EQ(t.SnapAlongLine(&onSlope, 1, 0.5, false), QPointF(5, 2.5));
    const QPointF nearHorizontal(60, 146);
    // Here the horizontal guide is the target: 4 down to y 150, and 4 / 2.0 gives 2 in x. With
    // slope 0 that division is not possible, and the x part is 0.
    EXPECT_EQ(t.SnapAlongLine(&nearHorizontal, 1, 2.0, false), QPointF(2, 4));
    EXPECT_EQ(t.SnapAlongLine(&nearHorizontal, 1, 0.0, false), QPointF(0, 4));
    EXPECT_EQ(t.SnapAlongLine(&onSlope, 1, 0.5, true), QPointF(0, 0));
    const QPointF two[2] = {{60, 50}, {7, 80}};
    // The second point decides: it is 7 from the left page edge, and the slope of -1 turns -7 in x
    // into +7 in y. Page edges therefore count along a line as well as guides.
    EXPECT_EQ(t.SnapAlongLine(two, 2, -1.0, false), QPointF(-7, 7));
}

TEST(RectTracker, MoveWithShiftKeepsOneAxisAndStaysOnThePage)
{
    TrackerOnPage page;
    CQVXRectTracker& t = page.tracker;
    ASSERT_TRUE(t.Track(&page.view, POINT{150, 130}, false));
    // The pointer has gone 40 across and 5 down since the press, so Shift keeps the horizontal
    // part and drops the 5.
    t.TrackStep(POINT{190, 135}, Qt::ShiftModifier);
    EXPECT_DOUBLE_EQ(t.m_box.left, 140);
    EXPECT_DOUBLE_EQ(t.m_box.top, 100);
    // The axis is chosen anew from the whole way since the press, here 5 across and 70 down. The
    // box therefore returns to left 100 instead of keeping the 40 of the step before.
    t.TrackStep(POINT{155, 200}, Qt::ShiftModifier);
    EXPECT_DOUBLE_EQ(t.m_box.left, 100);
    EXPECT_DOUBLE_EQ(t.m_box.top, 170);
    // Far off the page to the left and up: 5 pixels stay on it.
    t.TrackStep(POINT{-900, -900}, Qt::NoModifier);
    EXPECT_DOUBLE_EQ(t.m_box.right, 5);
    EXPECT_DOUBLE_EQ(t.m_box.bottom, 5);
    EXPECT_TRUE(t.TrackAccept(POINT{-900, -900}));
    // The box keeps its 100 by 60 size when it is held back. The parentheses are needed because
    // the macro would otherwise split the braces at their commas.
    EXPECT_EQ(t.m_rect, (RECT{-95, -55, 5, 5}));
    // Every step was drawn, and the exchange target was looked at.
    EXPECT_GE(page.view.swapTargetDraws, 3);
    ASSERT_FALSE(page.view.frames.empty());
    // Ending a drag hands the view a null frame, which takes the outline away.
    EXPECT_TRUE(page.view.frames.back().isNull());
}

TEST(RectTracker, TurnedBoxStopsWithAnEdgeThroughTheShrunkPageCorner)
{
    struct Case {
        QPointF offset;
        QPointF corner;
    };
    // Beyond each page corner the facing edge meets the corner of the page shrunk by 5.
    const Case cases[] = {
        {{3000, 3000}, {795, 595}},
        {{-3000, 3000}, {5, 595}},
        {{-3000, -3000}, {5, 5}},
        {{3000, -3000}, {795, 5}},
    };
    for (const Case& c : cases) {
        TrackerOnPage page(CKD_RectW(300, 250, 420, 330), 30);
        CQVXRectTracker& t = page.tracker;
        // TrackHandle starts the drag with a given handle and skips the hit test, so the press
        // point need only be a sensible reference, here the centre of the box.
        ASSERT_TRUE(t.TrackHandle(CKD_RectTrackerBase::hitMiddle, &page.view, POINT{360, 290}));
        t.TrackStep(Pt(QPointF(360, 290) + c.offset), Qt::NoModifier);
        // The corner lies on one of the box's edges, and not inside the box.
        double nearest = 1e9;
        for (int i = 0; i < 4; ++i) {
            const QPointF a = t.m_outline[std::size_t(i)];
            const QPointF d = t.m_outline[std::size_t(i + 1)] - a;
            // The cross product divided by the side's length is the distance from the page corner
            // to the line through that side. The outline's closing fifth point lets i + 1 be used
            // for the last side.
            nearest = std::min(nearest, std::abs((c.corner - a).x() * d.y() - (c.corner - a).y() * d.x()) / RectTrackerLength(d));
        }
        EXPECT_NEAR(nearest, 0.0, 1e-6) << c.corner.x() << "," << c.corner.y();
        ExpectRectangleAtAngle(t, 30);
        // The cancelled drag reports no change, even though the step before it moved the box.
        EXPECT_FALSE(t.TrackCancel());
    }
}

TEST(RectTracker, ResizeKeepsTheTurnedBoxRectangular)
{
    struct Case {
        const char* name;
        int handle;
        Qt::KeyboardModifiers modifiers;
        SQVXTrackerObjectInfo object;
        bool group;
        QPointF move;
        // 1 the aspect stays, 2 a square, 3 only the width changes, 0 free.
        int shape;
    };
    // Text and justified differ in what a corner does: a plain text scales in proportion, while a
    // justified one changes only its width.
    SQVXTrackerObjectInfo text;
    text.isText = true;
    SQVXTrackerObjectInfo justified = text;
    justified.justified = true;
    // Moves are in screen pixels and the box is turned by 30 degrees, so they count along the
    // box's own axes. The side case (20, 14) is about 24 along the width and 2 across it, and only
    // the first part may have an effect.
    const Case cases[] = {
        {"free corner", 2, Qt::NoModifier, {}, false, {37, 11}, 0},
        {"shift keeps the aspect", 2, Qt::ShiftModifier, {}, false, {37, 11}, 1},
        {"shift, vertical first", 0, Qt::ShiftModifier, {}, false, {-3, -40}, 1},
        {"a text keeps the aspect", 1, Qt::NoModifier, text, false, {30, -5}, 1},
        {"a group keeps the aspect", 3, Qt::NoModifier, {}, true, {-25, 30}, 1},
        {"ctrl gives a square", 2, Qt::ControlModifier, {}, false, {37, 11}, 2},
        {"justified text corner acts as a side", 2, Qt::NoModifier, justified, false, {37, 11}, 3},
        {"side", 5, Qt::NoModifier, {}, false, {20, 14}, 3},
    };
    for (const Case& c : cases) {
        TrackerOnPage page(CKD_RectW(300, 250, 420, 330), 30);
        CQVXRectTracker& t = page.tracker;
        t.m_bGroupTracker = c.group;
        page.view.current = c.object;
        const double width = t.m_box.Width();
        const double height = t.m_box.Height();
        RECT square;
        t.GetHandleRect(c.handle, &square);
        // Pressing in the middle of the handle square makes Track's own hit test choose the wanted
        // handle, and the step is then measured from that press.
        const POINT press = ToPOINT(ToQRect(square).center());
        ASSERT_TRUE(t.Track(&page.view, press, false)) << c.name;
        t.TrackStep(Pt(QPointF(press.x, press.y) + c.move), c.modifiers);
        ExpectRectangleAtAngle(t, 30);
        const double w = t.m_box.Width();
        const double h = t.m_box.Height();
        // Without a real change of size the proportion and height checks would hold for an
        // untouched box and show nothing.
        EXPECT_GT(std::abs(w - width) + std::abs(h - height), 1.0) << c.name;
        if (c.shape == 1) {
            EXPECT_NEAR(w / h, width / height, 1e-9) << c.name;
        } else if (c.shape == 2) {
            // Absolute values are compared because a box dragged across its fixed side has a
            // negative width or height and may still be a square.
            EXPECT_NEAR(std::abs(w), std::abs(h), 1e-9) << c.name;
        } else if (c.shape == 3) {
            EXPECT_NEAR(h, height, 1e-9) << c.name;
        }
        ASSERT_FALSE(page.changes.empty());
        // The factors relate to the size at the start of the drag and not to the step before, so a
        // receiver can apply the last report alone.
        EXPECT_NEAR(page.changes.back().widthFactor, w / width, 1e-12) << c.name;
        EXPECT_NEAR(page.changes.back().heightFactor, h / height, 1e-12) << c.name;
        // The release point is the press point again, yet a change is reported: the result comes
        // from the step already made.
        EXPECT_TRUE(t.TrackAccept(press)) << c.name;
    }
}

TEST(RectTracker, RotationStepsAndTheFinalCallback)
{
    TrackerOnPage page(CKD_RectW(300, 250, 420, 330), 0);
    CQVXRectTracker& t = page.tracker;
    const QPointF centre(360, 290);
    // The corner is copied before the turn. Each pointer position is this first corner turned by
    // the total angle, so the steps do not add up.
    const QPointF corner = page.Corner(2);
    ASSERT_TRUE(t.TrackHandle(12, &page.view, Pt(corner)));
    // 37 degrees with Shift turns by 30.
    t.TrackStep(Pt(RectTrackerTurned(corner, 37, centre)), Qt::ShiftModifier);
    EXPECT_DOUBLE_EQ(t.m_angle, 30);
    ExpectRectangleAtAngle(t, 30);
    t.TrackStep(Pt(RectTrackerTurned(corner, 52, centre)), Qt::ShiftModifier);
    EXPECT_DOUBLE_EQ(t.m_angle, 45);
    // Dropping the reports of the steps leaves just the one that TrackAccept sends.
    page.changes.clear();
    // TrackAccept receives no modifiers, and the release at 52 degrees does not turn the box
    // again: the 45 of the last step stands.
    EXPECT_TRUE(t.TrackAccept(Pt(RectTrackerTurned(corner, 52, centre))));
    ASSERT_EQ(page.changes.size(), 1u);
    EXPECT_EQ(page.changes[0].final, 1);
    EXPECT_DOUBLE_EQ(page.changes[0].angle, 45);
    EXPECT_EQ(page.changes[0].offset[0], 0.0);
    EXPECT_EQ(page.changes[0].widthFactor, 1.0);
    // The box turned about its centre and kept its size.
    EXPECT_NEAR(t.m_box.left, 300, 1e-6);
    EXPECT_NEAR(t.m_box.bottom, 330, 1e-6);

    // A full turn gives 0, never 360.
    TrackerOnPage again(CKD_RectW(300, 250, 420, 330), 345);
    CQVXRectTracker& u = again.tracker;
    const QPointF first = again.Corner(0);
    ASSERT_TRUE(u.TrackHandle(10, &again.view, Pt(first)));
    u.TrackStep(Pt(RectTrackerTurned(first, 16, centre)), Qt::ShiftModifier);
    EXPECT_EQ(u.m_angle, 0.0);
    // The argument is in radians. Adding 360 to a tiny negative angle rounds to exactly 360, and a
    // turn cut after nine decimals falls just short of it; both have to come out as 0.
    EXPECT_EQ(QVXTrackerDegrees(-1e-17), 0.0);
    EXPECT_EQ(QVXTrackerDegrees(6.283185307), 0.0);
    EXPECT_TRUE(u.TrackAccept(Pt(RectTrackerTurned(first, 16, centre))));
    // The report gives the turn made by this drag, 15, and not the resulting angle, which is 0.
    EXPECT_DOUBLE_EQ(again.changes.back().angle, 15);
}

TEST(RectTracker, DragStateEndsAsTheEventsSay)
{
    // Fractions in every edge show whether a cancelled drag restores the exact box or one rebuilt
    // from the whole pixels of m_rect.
    const CKD_RectW box(100.25, 100.5, 200.75, 160.125);
    // Takes ownership of the events. It stops feeding them once the drag has finished, and the
    // second loop then deletes the whole list, including those not sent.
    auto run = [](const std::vector<QEvent*>& events, bool* changed, CQVXRectTracker& t) -> bool {
        bool finished = false;
        for (QEvent* e : events) {
            EXPECT_TRUE(t.TrackEvent(e, &finished, changed));
            if (finished)
                break;
        }
        for (QEvent* e : events)
            delete e;
        return finished;
    };
    auto move = [](POINT p, Qt::MouseButtons buttons = Qt::LeftButton, Qt::KeyboardModifiers m = Qt::NoModifier) {
        return new QMouseEvent(Mouse(QEvent::MouseMove, p, Qt::NoButton, buttons, m));
    };
    // The events are built by a function so that each case creates its own when it runs, which
    // matters because run deletes them.
    struct Case {
        const char* name;
        std::function<std::vector<QEvent*>()> events;
        bool finished;
        bool changed;
    };
    const Case cases[] = {
        {"escape", [&] { return std::vector<QEvent*>{move({170, 150}), new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier)}; }, true, false},
        {"right press", [&] { return std::vector<QEvent*>{move({170, 150}), new QMouseEvent(Mouse(QEvent::MouseButtonPress, {170, 150}, Qt::RightButton, Qt::LeftButton | Qt::RightButton))}; }, true, false},
        {"lost grab", [&] { return std::vector<QEvent*>{move({170, 150}), new QEvent(QEvent::UngrabMouse)}; }, true, false},
        {"press and release", [&] { return std::vector<QEvent*>{new QMouseEvent(Mouse(QEvent::MouseButtonRelease, {150, 130}, Qt::LeftButton, Qt::NoButton))}; }, true, false},
        {"other keys and buttons", [&] { return std::vector<QEvent*>{move({170, 150}, Qt::LeftButton | Qt::RightButton, Qt::ControlModifier), new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier), new QMouseEvent(Mouse(QEvent::MouseButtonRelease, {170, 150}, Qt::RightButton, Qt::LeftButton))}; }, false, false},
    };
    for (const Case& c : cases) {
        TrackerOnPage page(box, 10);
        CQVXRectTracker& t = page.tracker;
        const RECT rect = t.m_rect;
        ASSERT_TRUE(t.Track(&page.view, POINT{150, 130}, false)) << c.name;
        // Starts as true so that the expected false has to be written by TrackEvent, also in the
        // case where the drag goes on.
        bool changed = true;
        EXPECT_EQ(run(c.events(), &changed, t), c.finished) << c.name;
        EXPECT_EQ(changed, c.changed) << c.name;
        if (c.finished) {
            EXPECT_FALSE(t.IsDragging()) << c.name;
            // Exact equality is intended for the box and angle: a drag that ends without a change
            // must put the stored values back, not move the box by the opposite offset.
            EXPECT_EQ(t.m_box.left, box.left) << c.name;
            EXPECT_EQ(t.m_box.top, box.top) << c.name;
            EXPECT_EQ(t.m_box.right, box.right) << c.name;
            EXPECT_EQ(t.m_box.bottom, box.bottom) << c.name;
            EXPECT_EQ(t.m_angle, 10.0) << c.name;
            EXPECT_EQ(t.m_rect, rect) << c.name;
        } else {
            // Still dragging, and the Ctrl move with two buttons did move the box.
            EXPECT_TRUE(t.IsDragging()) << c.name;
            EXPECT_NEAR(t.m_box.left, box.left + 20, 1e-9) << c.name;
            bool finished = false;
            // Releasing the left button is what completes the drag. The position equals the last
            // move, so the 20 pixels already gained are kept and changed becomes true.
            QMouseEvent release = Mouse(QEvent::MouseButtonRelease, {170, 150}, Qt::LeftButton, Qt::NoButton);
            EXPECT_TRUE(t.TrackEvent(&release, &finished, &changed));
            EXPECT_TRUE(finished && changed) << c.name;
        }
    }
    // Nothing hit, nothing started.
    TrackerOnPage page(box, 10);
    EXPECT_FALSE(page.tracker.Track(&page.view, POINT{600, 500}, false));
    bool finished = false;
    bool changed = false;
    QMouseEvent stray = Mouse(QEvent::MouseMove, {10, 10}, Qt::NoButton, Qt::LeftButton);
    // With no drag under way TrackEvent refuses the event, so the caller can handle it in the
    // usual way.
    EXPECT_FALSE(page.tracker.TrackEvent(&stray, &finished, &changed));
}

TEST(RectTracker, CallbackOffsetsLeaveAutoScrollOut)
{
    TrackerOnPage page;
    CQVXRectTracker& t = page.tracker;
    // A view 160 pixels wide: the drag runs past its right edge and the page
    // steps left once.
    page.view.client = page.view.client.copy(0, 0, 160, 600);
    page.view.scrollSteps = {QPointF(-10, 0)};
    ASSERT_TRUE(t.Track(&page.view, POINT{150, 130}, false));
    t.TrackStep(POINT{170, 130}, Qt::NoModifier);
    ASSERT_EQ(page.changes.size(), 1u);
    // Only the pointer's way counts: 170 - 150 = 20, although the page has shifted by another 10.
    // The next step likewise gives 180 - 150 = 30.
    EXPECT_DOUBLE_EQ(page.changes[0].offset[0], 20);
    EXPECT_DOUBLE_EQ(page.changes[0].offset[1], 0);
    EXPECT_EQ(page.changes[0].final, 0);
    EXPECT_EQ(page.changes[0].handle, CKD_RectTrackerBase::hitMiddle);
    // The page and its snap targets moved with the view.
    EXPECT_DOUBLE_EQ(t.m_pageRect.left, -10);
    t.TrackStep(POINT{180, 130}, Qt::NoModifier);
    EXPECT_DOUBLE_EQ(page.changes[1].offset[0], 30);
    EXPECT_TRUE(t.TrackAccept(POINT{180, 130}));
    // The box ends at 100 + 30 in client pixels; the scroll has moved the page beneath it and not
    // the box.
    EXPECT_DOUBLE_EQ(t.m_box.left, 130);
}

TEST(RectTracker, OutlineIsInvertedOverTheSnapshot)
{
    for (QColor background : {QColor(Qt::white), QColor(Qt::black), QColor(90, 140, 200)}) {
        TrackerOnPage page;
        page.view.client.fill(background);
        CQVXRectTracker& t = page.tracker;
        // The guide is 90 pixels from the right side of the moved box, well out of reach, so the
        // box follows the pointer by exactly (10, 10).
        t.m_absorbPoints = {{300, 0, 0}};
        ASSERT_TRUE(t.Track(&page.view, POINT{150, 130}, false));
        t.TrackStep(POINT{160, 140}, Qt::NoModifier);
        ASSERT_EQ(page.view.frames.size(), 1u);
        const QImage frame = page.view.frames[0];
        // Each channel is taken from 255, so (90, 140, 200) becomes (165, 115, 55). The third
        // colour is there because black and white alone would not tell inversion from a fixed
        // contrast colour.
        const QRgb inverted = QColor(255 - background.red(), 255 - background.green(), 255 - background.blue()).rgb();
        // The top edge of the moved box is dotted: inverted pixels and untouched ones.
        int dots = 0;
        for (int x = 110; x <= 210; ++x) {
            const QRgb p = frame.pixel(x, 110);
            EXPECT_TRUE(p == inverted || p == background.rgb()) << x;
            dots += p == inverted;
        }
        // The row has 101 pixels. The bounds demand a visible pattern of dots but leave its exact
        // spacing and starting point open.
        EXPECT_GT(dots, 20);
        EXPECT_LT(dots, 80);
        EXPECT_EQ(frame.pixel(150, 140), background.rgb());
        // The snapshot itself stays clean for the next step; one grab serves the drag.
        EXPECT_EQ(page.view.client.pixel(110, 110), background.rgb());
        t.TrackStep(POINT{161, 141}, Qt::NoModifier);
        EXPECT_EQ(page.view.grabs, 1);
        // A scroll makes a new snapshot.
        page.view.scroll = QPoint(0, 20);
        t.TrackStep(POINT{162, 142}, Qt::NoModifier);
        EXPECT_EQ(page.view.grabs, 2);
        // Smart guides of a move: four corners and their centre.
        ASSERT_FALSE(page.view.smartGuides.empty());
        EXPECT_EQ(page.view.smartGuides.back().size(), 5u);
        // Alt hides them.
        const std::size_t guides = page.view.smartGuides.size();
        t.TrackStep(POINT{170, 150}, Qt::AltModifier);
        EXPECT_EQ(page.view.smartGuides.size(), guides);
        EXPECT_TRUE(t.TrackAccept(POINT{170, 150}));
        EXPECT_TRUE(page.view.frames.back().isNull());
        // The exchange target is ended once for the whole drag, however many steps there were.
        ASSERT_EQ(page.view.swapTargetEnds.size(), 1u);
    }
}

TEST(RectTracker, PreviewsDrawOutlinesWithoutMovingTheTracker)
{
    TrackerOnPage page;
    CQVXRectTracker& t = page.tracker;
    const RECT rect = t.m_rect;
    auto inverted = [](const QImage& frame, int x, int y) { return frame.pixel(x, y) != qRgb(255, 255, 255); };
    // The outline is dotted, so a single fixed pixel could fall into a gap; one changed pixel
    // anywhere in the stretch is enough.
    auto anyInvertedInRow = [&](const QImage& frame, int y, int from, int to) {
        for (int x = from; x <= to; ++x)
            if (inverted(frame, x, y))
                return true;
        return false;
    };

    // Moved by (50, 40): the top edge shows 40 pixels lower, and a preview
    // beyond the page is kept within reach of it.
    t.DrawMovePreview(&page.view, QPointF(50, 40));
    ASSERT_EQ(page.view.frames.size(), 1u);
    EXPECT_TRUE(anyInvertedInRow(page.view.frames[0], 140, 150, 250));
    EXPECT_FALSE(anyInvertedInRow(page.view.frames[0], 100, 100, 200));
    // The box is held with 5 pixels on the page, so its right end shows in columns 0 to 5 of row
    // 100.
    t.DrawMovePreview(&page.view, QPointF(-5000, 0));
    EXPECT_TRUE(anyInvertedInRow(page.view.frames[1], 100, 0, 5));
    // Resized from the bottom-right corner to twice the size: the top-left stays.
    t.DrawResizePreview(&page.view, 2, 2.0, 2.0);
    EXPECT_TRUE(anyInvertedInRow(page.view.frames[2], 100, 150, 300));
    // RectTrackerTurned by 90 degrees about the centre: 60 wide, 100 high.
    t.DrawRotatePreview(&page.view, 90);
    EXPECT_TRUE(anyInvertedInRow(page.view.frames[3], 80, 120, 180));
    EXPECT_FALSE(anyInvertedInRow(page.view.frames[3], 100, 100, 115));
    // Each preview starts from a fresh snapshot; no smart guides.
    EXPECT_EQ(page.view.grabs, 4);
    EXPECT_TRUE(page.view.smartGuides.empty());
    EXPECT_EQ(t.m_rect, rect);
    EXPECT_EQ(t.m_outline[0], QPointF(100, 100));
}

TEST(RectTracker, OutlinesOverSharedFramesShowWhatAFreshCopyOfTheStepsSnapshotShows)
{
    // A client area whose every pixel differs from its neighbours, so that a
    // pixel left over from an earlier step shows.
    CFakeTrackerView view{QSize(400, 300)};
    for (int y = 0; y < view.client.height(); ++y)
        for (int x = 0; x < view.client.width(); ++x)
            view.client.setPixel(x, y, qRgb(x * 7 % 256, y * 5 % 256, (x + y) * 3 % 256));
    const QImage first = view.client.copy();
    // The mirrored copy has different pixels at nearly every place, so a frame repaired from the
    // wrong snapshot would differ visibly.
    const QImage second = view.client.mirrored(true, false);
    TrackerOnPage a(CKD_RectW(40, 40, 140, 100));
    TrackerOnPage b(CKD_RectW(200, 120, 260, 220), 30.0, kTextStyle);
    CQVXPreviewFrames shared;
    struct Step {
        const QImage* snapshot;
        QPointF offset;
    };
    // The steps cover the same snapshot several times in a row, a change to another one, and a
    // return to the first, with outlines that move away from where they were drawn before.
    const Step steps[] = {{&first, {0, 0}},    {&first, {12, 8}},  {&first, {-30, 25}},
                          {&second, {5, -5}},  {&second, {90, 60}}, {&first, {0, 0}}};
    int index = 0;
    for (const Step& step : steps) {
        ASSERT_NE(shared.Begin(*step.snapshot), nullptr);
        // The same outlines over a copy of the snapshot made for this step alone.
        CQVXPreviewFrames fresh;
        // The deep copy gives the comparison frames pixels of their own, independent of what the
        // shared frames do.
        fresh.Begin(step.snapshot->copy());
        for (TrackerOnPage* page : {&a, &b}) {
            const double turn = 4.0 * index;
            for (CQVXPreviewFrames* frames : {&shared, &fresh}) {
                // The index grows once per tracker, not per step, so with two trackers and three
                // kinds of preview each tracker goes through all three kinds over the steps.
                switch (index % 3) {
                case 0:
                    page->tracker.DrawMovePreview(&view, step.offset, frames);
                    break;
                case 1:
                    page->tracker.DrawRotatePreview(&view, turn, frames);
                    break;
                default:
                    page->tracker.DrawResizePreview(&view, 2, 1.2, 0.8, frames);
                    break;
                }
            }
            ++index;
        }
        ASSERT_NE(shared.Frame(), nullptr);
        // Makes sure that the outlines were really drawn; otherwise two untouched copies would
        // match and prove nothing.
        EXPECT_NE(*fresh.Frame(), *step.snapshot) << index;
        EXPECT_EQ(*shared.Frame(), *fresh.Frame()) << index;
        // Drawing into shared frames shows nothing: the step's owner shows the
        // frame, and the view holds it until the next step's is shown.
        EXPECT_TRUE(view.frames.empty());
        // Assigning a QImage shares its pixels until one side writes, so the next step begins
        // while the view still holds the previous frame.
        view.shown = *shared.Frame();
    }
    // Given frames to draw into, the previews take the snapshot from there and do not grab the
    // view.
    EXPECT_EQ(view.grabs, 0);
    // After Release there is no frame, and Begin with a null image returns null and leaves it that
    // way, so callers must check the result before drawing.
    shared.Release();
    EXPECT_EQ(shared.Frame(), nullptr);
    EXPECT_EQ(shared.Begin(QImage()), nullptr);
    EXPECT_EQ(shared.Frame(), nullptr);
}

TEST(RectTracker, CursorsOfHandlesAndZones)
{
    CQVXRectTracker t;
    t.m_nStyle = kBoxStyle;
    t.SetBox(CKD_RectW(100, 100, 200, 160), 0);
    // A QWidget can only be built while a QApplication exists, so this test depends on the test
    // program creating one.
    QWidget window;
    RECT r;
    t.GetHandleRect(12, &r);
    // The zone's part outside the handle square.
    ASSERT_TRUE(t.SetCursor(&window, POINT{r.right - 2, r.bottom - 2}));
    EXPECT_EQ(window.cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(window.cursor().pixmap().size(), QSize(19, 19));
    // At angle 0 the top left corner resizes along the falling diagonal and the right side
    // horizontally, so the standard Qt shapes apply.
    t.GetHandleRect(0, &r);
    ASSERT_TRUE(t.SetCursor(&window, ToPOINT(ToQRect(r).center())));
    EXPECT_EQ(window.cursor().shape(), Qt::SizeFDiagCursor);
    t.GetHandleRect(5, &r);
    ASSERT_TRUE(t.SetCursor(&window, ToPOINT(ToQRect(r).center())));
    EXPECT_EQ(window.cursor().shape(), Qt::SizeHorCursor);
    ASSERT_TRUE(t.SetCursor(&window, POINT{150, 130}));
    EXPECT_EQ(window.cursor().shape(), Qt::SizeAllCursor);
    // Outside the box, handles and zones SetCursor returns false, which leaves the choice of
    // cursor to the caller.
    EXPECT_FALSE(t.SetCursor(&window, POINT{400, 400}));
}
