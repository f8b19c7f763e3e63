/*
 * Runs the part of a mouse drag that trackers share: starting it, turning Qt events into steps,
 * ending it, pulling points onto page edges and guide lines, and drawing the outline over a
 * picture of the view. Track finds the handle under the point and passes it to TrackHandle; here
 * TrackHandle, TrackStep, TrackAccept and TrackCancel do nothing, so a derived tracker supplies
 * the geometry. Drawing goes from SaveBackground, which keeps one snapshot per scroll position, to
 * CQVXPreviewFrames, whose Begin returns one of two frames put back to the snapshot. Whatever is
 * drawn must be reported through Drawn, because while the snapshot stays the same only that area
 * is restored.
 */
#include "editor/CQVXRectTrackerBase.h"

#include "editor/IQVXTrackerView.h"
#include "shared/NumericUtils.h"

#include "platform/Geometry.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QPolygon>
#include <QSemaphore>
#include <QThreadPool>
#include <QWidget>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <memory>

namespace {

// Guide lines pull points this close, bounds included.
constexpr double kGuideSnapDistance = 12.0;

// A correction on one axis that is replaced only by a strictly smaller one.
struct Correction {
    // Tells "nothing offered" from a correction of 0, which means a point already lies on the line
    // and which no later offer can replace.
    bool set = false;
    double value = 0.0;

    void Offer(double candidate)
    {
        // On a tie the earlier offer stays: after -4, a +4 changes nothing. Page edges are offered
        // before guide lines, so an edge wins at equal distance.
        if (!set || std::abs(candidate) < std::abs(value)) {
            set = true;
            value = candidate;
        }
    }
};

// Code 0 and unknown codes give a solid line.
Qt::PenStyle PenStyleOf(int style)
{
    switch (style) {
    case 1:
        return Qt::DashLine;
    case 2:
        return Qt::DotLine;
    case 3:
        return Qt::DashDotLine;
    case 4:
        return Qt::DashDotDotLine;
    case 5:
        return Qt::NoPen;
    default:
        return Qt::SolidLine;
    }
}

// Copies a view-sized picture in stripes on the pool's threads as well: one
// thread alone is held back by memory bandwidth, and the copy is most of a step.
// A stripe that no thread has begun when this thread is done with its own is
// copied here too: a busy machine's late threads never hold a drag step up.
void CopyPixels(const uchar* from, uchar* to, std::size_t bytes)
{
    constexpr std::size_t kStripeBytes = 1024 * 1024;
    constexpr std::size_t kMostStripes = 3;
    QThreadPool* pool = QThreadPool::globalInstance();
    const std::size_t stripes =
        std::min<std::size_t>(std::max(1, pool->maxThreadCount()), std::max<std::size_t>(1, bytes / kStripeBytes));
    // Anything below 2 MiB ends up here, as does a pool limited to one thread.
    if (stripes <= 1) {
        std::memcpy(to, from, bytes);
        return;
    }
    const std::size_t count = std::min(stripes, kMostStripes);
    // Rounded up to a multiple of 64, so the last stripe is the shorter one: 10,000,000 bytes in 3
    // stripes give 3,333,376 twice and then 3,333,248.
    const std::size_t part = (bytes / count + 63) & ~std::size_t(63);
    // Shared with the pool's tasks, which may start after this call returned
    // and then find their stripe taken.
    struct SStripes {
        std::atomic<bool> taken[kMostStripes] = {};
        QSemaphore done;
    };
    const auto shared = std::make_shared<SStripes>();
    const auto copy = [from, to, bytes, part](std::size_t i) {
        const std::size_t begin = i * part;
        if (begin < bytes)
            std::memcpy(to + begin, from + begin, std::min(part, bytes - begin));
    };
    for (std::size_t i = 1; i < count; ++i) {
        if (i * part >= bytes)
            break;
        // When the pool has no free thread, tryStart queues nothing and the stripe stays untaken
        // for the loop below. The raw pointers in the task are used only if it wins the flag, and
        // then this call waits for it, so a late task never touches the buffers.
        pool->tryStart([shared, copy, i] {
            if (shared->taken[i].exchange(true))
                return;
            copy(i);
            shared->done.release();
        });
    }
    copy(0);
    int running = 0;
    for (std::size_t i = 1; i < count; ++i) {
        // A flag already set means a pool thread owns the stripe and will release the semaphore
        // once; otherwise this thread has just claimed it and copies it.
        if (shared->taken[i].exchange(true))
            ++running;
        else
            copy(i);
    }
    shared->done.acquire(running);
}

} // namespace

