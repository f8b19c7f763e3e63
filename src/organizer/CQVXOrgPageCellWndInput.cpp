// Editing a page cell: drops, drags out, the mouse, keys, menus and commands.

#include "foundation/ProgramMessages.h"
#include "organizer/CQVXOrgPageCellWnd.h"

#include "organizer/CQVXOrgPageScrollWnd.h"
#include "organizer/IOrgPhotoPool.h"
#include "organizer/IOrgSelectionCommands.h"
#include "organizer/OrgPageRules.h"
#include "foundation/FoundationServices.h"
#include "organizer/OrganizerServices.h"
#include "organizer/OrganizerWindows.h"

#include "autolayout/AutoPageCellSize.h"
#include "panes/CQVXOrganizerThumbnailWnd.h"
#include "ui/CQVXMenu.h"
#include "ui/UiServices.h"

#include "foundation/CQVXOrgThumbnailData.h"
#include "foundation/ThumbDragPayload.h"
#include "shared/CKD_DibBuffer.h"
#include "shared/ThumbDropIndex.h"
#include "platform/Geometry.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QFileInfo>
#include <QMouseEvent>
#include <QProcess>

#include <algorithm>

namespace {

constexpr UINT kOkCancel = 0x1;
// The caption test used for presses and drags is y >= viewport height - 30, so in a viewport 200
// high the rows 170 to 199 are caption and 169 still belongs to the photos.
constexpr int kCaption = 30;

// Passed to DecideCellDrop as its file test and used by MakeDragPayload. An empty path counts as
// not existing.
bool FileExists(const QString& path)
{
    return !path.isEmpty() && QFileInfo::exists(path);
}

} // namespace

// A failed decode yields -1 even if the decoder has already written a kind, so callers need to
// look only at the result.
int CQVXOrgPageCellWnd::DecodePayload(const QStringList* files, QStringList& items)
{
    int kind = -1;
    if (!DecodeThumbDragPayload(files, &kind, items))
        return -1;
    return kind;
}

int CQVXOrgPageCellWnd::ThisIndex() const
{
    const CQVXOrgPageScrollWnd* strip = Strip();
    return strip ? strip->FindCellIndex(this) : -1;
}

// Copies the paths out under the lock, in page order, so callers can turn, refresh or open the
// photos after it is released. Without a data manager the list is empty.
QStringList CQVXOrgPageCellWnd::SelectedPaths() const
{
    QStringList paths;
    std::lock_guard lock(m_dataLock);
    const int count = m_dataManager ? m_dataManager->GetCount() : 0;
    for (int i = 0; i < count; ++i) {
        const CKD_ThumbnailData* item = m_dataManager->GetAt(i);
        if (item && item->m_selected)
            paths.append(item->m_path);
    }
    return paths;
}

// Answers by kind alone. A page drag gets copy here even if its target is not allowed;
// OnDragOverFiles decides that for each position.
DROPEFFECT CQVXOrgPageCellWnd::OnDragEnterFiles(QWidget*, QStringList* files, DWORD, POINT)
{
    QStringList items;
    switch (DecodePayload(files, items)) {
    case THUMBDND_IMAGEFILE:
    case THUMBDND_ORG:
    case THUMBDND_ORG_PACE:
    case THUMBDND_ORG_PACE_CELL: return DROPEFFECT_COPY;
    default: return DROPEFFECT_NONE;
    }
}

// A photo drag sets the insert mark and a page drag the page-move mark. Both are cleared, because
// the kind of the drag that leaves is not looked at.
void CQVXOrgPageCellWnd::OnDragLeaveFiles(QWidget*)
{
    m_insertMark = -1;
    m_pageMoveMark = -1;
    viewport()->update();
}

