/*
 * Lays out, sorts and paints the photo cells and keeps scroll bars of its own beside the grid. A
 * size goes through ComputeThumbCellGeometry into SetCellLayout and RecalcLayout, and painting
 * then runs from m_firstVisible down to the lower edge of the window. The item list is read and
 * reordered under m_dataLock; drawing copies a record out under it, lets go, and then takes the
 * master-list lock for the picture, so the two are not nested. The window's hidden bars hold the
 * scroll state, and their signals refresh the bars shown instead. Cells are drawn and paths found
 * only once m_initialized is set.
 */
#include "organizer/CQVXOrgThumbnailBase.h"

#include "organizer/CQVXOrgThumbnailDataManager.h"
#include "organizer/OrgThumbnailRules.h"
#include "organizer/OrgThumbnailSorting.h"
#include "organizer/OrganizerServices.h"
#include "organizer/OrganizerWindows.h"

#include "ui/CQVXThumbnailWnd.h"
#include "ui/CScrollBarBase.h"
#include "ui/UiResources.h"

#include "foundation/CQVXOrgThumbnailData.h"
#include "foundation/ImageFileChecks.h"
#include "foundation/StringFunctions.h"
#include "foundation/ThumbDragPayload.h"
#include "platform/Geometry.h"
#include "shared/CKD_DibBuffer.h"
#include "shared/DrawingFunctions.h"
#include "shared/GeometryUtils.h"

#include <QFontDatabase>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>

namespace {

// A COLORREF holds red in its lowest byte, so the channels are taken out one by one; handing the
// number over as a QRgb would swap red and blue.
QColor ColourOf(COLORREF c)
{
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

// Four filled strips that all lie inside r, so a thicker frame grows inwards and stays within its
// cell. Right and bottom are exclusive: with right 100 and width 3 the right strip covers columns
// 97 to 99.
void DrawFrame(QPainter& painter, const RECT& r, COLORREF colour, int width)
{
    const QColor c = ColourOf(colour);
    const int w = int(r.right - r.left);
    const int h = int(r.bottom - r.top);
    painter.fillRect(QRect(int(r.left), int(r.top), w, width), c);
    painter.fillRect(QRect(int(r.left), int(r.bottom) - width, w, width), c);
    painter.fillRect(QRect(int(r.left), int(r.top), width, h), c);
    painter.fillRect(QRect(int(r.right) - width, int(r.top), width, h), c);
}

// A panel filled inside a 2-pixel frame (the selected cell, the keyword line).
void DrawPanel(QPainter& painter, const RECT& r, COLORREF fill, COLORREF frame)
{
    RECT inner = r;
    InflateRect(inner, -2, -2);
    painter.fillRect(ToQRect(inner), ColourOf(fill));
    DrawFrame(painter, r, frame, 2);
}

// Null for a missing manager and for an item of another record type, so callers need one test for
// both. The record belongs to the manager: use it only while m_dataLock is held.
const CQVXOrgThumbnailData* RecordAt(const CKD_ThumbnailDataManager* manager, int index)
{
    return dynamic_cast<const CQVXOrgThumbnailData*>(manager ? manager->GetAt(index) : nullptr);
}

QFont DefaultCaptionFont()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSize(9);
    return font;
}

} // namespace

CQVXOrgThumbnailBase::CQVXOrgThumbnailBase(IOrgServices* services, QWidget* parent)
    : CKD_ThumbnailWnd(parent), m_captionFont(DefaultCaptionFont()), m_captionColour(RGB(51, 51, 51)), m_services(services)
{
    SetLoaderFunction([](const QString& path, CKD_ThumbnailData*) { return LoadImageFileToDib(path, 1, 0, 0); });
    m_bandTimer = new QTimer(this);
    // At most five scroll steps a second while the band is held outside the window;
    // TrackRubberBand starts the timer.
    m_bandTimer->setInterval(200);
    connect(m_bandTimer, &QTimer::timeout, this, [this] { OnRubberBandScrollTimer(); });
}

