/*
 * Paints one page of the strip and turns mouse, key and drag input on it into requests. The cell
 * stores no pointer to its strip or owner but finds them through its parents on each use, and
 * copes with finding neither. Setup comes first: until then DrawItems paints little more than an
 * empty frame. A press is reported to the strip and may then run a button or arm a drag. A drag
 * carries just the caption, and the cell under it asks the strip about the move. An accepted drop
 * is stored here for the strip to read after the notice.
 */
#include "autolayout/CQVXAutoPageCellWnd.h"

#include "autolayout/AutoPageCellSize.h"
#include "autolayout/AutoPageStripMessages.h"
#include "autolayout/CQVXAutoLayoutBoxDlg.h"
#include "autolayout/CQVXAutoPageScrollWnd.h"
#include "autolayout/CQVXAutoThumbBaseDlg.h"
#include "autolayout/CQVXAutoWnd.h"
#include "autolayout/IAutoPoolSources.h"
#include "autolayout/IAutoStripOwner.h"
#include "autolayout/PageStripRules.h"

#include "foundation/ProgramMessages.h"
#include "ui/UiResources.h"

#include "project/CProject.h"
#include "model/CPageWhiteBase.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXLayoutBox.h"
#include "foundation/FoundationServices.h"
#include "foundation/ThumbDragPayload.h"
#include "shared/CKD_DibBuffer.h"
#include "shared/DibImage.h"
#include "shared/GeometryUtils.h"
#include "shared/NumericUtils.h"
#include "platform/Geometry.h"

#include <QApplication>
#include <QCursor>
#include <QFontDatabase>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include <algorithm>
#include <vector>

namespace {

constexpr SIZE kSpacing{5, 5};
constexpr POINT kMargin{5, 5};
constexpr UINT kLayoutIcon = 902;
constexpr UINT kShuffleIcon = 903;

// A COLORREF keeps red in its lowest byte, so 0xFF9933 gives red 0x33, green 0x99 and blue 0xFF,
// the reverse of the usual RGB reading.
QColor FromColorRef(COLORREF c)
{
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

// The cell has no frame and no bars: its client area is its rectangle.
RECT ClientOf(const QWidget* cell)
{
    return RECT{0, 0, cell->width(), cell->height()};
}

} // namespace

CQVXAutoPageCellWnd::CQVXAutoPageCellWnd(QWidget* parent) : TQVXPageCellColumns(parent)
{
    // Runs for each cell, but the registration sits behind a function-local static and happens
    // once.
    RegisterPageStripResources();
    m_renameAllowed = false;
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Moves must arrive with no button held, or the button tooltips would not follow the pointer.
    // The viewport is a widget of its own and needs the setting too.
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
}

CQVXAutoPageCellWnd::~CQVXAutoPageCellWnd()
{
    // Called here while this class's members still exist; the base destructors run after they are
    // gone.
    StopLoading();
}

// Climbs the parent chain instead of casting the direct parent, so widgets in between do no harm.
// The result is null for a cell outside a strip, and callers must check it.
CQVXAutoPageScrollWnd* CQVXAutoPageCellWnd::Strip() const
{
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        if (auto* strip = dynamic_cast<CQVXAutoPageScrollWnd*>(w))
            return strip;
    }
    return nullptr;
}

IAutoStripOwner* CQVXAutoPageCellWnd::Owner() const
{
    const CQVXAutoPageScrollWnd* strip = Strip();
    return strip ? strip->GetOwner() : nullptr;
}

void CQVXAutoPageCellWnd::Setup(const QString& caption, const QString&, const CPageWhiteBase* whiteBase,
                                UINT notifyMessage)
{
    Initialize(notifyMessage);
    // Only the program's own drag data: page cells and layouts.
    m_dropTarget.SetFormat(QString::fromLatin1(kThumbDragMimeType));
    m_spacing = kSpacing;
    m_margin = kMargin;
    m_caption = caption;
    SetWhiteBase(whiteBase);
    m_state = 0;
    m_rubberBandAllowed = true;
    m_multipleSelectionAllowed = true;
    m_setUp = true;
    // Needs the spacing and margin assigned above, because the side of the square item cell is
    // worked out from them.
    ApplyCellLayout();
    viewport()->update();
}

void CQVXAutoPageCellWnd::SetCaption(const QString& caption)
{
    m_caption = caption;
    viewport()->update();
}