DROPEFFECT CQVXOrgPageCellWnd::OfferPageMove(const QString& page, POINT point)
{
    CQVXOrgPageScrollWnd* strip = Strip();
    const int self = ThisIndex();
    if (!strip || self < 0)
        return DROPEFFECT_NONE;
    // The middle pixel belongs to the right half: in a viewport 200 wide, x = 99 offers a move
    // before this page (mark 0) and x = 100 one after it (mark 1).
    const bool right = point.x >= viewport()->width() / 2;
    m_pageMoveMark = right ? 1 : 0;
    strip->ClearPageMoveMarks(this);
    const int from = strip->FindCellByPageExactly(page);
    const int to = OrgPageMoveTarget(from, self, right);
    // The target was worked out even for a page the strip does not know, but the test of from
    // comes first, so it never reaches the rules in that case. A refused move takes back the mark
    // set above.
    if (from < 0 || !IsOrgPageMoveAllowed(strip->GetCellKinds(), strip->GetWhiteBaseNames(), from, to)) {
        m_pageMoveMark = -1;
        viewport()->update();
        return DROPEFFECT_NONE;
    }
    viewport()->update();
    // The drag allows copy only; the strip moves the cell on the drop notice.
    return DROPEFFECT_COPY;
}

// The index counts the photos as they are laid out now, including those being dragged.
// ReorderPhotos passes it on together with the full old order, so the two fit each other.
int CQVXOrgPageCellWnd::DropIndexAt(POINT point) const
{
    std::vector<RECT> rects;
    for (int i = 0; i < GetItemCount(); ++i) {
        RECT cell;
        GetItemRect(&cell, i);
        rects.push_back(cell);
    }
    return FindDropIndex(rects, point);
}

DROPEFFECT CQVXOrgPageCellWnd::OnDragOverFiles(QWidget*, QStringList* files, DWORD, POINT point)
{
    QStringList items;
    const int kind = DecodePayload(files, items);
    switch (kind) {
    case THUMBDND_IMAGEFILE:
    case THUMBDND_ORG:
    case THUMBDND_ORG_PACE: {
        const int index = DropIndexAt(point);
        // Drag-over calls repeat while the cursor rests, so the source page is looked up and the
        // cell repainted only when the insert position changes.
        if (index != m_insertMark) {
            m_insertMark = index;
            // The first string of a photo payload is the name of the page it came from, as
            // MakeDragPayload writes it.
            if (kind == THUMBDND_ORG_PACE && !items.isEmpty()) {
                if (CQVXOrgPageScrollWnd* strip = Strip())
                    strip->m_sourcePageIndex = strip->FindCellByPage(items.first());
            }
            viewport()->update();
        }
        return DROPEFFECT_COPY;
    }
    case THUMBDND_ORG_PACE_CELL: return items.isEmpty() ? DROPEFFECT_NONE : OfferPageMove(items.first(), point);
    default: return DROPEFFECT_NONE;
    }
}

// Does no work of its own; drops are carried out in OnDropExFiles.
bool CQVXOrgPageCellWnd::OnDropFiles(QWidget*, QStringList*, DROPEFFECT, POINT)
{
    return true;
}

// Puts the cell's own records into a new order instead of creating new ones, so they keep their
// pictures, angles and selection. It takes the data lock itself, so callers must not hold it.
void CQVXOrgPageCellWnd::ReorderPhotos(const QStringList& moved, int index)
{
    // The loader is stopped while the list is emptied and refilled, and started again only if it
    // was running before.
    const bool running = IsLoaderRunning();
    StopLoading();
    {
        std::lock_guard lock(m_dataLock);
        std::vector<CKD_ThumbnailDataManager::ItemPtr> items;
        QStringList order;
        // The shared pointers keep the records alive through RemoveAll below. A null entry adds an
        // empty path, so that items and order keep the same indices.
        for (int i = 0; i < m_dataManager->GetCount(); ++i) {
            items.push_back(m_dataManager->GetShared(i));
            order.append(items.back() ? items.back()->m_path : QString());
        }
        const QStringList reordered = ReorderPagePhotos(order, moved, index);
        // Marks records already placed, because a path can be on the page twice. With the old
        // order A, B, A and the new order A, A, B, the first A takes record 0, the second skips it
        // and takes record 2, and B takes record 1.
        std::vector<bool> used(items.size(), false);
        std::vector<CKD_ThumbnailDataManager::ItemPtr> result;
        // Only records named by the new order get back into the list, so ReorderPagePhotos has to
        // return each path as often as it was given.
        for (const QString& path : reordered) {
            for (size_t i = 0; i < items.size(); ++i) {
                if (!used[i] && order[qsizetype(i)] == path) {
                    used[i] = true;
                    result.push_back(items[i]);
                    break;
                }
            }
        }
        // Emptying and refilling happen under one lock, so others who take it never find the page
        // without its photos.
        m_dataManager->RemoveAll();
        m_dataManager->InsertArrayAt(0, result);
    }
    MarkModified();
    if (running)
        StartLoading();
    viewport()->update();
}