CQVXOrgThumbnailBase::~CQVXOrgThumbnailBase()
{
    // The bars are children of the parent, so the grid's end would leave them standing. If the
    // parent deleted them first, the QPointer is null and the delete does nothing.
    for (const QPointer<CScrollBarBase>& bar : m_ownBars)
        delete bar.data();
    // Loading ends before the records are removed, so that no load is left working on a record
    // that is gone.
    StopLoading();
    std::lock_guard lock(m_dataLock);
    if (m_dataManager)
        m_dataManager->RemoveAll();
}

void CQVXOrgThumbnailBase::ShowScrollBar(int bar, bool show)
{
    // The window's own bars stay hidden; they keep the scroll state the own
    // bars read and drive.
    CKD_ThumbnailWnd::ShowScrollBar(bar, false);
    // Other values, such as one meaning both bars, only hide the window's bars and leave the own
    // ones as they are.
    if (bar != SB_VERT && bar != SB_HORZ)
        return;
    const int kind = bar == SB_VERT ? kOwnVertical : kOwnHorizontal;
    CScrollBarBase* own = m_ownBars[kind].data();
    if (!own)
        return;
    // A repeated call must not touch the geometry, or each one would take another bar's width from
    // the grid. The scroll range may have changed all the same, so a shown bar gets its thumb
    // updated.
    if (show == m_ownBarShown[kind]) {
        if (show)
            own->UpdateThumb();
        return;
    }
    // Set before the geometry changes: a repaint reads it to leave the border open, and a call
    // that comes back here through the resize finds the state settled and returns early.
    m_ownBarShown[kind] = show;
    own->setVisible(show);
    QRect area = geometry();
    // With a 13-pixel bar a grid 500 wide shrinks to 487 when the bar shows and goes back to 500
    // when it hides.
    const int change = show ? -CScrollBarBase::THICKNESS : CScrollBarBase::THICKNESS;
    if (kind == kOwnVertical)
        area.setRight(area.right() + change);
    else
        area.setHeight(area.height() + change);
    setGeometry(area);
    // Qt holds back the resize event of a hidden widget, so the bars are placed here as well and
    // not only from resizeEvent.
    PlaceOwnBars();
}

// Does nothing when the bar exists or the grid has no parent. The bar must be the parent's child
// because it stands outside the grid's rectangle, where a child of the grid would be clipped.
void CQVXOrgThumbnailBase::CreateOwnBar(int bar)
{
    const int kind = bar == SB_VERT ? kOwnVertical : kOwnHorizontal;
    if (m_ownBars[kind] || !parentWidget())
        return;
    auto* own = new CScrollBarBase;
    own->m_nKind = kind == kOwnVertical ? CScrollBarBase::KIND_VERTICAL : CScrollBarBase::KIND_HORIZONTAL;
    own->m_pBound = this;
    own->Create(parentWidget());
    m_ownBars[kind] = own;
    QScrollBar* windowBar = kind == kOwnVertical ? verticalScrollBar() : horizontalScrollBar();
    // The parent can delete the bar while the grid lives on, hence the test. The grid is the
    // context of both connections, so they end with it.
    const auto update = [this, kind] {
        if (m_ownBars[kind])
            m_ownBars[kind]->UpdateThumb();
    };
    connect(windowBar, &QScrollBar::valueChanged, this, update);
    connect(windowBar, &QScrollBar::rangeChanged, this, update);
}

CScrollBarBase* CQVXOrgThumbnailBase::GetOwnBar(int bar) const
{
    // Any value other than SB_VERT means the horizontal bar.
    return m_ownBars[bar == SB_VERT ? kOwnVertical : kOwnHorizontal].data();
}

