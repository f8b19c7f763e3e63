/*
 * Shows sets of guide lines in the box list's cells, replacing the item type, the painting and the
 * drag while keeping the inherited layout, keys and menu helper. SetSets empties the list through
 * SetBoxes and then adds its own items, which point at sets owned elsewhere. Both the preview and
 * the drag pass a set through ConvertedForPage, so a drop delivers the same values that the cell
 * shows. The line colour and inversion are shared by the whole file and apply to every list and
 * every caller of DrawGuideLineSet.
 */
#include "panes/CQVXGuideLineThumbnailWnd.h"
#include "foundation/ProgramMessages.h"
#include "ui/ProgramCommands.h"

#include "panes/BoxChoice.h"

#include "foundation/ThumbDragPayload.h"
#include "model/CPageWhiteBase.h"
#include "model/CQVXLayoutGuideLine.h"
#include "model/LengthUnits.h"
#include "platform/Geometry.h"
#include "shared/NumericUtils.h"
#include "shared/GeometryUtils.h"

#include <QContextMenuEvent>
#include <QMimeData>
#include <QPainter>

#include <climits>
#include <cmath>

namespace {

constexpr COLORREF kBackground = 0xEDEDED;

// Blue: a COLORREF keeps blue in its highest byte.
COLORREF g_colour = 0xFF0000;
bool g_inversion = true;

QColor ColorOf(COLORREF c)
{
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

QRect ToRect(const RECT& r)
{
    return QRect(int(r.left), int(r.top), int(r.right - r.left), int(r.bottom - r.top));
}

RECT FitInto(const RECT& frame, double width, double height)
{
    RECT out{};
    const RECT content{0, 0, LONG(std::lround(width)), LONG(std::lround(height))};
    // A size that rounds to zero has no aspect ratio to keep.
    if (content.right <= 0 || content.bottom <= 0)
        return frame;
    FitRectKeepingAspect(&out, &frame, &content, nullptr);
    return out;
}

// Finds the cell by its visible part. A cell from y = -50 to 100 answers only for 0 to 99, and a
// point in no cell, or an empty list, gives -1.
int VisibleItemAt(const CKD_ThumbnailWnd& list, QPoint point, const QRect& client)
{
    for (int i = 0; i < list.GetItemCount(); ++i) {
        RECT cell;
        list.GetItemRect(&cell, i);
        const QRect visible = ToRect(cell).intersected(client);
        if (visible.contains(point))
            return i;
    }
    return -1;
}

} // namespace

// Scales each line from the page to the area. Percent positions count thousandths of a percent, so
// 50000 is 0.5 of the width; other positions are measured against pageSize, so 300 on a page 1200
// wide falls 50 into an area 200 wide.
void DrawGuideLineSet(QPainter& painter, const TQVXGuideLineSet& set, const RECT& area, const RECT& pageSize)
{
    const bool percent = set.unit == QVXUNIT_PERCENT;
    const double pageWidth = double(pageSize.right - pageSize.left);
    const double pageHeight = double(pageSize.bottom - pageSize.top);
    // Other units divide by the page size, so an empty page draws nothing; a percent set never
    // reads it and may come with an empty rectangle.
    if (!percent && (pageWidth <= 0 || pageHeight <= 0))
        return;
    const double width = double(area.right - area.left);
    const double height = double(area.bottom - area.top);
    // The saved state includes the composition mode; without the restore, whatever is painted
    // next, such as the caption, would be inverted too.
    painter.save();
    if (g_inversion) {
        // Over white the two XORs cancel out and the line shows in g_colour itself: 0xFF0000 gives
        // a pen of 0x00FFFF, which turns white back into 0xFF0000. Over other colours the result
        // differs from the ground.
        painter.setPen(QPen(ColorOf(g_colour ^ 0xFFFFFF), 1));
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    } else {
        painter.setPen(QPen(ColorOf(g_colour), 1));
    }
    for (const TQVXGuideLine& line : set.lines) {
        // 0 is a vertical line and 1 a horizontal one; any other value is skipped.
        if (line.orientation == 0) {
            const double offset = percent ? line.position * 0.01 * 0.001 * width
                                          : (line.position != 0 ? line.position / pageWidth * width : 0.0);
            int x = RoundToInt(area.left + offset);
            // A line past the edge is pulled back inside: with the right edge at 200, x = 230
            // becomes 199, while x = 200 stays.
            if (x > area.right)
                x = int(area.right) - 1;
            painter.drawLine(x, int(area.top), x, int(area.bottom));
        } else if (line.orientation == 1) {
            const double offset = percent ? line.position * 0.01 * 0.001 * height
                                          : (line.position != 0 ? line.position / pageHeight * height : 0.0);
            int y = RoundToInt(area.top + offset);
            if (y > area.bottom)
                y = int(area.bottom) - 1;
            painter.drawLine(int(area.left), y, int(area.right), y);
        }
    }
    painter.restore();
}

void CQVXGuideLineThumbnailData::Clear()
{
    // Forgets the set without freeing it.
    m_set = nullptr;
    CQVXThumbnailData::Clear();
}

void CQVXGuideLineThumbnailData::CopyFrom(const CKD_ThumbnailData* other)
{
    CQVXThumbnailData::CopyFrom(other);
    // Copies the pointer, not the set; an item of another type leaves m_set unchanged.
    if (const auto* guide = dynamic_cast<const CQVXGuideLineThumbnailData*>(other))
        m_set = guide->m_set;
}

// The clone shares its set with this item, so changes to the set show through both.
std::unique_ptr<CKD_ThumbnailData> CQVXGuideLineThumbnailData::Clone() const
{
    auto copy = std::make_unique<CQVXGuideLineThumbnailData>();
    copy->CopyFrom(this);
    return copy;
}

CQVXGuideLineThumbnailWnd::CQVXGuideLineThumbnailWnd(QWidget* parent)
    : CQVXBoxThumbnailWnd(parent)
{
}

// Asks for no repaint: lists already on screen keep the old look until they are next drawn.
void CQVXGuideLineThumbnailWnd::SetGuideLineLook(COLORREF colour, bool inversion)
{
    g_colour = colour;
    g_inversion = inversion;
}

void CQVXGuideLineThumbnailWnd::SetSets(const CPageWhiteBase* whiteBase, const std::vector<CQVXLayoutGuideLine*>& sets)
{
    // Removes the old items and makes sure the data manager exists, which the loop below takes for
    // granted. With the hint off, an empty list neither draws it nor reacts to clicks on it.
    SetBoxes({}, false);
    SetWhiteBase(whiteBase);
    StopLoading();
    {
        std::lock_guard lock(m_dataLock);
        for (CQVXLayoutGuideLine* set : sets) {
            auto item = std::make_shared<CQVXGuideLineThumbnailData>();
            // Path and display name stay unset, because the caption and GetItemText read the name
            // from the set. A null set still takes up a cell.
            item->m_set = set;
            item->m_loadState = THUMBLOAD_DONE;
            m_dataManager->Add(std::move(item));
        }
    }
    m_focusIndex = -1;
    // Needed a second time, as SetBoxes laid out an empty list.
    RecalcLayout();
    viewport()->update();
}

// Gives out the owner's set itself, not a copy, and the lock no longer covers it once this
// returns.
CQVXLayoutGuideLine* CQVXGuideLineThumbnailWnd::GetSetAt(int index) const
{
    std::lock_guard lock(m_dataLock);
    const auto* item = dynamic_cast<const CQVXGuideLineThumbnailData*>(m_dataManager ? m_dataManager->GetAt(index) : nullptr);
    return item ? item->m_set : nullptr;
}

std::vector<CQVXLayoutGuideLine*> CQVXGuideLineThumbnailWnd::GetSelectedSets() const
{
    std::vector<CQVXLayoutGuideLine*> sets;
    std::lock_guard lock(m_dataLock);
    const int count = m_dataManager ? m_dataManager->GetCount() : 0;
    for (int i = 0; i < count; ++i) {
        const auto* item = dynamic_cast<const CQVXGuideLineThumbnailData*>(m_dataManager->GetAt(i));
        // Null sets are kept here, unlike in GetSelectedLayouts, so callers must test each
        // pointer.
        if (item && item->m_selected)
            sets.push_back(item->m_set);
    }
    return sets;
}

TQVXGuideLineSet CQVXGuideLineThumbnailWnd::ConvertedForPage(const CQVXLayoutGuideLine& set) const
{
    // Without a white base there is no resolution to give, and 0 is passed.
    return set.ConvertedForPage(GetWhiteBase() ? GetWhiteBase()->dpi : 0);
}

void CQVXGuideLineThumbnailWnd::DrawItem(QPainter& painter, int index, const POINT* position)
{
    RECT cell;
    RECT image;
    RECT text;
    GetItemDrawRects(index, position, &cell, &image, &text);
    CQVXLayoutGuideLine* set = nullptr;
    bool selected = false;
    {
        // The lock covers just the copying of the two values. Painting goes on without it, so the
        // owner must keep the set alive until the paint is over.
        std::lock_guard lock(m_dataLock);
        const auto* item = dynamic_cast<const CQVXGuideLineThumbnailData*>(m_dataManager ? m_dataManager->GetAt(index) : nullptr);
        if (!item)
            return;
        set = item->m_set;
        selected = item->m_selected;
    }
    painter.fillRect(ToRect(cell), ColorOf(kBackground));
    RECT frame = image;
    InflateRect(frame, 2, 2);
    DrawCellBackground(painter, frame, selected);
    const CPageWhiteBase* whiteBase = GetWhiteBase();
    if (!set || !whiteBase)
        return;
    const RECT book = FitInto(image, std::round(whiteBase->referenceWidth), std::round(whiteBase->referenceHeight));
    const RECT page = FitInto(book, whiteBase->pageWidth, whiteBase->pageHeight);
    // Inside out until the first area is joined in; found tells whether the edges can be used.
    RECT bounds{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    bool found = false;
    for (const auto& box : whiteBase->boxAreas) {
        // Every definition whose id matches the type counts, ignoring case, so the areas of
        // several definitions can be joined.
        if (!box || box->boxId.compare(set->guideLineType, Qt::CaseInsensitive) != 0)
            continue;
        for (const CQVXXmlBox::TQVXBoxRect& area : box->offsets) {
            found = true;
            bounds.left = std::min(bounds.left, area.maxRect.left);
            bounds.top = std::min(bounds.top, area.maxRect.top);
            bounds.right = std::max(bounds.right, area.maxRect.right);
            bounds.bottom = std::max(bounds.bottom, area.maxRect.bottom);
        }
    }
    // A type with no box definition of the page: its lines span the page.
    const RECT guide = found ? FitInto(page, double(bounds.right - bounds.left), double(bounds.bottom - bounds.top)) : page;
    RECT outline = guide;
    InflateRect(outline, 1, 1);
    painter.save();
    painter.setPen(QPen(Qt::black, 1));
    // The white ground also matters to inverted lines, which show their set colour only over
    // white.
    painter.setBrush(Qt::white);
    painter.drawRect(ToRect(outline).adjusted(0, 0, -1, -1));
    painter.restore();
    const TQVXGuideLineSet converted = ConvertedForPage(*set);
    RECT pageSize{0, 0, 0, 0};
    // The unit is tested after the conversion, since that is the unit DrawGuideLineSet will see. A
    // percent set keeps the empty rectangle, which is not read for it.
    if (converted.unit != QVXUNIT_PERCENT)
        pageSize = RECT{0, 0, RoundToInt(whiteBase->pageWidth), RoundToInt(whiteBase->pageHeight)};
    DrawGuideLineSet(painter, converted, guide, pageSize);
    painter.save();
    painter.setFont(m_captionFont);
    painter.setPen(ColorOf(m_captionColor));
    const QRect textRect = ToRect(text);
    painter.drawText(textRect, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextWordWrap,
                     painter.fontMetrics().elidedText(set->name, Qt::ElideRight, textRect.width() * 2));
    painter.restore();
}

QString CQVXGuideLineThumbnailWnd::GetItemText(int index) const
{
    // A cell without a set, or an index outside the list, gives an empty text.
    const CQVXLayoutGuideLine* set = GetSetAt(index);
    return set ? set->name : QString();
}

bool CQVXGuideLineThumbnailWnd::DragSelectedFiles(bool, DROPEFFECT* effect)
{
    const std::vector<CQVXLayoutGuideLine*> selected = GetSelectedSets();
    // A single selected cell may still hold a null set, which has nothing to carry.
    if (selected.size() != 1 || !selected.front())
        return false;
    // The drag owns the converted copy: a reload while the mouse is down
    // frees nothing the drop reads.
    auto carried = std::make_unique<TQVXGuideLineSet>(ConvertedForPage(*selected.front()));
    // Destroyed before the copy it stands for, being declared after it.
    const CScopedDragToken token(carried.get());
    QMimeData* data = CreateThumbDragData(MakeThumbDragPayload(THUMBDND_GUIDE_LINE, {token.Text()}));
    if (!data)
        return false;
    // The inherited DoDragDrop lets m_duringDrag stand in for the user's drag here as well.
    const DROPEFFECT result = DoDragDrop(data, DROPEFFECT_COPY);
    if (effect)
        *effect = result;
    return result == DROPEFFECT_COPY;
}

// The box list accepts any non-empty file list and copies it into m_targetFolder. This and the
// next three overrides all have to refuse, or files could still be taken in by one of the routes.
bool CQVXGuideLineThumbnailWnd::OnDropFiles(QWidget*, QStringList*, DROPEFFECT, POINT)
{
    return false;
}

DROPEFFECT CQVXGuideLineThumbnailWnd::OnDragEnterFiles(QWidget*, QStringList*, DWORD, POINT)
{
    return DROPEFFECT_NONE;
}

DROPEFFECT CQVXGuideLineThumbnailWnd::OnDragOverFiles(QWidget*, QStringList*, DWORD, POINT)
{
    return DROPEFFECT_NONE;
}

DROPEFFECT CQVXGuideLineThumbnailWnd::OnDropExFiles(QWidget*, QStringList*, DROPEFFECT, DROPEFFECT, POINT)
{
    return DROPEFFECT_NONE;
}

void CQVXGuideLineThumbnailWnd::contextMenuEvent(QContextMenuEvent* event)
{
    // Outside the visible cells the event is ignored, so Qt offers it to the parent widget.
    if (VisibleItemAt(*this, event->pos(), viewport()->rect()) < 0) {
        event->ignore();
        return;
    }
    event->accept();
    // The favourites command is the one the box list uses, but deleting has its own number here,
    // so the parent has to handle both.
    PopupItemMenu(
        this, event->globalPos(),
        {{ID_QVX_PANE_FAVORITES, kMsgGuidePaneAddFavorites}, {ID_QVX_GUIDEPANE_DELETE_MENU, kMsgGuidePaneDelete}});
}