DROPEFFECT CQVXOrgPageCellWnd::OnDropExFiles(QWidget*, QStringList* files, DROPEFFECT, DROPEFFECT allowedEffects,
                                             POINT point)
{
    // Returns before any drop state is touched, so the result and point of the previous drop stay
    // as they were.
    if (!(allowedEffects & DROPEFFECT_COPY))
        return DROPEFFECT_NONE;
    // Clears what the last drop left behind. A drop that is refused further down therefore leaves
    // the result at 0 and no dragged files.
    m_dropResult = 0;
    m_dropKind = -1;
    m_draggedFiles.clear();
    m_insertMark = -1;
    m_pageMoveMark = -1;
    QStringList items;
    const int kind = DecodePayload(files, items);
    m_dropKind = kind;
    // Taken before anything is inserted or removed, since the point refers to the layout the user
    // saw while dropping.
    const int index = DropIndexAt(point);
    m_dropInsertIndex = index;
    m_dropPoint = point;

    // DecideCellDrop gets all it needs as plain values and a file test, and returns what to add to
    // the pool, insert or move. The switch below only carries that out.
    TOrgCellDropInput input;
    input.kind = kind;
    input.items = items;
    input.page = m_pageName;
    input.selvaro = IsOrgSelvaroMode(m_services);
    input.exists = FileExists;
    {
        // The lock covers only the gathering of paths. It has to be released before the switch,
        // because ReorderPhotos locks again.
        std::lock_guard lock(m_dataLock);
        for (int i = 0; m_dataManager && i < m_dataManager->GetCount(); ++i) {
            if (const CKD_ThumbnailData* item = m_dataManager->GetAt(i))
                input.onPage.append(item->m_path);
        }
    }
    const TOrgCellDrop drop = DecideCellDrop(input);
    CQVXOrgPageScrollWnd* strip = Strip();
    IOrgWindowBase* base = WindowBase();
    switch (kind) {
    case THUMBDND_IMAGEFILE:
    case THUMBDND_ORG:
        // The pool and the page are served separately: files can go to the pool although none is
        // inserted here.
        if (!drop.toPool.isEmpty() && base) {
            if (IOrgPhotoPool* pool = base->GetPhotoArea().pool)
                pool->AddImageFiles(drop.toPool);
        }
        // InsertPhotos returns -1 without a data manager, hence the test for more than 0. The page
        // is marked modified only when a photo really went in.
        if (!drop.toInsert.isEmpty() && base && InsertPhotos(base->CreatePhotoItems(drop.toInsert), index) > 0) {
            MarkModified();
            if (strip)
                strip->EnsureCellVisible(this);
        }
        break;
    case THUMBDND_ORG_PACE:
        if (drop.result == ORGDROP_OTHER_PAGE) {
            TOrgCellItems copies;
            if (strip)
                strip->ClonePhotosFromPage(drop.sourcePage, drop.toInsert, copies);
            QStringList copied;
            for (const auto& copy : copies)
                copied.append(copy->m_path);
            // The copies go in here before the originals leave the source page, so if nothing
            // could be inserted the photos stay where they were. Only the paths that were really
            // cloned are removed there.
            if (!copies.empty() && InsertPhotos(copies, index) > 0) {
                const int source = strip ? strip->FindCellByPage(drop.sourcePage) : -1;
                if (CQVXOrgPageCellWnd* from = source >= 0 ? strip->GetCell(source) : nullptr) {
                    from->RemoveFiles(copied);
                }
                MarkModified();
                if (strip)
                    strip->EnsureCellVisible(this);
            }
            // Runs even when no copy was inserted: the page dropped on becomes the selected one,
            // and the window base is given the same index.
            if (strip) {
                const int self = strip->FindCellIndex(this);
                strip->SetSelectedCell(self);
                if (base)
                    base->SelectAutoPage(self);
            }
        } else if (drop.result == ORGDROP_THIS_PAGE) {
            ReorderPhotos(drop.toMove, index);
        }
        break;
    case THUMBDND_ORG_PACE_CELL:
        if (drop.modified)
            MarkModified();
        break;
    default: break;
    }
    // Nothing came of the drop. The repaint takes away the insert mark cleared above, and the
    // parent gets no notice.
    if (drop.result == ORGDROP_NONE) {
        viewport()->update();
        return DROPEFFECT_NONE;
    }
    if (strip)
        strip->setFocus();
    // The result and the files must be set before the notice, so that its receiver finds them when
    // it asks the cell about the drop.
    m_dropResult = drop.result;
    m_draggedFiles = items;
    NotifyParent(CELLN_DROPPED, true);
    viewport()->update();
    return DROPEFFECT_COPY;
}