// Works in the parent's coordinates, just past the grid's right and lower edge. Hidden bars are
// placed too, so they are in position when shown.
void CQVXOrgThumbnailBase::PlaceOwnBars()
{
    if (CScrollBarBase* vertical = m_ownBars[kOwnVertical].data()) {
        vertical->setGeometry(x() + width(), y(), CScrollBarBase::THICKNESS, height());
        vertical->UpdateThumb();
    }
    if (CScrollBarBase* horizontal = m_ownBars[kOwnHorizontal].data()) {
        horizontal->setGeometry(x(), y() + height(), width(), CScrollBarBase::THICKNESS);
        horizontal->UpdateThumb();
    }
}

void CQVXOrgThumbnailBase::resizeEvent(QResizeEvent* event)
{
    CKD_ThumbnailWnd::resizeEvent(event);
    PlaceOwnBars();
}

// The bars are siblings of the grid, so a move does not carry them along.
void CQVXOrgThumbnailBase::moveEvent(QMoveEvent* event)
{
    CKD_ThumbnailWnd::moveEvent(event);
    PlaceOwnBars();
}

void CQVXOrgThumbnailBase::Initialize(UINT notificationMessage)
{
    // Made before the base's readying, because ShowScrollBar returns without recording anything
    // while the own bar is missing. Only the vertical bar is made here; a grid that wants a
    // horizontal one calls CreateOwnBar itself.
    CreateOwnBar(SB_VERT);
    CKD_ThumbnailWnd::Initialize(notificationMessage);
    // The grid takes no drop: files from the file manager go on to the view
    // dialog around it.
    m_dropTarget.Revoke();
    // The viewport is a widget with a flag of its own. Qt offers a drag to the nearest parent that
    // accepts drops, so both have to refuse before the dialog gets it.
    viewport()->setAcceptDrops(false);
    setAcceptDrops(false);
    const int stored = GetOrgStoredInt(m_services, QStringLiteral("Organizer"), QStringLiteral("Thumb_Slider_Pos"),
                                       kThumbDefaultScale);
    // A stored number outside the scale is ignored and leaves the layout as the base readied it.
    ApplyThumbnailSize(stored);
}

// A refused size changes nothing, m_scale included. The geometry also depends on the Selvaro mode
// and on m_showCaptions, so the size has to be applied again after either changes.
void CQVXOrgThumbnailBase::ApplyThumbnailSize(int size)
{
    TThumbCellGeometry g;
    if (!ComputeThumbCellGeometry(size, IsOrgSelvaroMode(m_services), m_showCaptions, &g))
        return;
    m_scale = size;
    SetCellLayout(g.cell, g.spacing, g.margin, &g.image, &g.text);
    RecalcLayout();
}

void CQVXOrgThumbnailBase::SetThumbnailSize(int)
{
    // Zero marks a cell that did not come from the size scale; GetThumbnailScale then works from
    // the cell width, here 100. The picture area is 80 by 80, with a text area 90 wide and 20 high
    // starting 5 pixels below it.
    m_scale = 0;
    const RECT image{10, 5, 90, 85};
    const RECT text{5, 90, 95, 110};
    SetCellLayout(SIZE{100, 135}, SIZE{10, 10}, POINT{2, 2}, &image, &text);
}

int CQVXOrgThumbnailBase::GetThumbnailScale() const
{
    // The cell width loses half a pixel of an odd size: the size applied
    // reads back as it was, so a slider set from it does not creep.
    return m_scale > 0 ? m_scale : ThumbScaleFromCellWidth(m_cellSize.cx);
}

// Removal and refilling happen under one hold of the lock, so no other holder sees the list empty
// or half filled. Selection and marks move with their records.
void CQVXOrgThumbnailBase::SortItemsBy(int key, bool ascending)
{
    {
        std::lock_guard lock(m_dataLock);
        if (!m_dataManager)
            return;
        // The shared pointers keep the records alive through RemoveAll.
        std::vector<std::shared_ptr<CKD_ThumbnailData>> items;
        for (int i = 0; i < m_dataManager->GetCount(); ++i)
            items.push_back(m_dataManager->GetShared(i));
        SortOrgItems(items, key, ascending);
        m_dataManager->RemoveAll();
        for (auto& item : items)
            m_dataManager->Add(std::move(item));
    }
    // Asked for after the lock is released, since drawing takes m_dataLock itself.
    viewport()->update();
}

