/*
 * Paints a bitmap scroll bar and translates between its pixels and the scroll units of the bound
 * area. UpdateThumb is the hub: it lays out the arrows, reads the bound state through
 * ReadScrollInfo, computes the thumb and repaints if it moved. Mouse events go through HitTest to
 * Scroll, which acts on the bound area's own QScrollBar or, for vertical text edits, on line
 * numbers; UpdateThumb then reads the outcome back. The pressed part, cursor and button flag are
 * shared by the mouse handlers, the repeat timer and Paint, so a handler must set them before it
 * repaints.
 */
#include "ui/CScrollBarBase.h"

#include "platform/Geometry.h"
#include "shared/NumericUtils.h"
#include "ui/UiResources.h"

#include <QAbstractScrollArea>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QTimer>

#include <algorithm>

namespace {

// Length in pixels along the bar from which one bitmap line is stretched. LoadBitmaps asks for
// tracks and bodies of this length, so that shorter areas can be copied directly.
constexpr int kStretchFrom = 300;

// The two tables below fill these fields by position, so a change of the field order must be made
// in both tables too.
struct TBitmapIds {
    UINT first, firstPressed, firstHot;
    UINT second, secondPressed, secondHot;
    UINT track;
    UINT body, bodyPressed, bodyHot;
    UINT grip, gripPressed, gripHot;
    UINT cap;
};

constexpr TBitmapIds kVerticalIds{603, 643, 642, 600, 641, 640, 606, 604, 647, 646, 605, 645, 644, 607};
constexpr TBitmapIds kHorizontalIds{601, 657, 656, 602, 659, 658, 654, 648, 653, 652, 649, 651, 650, 655};

// Falls back to the normal look when a pressed or hot bitmap did not load. It returns a reference
// to one of its arguments, so neither may be a temporary that dies before the drawing.
const QImage& Either(const QImage& wanted, const QImage& normal) { return wanted.isNull() ? normal : wanted; }

// The document of a bound edit; null for other scroll areas.
QTextDocument* EditDocument(QAbstractScrollArea* area)
{
    // QPlainTextEdit does not derive from QTextEdit, so each needs its own cast.
    if (auto* plain = qobject_cast<QPlainTextEdit*>(area))
        return plain->document();
    if (auto* rich = qobject_cast<QTextEdit*>(area))
        return rich->document();
    return nullptr;
}

int FirstVisibleLine(QAbstractScrollArea* area)
{
    QTextCursor cursor;
    if (auto* plain = qobject_cast<QPlainTextEdit*>(area))
        cursor = plain->cursorForPosition(QPoint(0, 0));
    else if (auto* rich = qobject_cast<QTextEdit*>(area))
        cursor = rich->cursorForPosition(QPoint(0, 0));
    const QTextBlock block = cursor.block();
    if (!block.isValid())
        return 0;
    int line = 0;
    if (QTextLayout* layout = block.layout()) {
        const QTextLine text = layout->lineForTextPosition(cursor.positionInBlock());
        if (text.isValid())
            line = text.lineNumber();
    }
    return block.firstLineNumber() + line;
}

void ScrollEditToLine(QAbstractScrollArea* area, int line)
{
    if (qobject_cast<QPlainTextEdit*>(area)) {
        // A plain text edit counts its vertical scroll positions in lines.
        area->verticalScrollBar()->setValue(line);
        return;
    }
    auto* rich = qobject_cast<QTextEdit*>(area);
    if (!rich)
        return;
    // A rich edit scrolls in pixels, so the line is turned into a height: the top of its block
    // plus the offset of the line within the block. A line number past the end finds no block and
    // leaves the view where it is.
    QTextDocument* document = rich->document();
    const QTextBlock block = document->findBlockByLineNumber(line);
    if (!block.isValid())
        return;
    qreal top = document->documentLayout()->blockBoundingRect(block).top();
    if (QTextLayout* layout = block.layout()) {
        const QTextLine text = layout->lineAt(line - block.firstLineNumber());
        if (text.isValid())
            top += text.y();
    }
    rich->verticalScrollBar()->setValue(int(top));
}

} // namespace