QStringList CQVXOrgPageCellWnd::MakeDragPayload(POINT point) const
{
    if (point.y >= viewport()->height() - kCaption)
        return MakeThumbDragPayload(THUMBDND_ORG_PACE_CELL, {m_pageName});
    // The payload starts with two fixed strings, the page name and the focus index, and the photo
    // paths follow. A list of two strings or fewer thus holds no photo and gives no drag.
    QStringList strings{m_pageName, QString::number(m_focusIndex)};
    {
        std::lock_guard lock(m_dataLock);
        const int count = m_dataManager ? m_dataManager->GetCount() : 0;
        for (int i = 0; i < count; ++i) {
            const auto* item = dynamic_cast<const CQVXOrgThumbnailData*>(m_dataManager->GetAt(i));
            // Photos that have no picture, or one of zero width, stay out of the drag even when
            // selected.
            if (!item || !item->m_selected || !item->m_picture || GetDibWidth(item->m_picture.get()) <= 0)
                continue;
            // The photo's own file goes first and the working copy stands in when it is gone. With
            // neither on disk, the photo is left out.
            if (FileExists(item->m_path))
                strings.append(item->m_path);
            else if (FileExists(item->m_workingCopy))
                strings.append(item->m_workingCopy);
        }
    }
    if (strings.size() <= 2)
        return QStringList();
    return MakeThumbDragPayload(THUMBDND_ORG_PACE, strings);
}

bool CQVXOrgPageCellWnd::DragSelectedFiles(bool, DROPEFFECT* effect)
{
    const POINT press = m_pressInCaption ? m_pressPoint : ToPOINT(viewport()->mapFromGlobal(QCursor::pos()));
    const bool pageDrag = m_pressInCaption;
    // Cleared before the drag begins, since every way out below must leave no caption press
    // behind; pageDrag keeps the answer for this call.
    m_pressInCaption = false;
    // MakeDragPayload chooses the page by the caption test, so a caption drag passes the lowest
    // row: height 200 gives y = 199, which is past 170.
    const QStringList payload = MakeDragPayload(pageDrag ? POINT{press.x, viewport()->height() - 1} : press);
    if (payload.isEmpty())
        return false;
    // File drops on the view are off only while the drag runs. There is no return between the two
    // calls, so they stay paired.
    IOrgWindowBase* base = WindowBase();
    if (base)
        base->EnableViewFileDrop(false);
    const DROPEFFECT result = DoDragDrop(CreateThumbDragData(payload), DROPEFFECT_COPY);
    if (base)
        base->EnableViewFileDrop(true);
    if (effect)
        *effect = result;
    // Skipped for a page drag: a page let go outside would otherwise peel off whatever photos are
    // selected.
    if (!pageDrag)
        FinishPhotoDrag(result, ToPOINT(mapFromGlobal(QCursor::pos())));
    return result == DROPEFFECT_COPY;
}