// The base is not owned and must outlive its use here, since DrawItems dereferences it. The name
// is copied for GetWhiteBaseName. No repaint is asked for, so a caller that changes the base of a
// visible cell has to schedule one.
void CQVXAutoPageCellWnd::SetWhiteBase(const CPageWhiteBase* whiteBase)
{
    m_whiteBase = whiteBase;
    m_whiteBaseName = whiteBase ? whiteBase->name : QString();
}

void CQVXAutoPageCellWnd::SetPageImage(const CKD_DibBuffer* image)
{
    if (!image)
        return;
    m_pageImage = CloneDibBuffer(image);
    viewport()->update();
}

void CQVXAutoPageCellWnd::TakePageImage(std::unique_ptr<CKD_DibBuffer> image)
{
    if (!image)
        return;
    m_pageImage = std::move(image);
    viewport()->update();
}

void CQVXAutoPageCellWnd::ClearPageImage()
{
    if (!m_pageImage)
        return;
    m_pageImage.reset();
    viewport()->update();
}

// Any negative height stands for the cell's current one; the current width goes into the
// calculation as well.
SIZE CQVXAutoPageCellWnd::CalcSize(int height) const
{
    return CalcPageCellSize(height < 0 ? this->height() : height, GetItemCount(), m_spacing, m_margin, width());
}

// The rectangle is 30 by 20 and hangs on the bottom right corner: a client of 200 by 150 gives
// {160, 125, 190, 145}. The icon is smaller and drawn from the top left, so clicks slightly right
// of or below it still count.
RECT CQVXAutoPageCellWnd::LayoutButtonRect(const RECT& client)
{
    return RECT{client.right - 40, client.bottom - 25, client.right - 10, client.bottom - 5};
}

// Sits 10 pixels left of the layout button, with the same size: a client of 200 by 150 gives {120,
// 125, 150, 145}. The two never overlap, so the order of hit tests does not matter.
RECT CQVXAutoPageCellWnd::ShuffleButtonRect(const RECT& client)
{
    return RECT{client.right - 80, client.bottom - 25, client.right - 50, client.bottom - 5};
}

// Painting, hit test and tooltip all ask here, so a button that is off is neither drawn nor
// clickable. A cell without an owner counts as enabled.
bool CQVXAutoPageCellWnd::IsLayoutButtonEnabled() const
{
    const IAutoStripOwner* owner = Owner();
    return !owner || owner->GetOpeningMode() != AUTOOPEN_FILELIST;
}

bool CQVXAutoPageCellWnd::HitTestLayoutButtonAt(POINT point) const
{
    return IsLayoutButtonEnabled() && PtInRect(LayoutButtonRect(ClientOf(this)), point);
}

bool CQVXAutoPageCellWnd::HitTestShuffleButtonAt(POINT point) const
{
    return PtInRect(ShuffleButtonRect(ClientOf(this)), point);
}

QString CQVXAutoPageCellWnd::ButtonToolTipAt(POINT point) const
{
    if (HitTestShuffleButtonAt(point))
        return GetFoundationMessageText(kMsgAutoLayoutShufflePhotos);
    if (HitTestLayoutButtonAt(point))
        return GetFoundationMessageText(kMsgAutoLayoutApplyLayout);
    return QString();
}

// The arrangement number lives in the cell and advances with each click. A cell with no book page
// or no page state passes 0 fillable boxes to the next step, and the request still goes out; only
// a missing owner stops it.
void CQVXAutoPageCellWnd::RunShuffleStep()
{
    IAutoStripOwner* owner = Owner();
    if (!owner)
        return;
    const CProject* book = owner->GetStripBook();
    const CQVXLayerManager* state = book && m_bookPage >= 0 ? book->GetCurrentState(m_bookPage) : nullptr;
    const int fillable = state ? CountFillableImageBoxes(*state) : 0;
    m_arrangement = NextShuffleArrangement(m_arrangement, fillable);
    owner->RequestShufflePage(m_bookPage, m_arrangement);
}

// Item cells are squares sized from the widget's height, with the picture inset by 2 pixels: a
// side of 100 gives {2, 2, 98, 98}. The text rectangle is empty because items show no text;
// GetItemTextRect answers with the picture's rectangle instead.
void CQVXAutoPageCellWnd::ApplyCellLayout()
{
    const int side = PageCellPhotoSide(height(), m_spacing, m_margin);
    const RECT image{2, 2, side - 2, side - 2};
    const RECT text{};
    SetCellLayout(SIZE{side, side}, m_spacing, m_margin, &image, &text);
}