RECT ComputeScrollThumb(int kind, const RECT& firstArrow, const RECT& secondArrow, const SCROLLINFO* info)
{
    const bool vertical = kind == CScrollBarBase::KIND_VERTICAL;
    const int track = vertical ? secondArrow.top - firstArrow.bottom : secondArrow.left - firstArrow.right;
    int offset = 0;
    int length = track;
    // With no state or a page of 0 the thumb covers the whole track.
    const bool fills = !info || ((info->fMask & SIF_PAGE) && info->nPage == 0);
    if (!fills) {
        // nMax is inclusive, hence the + 1. With a track of 100 pixels, a range of 0 to 199, a
        // page of 50 and position 100, n is 200 and a unit is 0.5 pixel, so the thumb starts 50
        // pixels into the track and is 25 long.
        const int n = info->nMax + 1 - info->nMin;
        if (n != 0) {
            const double unit = double(track) / double(n);
            offset = int(unit * double(info->nPos - info->nMin) + 0.5);
            length = int(double(info->nPage) * unit + 0.5);
        }
    }
    if (vertical) {
        const int top = firstArrow.bottom + offset;
        return RECT{firstArrow.left, top, firstArrow.right, top + length};
    }
    const int left = firstArrow.right + offset;
    return RECT{left, firstArrow.top, left + length, firstArrow.bottom};
}

void DrawScrollBarBitmap(QPainter& painter, const QImage& bitmap, const RECT& area, bool vertical)
{
    if (bitmap.isNull() || IsRectEmpty(area))
        return;
    const int length = vertical ? RectHeight(area) : RectWidth(area);
    if (length >= kStretchFrom) {
        // Stretching repeats a single line along the bar, so pattern along its length is lost but
        // the profile across it is kept.
        const QRect firstLine = vertical ? QRect(0, 0, bitmap.width(), 1) : QRect(0, 0, 1, bitmap.height());
        painter.drawImage(ToQRect(area), bitmap, firstLine);
        return;
    }
    // The copy is cut to the smaller of area and bitmap, so it neither paints past the area nor
    // reads past the bitmap.
    const int width = std::min<int>(RectWidth(area), bitmap.width());
    const int height = std::min<int>(RectHeight(area), bitmap.height());
    painter.drawImage(QPoint(area.left, area.top), bitmap, QRect(0, 0, width, height));
}

CScrollBarBase::CScrollBarBase(QWidget* parent) : QWidget(parent), m_timer(new QTimer(this))
{
    // Moves must arrive with no button down as well, or the hot look would not follow the cursor.
    setMouseTracking(true);
    connect(m_timer, &QTimer::timeout, this, [this] { OnTimer(TIMER_REPEAT); });
}

CScrollBarBase::~CScrollBarBase() = default;

bool CScrollBarBase::Create(QWidget* parent)
{
    setParent(parent);
    hide();
    // Just the thickness is fixed here; the length stays with the owner. A corner box keeps its
    // whole size.
    if (m_nKind == KIND_VERTICAL)
        resize(THICKNESS, height());
    else if (m_nKind == KIND_HORIZONTAL)
        resize(width(), THICKNESS);
    LoadBitmaps();
    return true;
}