// The cursor is in the cell's own coordinates, to match rect(). An accepted drop peels off nothing
// here; when another page took the photos, its OnDropExFiles has already removed them from this
// cell.
void CQVXOrgPageCellWnd::FinishPhotoDrag(DROPEFFECT effect, POINT cursor)
{
    if (effect != DROPEFFECT_NONE || rect().contains(ToQPoint(cursor)))
        return;
    PeelOffSelected();
}

// The folders are noted along with the paths because the records are gone after RemoveFiles. The
// watchers come last, when the remaining photos show which folders are still needed.
void CQVXOrgPageCellWnd::PeelOffSelected()
{
    QStringList folders;
    QStringList paths;
    {
        std::lock_guard lock(m_dataLock);
        const int count = m_dataManager ? m_dataManager->GetCount() : 0;
        for (int i = 0; i < count; ++i) {
            const auto* item = dynamic_cast<const CQVXOrgThumbnailData*>(m_dataManager->GetAt(i));
            if (!item || !item->m_selected)
                continue;
            paths.append(item->m_path);
            if (!folders.contains(item->m_folder))
                folders.append(item->m_folder);
        }
    }
    if (paths.isEmpty())
        return;
    RemoveFiles(paths);
    PhotosChanged();
    DropUnusedWatchers(folders);
}

void CQVXOrgPageCellWnd::mousePressEvent(QMouseEvent* event)
{
    if (CQVXOrgPageScrollWnd* strip = Strip())
        strip->setFocus();
    const POINT point = ToPOINT(event->position().toPoint());
    m_pressInCaption = false;
    if (event->button() == Qt::LeftButton) {
        // A caption press is kept from the base, so it leaves the photo selection alone. The
        // parent is told, and the point is stored for the drag that may follow.
        if (point.y >= viewport()->height() - kCaption) {
            NotifyParent(THUMBN_LBUTTONDOWN, true);
            m_pressInCaption = true;
            m_pressPoint = point;
            event->accept();
            return;
        }
        // The button rectangle is empty for a photo without a picture, so such a photo cannot be
        // hit here.
        for (int i = 0; i < GetItemCount(); ++i) {
            if (!PtInRect(GetRemoveButtonRect(i), point))
                continue;
            // Read before RemoveItemAt, after which index i means the next photo or none. For the
            // same reason the loop is left right after the removal.
            QString folder;
            {
                std::lock_guard lock(m_dataLock);
                if (const auto* item = dynamic_cast<const CQVXOrgThumbnailData*>(m_dataManager->GetAt(i)))
                    folder = item->m_folder;
            }
            RemoveItemAt(i);
            DropUnusedWatchers({folder});
            NotifyParent(THUMBN_LBUTTONDOWN, true);
            PhotosChanged();
            event->accept();
            return;
        }
    }
    CQVXOrgPageCellBase::mousePressEvent(event);
}

void CQVXOrgPageCellWnd::mouseMoveEvent(QMouseEvent* event)
{
    if (m_pressInCaption && (event->buttons() & Qt::LeftButton)) {
        const POINT point = ToPOINT(event->position().toPoint());
        // A move of a single pixel already starts the page drag. While the caption is pressed, the
        // base sees no moves, so it cannot begin a photo drag of its own.
        if (point.x != m_pressPoint.x || point.y != m_pressPoint.y) {
            DragSelectedFiles(true, nullptr);
            m_pressInCaption = false;
        }
        event->accept();
        return;
    }
    CQVXOrgPageCellBase::mouseMoveEvent(event);
    viewport()->update();
}

void CQVXOrgPageCellWnd::mouseReleaseEvent(QMouseEvent* event)
{
    m_pressInCaption = false;
    CQVXOrgPageCellBase::mouseReleaseEvent(event);
}

void CQVXOrgPageCellWnd::contextMenuEvent(QContextMenuEvent* event)
{
    const POINT point = ToPOINT(event->pos());
    // The selection picks the menu, not what lies under the cursor. While a photo menu is open, a
    // further request is accepted and ignored.
    if (GetSelectedCount() == 0)
        ShowBlankMenu(point);
    else if (!m_menuOpen)
        ShowPhotoMenu(point);
    event->accept();
}