// Brings an angle into 0 up to but not including 360: 725 gives 5, and -30 gives 330.
double QVXNormalizeDegrees(double degrees)
{
    degrees = std::fmod(degrees, 360.0);
    if (degrees < 0.0)
        degrees += 360.0;
    // A tiny negative angle plus 360 rounds to exactly 360, which must become 0.
    if (degrees >= 360.0)
        degrees -= 360.0;
    return degrees;
}

// The divisor is slightly below two pi, so a full turn in radians comes out near 0.00000001 rather
// than 0. Compare results with a tolerance.
double QVXTrackerDegrees(double radians)
{
    // The full turn is kept at the value stored pages were laid out with.
    return QVXNormalizeDegrees(radians * 360.0 / 6.283185307);
}

CQVXRectTrackerBase::CQVXRectTrackerBase() = default;

CQVXRectTrackerBase::~CQVXRectTrackerBase() = default;

bool CQVXRectTrackerBase::Track(IQVXTrackerView* view, POINT point, bool allowInvert)
{
    if (IsDragging())
        return false;
    const int hit = HitTestHandles(point);
    if (hit < 0)
        return false;
    m_trackAllowInvert = allowInvert;
    return TrackHandle(hit, view, point);
}

bool CQVXRectTrackerBase::TrackHandle(int, IQVXTrackerView*, POINT)
{
    return false;
}

// Records the press for a new drag. It refuses, changing nothing, while a drag runs, for a
// negative handle, or while any widget of the application holds the mouse grab.
bool CQVXRectTrackerBase::StartTrackState(int handle, IQVXTrackerView* view, POINT point)
{
    if (IsDragging() || handle < 0 || QWidget::mouseGrabber())
        return false;
    m_trackView = view;
    m_trackHandle = handle;
    m_trackDown = point;
    m_trackReference = QPointF(point.x, point.y);
    m_trackScroll = QPointF();
    m_trackMoved = false;
    return true;
}

void CQVXRectTrackerBase::TrackStep(POINT, Qt::KeyboardModifiers) {}

bool CQVXRectTrackerBase::TrackAccept(POINT)
{
    return false;
}

bool CQVXRectTrackerBase::TrackCancel()
{
    return false;
}

// Returns whether the event belonged to the drag; finished tells that the drag ended, and changed
// carries the answer of TrackAccept or TrackCancel. Both outputs are cleared first, so they are
// valid even when the result is false.
bool CQVXRectTrackerBase::TrackEvent(const QEvent* event, bool* finished, bool* changed)
{
    *finished = false;
    *changed = false;
    if (!IsDragging())
        return false;
    switch (event->type()) {
    case QEvent::MouseMove: {
        // The buttons held do not matter: only the release and a right press end the drag.
        const auto* mouse = static_cast<const QMouseEvent*>(event);
        TrackStep(ToPOINT(mouse->position().toPoint()), mouse->modifiers());
        return true;
    }
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<const QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            *changed = TrackAccept(ToPOINT(mouse->position().toPoint()));
            *finished = true;
        }
        // The release of another button is consumed too, but the drag goes on.
        return true;
    }
    case QEvent::MouseButtonPress:
        if (static_cast<const QMouseEvent*>(event)->button() == Qt::RightButton) {
            *changed = TrackCancel();
            *finished = true;
        }
        return true;
    case QEvent::KeyPress:
        if (static_cast<const QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            *changed = TrackCancel();
            *finished = true;
        }
        // Other keys are swallowed as well, so no shortcut acts on the objects through this path
        // during a drag.
        return true;
    case QEvent::UngrabMouse:
        // The tracker and the objects must not disagree: a lost grab cancels.
        *changed = TrackCancel();
        *finished = true;
        return true;
    default:
        return false;
    }
}

// Starts a drag without a view; the outline functions then find no frame and draw nothing.
bool CQVXRectTrackerBase::BeginTrack(POINT point, bool allowInvert)
{
    return Track(nullptr, point, allowInvert);
}

void CQVXRectTrackerBase::TrackMove(POINT point)
{
    TrackStep(point, Qt::NoModifier);
}

bool CQVXRectTrackerBase::EndTrack(POINT point)
{
    return TrackAccept(point);
}

void CQVXRectTrackerBase::CancelTrack()
{
    TrackCancel();
}