void CScrollBarBase::LoadBitmaps()
{
    if (m_nKind != KIND_VERTICAL && m_nKind != KIND_HORIZONTAL)
        return;
    const TBitmapIds& ids = IsVertical() ? kVerticalIds : kHorizontalIds;
    // Track and body are requested at the full stretch length along the bar; arrows, grip and cap
    // are requested without a size.
    const int stretchedWidth = IsVertical() ? THICKNESS : kStretchFrom;
    const int stretchedHeight = IsVertical() ? kStretchFrom : THICKNESS;
    m_bmFirst = LoadUiBitmap(ids.first);
    m_bmFirstPressed = LoadUiBitmap(ids.firstPressed);
    m_bmFirstHot = LoadUiBitmap(ids.firstHot);
    m_bmSecond = LoadUiBitmap(ids.second);
    m_bmSecondPressed = LoadUiBitmap(ids.secondPressed);
    m_bmSecondHot = LoadUiBitmap(ids.secondHot);
    m_bmTrack = LoadUiBitmap(ids.track, stretchedWidth, stretchedHeight);
    m_bmBody = LoadUiBitmap(ids.body, stretchedWidth, stretchedHeight);
    m_bmBodyPressed = LoadUiBitmap(ids.bodyPressed, stretchedWidth, stretchedHeight);
    m_bmBodyHot = LoadUiBitmap(ids.bodyHot, stretchedWidth, stretchedHeight);
    m_bmGrip = LoadUiBitmap(ids.grip);
    m_bmGripPressed = LoadUiBitmap(ids.gripPressed);
    m_bmGripHot = LoadUiBitmap(ids.gripHot);
    m_bmCap = LoadUiBitmap(ids.cap);
}

// Fills info in the form ComputeScrollThumb expects. On failure info is left untouched, so callers
// must check the result before using it.
bool CScrollBarBase::ReadScrollInfo(SCROLLINFO* info) const
{
    if (!m_pBound || !info || (m_nKind != KIND_VERTICAL && m_nKind != KIND_HORIZONTAL))
        return false;
    QScrollBar* bar = IsVertical() ? m_pBound->verticalScrollBar() : m_pBound->horizontalScrollBar();
    if (!bar)
        return false;
    info->fMask = SIF_ALL;
    info->nMin = bar->minimum();
    info->nPage = UINT(std::max(bar->pageStep(), 0));
    // Qt's maximum is the last start position, while nMax counts the last unit shown. A maximum of
    // 150 with a page of 50 gives 199, and the range then spans 200 units.
    info->nMax = bar->maximum() + int(info->nPage) - 1;
    info->nPos = bar->value();
    info->nTrackPos = bar->sliderPosition();
    if (IsVertical()) {
        // Vertical text edits are described in lines instead of the bar's own units, because thumb
        // tracking hands its position to ScrollEditToLine. The two must stay in the same unit. A
        // line height of 0 gives page 0, hence a full-length thumb.
        if (QTextDocument* document = EditDocument(m_pBound)) {
            const int lineHeight = m_pBound->fontMetrics().height();
            info->nPage = lineHeight > 0 ? UINT(m_pBound->viewport()->height() / lineHeight) : 0;
            info->nPos = FirstVisibleLine(m_pBound);
            info->nTrackPos = info->nPos;
            info->nMax = document->lineCount();
        }
    }
    return true;
}

int CScrollBarBase::TrackLength() const
{
    // The same distance ComputeScrollThumb uses, so that dragging reverses its scale. It relies on
    // LayoutArrows having run.
    return IsVertical() ? m_rcSecond.top - m_rcFirst.bottom : m_rcSecond.left - m_rcFirst.right;
}

void CScrollBarBase::UpdateThumb()
{
    if (m_nKind == KIND_NONE)
        return;
    if (m_nKind == KIND_CORNER) {
        update();
        return;
    }
    // A hidden bar gets no resize events, and owners size it before they show it.
    LayoutArrows();
    SCROLLINFO info;
    const bool known = ReadScrollInfo(&info);
    const RECT thumb = ComputeScrollThumb(m_nKind, m_rcFirst, m_rcSecond, known ? &info : nullptr);
    // Comparing first avoids a repaint for updates that leave the thumb in place. Callers that
    // change another look, such as a pressed arrow, must repaint themselves.
    if (thumb != m_rcThumb) {
        m_rcThumb = thumb;
        repaint();
    }
}

