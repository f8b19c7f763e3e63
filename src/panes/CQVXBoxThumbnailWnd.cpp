/*
 * Lists box layouts as thumbnail cells whose pictures are painted from the layouts themselves, not
 * loaded from files. SetBoxes wraps borrowed layout pointers in items under m_dataLock, and the
 * drawing, text and selection code finds them again through a dynamic_cast under the same lock.
 * DrawItem also needs the white base, so the owner sets that before cells are painted. Delete,
 * menu choices, hint clicks and folder changes are not acted on here but go to the parent widget
 * as messages. A drag sends out a token for a private clone, while dropped files are copied into
 * m_targetFolder.
 */
#include "panes/CQVXBoxThumbnailWnd.h"
#include "foundation/ProgramMessages.h"
#include "ui/ProgramCommands.h"

#include "panes/BoxChoice.h"

#include "foundation/FolderOperations.h"
#include "foundation/FoundationServices.h"
#include "foundation/ImageFileChecks.h"
#include "foundation/ThumbDragPayload.h"
#include "model/CPageWhiteBase.h"
#include "model/CQVXLayoutBox.h"
#include "platform/AppMessage.h"
#include "platform/AppMessageNumbers.h"
#include "platform/Geometry.h"
#include "shared/GeometryUtils.h"
#include "shared/PathUtilities.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QMenu>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

#include <climits>
#include <cmath>