// Takes a new snapshot only when there is none or the view has scrolled. Changed contents at the
// same scroll position show up only after ReleaseBackground.
void CQVXRectTrackerBase::SaveBackground(IQVXTrackerView* view)
{
    if (!view)
        return;
    const QPoint scroll = view->GetScrollPosition();
    if (m_bBackgroundSaved && scroll.y() == m_backgroundScrollV && scroll.x() == m_backgroundScrollH)
        return;
    // Clears the step frames along with the old picture, and leaves the saved flag at 0 should the
    // grab below fail.
    ReleaseBackground();
    m_backgroundScrollV = scroll.y();
    m_backgroundScrollH = scroll.x();
    if (CreateBackgroundDC(view))
        m_bBackgroundSaved = 1;
    else
        ReleaseBackground();
}

void CQVXRectTrackerBase::ReleaseBackground()
{
    m_background = QImage();
    m_stepFrames.Release();
    m_bBackgroundSaved = 0;
}

bool CQVXRectTrackerBase::CreateBackgroundDC(IQVXTrackerView* view)
{
    const QImage grabbed = view ? view->GrabClientArea() : QImage();
    if (grabbed.isNull())
        return false;
    // Inverting pens need a 32-bit raster.
    m_background = grabbed.format() == QImage::Format_RGB32 ? grabbed : grabbed.convertToFormat(QImage::Format_RGB32);
    // Begin also relies on this format: it counts 4 bytes per pixel when it restores part of a
    // row.
    return !m_background.isNull();
}

// Finds the smallest move for each axis on its own; an axis with nothing in reach gets 0. An edge
// reaches as far as the snap zone lies from it: with page edges 100 and 300 and zone edges 90 and
// 310, points at x 106 and 297 offer -6 and +3, and +3 wins.
QPointF CQVXRectTrackerBase::ComputeSnapOffset(const std::vector<QPointF>& points, bool addCentre, bool snapX,
                                               bool snapY, bool noGuides) const
{
    Correction cx;
    Correction cy;
    const double left = std::abs(m_pageRect.left - m_snapZone.left);
    const double right = std::abs(m_pageRect.right - m_snapZone.right);
    const double top = std::abs(m_pageRect.top - m_snapZone.top);
    const double bottom = std::abs(m_pageRect.bottom - m_snapZone.bottom);
    for (const QPointF& p : points) {
        if (snapX) {
            if (std::abs(p.x() - m_pageRect.left) <= left)
                cx.Offer(m_pageRect.left - p.x());
            if (std::abs(p.x() - m_pageRect.right) <= right)
                cx.Offer(m_pageRect.right - p.x());
        }
        if (snapY) {
            if (std::abs(p.y() - m_pageRect.top) <= top)
                cy.Offer(m_pageRect.top - p.y());
            if (std::abs(p.y() - m_pageRect.bottom) <= bottom)
                cy.Offer(m_pageRect.bottom - p.y());
        }
    }
    if (!noGuides) {
        const auto offerGuides = [&](const QPointF& c) {
            for (const CQVXAbsorbPoint& a : m_absorbPoints) {
                // A zero coordinate marks the axis a guide does not fix: x 0 is a horizontal line
                // at height y, y 0 a vertical line at x.
                if (snapY && a.x == 0.0) {
                    if (std::abs(c.y() - a.y) <= kGuideSnapDistance)
                        cy.Offer(a.y - c.y());
                } else if (a.y == 0.0) {
                    if (snapX && std::abs(c.x() - a.x) <= kGuideSnapDistance)
                        cx.Offer(a.x - c.x());
                }
            }
        };
        for (const QPointF& p : points)
            offerGuides(p);
        if (addCentre && !points.empty()) {
            // The centre snaps to guide lines only, never to the page edges.
            QPointF sum;
            for (const QPointF& p : points)
                sum += p;
            offerGuides(sum / double(points.size()));
        }
    }
    return QPointF(cx.set ? cx.value : 0.0, cy.set ? cy.value : 0.0);
}