// The arrows are tested before the thumb. For the rest just the coordinate along the bar counts:
// with a thumb from 40 to 60, 30 lies before it and 70 after it, while 50 beside the thumb is no
// part.
int CScrollBarBase::HitTest(POINT point) const
{
    if (PtInRect(m_rcFirst, point))
        return PART_FIRST_ARROW;
    if (PtInRect(m_rcSecond, point))
        return PART_SECOND_ARROW;
    if (PtInRect(m_rcThumb, point))
        return PART_THUMB;
    const int along = IsVertical() ? point.y : point.x;
    const int start = IsVertical() ? m_rcThumb.top : m_rcThumb.left;
    const int end = IsVertical() ? m_rcThumb.bottom : m_rcThumb.right;
    if (along <= start)
        return PART_TRACK_BEFORE;
    if (along < end)
        return PART_NONE;
    return PART_TRACK_AFTER;
}

void CScrollBarBase::Scroll(int code, int position)
{
    if (!m_pBound)
        return;
    QScrollBar* bar = IsVertical() ? m_pBound->verticalScrollBar() : m_pBound->horizontalScrollBar();
    switch (code) {
    case SB_LINEUP: bar->triggerAction(QAbstractSlider::SliderSingleStepSub); break;
    case SB_LINEDOWN: bar->triggerAction(QAbstractSlider::SliderSingleStepAdd); break;
    case SB_PAGEUP: bar->triggerAction(QAbstractSlider::SliderPageStepSub); break;
    case SB_PAGEDOWN: bar->triggerAction(QAbstractSlider::SliderPageStepAdd); break;
    case SB_THUMBTRACK:
        if (IsVertical() && EditDocument(m_pBound)) {
            ScrollEditToLine(m_pBound, position);
        } else {
            // SliderMove copies the slider position into the value, so the area follows even if
            // the bar's tracking is off. Qt bounds the position to the bar's range.
            bar->setSliderPosition(position);
            bar->triggerAction(QAbstractSlider::SliderMove);
        }
        break;
    default: break;
    }
}

// Serves both a real press and each repeat, which OnTimer feeds back with the last cursor point.
// Arrows and track scroll at once and start the timer; the thumb just prepares a drag.
void CScrollBarBase::OnLButtonDown(POINT point)
{
    if (m_nKind != KIND_VERTICAL && m_nKind != KIND_HORIZONTAL)
        return;
    m_bButtonDown = true;
    m_ptCursor = point;
    m_nPressed = HitTest(point);
    switch (m_nPressed) {
    case PART_FIRST_ARROW:
    case PART_SECOND_ARROW:
        Scroll(m_nPressed == PART_FIRST_ARROW ? SB_LINEUP : SB_LINEDOWN, 0);
        UpdateThumb();
        // The pressed arrow must show even when the thumb did not move, as at the end of the
        // range.
        repaint();
        break;
    case PART_TRACK_BEFORE:
    case PART_TRACK_AFTER:
        Scroll(m_nPressed == PART_TRACK_BEFORE ? SB_PAGEUP : SB_PAGEDOWN, 0);
        UpdateThumb();
        break;
    case PART_THUMB:
        m_ptPress = point;
        if (m_pBound) {
            if (!m_bmBodyPressed.isNull())
                repaint();
            // The state at the press is the fixed base of the whole drag. If it can't be read, the
            // cleared state has page 0, which makes OnMouseMove skip the scrolling.
            if (!ReadScrollInfo(&m_siPress))
                m_siPress = SCROLLINFO{};
        }
        if (isVisible())
            grabMouse();
        return;
    default: return;
    }
    // OnTimer raises m_nRepeat before it calls back, so the first wait is the long one and later
    // ones are short.
    m_timer->start(m_nRepeat <= 0 ? 500 : 100);
}