// Keeps what the caller's list already holds and adds in item order. A photo standing in two
// groups counts once: selected a, b, a gives a, b. Paths are compared with case.
void CQVXOrgThumbnailBase::GetSelectedFiles(QStringList& paths) const
{
    std::lock_guard lock(m_dataLock);
    for (int i = 0; m_dataManager && i < m_dataManager->GetCount(); ++i) {
        const CKD_ThumbnailData* item = m_dataManager->GetAt(i);
        if (item && item->m_selected && !paths.contains(item->m_path))
            paths.append(item->m_path);
    }
}

// Takes the keywords of all records, whether selected or not and whatever their m_shown says.
void CQVXOrgThumbnailBase::CollectKeywords(QStringList& keywords) const
{
    std::lock_guard lock(m_dataLock);
    for (int i = 0; m_dataManager && i < m_dataManager->GetCount(); ++i) {
        const CQVXOrgThumbnailData* record = RecordAt(m_dataManager.get(), i);
        if (record)
            AddThumbKeywords(keywords, record->m_keywords);
    }
}

// Looks the photo area up anew, as UnlockFrameData does, so the grid has to stay in the same
// window between the two calls. Every call needs its matching unlock.
void CQVXOrgThumbnailBase::LockFrameData()
{
    if (IOrgPhotoList* list = FindOrgWindow<IOrgPhotoList>(this))
        list->LockFrameData();
}

void CQVXOrgThumbnailBase::UnlockFrameData()
{
    if (IOrgPhotoList* list = FindOrgWindow<IOrgPhotoList>(this))
        list->UnlockFrameData();
}

bool CQVXOrgThumbnailBase::IsFrameDataLocked() const
{
    const IOrgPhotoList* list = FindOrgWindow<IOrgPhotoList>(this);
    return list && list->IsFrameDataLocked();
}

// The test has a side effect, the repaint of the item found. Case counts: A.jpg does not find
// a.jpg. An override of ContainsPathRect changes how much is repainted.
bool CQVXOrgThumbnailBase::ContainsPath(const QString& path)
{
    if (!m_initialized || GetItemCount() == 0)
        return false;
    const int found = FindItemByPath(path, Qt::CaseSensitive);
    if (found < 0)
        return false;
    RefreshShownRect(ContainsPathRect(found), true);
    return true;
}

RECT CQVXOrgThumbnailBase::ContainsPathRect(int index)
{
    RECT image;
    GetItemImageRect(&image, index);
    return image;
}

// Only the direct parent is asked. With another widget in between the result is null, and the
// cells show neither pictures nor badges.
IOrgGridOwner* CQVXOrgThumbnailBase::GetOwner() const
{
    return dynamic_cast<IOrgGridOwner*>(parentWidget());
}

// A manager already there keeps its records and is only told its owner.
void CQVXOrgThumbnailBase::CreateDataManager()
{
    if (!m_dataManager)
        m_dataManager = std::make_unique<CQVXOrgThumbnailDataManager>(this);
    else
        m_dataManager->SetOwner(this);
}

void CQVXOrgThumbnailBase::DrawItems(QPainter& painter)
{
    const QRect client = ClientRect();
    painter.fillRect(client, Qt::white);
    if (m_initialized) {
        const int count = GetItemCount();
        for (int i = std::max(0, m_firstVisible); i < count; ++i) {
            RECT cell;
            GetItemRect(&cell, i);
            // Ends the loop at the first cell below the window, which relies on later items not
            // lying higher up.
            if (cell.top >= client.height())
                break;
            // A cell that starts left of or above the window is left out whole; one that runs over
            // the right or lower edge is drawn and clipped.
            if (cell.left >= 0 && cell.top >= 0 && cell.left < client.width())
                DrawItem(painter, i, nullptr);
        }
    }
    // Comes last so that the border and the band lie over the cells.
    DrawFrameAndBand(painter);
}