namespace {

constexpr COLORREF kBackground = 0xEDEDED;
constexpr int kHintWidth = 220;
constexpr int kHintHeight = 60;

// A COLORREF keeps red in its lowest byte, so 0x0000FF becomes QColor(255, 0, 0).
QColor ColorOf(COLORREF c)
{
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

// RECT's right and bottom lie just outside the area, so {10, 20, 110, 70} becomes a QRect at (10,
// 20) of 100 x 50.
QRect ToRect(const RECT& r)
{
    return QRect(int(r.left), int(r.top), int(r.right - r.left), int(r.bottom - r.top));
}

// The size is rounded before it is tested: a width of 0.4 becomes 0, which has no usable aspect
// ratio, and the frame comes back whole.
RECT FitInto(const RECT& frame, double width, double height)
{
    RECT out{};
    const RECT content{0, 0, LONG(std::lround(width)), LONG(std::lround(height))};
    if (content.right <= 0 || content.bottom <= 0)
        return frame;
    FitRectKeepingAspect(&out, &frame, &content, nullptr);
    return out;
}

} // namespace

void CQVXBoxThumbnailData::Clear()
{
    // Only the pointer is dropped, since the layout belongs to someone else.
    m_layout = nullptr;
    CQVXThumbnailData::Clear();
}

void CQVXBoxThumbnailData::CopyFrom(const CKD_ThumbnailData* other)
{
    CQVXThumbnailData::CopyFrom(other);
    // An item of another type leaves m_layout as it was; only the base fields are taken from it.
    if (const auto* box = dynamic_cast<const CQVXBoxThumbnailData*>(other))
        m_layout = box->m_layout;
}

// The clone points at the same layout as this item, so it is valid no longer than that layout is.
std::unique_ptr<CKD_ThumbnailData> CQVXBoxThumbnailData::Clone() const
{
    auto copy = std::make_unique<CQVXBoxThumbnailData>();
    copy->CopyFrom(this);
    return copy;
}

CQVXBoxThumbnailWnd::CQVXBoxThumbnailWnd(QWidget* parent)
    : CQVXThumbnailWnd(true, parent)
{
}

void CQVXBoxThumbnailWnd::InitializeList()
{
    Initialize(0);
    // Several cells can be selected together, although DragSelectedFiles refuses to start with
    // more than one.
    m_multipleSelectionAllowed = true;
    m_renameAllowed = false;
}

int CQVXBoxThumbnailWnd::SetBoxes(const std::vector<const CQVXLayoutBox*>& layouts, bool showHint)
{
    StopLoading();
    // The first fill may come before there is a data manager. CQVXGuideLineThumbnailWnd::SetSets
    // relies on this step, as it adds its items without testing the pointer.
    if (!m_dataManager)
        CreateDataManager();
    {
        std::lock_guard lock(m_dataLock);
        m_dataManager->RemoveAll();
        m_hint = showHint;
        for (const CQVXLayoutBox* layout : layouts) {
            auto item = std::make_shared<CQVXBoxThumbnailData>();
            // A null layout still gets a cell, with no path or name, so that item indexes keep
            // matching the vector passed in. It counts in the returned number too.
            item->m_layout = layout;
            item->m_path = layout ? layout->path : QString();
            item->m_displayName = layout ? layout->name : QString();
            // There is no picture to wait for, so the item counts as loaded from the start.
            item->m_loadState = THUMBLOAD_DONE;
            m_dataManager->Add(std::move(item));
        }
    }
    // The old index referred to items that have just been removed.
    m_focusIndex = -1;
    RecalcLayout();
    StartLoading();
    viewport()->update();
    return int(layouts.size());
}

// The pointer is used after the lock is released, so callers may keep it only until the owner
// refills its layouts.
const CQVXLayoutBox* CQVXBoxThumbnailWnd::GetLayoutAt(int index) const
{
    std::lock_guard lock(m_dataLock);
    const auto* item = dynamic_cast<const CQVXBoxThumbnailData*>(m_dataManager ? m_dataManager->GetAt(index) : nullptr);
    return item ? item->m_layout : nullptr;
}

std::vector<const CQVXLayoutBox*> CQVXBoxThumbnailWnd::GetSelectedLayouts() const
{
    std::vector<const CQVXLayoutBox*> out;
    std::lock_guard lock(m_dataLock);
    const int count = m_dataManager ? m_dataManager->GetCount() : 0;
    for (int i = 0; i < count; ++i) {
        const auto* item = dynamic_cast<const CQVXBoxThumbnailData*>(m_dataManager->GetAt(i));
        // Selected cells without a layout are left out, so the result can be shorter than
        // GetSelectedCount.
        if (item && item->m_selected && item->m_layout)
            out.push_back(item->m_layout);
    }
    return out;
}

// A client area of 400 x 300 gives {90, 120, 310, 180}. Drawing and the click test in
// mousePressEvent both use this rectangle and so stay in step.
RECT CQVXBoxThumbnailWnd::GetEmptyHintRect() const
{
    const QRect client = ClientRect();
    const int cx = client.width() / 2;
    const int cy = client.height() / 2;
    return RECT{cx - kHintWidth / 2, cy - kHintHeight / 2, cx + kHintWidth / 2, cy + kHintHeight / 2};
}

void CQVXBoxThumbnailWnd::DrawItems(QPainter& painter)
{
    const QRect client = ClientRect();
    painter.fillRect(client, ColorOf(kBackground));
    if (m_initialized) {
        const int count = GetItemCount();
        if (count == 0 && m_hint) {
            const QRect hint = ToRect(GetEmptyHintRect());
            painter.save();
            painter.setPen(QPen(Qt::black, 2));
            painter.setBrush(QColor(184, 184, 184));
            painter.drawRoundedRect(hint, 2, 2);
            painter.setFont(m_captionFont);
            painter.setPen(ColorOf(m_captionColor));
            painter.drawText(hint, Qt::AlignCenter | Qt::TextWordWrap, GetFoundationMessageText(kMsgBoxHint));
            painter.restore();
        }
        for (int i = 0; i < count; ++i) {
            RECT cell;
            GetItemRect(&cell, i);
            if (cell.top >= 0 && cell.top <= client.height() && cell.left >= 0 && cell.left <= client.width())
                DrawItem(painter, i, nullptr);
        }
    }
    // The border comes last so that no cell paints over it. It is one pixel smaller each way
    // because drawRect with a one-pixel pen covers an extra column and row.
    painter.save();
    painter.setPen(ColorOf(0x808080));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(client.adjusted(0, 0, -1, -1));
    painter.restore();
}

// Centres the image across the cell and in the height left above the caption. A 120 x 150 cell at
// the origin with a 100 x 100 image and a caption 30 high leaves 120 of height, giving {10, 10,
// 110, 110}.
void CQVXBoxThumbnailWnd::GetItemImageRect(RECT* out, int index) const
{
    if (!out)
        return;
    GetItemRect(out, index);
    const RECT image = GetImageRect();
    const RECT text = GetTextRect();
    const int width = int(image.right - image.left);
    const int height = int(image.bottom - image.top);
    const int left = int(out->left + (out->right - out->left - width) / 2);
    const int room = int(out->bottom - out->top - (text.bottom - text.top));
    const int top = int(out->top + (room - height) / 2);
    *out = RECT{left, top, left + width, top + height};
}

// Centres the caption in the strip that remains below the image's height, counted from the top of
// the cell. In a 120 x 150 cell with a 100 x 100 image and a 100 x 30 caption, 50 remain and the
// caption gets {10, 110, 110, 140}, right under the image.
void CQVXBoxThumbnailWnd::GetItemTextRect(RECT* out, int index) const
{
    if (!out)
        return;
    GetItemRect(out, index);
    const RECT image = GetImageRect();
    const RECT text = GetTextRect();
    const int width = int(text.right - text.left);
    const int height = int(text.bottom - text.top);
    const int left = int(out->left + (out->right - out->left - width) / 2);
    const int below = int(out->top + (image.bottom - image.top));
    const int top = below + int(out->bottom - below - height) / 2;
    *out = RECT{left, top, left + width, top + height};
}

void CQVXBoxThumbnailWnd::DrawItem(QPainter& painter, int index, const POINT* position)
{
    RECT cell;
    RECT image;
    RECT text;
    GetItemDrawRects(index, position, &cell, &image, &text);
    // Held until the paint ends, because the item and its layout are read down to the caption.
    std::lock_guard lock(m_dataLock);
    const auto* item = dynamic_cast<const CQVXBoxThumbnailData*>(m_dataManager ? m_dataManager->GetAt(index) : nullptr);
    if (!item)
        return;
    painter.fillRect(ToRect(cell), ColorOf(kBackground));
    RECT frame = image;
    InflateRect(frame, 2, 2);
    DrawCellBackground(painter, frame, item->m_selected);
    // Such a cell shows just its background and selection frame, without a caption.
    if (!item->m_layout || !m_whiteBase)
        return;
    const CQVXLayoutBox& layout = *item->m_layout;
    // Pages of different sizes show at one scale: the book's largest page
    // takes the cell, each page its share of it.
    const RECT largest = FitInto(image, std::round(m_whiteBase->referenceWidth), std::round(m_whiteBase->referenceHeight));
    // With a 100 x 100 image area and a largest page of 200 x 100, the book takes 100 x 50; a page
    // of 100 x 100 then takes 50 x 50, the same half scale.
    const RECT page = FitInto(largest, m_whiteBase->pageWidth, m_whiteBase->pageHeight);
    const CQVXXmlBox* definition = FindBoxDefinition(*m_whiteBase, layout.boxId);
    TQVXBoxAreaMap areas;
    // Starts inside out so that the first area replaces all four edges. The values mean nothing
    // until then, which is why the target below tests for areas first.
    RECT bounds{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    if (definition) {
        areas = definition->offsets;
        for (const CQVXXmlBox::TQVXBoxRect& area : definition->offsets) {
            bounds.left = std::min(bounds.left, area.maxRect.left);
            bounds.top = std::min(bounds.top, area.maxRect.top);
            bounds.right = std::max(bounds.right, area.maxRect.right);
            bounds.bottom = std::max(bounds.bottom, area.maxRect.bottom);
        }
    }
    // Only the size of the joined areas counts here, not their position: areas spanning 80 x 40
    // take 50 x 25 of a 50 x 50 page. Without a definition or areas the layout gets the whole
    // page.
    const RECT target = areas.isEmpty() ? page : FitInto(page, double(bounds.right - bounds.left), double(bounds.bottom - bounds.top));
    RECT outline = target;
    // One pixel larger than the target, so the black border runs around the preview and not over
    // it.
    InflateRect(outline, 1, 1);
    painter.save();
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    painter.drawRect(ToRect(outline).adjusted(0, 0, -1, -1));
    painter.restore();
    layout.DrawPreview(painter, areas, target);
    painter.save();
    painter.setFont(m_captionFont);
    painter.setPen(ColorOf(m_captionColor));
    const QRect textRect = ToRect(text);
    // The name is cut at twice the width because it may wrap: a caption 100 wide keeps about 200
    // pixels of text, roughly two lines.
    painter.drawText(textRect, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextWordWrap,
                     painter.fontMetrics().elidedText(layout.name, Qt::ElideRight, textRect.width() * 2));
    painter.restore();
}

QString CQVXBoxThumbnailWnd::GetItemText(int index) const
{
    const CQVXLayoutBox* layout = GetLayoutAt(index);
    return layout ? layout->name : QString();
}

bool CQVXBoxThumbnailWnd::DragSelectedFiles(bool, DROPEFFECT* effect)
{
    const std::vector<const CQVXLayoutBox*> selected = GetSelectedLayouts();
    // Both counts are needed. One real layout selected with one empty cell gives 1 and 2, and the
    // drag is refused.
    if (selected.size() != 1 || GetSelectedCount() != 1)
        return false;
    // The drag owns a copy: the pane may refill its layouts before the drop.
    const std::unique_ptr<CQVXLayoutBox> carried = selected.front()->Clone();
    // Declared after the clone, the token is destroyed before it, so it never refers to a freed
    // layout.
    const CScopedDragToken token(carried.get());
    QMimeData* data = CreateThumbDragData(MakeThumbDragPayload(THUMBDND_BOX, {token.Text()}));
    if (!data)
        return false;
    const DROPEFFECT result = DoDragDrop(data, DROPEFFECT_COPY);
    // The early returns above leave *effect untouched; from here on it also reports a drag that
    // ended without a drop.
    if (effect)
        *effect = result;
    return result == DROPEFFECT_COPY;
}

DROPEFFECT CQVXBoxThumbnailWnd::DoDragDrop(QMimeData* data, DROPEFFECT allowedEffects)
{
    if (m_duringDrag) {
        // This branch takes over the data and frees it when the callback returns, so the callback
        // must not keep a reference. The caller sees a drag that was not dropped.
        const std::unique_ptr<QMimeData> owned(data);
        m_duringDrag(*owned);
        return DROPEFFECT_NONE;
    }
    return CQVXThumbnailWnd::DoDragDrop(data, allowedEffects);
}

DROPEFFECT CQVXBoxThumbnailWnd::OnDragEnterFiles(QWidget*, QStringList* files, DWORD, POINT)
{
    // Any non-empty list is welcome while hovering; the kind of file comes into play at the drop.
    return files && !files->isEmpty() ? DROPEFFECT_COPY : DROPEFFECT_NONE;
}

DROPEFFECT CQVXBoxThumbnailWnd::OnDragOverFiles(QWidget*, QStringList* files, DWORD, POINT)
{
    return files && !files->isEmpty() ? DROPEFFECT_COPY : DROPEFFECT_NONE;
}

// Goes through the virtual OnDropExFiles, so a subclass that overrides that one changes both ways
// of dropping.
bool CQVXBoxThumbnailWnd::OnDropFiles(QWidget* window, QStringList* files, DROPEFFECT effect, POINT point)
{
    return OnDropExFiles(window, files, effect, DROPEFFECT_COPY, point) != DROPEFFECT_NONE;
}

DROPEFFECT CQVXBoxThumbnailWnd::OnDropExFiles(QWidget*, QStringList* files, DROPEFFECT, DROPEFFECT, POINT)
{
    if (!files || files->isEmpty())
        return DROPEFFECT_NONE;
    // No cell is added for a dropped file; cells come from SetBoxes, once the owner has read its
    // layouts again.
    CopyNewFilesOfKind(*files, m_targetFolder, QStringLiteral("txt"));
    return DROPEFFECT_COPY;
}

void CQVXBoxThumbnailWnd::WatchBoxFolder(const QString& folder)
{
    // The old watch ends even when the new folder is missing or watching is switched off, so no
    // notices arrive for a folder that was left.
    m_watcher.StopWatch();
    m_folder = folder;
    if (m_folderWatchEnabled && QFileInfo(folder).isDir())
        m_watcher.StartWatch(folder, true, this, WM_KD_FOLDERCHANGED);
}

void CQVXBoxThumbnailWnd::SyncWithFolder()
{
    if (QWidget* parent = parentWidget())
        PostAppMessage(parent, WM_KD_FOLDERCHANGED);
}

void CQVXBoxThumbnailWnd::PopupItemMenu(QWidget* list, QPoint globalAt,
                                        const std::vector<std::pair<UINT, int>>& items)
{
    QWidget* parent = list->parentWidget();
    // Without a parent nobody would receive the commands, and a second menu must not open over a
    // popup that is still showing.
    if (!parent || QApplication::activePopupWidget())
        return;
    auto* menu = new QMenu(list);
    // popup() returns at once, so the menu has to free itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (const auto& [command, message] : items) {
        QString text = GetFoundationMessageText(message);
        // A single ampersand would be taken as a shortcut mark: "A & B" must be passed as "A && B"
        // to show as written.
        QAction* action = menu->addAction(text.replace(QStringLiteral("&"), QStringLiteral("&&")));
        // The command is captured by value because the items are gone by the time the user
        // chooses. With the parent as context, the connection ends if the parent is destroyed
        // first.
        QObject::connect(action, &QAction::triggered, parent,
                         [parent, command = command] { PostAppMessage(parent, WM_COMMAND, command); });
    }
    menu->popup(globalAt);
}

void CQVXBoxThumbnailWnd::contextMenuEvent(QContextMenuEvent* event)
{
    // Mouse requests come through the viewport, in its coordinates.
    const QPoint at = event->pos();
    if (HitTest(POINT{at.x(), at.y()}) < 0) {
        // An ignored event is offered by Qt to the parent widget.
        event->ignore();
        return;
    }
    event->accept();
    PopupItemMenu(this, event->globalPos(),
                  {{ID_QVX_PANE_FAVORITES, kMsgBoxPaneAddFavorites}, {ID_QVX_BOXPANE_DELETE_MENU, kMsgBoxPaneDelete}});
}

bool CQVXBoxThumbnailWnd::KeepsKey(int key, Qt::KeyboardModifiers modifiers) const
{
    // Claims the key that keyPressEvent handles, with whatever modifiers; the two must stay in
    // agreement.
    return key == Qt::Key_Delete || CQVXThumbnailWnd::KeepsKey(key, modifiers);
}

void CQVXBoxThumbnailWnd::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Delete) {
        if (QWidget* parent = parentWidget())
            SendAppMessage(parent, WM_COMMAND, ID_QVX_EDIT_DELETE);
        // Accepted even without a parent, so the key travels no further.
        event->accept();
        return;
    }
    CQVXThumbnailWnd::keyPressEvent(event);
}

void CQVXBoxThumbnailWnd::mousePressEvent(QMouseEvent* event)
{
    // The same conditions under which DrawItems paints the hint, so a click cannot hit a hint that
    // is not shown.
    if (m_initialized && GetItemCount() == 0 && m_hint && event->button() == Qt::LeftButton) {
        const RECT hint = GetEmptyHintRect();
        const QPoint at = event->position().toPoint();
        // Right and bottom are outside: for a hint from 90 to 310, x = 90 hits and x = 310 misses.
        if (at.x() >= hint.left && at.x() < hint.right && at.y() >= hint.top && at.y() < hint.bottom) {
            if (QWidget* parent = parentWidget())
                PostAppMessage(parent, WM_QVX_THUMBACTIVATE, THUMBACTIVATE_HINT, 0);
            event->accept();
            return;
        }
    }
    CQVXThumbnailWnd::mousePressEvent(event);
}