void CScrollBarBase::OnTimer(UINT id)
{
    if (id != TIMER_REPEAT)
        return;
    // A tick after the button flag was cleared stops the timer through the normal release path.
    if (!m_bButtonDown) {
        OnLButtonUp();
        return;
    }
    const int part = HitTest(m_ptCursor);
    // Paging stops once the thumb reaches or passes the cursor, since the part under it is then no
    // longer the pressed one. The timer keeps running, so moving the cursor back onto the pressed
    // part resumes the repeat.
    if (part == m_nPressed && part != PART_THUMB && part != PART_NONE) {
        ++m_nRepeat;
        OnLButtonDown(m_ptCursor);
    }
}

void CScrollBarBase::OnMouseMove(POINT point)
{
    m_ptCursor = point;
    if (m_nPressed == PART_THUMB && m_siPress.nPage != 0) {
        const int track = TrackLength();
        // Scroll units per pixel, the inverse of the scale in ComputeScrollThumb. With 200 units
        // on a 100 pixel track it is 2, so a move of 10 pixels from position 100 asks for 120. An
        // empty track gives 0 and no division.
        const double scale = track != 0 ? double(m_siPress.nMax - m_siPress.nMin + 1) / double(track) : 0.0;
        // Measured from the press and not from the last move, so rounding does not add up during a
        // long drag.
        const int moved = IsVertical() ? point.y - m_ptPress.y : point.x - m_ptPress.x;
        const int delta = int(double(moved) * scale + 0.5);
        // The inner max keeps the upper bound from falling below the lower one, which std::clamp
        // does not allow.
        const int position = std::clamp(m_siPress.nPos + delta, m_siPress.nMin, std::max(m_siPress.nMin, m_siPress.nMax));
        // The whole position: cutting it to 16 bits would jump back in long documents.
        Scroll(SB_THUMBTRACK, position);
        UpdateThumb();
    }
    m_bHover = true;
    repaint();
}

void CScrollBarBase::OnMouseLeave()
{
    // The cursor point is kept; clearing the flag is enough for Paint to drop the hot look.
    m_bHover = false;
    repaint();
}

void CScrollBarBase::OnLButtonUp()
{
    if (QWidget::mouseGrabber() == this)
        releaseMouse();
    m_timer->stop();
    m_bButtonDown = false;
    m_nPressed = PART_NONE;
    // Resetting the count gives the next press its long first wait again.
    m_nRepeat = 0;
    update();
}

bool CScrollBarBase::IsRepeatTimerActive() const { return m_timer->isActive(); }

int CScrollBarBase::RepeatInterval() const { return m_timer->interval(); }

void CScrollBarBase::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The second arrow and the thumb depend on the size, and UpdateThumb lays out both.
    UpdateThumb();
}

// Puts one arrow at each end; a vertical bar 100 pixels high gets them at 0 to 16 and 84 to 100,
// leaving 68 for the track. Other kinds keep their rectangles.
void CScrollBarBase::LayoutArrows()
{
    const int cx = width();
    const int cy = height();
    if (IsVertical()) {
        m_rcFirst = RECT{0, 0, THICKNESS, ARROW_LENGTH};
        m_rcSecond = RECT{0, cy - ARROW_LENGTH, THICKNESS, cy};
    } else if (m_nKind == KIND_HORIZONTAL) {
        m_rcFirst = RECT{0, 0, ARROW_LENGTH, THICKNESS};
        m_rcSecond = RECT{cx - ARROW_LENGTH, 0, cx, THICKNESS};
    }
}