void CQVXOrgThumbnailBase::DrawFrameAndBand(QPainter& painter)
{
    const QRect client = ClientRect();
    painter.setPen(ColourOf(RGB(204, 204, 204)));
    const int w = client.width();
    const int h = client.height();
    if (m_ownBarShown[kOwnVertical]) {
        painter.drawLine(0, 0, w - 1, 0);
        painter.drawLine(0, h - 1, w - 1, h - 1);
        painter.drawLine(0, 0, 0, h - 1);
    } else {
        // A one-pixel outline is one pixel larger than its rectangle, so 1 is taken off: at width
        // 200 the right line falls on column 199, the last one.
        painter.drawRect(0, 0, w - 1, h - 1);
    }
    if (m_bandShown) {
        QPen pen(Qt::black, 1, Qt::DotLine);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // The band may have been pulled up or to the left, so its corners are put in order first.
        const QRect band = ToQRect(m_band).normalized();
        painter.drawRect(band.adjusted(0, 0, -1, -1));
    }
}

// Draws nothing for an unselected cell, because DrawItem has just filled the cell white; an
// override can count on that fill too.
void CQVXOrgThumbnailBase::DrawItemFrame(QPainter& painter, const RECT& cell, bool selected)
{
    if (selected)
        DrawPanel(painter, cell, RGB(221, 221, 221), RGB(170, 170, 170));
}