void CQVXOrgPageCellWnd::ShowBlankMenu(POINT point)
{
    auto* menu = new CQVXMenu(this);
    // popup() returns at once and the menu deletes itself on closing, so m_openMenu is reset in
    // aboutToHide, before the pointer can go stale.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->Initialize(this);
    QAction* peelAll = menu->addAction(GetFoundationMessageText(kMsgOrgRemoveAllPhotos));
    peelAll->setEnabled(GetItemCount() > 0);
    connect(peelAll, &QAction::triggered, this, [this] { OnCommand(ID_QVX_ORG_CELL_PEEL_ALL); });
    m_openMenu = menu;
    connect(menu, &QMenu::aboutToHide, this, [this] { m_openMenu = nullptr; });
    menu->popup(viewport()->mapToGlobal(ToQPoint(point)));
}

void CQVXOrgPageCellWnd::ShowPhotoMenu(POINT point)
{
    auto* menu = new CQVXMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->Initialize(this);
    // Returns the action so that the caller can also disable it, as is done for the program
    // chooser and refresh.
    auto add = [this, menu](QMenu* into, int text, UINT command) {
        QAction* action = into->addAction(GetFoundationMessageText(text));
        action->setData(int(command));
        connect(action, &QAction::triggered, this, [this, command] { OnCommand(command); });
        return action;
    };
    add(menu, kMsgOrgCellRotateRight, ID_QVX_ORG_CELL_ROTATE_RIGHT);
    add(menu, kMsgOrgCellRotateLeft, ID_QVX_ORG_CELL_ROTATE_LEFT);
    menu->addSeparator();
    add(menu, kMsgOrgRemovePage, ID_QVX_ORG_CELL_PEEL_OFF);
    menu->addSeparator();
    // Collects the working copies of the selected photos, not their source paths; a photo without
    // one adds an empty string. The answer drawn from them switches open-with and refresh, while
    // turning and removing stay available.
    QStringList copies;
    {
        std::lock_guard lock(m_dataLock);
        const int count = m_dataManager ? m_dataManager->GetCount() : 0;
        for (int i = 0; i < count; ++i) {
            const auto* item = dynamic_cast<const CQVXOrgThumbnailData*>(m_dataManager->GetAt(i));
            if (item && item->m_selected)
                copies.append(item->m_workingCopy);
        }
    }
    const bool sourceFiles = IsOrgCellOpenWithEnabled(copies);
    auto* openWith = new CQVXMenu(menu);
    openWith->Initialize(this);
    openWith->setTitle(GetFoundationMessageText(kMsgOrgOpenWith));
    // At most five programs are listed, matching the five command numbers OnCommand accepts. The
    // third has i = 2, sends ID_QVX_ORG_CELL_OPENWITH_FIRST + 2 and arrives as OpenWith(2).
    const QStringList programs = GetOrgOpenWithPrograms(m_services).mid(0, 5);
    for (int i = 0; i < programs.size(); ++i) {
        QAction* action = openWith->addAction(QFileInfo(programs.at(i)).completeBaseName());
        action->setData(int(ID_QVX_ORG_CELL_OPENWITH_FIRST) + i);
        action->setEnabled(sourceFiles);
        connect(action, &QAction::triggered, this, [this, i] { OnCommand(ID_QVX_ORG_CELL_OPENWITH_FIRST + UINT(i)); });
    }
    openWith->addSeparator();
    add(openWith, kMsgOrgCellChooseProgram, ID_QVX_ORG_CELL_CHOOSE_PROGRAM)->setEnabled(sourceFiles);
    menu->addMenu(openWith);
    add(menu, kMsgOrgCellRefresh, ID_QVX_ORG_CELL_REFRESH)->setEnabled(sourceFiles);
    m_menuOpen = true;
    m_openMenu = menu;
    connect(menu, &QMenu::aboutToHide, this, [this] {
        m_menuOpen = false;
        m_openMenu = nullptr;
    });
    menu->popup(viewport()->mapToGlobal(ToQPoint(point)));
}