void CScrollBarBase::Paint(QPainter& painter)
{
    if (m_nKind != KIND_VERTICAL && m_nKind != KIND_HORIZONTAL)
        return;
    const bool vertical = IsVertical();
    // The track goes first because arrows, thumb, caps and grip are painted over it.
    DrawScrollBarBitmap(painter, m_bmTrack, RECT{0, 0, width(), height()}, vertical);

    // During a thumb drag the arrows stay normal and the thumb stays pressed, wherever the cursor
    // goes.
    const bool dragging = m_nPressed == PART_THUMB;
    auto arrow = [&](const RECT& rect, const QImage& normal, const QImage& pressed, const QImage& hot) {
        const bool inside = PtInRect(rect, m_ptCursor);
        const QImage* bitmap = &normal;
        if (inside && m_bButtonDown && !dragging)
            bitmap = &Either(pressed, normal);
        else if (inside && m_bHover && !dragging)
            bitmap = &Either(hot, normal);
        painter.drawImage(QPoint(rect.left, rect.top), *bitmap);
    };
    arrow(m_rcFirst, m_bmFirst, m_bmFirstPressed, m_bmFirstHot);
    arrow(m_rcSecond, m_bmSecond, m_bmSecondPressed, m_bmSecondHot);

    if (IsRectEmpty(m_rcThumb))
        return;
    const bool inThumb = PtInRect(m_rcThumb, m_ptCursor);
    const QImage* body = &m_bmBody;
    const QImage* grip = &m_bmGrip;
    if ((inThumb && m_bButtonDown) || dragging) {
        body = &Either(m_bmBodyPressed, m_bmBody);
        grip = &Either(m_bmGripPressed, m_bmGrip);
    } else if (inThumb && m_bHover) {
        body = &Either(m_bmBodyHot, m_bmBody);
        grip = &Either(m_bmGripHot, m_bmGrip);
    }
    RECT bodyArea = m_rcThumb;
    const int length = vertical ? RectHeight(m_rcThumb) : RectWidth(m_rcThumb);
    // A copied vertical body gets one more row, the one at the thumb's bottom edge where the lower
    // cap line is drawn next.
    if (vertical && length < kStretchFrom)
        bodyArea.bottom += 1;
    DrawScrollBarBitmap(painter, *body, bodyArea, vertical);

    // The caps are lines one pixel thick just outside both ends of the thumb, so they cover track
    // pixels and do not count in hit tests.
    if (!m_bmCap.isNull()) {
        if (vertical) {
            const int across = std::min<int>(RectWidth(m_rcThumb), m_bmCap.width());
            painter.drawImage(QRect(m_rcThumb.left, m_rcThumb.top - 1, across, 1), m_bmCap, QRect(0, 0, across, 1));
            painter.drawImage(QRect(m_rcThumb.left, m_rcThumb.bottom, across, 1), m_bmCap, QRect(0, 0, across, 1));
        } else {
            const int across = std::min<int>(RectHeight(m_rcThumb), m_bmCap.height());
            painter.drawImage(QRect(m_rcThumb.left - 1, m_rcThumb.top, 1, across), m_bmCap, QRect(0, 0, 1, across));
            painter.drawImage(QRect(m_rcThumb.right, m_rcThumb.top, 1, across), m_bmCap, QRect(0, 0, 1, across));
        }
    }
    // The grip is 8 pixels long and centred, and thumbs of 12 pixels or less go without it. A
    // thumb of 40 has it 16 pixels from its start.
    if (length > 12 && !grip->isNull()) {
        const int start = (vertical ? m_rcThumb.top : m_rcThumb.left) + RoundToInt((length - 8) * 0.5);
        if (vertical)
            painter.drawImage(QPoint(m_rcThumb.left, start), *grip, QRect(0, 0, RectWidth(m_rcThumb), 8));
        else
            painter.drawImage(QPoint(start, m_rcThumb.top), *grip, QRect(0, 0, 8, RectHeight(m_rcThumb)));
    }
}

void CScrollBarBase::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    Paint(painter);
}

void CScrollBarBase::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        const QPoint at = event->position().toPoint();
        OnLButtonDown(POINT{at.x(), at.y()});
        return;
    }
    QWidget::mousePressEvent(event);
}

void CScrollBarBase::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    OnMouseMove(POINT{at.x(), at.y()});
}

void CScrollBarBase::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        OnLButtonUp();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void CScrollBarBase::leaveEvent(QEvent* event)
{
    OnMouseLeave();
    QWidget::leaveEvent(event);
}