// Like ComputeSnapOffset, but for points that may only move along a line of the given slope (y
// over x). The smallest correction among both axes wins, and the other component follows from the
// slope: at slope 0.5, 4 on x gives (4, 2), and 4 on y gives (8, 4).
QPointF CQVXRectTrackerBase::SnapAlongLine(const QPointF* points, int count, double slope, bool noGuides) const
{
    const double left = std::abs(m_pageRect.left - m_snapZone.left);
    const double right = std::abs(m_pageRect.right - m_snapZone.right);
    const double top = std::abs(m_pageRect.top - m_snapZone.top);
    const double bottom = std::abs(m_pageRect.bottom - m_snapZone.bottom);
    bool found = false;
    double best = 0.0;
    bool bestOnX = false;
    int bestIndex = 0;
    auto offer = [&](int index, bool onX, double correction) {
        if (!found || std::abs(correction) < std::abs(best)) {
            found = true;
            best = correction;
            bestOnX = onX;
            bestIndex = index;
        }
    };
    for (int i = 0; i < count; ++i) {
        const QPointF& p = points[i];
        if (std::abs(p.x() - m_pageRect.left) <= left)
            offer(i, true, m_pageRect.left - p.x());
        if (std::abs(p.x() - m_pageRect.right) <= right)
            offer(i, true, m_pageRect.right - p.x());
        if (std::abs(p.y() - m_pageRect.top) <= top)
            offer(i, false, m_pageRect.top - p.y());
        if (std::abs(p.y() - m_pageRect.bottom) <= bottom)
            offer(i, false, m_pageRect.bottom - p.y());
        if (noGuides)
            continue;
        for (const CQVXAbsorbPoint& a : m_absorbPoints) {
            if (a.x != 0.0) {
                if (std::abs(p.x() - a.x) <= kGuideSnapDistance)
                    offer(i, true, a.x - p.x());
            } else if (std::abs(p.y() - a.y) <= kGuideSnapDistance) {
                offer(i, false, a.y - p.y());
            }
        }
    }
    if (!found || count <= 0)
        return QPointF();
    Q_UNUSED(bestIndex);
    // On a vertical line x cannot change, so a winning x correction gives no move at all.
    if (bestOnX)
        return std::isfinite(slope) ? QPointF(best, best * slope) : QPointF();
    // Along a horizontal line a point cannot reach another height: only y moves.
    if (slope == 0.0 || !std::isfinite(slope))
        return QPointF(0.0, best);
    return QPointF(best / slope, best);
}

// Shifts each guide only along the axis it fixes. Adding the step to the zero coordinate as well
// would destroy the mark by which the snap functions know its direction.
void CQVXRectTrackerBase::MoveAbsorbPoints(const QPointF& step)
{
    for (CQVXAbsorbPoint& a : m_absorbPoints) {
        if (a.y == 0.0) {
            a.x += step.x();
        } else if (a.x == 0.0) {
            a.y += step.y();
        } else {
            a.x += step.x();
            a.y += step.y();
        }
    }
}

// Draws one outline over the snapshot. Without shared frames it begins a frame of its own and
// shows it; with them it adds to the step's current frame and leaves showing it to whoever runs
// the step.
void CQVXRectTrackerBase::ShowOutlineFrame(IQVXTrackerView* view, const QPointF* points, int count, bool closed,
                                           int handle, const std::vector<QPointF>& guidePoints,
                                           CQVXPreviewFrames* shared)
{
    QImage* target = nullptr;
    if (shared)
        target = view ? shared->Frame() : nullptr;
    else
        target = BeginOutlineFrame(view);
    if (!target)
        return;
    QImage& frame = *target;
    {
        // The painter lives in its own block so that it has finished before the frame is handed to
        // the view.
        QPainter painter(&frame);
        QPolygon polygon;
        for (int i = 0; i < count; ++i)
            polygon << QPoint(RoundToInt(points[i].x()), RoundToInt(points[i].y()));
        if (closed && count > 0)
            polygon << polygon.front();
        if (m_nStyle & solidLine) {
            // An inverting dotted line shows on any background.
            QPen pen(Qt::black, 0, Qt::DotLine);
            painter.setPen(pen);
            painter.setCompositionMode(QPainter::RasterOp_NotDestination);
        }
        painter.drawPolyline(polygon);
        // Back to normal painting, or the view's own drawing below would be inverted too.
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        if (handle == hitMiddle)
            view->UpdateSwapTargetBox(&painter);
        if (!guidePoints.empty())
            view->DrawSmartGuides(&painter, guidePoints);
        // A pen's pixels stay within a few of its points; what the view
        // draws may lie anywhere.
        constexpr int kPenReach = 3;
        // The reported area is what Begin later puts back; one too small would leave traces of
        // this outline in a later step.
        const bool anywhere = handle == hitMiddle || !guidePoints.empty();
        (shared ? *shared : m_stepFrames)
            .Drawn(anywhere ? frame.rect()
                            : polygon.boundingRect().adjusted(-kPenReach, -kPenReach, kPenReach, kPenReach));
    }
    if (!shared)
        view->ShowTrackerFrame(frame);
}