void CQVXOrgPageCellWnd::OpenWith(int program)
{
    if (!m_services)
        return;
    m_services->ConfirmOpenWithApplication();
    const QStringList paths = SelectedPaths();
    // The list is read after the confirmation and the index is tested against it again, so an
    // index beyond its end starts nothing.
    const QStringList programs = m_services->GetOpenWithPrograms();
    if (paths.isEmpty() || program < 0 || program >= programs.size() || programs.at(program).isEmpty())
        return;
    // One argument per path: a name with blanks or a leading "-" stays one.
    QProcess::startDetached(programs.at(program), paths);
}

// The menu actions and the Delete key both end here. Commands work on the selection at the time
// they run, not on the one the menu was opened for.
void CQVXOrgPageCellWnd::OnCommand(UINT command)
{
    switch (command) {
    case ID_QVX_ORG_CELL_PEEL_ALL: {
        if (GetItemCount() == 0)
            return;
        CQVXOrgPageScrollWnd* strip = Strip();
        IUiServices* ui = strip ? strip->Ui() : nullptr;
        // Without a strip or its UI services the question cannot be asked, and then nothing is
        // removed.
        if (!ui || ui->ShowMessageOver(this, kMsgOrgRemoveAllPhotosPages, kOkCancel) != IDOK)
            return;
        // The column count is taken while the photos are still there, because ReportColumns needs
        // the old value to compare with.
        const int old = PageCellColumns(GetItemCount());
        RemoveAllItems();
        ReportColumns(old);
        PhotosChanged();
        // An empty page needs no folder watched, so all watchers go without a check folder by
        // folder.
        m_watchers.clear();
        return;
    }
    case ID_QVX_ORG_CELL_ROTATE_RIGHT:
    case ID_QVX_ORG_CELL_ROTATE_LEFT: {
        const QStringList paths = SelectedPaths();
        if (paths.isEmpty())
            return;
        for (const QString& path : paths)
            RotatePhoto(path, command == ID_QVX_ORG_CELL_ROTATE_RIGHT ? 90.0 : -90.0);
        viewport()->update();
        PhotosChanged();
        return;
    }
    case ID_QVX_ORG_CELL_PEEL_OFF: PeelOffSelected(); return;
    case ID_QVX_ORG_CELL_CHOOSE_PROGRAM:
        if (IOrgWindowBase* base = WindowBase()) {
            if (IOrgSelectionCommands* selection = base->GetPhotoArea().selection)
                selection->ChooseOpenWithProgram();
        }
        return;
    case ID_QVX_ORG_CELL_REFRESH:
        // The paths are a copy made beforehand, so the data lock is not held while the files are
        // refreshed.
        for (const QString& path : SelectedPaths())
            RefreshPhotoFile(path);
        viewport()->update();
        return;
    default:
        // Accepts five numbers, from the first up to the first + 4; any other unknown command is
        // ignored.
        if (command >= ID_QVX_ORG_CELL_OPENWITH_FIRST && command < ID_QVX_ORG_CELL_OPENWITH_FIRST + 5)
            OpenWith(int(command - ID_QVX_ORG_CELL_OPENWITH_FIRST));
        return;
    }
}

void CQVXOrgPageCellWnd::OnKeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    const int count = GetItemCount();
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down: {
        // Without a focused photo the arrows do nothing. Up steps like Left and Down like Right,
        // by one photo in page order and not by row. There is no wrapping: with 6 photos and focus
        // 5, Right gives 6 and is dropped.
        if (m_focusIndex < 0)
            return;
        const int target = m_focusIndex + (key == Qt::Key_Left || key == Qt::Key_Up ? -1 : 1);
        if (target < 0 || target >= count)
            return;
        m_focusIndex = target;
        SelectItem(target, true, false);
        return;
    }
    // With nothing selected this changes nothing, as PeelOffSelected returns on an empty list.
    case Qt::Key_Delete: OnCommand(ID_QVX_ORG_CELL_PEEL_OFF); return;
    case Qt::Key_A:
        if (modifiers & Qt::ControlModifier)
            SelectAll(true);
        return;
    default: return;
    }
}