void CQVXAutoPageCellWnd::resizeEvent(QResizeEvent* event)
{
    CKD_ThumbnailWnd::resizeEvent(event);
    // A resize can arrive before Setup has stored the spacing and margin; Setup lays the cell out
    // itself at its end.
    if (IsInitialized())
        ApplyCellLayout();
}

// Items fill rows from the left. With 3 columns, cells of 50 by 50 and spacing and margin of 5,
// index 4 is column 1 of row 1 and gives {60, 60, 110, 110}. The index is not checked against the
// item count.
void CQVXAutoPageCellWnd::GetItemRect(RECT* out, int index) const
{
    if (!out)
        return;
    const int columns = PageCellColumns(GetItemCount());
    const LONG x = m_margin.x + (index % columns) * (m_cellSize.cx + m_spacing.cx);
    const LONG y = m_margin.y + (index / columns) * (m_cellSize.cy + m_spacing.cy);
    *out = RECT{x, y, x + m_cellSize.cx, y + m_cellSize.cy};
}

void CQVXAutoPageCellWnd::GetItemImageRect(RECT* out, int index) const
{
    if (!out)
        return;
    RECT cell;
    GetItemRect(&cell, index);
    *out = m_imageRect;
    // m_imageRect is relative to one item's corner, so it has to be moved to that item's place.
    OffsetRect(*out, cell.left, cell.top);
}

void CQVXAutoPageCellWnd::GetItemTextRect(RECT* out, int index) const
{
    GetItemImageRect(out, index);
}

QString CQVXAutoPageCellWnd::GetItemText(int index) const
{
    // The items' names as they are: Qt tooltips have no mnemonics.
    std::lock_guard lock(m_dataLock);
    // The lookup stays under the lock, and the name is returned by value, so the caller keeps
    // nothing that points into the manager.
    const CKD_ThumbnailData* item = m_dataManager && index >= 0 ? m_dataManager->GetAt(index) : nullptr;
    return item ? item->m_displayName : QString();
}

// Paints back to front: background, picture, white base, caption band, buttons, frame, selection
// and drop mark. The later layers rely on covering the earlier ones.
void CQVXAutoPageCellWnd::DrawItems(QPainter& painter)
{
    const RECT client = ClientOf(this);
    painter.fillRect(ToQRect(client), Qt::white);
    if (m_setUp) {
        RECT area{client.left, client.top, client.right, client.bottom - kPageCellCaptionHeight};
        // A cell no taller than the caption band has no room for a picture, and fitting into an
        // empty area is avoided.
        if (RectHeight(area) >= 1) {
            painter.fillRect(ToQRect(area), Qt::white);
            InflateRect(area, -5, -5);
            if (m_pageImage) {
                RECT drawn{};
                const RECT content{0, 0, GetDibWidth(m_pageImage.get()), GetDibHeight(m_pageImage.get())};
                FitRectKeepingAspect(&drawn, &area, &content, nullptr);
                painter.drawImage(ToQRect(drawn), DibToQImage(m_pageImage.get()));
            }
            // Drawn after the picture so that it lies on top. It is fitted to the same area from
            // the page's own size, of which only the ratio matters, so it also works before a
            // picture has come.
            if (m_whiteBase) {
                RECT drawn{};
                const RECT content{0, 0, RoundToInt(m_whiteBase->pageWidth), RoundToInt(m_whiteBase->pageHeight)};
                FitRectKeepingAspect(&drawn, &area, &content, nullptr);
                m_whiteBase->Draw(painter, drawn, POINT{0, 0});
                painter.setBrush(Qt::NoBrush);
                painter.setPen(QPen(Qt::black, 1));
                // With a pen one pixel wide, drawRect covers one pixel more than the rectangle's
                // width and height, hence the -1: a width of 99 paints 100 columns.
                painter.drawRect(QRect(drawn.left, drawn.top, RectWidth(drawn) - 1, RectHeight(drawn) - 1));
            }
        }
        const QRect band(client.left, client.bottom - kPageCellCaptionHeight, RectWidth(client), kPageCellCaptionHeight);
        painter.fillRect(band, Qt::white);
        QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
        font.setPointSizeF(9.0);
        painter.setFont(font);
        painter.setPen(FromColorRef(m_captionColour));
        painter.drawText(band, Qt::AlignCenter | Qt::TextSingleLine, m_caption);
        if (IsLayoutButtonEnabled()) {
            const RECT r = LayoutButtonRect(client);
            painter.drawPixmap(r.left, r.top, LoadUiIcon(kLayoutIcon, kButtonWidth, kButtonHeight));
        }
        const RECT r = ShuffleButtonRect(client);
        painter.drawPixmap(r.left, r.top, LoadUiIcon(kShuffleIcon, kButtonWidth, kButtonHeight));
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0xCC, 0xCC, 0xCC), 1));
    painter.drawRect(QRect(0, 0, RectWidth(client) - 1, RectHeight(client) - 1));
    // The 3 pixel pen is centred on a rectangle one pixel inside the edge, so it covers exactly
    // the outermost three pixels, and nothing is cut off.
    if (m_state & STATE_SELECTED) {
        // 0xFF9933 as a COLORREF.
        painter.setPen(QPen(FromColorRef(0xFF9933), 3));
        painter.drawRect(QRect(1, 1, RectWidth(client) - 3, RectHeight(client) - 3));
    }
    // The mark between two cells is drawn half by each, 2 pixels on either side of their border.
    // The outer edge of the first or last shown cell has no neighbour to add its half, so that bar
    // is 4 pixels wide.
    if (m_dropMark == 0 || m_dropMark == 1) {
        QRect bar;
        if (m_dropMark == 1) {
            const int from = client.right - (m_lastShown ? 4 : 2);
            bar = QRect(from, 0, client.right - from, RectHeight(client));
        } else {
            bar = QRect(0, 0, m_firstShown ? 4 : 2, RectHeight(client));
        }
        // Difference with white inverts what is below, which keeps the bar visible on light and
        // dark pictures. The normal mode is put back because the painter belongs to the caller.
        painter.setCompositionMode(QPainter::CompositionMode_Difference);
        painter.fillRect(bar, QBrush(Qt::white, Qt::Dense4Pattern));
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
}