// The record is copied under m_dataLock, which is released before the owner is asked for the
// picture. A missing record, one with m_shown 0 or a grid without a parent draws nothing.
void CQVXOrgThumbnailBase::DrawItem(QPainter& painter, int index, const POINT* position)
{
    QString path;
    QString name;
    QStringList keywords;
    bool selected = false;
    bool marked = false;
    int rate = 0;
    int label = 5;
    {
        std::lock_guard lock(m_dataLock);
        const CQVXOrgThumbnailData* record = RecordAt(m_dataManager.get(), index);
        if (!record || record->m_shown == 0 || !parentWidget())
            return;
        path = record->m_path;
        name = record->m_displayName;
        keywords = record->m_keywords;
        selected = record->m_selected;
        marked = record->m_marked != 0;
        rate = record->m_rate;
        label = record->m_label;
    }
    RECT cell;
    RECT image;
    RECT text;
    GetItemDrawRects(index, position, &cell, &image, &text);
    painter.fillRect(ToQRect(cell), Qt::white);
    DrawItemFrame(painter, cell, selected);
    if (marked)
        DrawFrame(painter, cell, RGB(255, 153, 51), 3);

    IOrgGridOwner* owner = GetOwner();
    RECT drawn{};
    bool pictureDrawn = false;
    // The picture belongs to the master list, so fitting and drawing both finish before the
    // unlock. The lock is not released by scope: do not return between the two calls.
    LockFrameData();
    if (const CKD_DibBuffer* picture = owner ? owner->GetPictureForPath(path) : nullptr;
        picture && GetDibWidth(picture) > 0 && GetDibHeight(picture) > 0) {
        const RECT content{0, 0, GetDibWidth(picture), GetDibHeight(picture)};
        FitRectKeepingAspect(&drawn, &image, &content, nullptr);
        DrawDibInRect(&painter, picture, &drawn, false);
        pictureDrawn = true;
    }
    UnlockFrameData();
    // Grown by one pixel so that the line runs around the picture and not over its edge. Without a
    // picture the empty picture area gets the outline.
    RECT outline = pictureDrawn ? drawn : image;
    InflateRect(outline, 1, 1);
    DrawFrame(painter, outline, RGB(102, 102, 102), 1);
    // Without a picture there is no corner to anchor the badge on.
    if (const UINT badge = OrgUseCountBadge(owner ? owner->GetUseCount(path) : 0); badge && pictureDrawn) {
        // Of the icon's 25 pixels, 15 lie over the picture's lower right corner and 10 stick out
        // each way.
        const QPixmap icon = LoadUiIcon(badge, 25, 25);
        painter.drawPixmap(int(drawn.right) - 15, int(drawn.bottom) - 15, icon);
    }
    // Leaves before painter.save, so save and restore stay paired.
    if (!m_showCaptions)
        return;

    painter.save();
    painter.setFont(m_captionFont);
    const QString rateText = GetRateText(rate);
    RECT labelArea = ThumbLabelArea(text);
    if (IsOrgLabelShown(rate, label)) {
        InflateRect(labelArea, 2, 0);
        RECT band = labelArea;
        const int middle = int(band.left + band.right) / 2;
        // Caps the band at 60 pixels around the middle: an area from 3 to 97 has its middle at 50
        // and gives a band from 20 to 80. A narrower area is filled completely.
        if (band.right - band.left > 60) {
            band.left = middle - 30;
            band.right = middle + 30;
        }
        COLORREF colour = 0;
        // A label without a colour gets no band, but the rating text below is still drawn.
        if (GetThumbLabelColour(label, &colour)) {
            // Rounded end caps on a band of the label's colour.
            painter.setRenderHint(QPainter::Antialiasing, true);
            painter.setPen(Qt::NoPen);
            painter.setBrush(ColourOf(colour));
            const QRectF r(double(band.left), double(band.top), double(band.right - band.left),
                           double(band.bottom - band.top));
            painter.drawRoundedRect(r.adjusted(0, 2, 0, -2), 8, 8);
            painter.setRenderHint(QPainter::Antialiasing, false);
        }
    }
    // The band leaves the painter without a pen, so it is set again here; the text then goes over
    // the band.
    painter.setPen(ColourOf(m_captionColour));
    const QFontMetrics metrics = painter.fontMetrics();
    if (!rateText.isEmpty()) {
        const QRect r = ToQRect(labelArea);
        painter.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, metrics.elidedText(rateText, Qt::ElideRight, r.width()));
    }
    const QRect textRect = ToQRect(text);
    // The name wraps, so it is shortened at twice the width, about two lines: in an area 90 wide
    // it is cut at 180 pixels.
    painter.drawText(textRect, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                     metrics.elidedText(ThumbCaption(name, m_showExtension), Qt::ElideRight, textRect.width() * 2));
    const QString keywordLine = keywords.join(QLatin1Char(','));
    if (!keywordLine.isEmpty()) {
        RECT area = ThumbKeywordArea(text);
        InflateRect(area, 2, 0);
        DrawPanel(painter, area, RGB(238, 238, 238), RGB(204, 204, 204));
        const QRect r = ToQRect(area);
        // The 4 pixels are the panel's frame, 2 on either side, which the text must not cover.
        painter.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, metrics.elidedText(keywordLine, Qt::ElideRight, r.width() - 4));
    }
    painter.restore();
}

// The button makes no difference. With nothing selected no drag starts, and a photo selected in
// two cells travels once, as GetSelectedFiles leaves out repeats.
bool CQVXOrgThumbnailBase::DragSelectedFiles(bool, DROPEFFECT* effect)
{
    QStringList paths;
    GetSelectedFiles(paths);
    if (paths.isEmpty())
        return false;
    return DragCopyData(CreateThumbDragData(MakeThumbDragPayload(THUMBDND_ORG, paths)), effect);
}

QString CQVXOrgThumbnailBase::GetItemText(int index) const
{
    // Held until the text is built, since the record may go once the lock is released.
    std::lock_guard lock(m_dataLock);
    const CQVXOrgThumbnailData* record = RecordAt(m_dataManager.get(), index);
    return record ? OrgTooltipText(*record) : QString();
}

// Posts nothing without a focus item, so the index that reaches the parent is not negative.
void CQVXOrgThumbnailBase::PostActivation(int kind)
{
    if (m_focusIndex >= 0)
        PostToParent(WM_QVX_THUMBACTIVATE, WPARAM(kind), LPARAM(m_focusIndex));
}