// Gives null without a view or when the view could not be grabbed; callers then skip the step's
// drawing.
QImage* CQVXRectTrackerBase::BeginOutlineFrame(IQVXTrackerView* view)
{
    SaveBackground(view);
    if (!view || !m_bBackgroundSaved)
        return nullptr;
    return m_stepFrames.Begin(m_background);
}

// Picks a frame the view does not hold and makes it equal to the snapshot by the cheapest way: a
// new copy when it is missing, shared or laid out differently, all pixels when the snapshot is
// another one, otherwise just the area drawn on last time.
QImage* CQVXPreviewFrames::Begin(const QImage& snapshot)
{
    m_snapshot = snapshot;
    if (m_snapshot.isNull()) {
        m_last = -1;
        return nullptr;
    }
    // The frame shown last is held by the view, and would be copied on write.
    int index = m_last == 0 ? 1 : 0;
    // If the view still holds this one, the other is tried; if both are held, the test below
    // replaces the image by a fresh copy.
    if (!m_frames[index].image.isNull() && !m_frames[index].image.isDetached())
        index = 1 - index;
    SFrame& frame = m_frames[index];
    m_last = index;
    // The key stays the same while the snapshot's pixels do, so comparing keys replaces comparing
    // pictures.
    const qint64 key = m_snapshot.cacheKey();
    if (frame.image.isNull() || !frame.image.isDetached() || frame.image.size() != m_snapshot.size()
        || frame.image.format() != m_snapshot.format() || frame.image.bytesPerLine() != m_snapshot.bytesPerLine()) {
        frame.image = m_snapshot.copy();
    } else if (frame.snapshot != key) {
        CopyPixels(m_snapshot.constBits(), frame.image.bits(), std::size_t(m_snapshot.sizeInBytes()));
    } else {
        const QRect area = frame.drawn.intersected(frame.image.rect());
        if (area.left() == 0 && area.width() == frame.image.width()) {
            // Whole rows lie one after the other.
            const std::size_t bytes = std::size_t(area.height()) * std::size_t(m_snapshot.bytesPerLine());
            CopyPixels(m_snapshot.constScanLine(area.top()), frame.image.scanLine(area.top()), bytes);
        } else if (!area.isEmpty()) {
            // Only the touched part of each row is copied: an area at left 10 and 50 wide takes
            // 200 bytes from offset 40.
            const std::size_t bytes = std::size_t(area.width()) * 4;
            const std::size_t from = std::size_t(area.left()) * 4;
            for (int y = area.top(); y <= area.bottom(); ++y)
                std::memcpy(frame.image.scanLine(y) + from, m_snapshot.constScanLine(y) + from, bytes);
        }
    }
    frame.snapshot = key;
    frame.drawn = QRect();
    return &frame.image;
}

// The frame of the step under way, or null before the first Begin and after Release.
QImage* CQVXPreviewFrames::Frame()
{
    return m_last >= 0 ? &m_frames[m_last].image : nullptr;
}

// Areas add up, since several outlines can go into one step's frame.
void CQVXPreviewFrames::Drawn(const QRect& area)
{
    if (m_last >= 0)
        m_frames[m_last].drawn |= area;
}

void CQVXPreviewFrames::Release()
{
    m_snapshot = QImage();
    for (SFrame& frame : m_frames)
        frame = SFrame();
    m_last = -1;
}

// Hands the view a null image in place of the last frame and frees both frames. The snapshot in
// m_background stays for another drag at the same scroll position.
void CQVXRectTrackerBase::EndOutlineFrame() const
{
    if (m_trackView)
        m_trackView->ShowTrackerFrame(QImage());
    m_stepFrames.Release();
}

QPen CQVXRectTrackerBase::OutlinePen() const
{
    // Red sits in the lowest byte: 0xFF8000 is red 0, green 128, blue 255.
    const QColor colour(int(m_outlineColor & 0xFF), int((m_outlineColor >> 8) & 0xFF),
                        int((m_outlineColor >> 16) & 0xFF));
    return QPen(colour, m_outlineWidth, PenStyleOf(m_outlinePenStyle));
}