void CQVXAutoPageCellWnd::mousePressEvent(QMouseEvent* event)
{
    CQVXAutoPageScrollWnd* strip = Strip();
    if (event->button() != Qt::LeftButton) {
        CKD_ThumbnailWnd::mousePressEvent(event);
        return;
    }
    if (strip)
        strip->setFocus();
    // Sent before the button tests, so a click on either button selects the cell as well.
    NotifyParent(THUMBN_LBUTTONDOWN, true);
    const POINT point = ToPOINT(event->position().toPoint());
    m_pressPoint = point;
    if (HitTestLayoutButtonAt(point)) {
        // Arrives after the notice, so the strip has selected this cell.
        if (strip)
            PostAppMessage(strip, WM_QVX_OPENLAYOUTCHOOSER);
        event->accept();
        return;
    }
    if (HitTestShuffleButtonAt(point)) {
        RunShuffleStep();
        event->accept();
        return;
    }
    // Only a press outside both buttons gets here, so a drag cannot begin on a button.
    m_mouseState = MOUSE_LEFT_ITEM;
    event->accept();
}

void CQVXAutoPageCellWnd::mouseMoveEvent(QMouseEvent* event)
{
    const POINT point = ToPOINT(event->position().toPoint());
    // Qt tooltips show names as they are: no mnemonic doubling.
    viewport()->setToolTip(ButtonToolTipAt(point));
    if (m_mouseState == MOUSE_LEFT_ITEM && (event->buttons() & Qt::LeftButton)) {
        const QPoint moved = event->position().toPoint() - ToQPoint(m_pressPoint);
        // A small slip of the hand stays a click. The distance is the sum of both axes: a move of
        // 6 right and 5 up counts as 11.
        if (moved.manhattanLength() >= QApplication::startDragDistance()) {
            // Left before the drag starts, because the drag runs its own event loop and further
            // moves must not start a second one.
            m_mouseState = MOUSE_IDLE;
            DragSelectedFiles(true, nullptr);
        }
        event->accept();
        return;
    }
    if (!(event->buttons() & Qt::LeftButton))
        m_mouseState = MOUSE_IDLE;
    NotifyParent(THUMBN_MOUSEMOVE, true);
    event->accept();
}

// The caption is the page's only identity in the drag: the strip looks the source cell up by it
// again, both while hovering and on the drop.
QStringList CQVXAutoPageCellWnd::MakeDragPayload() const
{
    return MakeThumbDragPayload(THUMBDND_ORG_PACE_CELL, {m_caption});
}

bool CQVXAutoPageCellWnd::DragSelectedFiles(bool, DROPEFFECT* effect)
{
    m_insertIndex = -1;
    // The pool's shown grid must not take the page for files while it runs.
    std::vector<QPointer<QWidget>> poolTargets;
    const IAutoStripOwner* owner = Owner();
    const CQVXAutoWnd* pool = owner ? owner->GetPoolView() : nullptr;
    if (QWidget* shown = pool ? pool->GetShownDlg() : nullptr) {
        // Only grids that accept drops now are switched off and remembered, so one that was
        // already off is not switched on afterwards.
        for (CKD_ThumbnailWnd* grid : shown->findChildren<CKD_ThumbnailWnd*>()) {
            if (grid->viewport()->acceptDrops()) {
                grid->viewport()->setAcceptDrops(false);
                poolTargets.emplace_back(grid->viewport());
            }
        }
    }
    const DROPEFFECT result = DoDragDrop(CreateThumbDragData(MakeDragPayload()), DROPEFFECT_COPY);
    // Guarded pointers, since a grid may be destroyed while the drag's event loop runs.
    for (const QPointer<QWidget>& target : poolTargets) {
        if (target)
            target->setAcceptDrops(true);
    }
    if (effect)
        *effect = result;
    return result == DROPEFFECT_COPY;
}

DROPEFFECT CQVXAutoPageCellWnd::OnDragEnterFiles(QWidget*, QStringList* files, DWORD, POINT)
{
    int kind = -1;
    QStringList items;
    if (!DecodeThumbDragPayload(files, &kind, items))
        return DROPEFFECT_NONE;
    switch (kind) {
    case THUMBDND_IMAGEFILE:
    case THUMBDND_ORG:
    case THUMBDND_ORG_PACE:
    case THUMBDND_ORG_PACE_CELL: return DROPEFFECT_COPY;
    default: return DROPEFFECT_NONE;
    }
}

void CQVXAutoPageCellWnd::OnDragLeaveFiles(QWidget*)
{
    // The mark stays until the drag reaches another cell or ends.
    m_insertIndex = -1;
    viewport()->update();
}

// The pointer's half of the cell chooses the side: in a cell 200 wide, x = 101 means after it and
// x = 100 before it. The strip judges the move from the places of the dragged and the hovered
// cell, and a refused move also clears the marks.
DROPEFFECT CQVXAutoPageCellWnd::OfferPageMove(const QString& caption, POINT point)
{
    CQVXAutoPageScrollWnd* strip = Strip();
    if (!strip)
        return DROPEFFECT_NONE;
    const bool right = point.x > width() / 2;
    const int s = strip->FindCellByCaption(caption);
    const int e = strip->FindCellIndex(this);
    const TAutoPageDragOver over = DecideAutoPageDragOver(strip->GetShownKinds(), strip->GetWhiteBaseNames(), s, e, right);
    strip->SetDropMark(this, over.allowed ? (right ? 1 : 0) : -1);
    // The drag offers copy only: an allowed move is answered with copy, so
    // the drop that follows is taken.
    return over.allowed ? DROPEFFECT_COPY : DROPEFFECT_NONE;
}

DROPEFFECT CQVXAutoPageCellWnd::OnDragOverFiles(QWidget*, QStringList* files, DWORD, POINT point)
{
    int kind = -1;
    QStringList items;
    if (!DecodeThumbDragPayload(files, &kind, items) || items.isEmpty())
        return DROPEFFECT_NONE;
    if (kind == THUMBDND_BOX) {
        const CQVXAutoPageScrollWnd* strip = Strip();
        const CQVXAutoLayoutBoxDlg* dialog = strip ? strip->GetLayoutDialog() : nullptr;
        // A layout is taken only by the cell of the page the choice was opened for, because the
        // choice serves that page alone.
        return dialog && dialog->m_pageIndex == m_bookPage ? DROPEFFECT_COPY : DROPEFFECT_NONE;
    }
    if (kind == THUMBDND_ORG_PACE_CELL)
        return OfferPageMove(items.first(), point);
    return DROPEFFECT_NONE;
}

// Does nothing itself; drops are carried out in OnDropExFiles.
bool CQVXAutoPageCellWnd::OnDropFiles(QWidget*, QStringList*, DROPEFFECT, POINT)
{
    return true;
}

DROPEFFECT CQVXAutoPageCellWnd::DropLayout(const QStringList& items)
{
    // The token names a layout of the choice in this process; a stale or
    // foreign one names nothing.
    if (items.size() < 2)
        return DROPEFFECT_NONE;
    const CQVXLayoutBox* layout = FindThumbDragObject<CQVXLayoutBox>(items.at(0));
    CQVXAutoPageScrollWnd* strip = Strip();
    IAutoStripOwner* owner = Owner();
    CQVXAutoLayoutBoxDlg* dialog = strip ? strip->GetLayoutDialog() : nullptr;
    if (!layout || !owner || !dialog || dialog->m_pageIndex != m_bookPage)
        return DROPEFFECT_NONE;
    bool ok = false;
    const int number = items.at(1).toInt(&ok);
    // Tells the choice that its layout has landed, before the page is changed. This happens even
    // when the number is unreadable or -1, in which case nothing is applied.
    dialog->m_boxDropped = true;
    if (ok && number != -1)
        owner->ApplyLayoutToPage(m_bookPage, *layout, number);
    return DROPEFFECT_COPY;
}

DROPEFFECT CQVXAutoPageCellWnd::OnDropExFiles(QWidget*, QStringList* files, DROPEFFECT defaultEffect,
                                              DROPEFFECT allowedEffects, POINT point)
{
    // The state of an earlier drop is cleared first, so a refused drop leaves nothing that could
    // be taken for a new one.
    m_dropResult = 0;
    m_dropKind = -1;
    m_draggedFiles.clear();
    m_insertIndex = -1;
    m_dropMark = -1;
    int kind = -1;
    QStringList items;
    if (!DecodeThumbDragPayload(files, &kind, items) || items.isEmpty() || defaultEffect != DROPEFFECT_COPY
        || !(allowedEffects & DROPEFFECT_COPY)) {
        viewport()->update();
        return DROPEFFECT_NONE;
    }
    // 0 refuses the drop, 1 is a layout already applied, 2 a page that the strip still has to
    // move. A page dropped on its own cell gives 0.
    int result = 0;
    if (kind == THUMBDND_BOX)
        result = DropLayout(items) == DROPEFFECT_COPY ? 1 : 0;
    else if (kind == THUMBDND_ORG_PACE_CELL)
        result = items.first() != m_caption ? 2 : 0;
    viewport()->update();
    if (result == 0)
        return DROPEFFECT_NONE;
    if (CQVXAutoPageScrollWnd* strip = Strip())
        strip->setFocus();
    // Stored before the notice, because the strip's OnPageDropped reads kind, items and point back
    // from this cell.
    m_dropResult = result;
    m_dropKind = kind;
    m_draggedFiles = items;
    m_dropPoint = point;
    NotifyParent(CELLN_DROPPED, true);
    return DROPEFFECT_COPY;
}

DROPEFFECT CQVXAutoPageCellWnd::DropData(const QMimeData* data, POINT point)
{
    QStringList files;
    m_dropTarget.GetDroppedFiles(data, files);
    return OnDropExFiles(viewport(), &files, DROPEFFECT_COPY, DROPEFFECT_COPY, point);
}

DROPEFFECT CQVXAutoPageCellWnd::DragOverData(const QMimeData* data, POINT point)
{
    QStringList files;
    m_dropTarget.GetDroppedFiles(data, files);
    return OnDragOverFiles(viewport(), &files, 0, point);
}

void CQVXAutoPageCellWnd::OnCellKeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    if (key == Qt::Key_A && (modifiers & Qt::ControlModifier)) {
        SelectAll(true);
        return;
    }
    if (m_focusIndex < 0)
        return;
    const int columns = PageCellColumns(GetItemCount());
    int target = m_focusIndex;
    switch (key) {
    case Qt::Key_Left: target -= 1; break;
    case Qt::Key_Right: target += 1; break;
    case Qt::Key_Up: target -= columns; break;
    case Qt::Key_Down: target += columns; break;
    default: return;
    }
    // Steps beyond the ends are ignored, not wrapped. With 7 items in 3 columns, Down from index 5
    // would give 8 and does nothing, while Left from index 3 goes to 2, the end of the row above.
    if (target == m_focusIndex || target < 0 || target >= GetItemCount())
        return;
    m_focusIndex = target;
    SelectItem(target, true, false);
    viewport()->update();
}
