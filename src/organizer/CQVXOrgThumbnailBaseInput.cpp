// The organizer grid's mouse, keys, menus and commands.
#include "foundation/ProgramMessages.h"
#include "organizer/CQVXOrgThumbnailBase.h"

#include "organizer/IOrgPhotoPool.h"
#include "organizer/IOrgPhotoViews.h"
#include "organizer/IOrgSelectionCommands.h"
#include "organizer/OrgThumbnailRules.h"
#include "foundation/FoundationServices.h"
#include "organizer/OrganizerServices.h"
#include "organizer/OrganizerWindows.h"

#include "ui/CQVXThumbnailWnd.h"

#include "foundation/AppFolders.h"
#include "platform/Geometry.h"
#include "shared/PathUtilities.h"

#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QDir>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QProcess>
#include <QTimer>
#include <QUrl>

#include <cstdlib>

namespace {

// Up to 5 pixels in both directions is still a click: after a press at x 100, 105 waits and 106
// begins a drag.
constexpr int kDragDistance = 5;
// The cache folder's id among the program's folders.
constexpr int kCacheFolderId = 6;

POINT PointOf(const QMouseEvent* event)
{
    return ToPOINT(event->position().toPoint());
}

} // namespace

// A left press is only noted down; whether it is a click or a drag is settled by ResolveLeftPress,
// on the first move beyond kDragDistance or on the release. A right press selects at once, because
// its release opens a menu for the selection.
void CQVXOrgThumbnailBase::mousePressEvent(QMouseEvent* event)
{
    const POINT point = PointOf(event);
    if (event->button() == Qt::LeftButton) {
        // The grid takes the keyboard focus even while m_inputOff blocks the rest.
        setFocus(Qt::MouseFocusReason);
        if (m_inputOff)
            return;
        m_pressPoint = point;
        // Kept in layout coordinates as well, so that scrolling during a rubber band does not move
        // the point it started from.
        m_pressLayoutPoint = ClientToLayoutPoint(point);
        m_leftPending = true;
        // The cell and the keys are those of the press; a Ctrl let go before the release still
        // counts. Where only one item may be selected, both keys are dropped.
        m_pendingHit = HitCell(point);
        m_pendingCtrl = m_multipleSelectionAllowed && (event->modifiers() & Qt::ControlModifier);
        m_pendingShift = m_multipleSelectionAllowed && (event->modifiers() & Qt::ShiftModifier);
        return;
    }
    if (event->button() == Qt::RightButton) {
        if (m_inputOff)
            return;
        const int hit = HitCell(point);
        if (hit >= 0) {
            // A right press on a selected item keeps the whole selection, so that the menu applies
            // to all of it. On another item it selects that one; on blank ground selection and
            // focus stay.
            if (!IsItemSelected(hit))
                SelectItem(hit, false, false);
            m_focusIndex = hit;
            viewport()->repaint();
        }
        PostActivation(THUMBACTIVATE_PRESS);
        PostToParent(WM_QVX_ORGSELCHANGED);
        return;
    }
    QAbstractScrollArea::mousePressEvent(event);
}

void CQVXOrgThumbnailBase::ResolveLeftPress(bool dragFollows)
{
    // Cleared first, so that one press is settled once although both the move and the release can
    // come here.
    m_leftPending = false;
    const TThumbClick click{m_pendingHit, m_pendingCtrl, m_pendingShift, dragFollows};
    // Dragging items needs both m_dragAllowed and multiple selection. The parent hears of the
    // click only when SettleLeftClick returns true.
    if (SettleLeftClick(click, m_dragAllowed && m_multipleSelectionAllowed)) {
        PostActivation(THUMBACTIVATE_PRESS);
        PostToParent(WM_QVX_ORGSELCHANGED);
    }
}

// Once the press is settled, m_mouseState decides what the move does: extend the rubber band,
// start a drag of the selected photos, or go to the scroll area.
void CQVXOrgThumbnailBase::mouseMoveEvent(QMouseEvent* event)
{
    const POINT point = PointOf(event);
    // Kept for the scroll timer, which has no mouse event to take a point from.
    m_lastMouse = point;
    if (m_leftPending && (event->buttons() & Qt::LeftButton)) {
        if (std::abs(point.x - m_pressPoint.x) <= kDragDistance && std::abs(point.y - m_pressPoint.y) <= kDragDistance)
            return;
        ResolveLeftPress(true);
    }
    if (m_mouseState == MOUSE_RUBBER_BAND) {
        TrackRubberBand(point);
        return;
    }
    if (m_mouseState == MOUSE_LEFT_ITEM || m_mouseState == MOUSE_RIGHT_ITEM) {
        // Reset before the drag starts, so that a move arriving during or after it does not start
        // a second one.
        m_mouseState = MOUSE_IDLE;
        if (m_dragAllowed)
            DragSelectedFiles(true, nullptr);
        return;
    }
    QAbstractScrollArea::mouseMoveEvent(event);
}

// Selects in layout coordinates and turns the result back into client coordinates for painting.
// The timer calls it with an unmoved point after scrolling, and the band then reaches further into
// the content.
void CQVXOrgThumbnailBase::TrackRubberBand(POINT point)
{
    m_band = LayoutToClientRect(SelectBandFromPress(point));
    m_bandShown = true;
    viewport()->repaint();
    PostToParent(WM_QVX_ORGSELCHANGED);
    const int height = ClientRect().height();
    // The window's rows run from 0 to height - 1: at height 400, row 399 is inside and 400 starts
    // the scrolling.
    if (point.y < 0 || point.y >= height) {
        // A running timer is left alone. Starting it again on every move would restart its 200
        // milliseconds, and steady movement would hold the scrolling back.
        if (!m_bandTimer->isActive())
            m_bandTimer->start();
    } else {
        m_bandTimer->stop();
    }
}

// Keeps the band going while the cursor rests outside the window and no moves arrive. Each tick
// scrolls one position: above the window 3 becomes 2, and at 0 it stays.
void CQVXOrgThumbnailBase::OnRubberBandScrollTimer()
{
    // Stops by itself when the band ended some other way than through EndRubberBand.
    if (m_mouseState != MOUSE_RUBBER_BAND) {
        m_bandTimer->stop();
        return;
    }
    TKD_ScrollInfo info;
    FillScrollInfo(&info);
    const int height = ClientRect().height();
    if (m_lastMouse.y < 0 && info.pos > 0)
        SetScrollPosition(info.pos - 1);
    else if (m_lastMouse.y >= height)
        SetScrollPosition(info.pos + 1);
    // The same client point now lies over another part of the layout, so the selection has to be
    // worked out again. This also stops the timer if the window has grown past the point.
    TrackRubberBand(m_lastMouse);
}

void CQVXOrgThumbnailBase::EndRubberBand()
{
    m_bandTimer->stop();
    viewport()->releaseMouse();
    m_mouseState = MOUSE_IDLE;
    // Cleared before the repaint so that DrawFrameAndBand leaves the outline out. What the band
    // selected stays selected.
    m_bandShown = false;
    viewport()->repaint();
}

void CQVXOrgThumbnailBase::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // Still pending means the mouse did not leave the click distance, so this is a plain
        // click. If settling it starts a rubber band, the next step ends that band at once.
        if (m_leftPending)
            ResolveLeftPress(false);
        if (m_mouseState == MOUSE_RUBBER_BAND)
            EndRubberBand();
        // Has to go back to idle: mouseMoveEvent starts a drag from an item state without looking
        // at the buttons, so a state left over would drag on the next plain move.
        m_mouseState = MOUSE_IDLE;
        return;
    }
    if (event->button() == Qt::RightButton && !m_inputOff) {
        const POINT point = PointOf(event);
        // The selection decides, not the point: on blank ground with photos selected the item menu
        // opens. A second item menu is not opened while one is up.
        if (GetSelectedCount() == 0)
            ShowBackgroundMenu(point);
        else if (!m_itemMenuOpen)
            ShowItemMenu(point);
        return;
    }
    QAbstractScrollArea::mouseReleaseEvent(event);
}

// Qt sends press, release, double click and release. With nothing pending, the last release does
// not settle the click again.
void CQVXOrgThumbnailBase::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || m_inputOff)
        return;
    // The press of the double click chose the focus as a click does.
    m_leftPending = false;
    if (m_focusIndex >= 0)
        PostActivation(THUMBACTIVATE_DOUBLECLICK);
    else
        PostToParent(WM_QVX_ORGBLANKDBLCLK);
    PostToParent(WM_QVX_ORGSELCHANGED);
}

void CQVXOrgThumbnailBase::contextMenuEvent(QContextMenuEvent* event)
{
    // The menus open on the release of the right button.
    event->accept();
}

// Qt hands key events over as accepted, so this one is ignored first and accepted again only where
// the key is used up here. Enter and Delete post their notices and still go on to the parent, as
// do keys not handled.
void CQVXOrgThumbnailBase::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    event->ignore();
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        PostActivation(THUMBACTIVATE_ENTER);
        return;
    case Qt::Key_Space:
        PostActivation(THUMBACTIVATE_PREVIEW);
        event->accept();
        return;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        // Modifiers are dropped, so Shift or Ctrl with these keys acts like the bare key.
        HandleKey(key, Qt::NoModifier);
        event->accept();
        return;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down: {
        const int target = ThumbArrowTarget(key, m_focusIndex, m_columns, m_rows, GetItemCount(), true);
        // There is no item to go to in that direction; the key is left to the parent.
        if (target < 0)
            return;
        // Scrolls only as far as the target needs. Before a layout exists the columns and rows may
        // be 0, so at least 1 is passed.
        const int first = ThumbFirstVisibleFor(target, m_firstVisible, std::max(1, m_columns), std::max(1, m_rows));
        if (first != m_firstVisible) {
            m_firstVisible = first;
            RecalcLayout();
        }
        m_focusIndex = target;
        SelectItem(target, true, false);
        // Posted after m_focusIndex is set, because the notice carries that index. The code
        // differs from a press, so the parent can tell stepping by keys from a click.
        PostActivation(kActivateArrow);
        PostToParent(WM_QVX_ORGSELCHANGED);
        event->accept();
        return;
    }
    case Qt::Key_Delete:
        // Removal is only asked for and is left to the parent. Without a focus item just the
        // selection notice goes out.
        if (m_focusIndex >= 0)
            PostToParent(WM_QVX_ORGREMOVEIMAGES);
        PostToParent(WM_QVX_ORGSELCHANGED);
        return;
    case Qt::Key_A:
        if (!ctrl)
            return;
        if (m_multipleSelectionAllowed) {
            SelectAll(true);
            PostToParent(WM_QVX_ORGSELCHANGED);
        }
        // Accepted even where only one item may be selected, so that Ctrl+A does not reach the
        // parent's own handling.
        event->accept();
        return;
    default:
        return;
    }
}

// Holds one menu at a time: a menu still open is closed and deleted later, and the new one deletes
// itself when closed.
QMenu* CQVXOrgThumbnailBase::NewMenu()
{
    if (m_openMenu) {
        m_openMenu->close();
        m_openMenu->deleteLater();
    }
    m_openMenu = new QMenu(this);
    m_openMenu->setAttribute(Qt::WA_DeleteOnClose);
    // Closing the former menu runs this too, so m_itemMenuOpen may be set only after NewMenu has
    // returned.
    connect(m_openMenu, &QMenu::aboutToHide, this, [this] { m_itemMenuOpen = false; });
    // The former menu is destroyed after m_openMenu already names the new one. Without the
    // comparison its end would clear the pointer to the new menu.
    connect(m_openMenu, &QObject::destroyed, this, [this, menu = m_openMenu] {
        if (m_openMenu == menu)
            m_openMenu = nullptr;
    });
    return m_openMenu;
}

void CQVXOrgThumbnailBase::ShowBackgroundMenu(POINT point)
{
    QMenu* menu = NewMenu();
    const IOrgPhotoViews* views = FindOrgWindow<IOrgPhotoViews>(this);
    // Without a photo area no view counts as current, so no entry is checked.
    const int current = views ? views->GetCurrentView() : -1;
    const struct {
        UINT command;
        int text;
        int view;
    } entries[] = {{ID_QVX_ORG_VIEW_LIST, kMsgOrgLargeThumbnails, ORGVIEW_LIST},
                   {ID_QVX_ORG_VIEW_KEYWORD, kMsgOrgSmallThumbnails, ORGVIEW_KEYWORD},
                   {ID_QVX_ORG_VIEW_FOLDER, kMsgOrgFolders, ORGVIEW_FOLDER},
                   {ID_QVX_ORG_VIEW_LARGE, kMsgOrgListItem, ORGVIEW_LARGE}};
    for (const auto& entry : entries) {
        QAction* action = menu->addAction(GetFoundationMessageText(entry.text));
        action->setData(entry.command);
        action->setCheckable(true);
        action->setChecked(entry.view == current);
        // The command is copied into the handler, because the table is gone by the time an entry
        // is chosen.
        connect(action, &QAction::triggered, this, [this, c = entry.command] { OnCommand(c); });
    }
    menu->addSeparator();
    QAction* remove = menu->addAction(GetFoundationMessageText(kMsgOrgNoGroups));
    remove->setData(UINT(ID_QVX_ORG_REMOVE_UNPLACED));
    connect(remove, &QAction::triggered, this, [this] { OnCommand(ID_QVX_ORG_REMOVE_UNPLACED); });
    // Returns at once; the choice arrives later through OnCommand.
    menu->popup(viewport()->mapToGlobal(QPoint(int(point.x), int(point.y))));
}

void CQVXOrgThumbnailBase::ShowItemMenu(POINT point)
{
    QMenu* menu = NewMenu();
    // The handlers hold the grid and a copy of the command, nothing local to this method, since
    // they run after it has returned.
    auto add = [this](QMenu* into, UINT command, int text) {
        QAction* action = into->addAction(GetFoundationMessageText(text));
        action->setData(command);
        connect(action, &QAction::triggered, this, [this, command] { OnCommand(command); });
        return action;
    };
    add(menu, ID_QVX_ORG_ROTATE_RIGHT, kMsgOrgRotateRightItem);
    add(menu, ID_QVX_ORG_ROTATE_LEFT, kMsgOrgRotateLeftItem);
    menu->addSeparator();
    add(menu, ID_QVX_ORG_DELETE, kMsgOrgRemove);
    menu->addSeparator();
    QMenu* openWith = menu->addMenu(GetFoundationMessageText(kMsgOrgOpenWithItem));
    // At most five programs, matching the five commands OnCommand accepts. The cut starts at 0, so
    // i is also the index in the full list that OpenWith reads.
    const QStringList programs = GetOrgOpenWithPrograms(m_services).mid(0, 5);
    for (int i = 0; i < programs.size(); ++i) {
        QAction* action = openWith->addAction(QDir::toNativeSeparators(programs.at(i)).section(QLatin1Char('/'), -1));
        action->setData(UINT(ID_QVX_ORG_OPENWITH_FIRST + i));
        connect(action, &QAction::triggered, this, [this, i] { OnCommand(ID_QVX_ORG_OPENWITH_FIRST + UINT(i)); });
    }
    openWith->addSeparator();
    QAction* choose = add(openWith, ID_QVX_ORG_CHOOSE_PROGRAM, kMsgOrgChooseProgramItem);
    QAction* folder = add(menu, ID_QVX_ORG_OPEN_FOLDER, kMsgOrgOpenFolder);
    add(menu, ID_QVX_ORG_REFRESH, kMsgOrgRefreshItem);

    const IOrgPhotoViews* views = FindOrgWindow<IOrgPhotoViews>(this);
    // Judged by the view's selection, not by this grid's items; without a photo area the list is
    // empty.
    const TOrgItemMenuState state =
        GetOrgItemMenuState(views ? views->GetViewSelection() : QStringList(), GetAppFolderPath(kCacheFolderId));
    folder->setEnabled(state.openFolderEnabled);
    choose->setEnabled(state.chooseProgramEnabled);
    // Set after NewMenu, because closing an earlier menu clears it.
    m_itemMenuOpen = true;
    menu->popup(viewport()->mapToGlobal(QPoint(int(point.x), int(point.y))));
}

// Takes the commands of both menus. The windows are looked up for each command, and one that needs
// a window not found does nothing.
void CQVXOrgThumbnailBase::OnCommand(UINT command)
{
    IOrgPhotoViews* views = FindOrgWindow<IOrgPhotoViews>(this);
    IOrgSelectionCommands* selection = FindOrgWindow<IOrgSelectionCommands>(this);
    switch (command) {
    case ID_QVX_ORG_VIEW_LIST:
    case ID_QVX_ORG_VIEW_KEYWORD:
    case ID_QVX_ORG_VIEW_FOLDER:
    case ID_QVX_ORG_VIEW_LARGE:
        if (views) {
            // Only the four view commands get here, so what is left over is the large view.
            const int view = command == ID_QVX_ORG_VIEW_LIST      ? ORGVIEW_LIST
                             : command == ID_QVX_ORG_VIEW_KEYWORD ? ORGVIEW_KEYWORD
                             : command == ID_QVX_ORG_VIEW_FOLDER  ? ORGVIEW_FOLDER
                                                              : ORGVIEW_LARGE;
            views->SwitchView(view);
        }
        return;
    case ID_QVX_ORG_REMOVE_UNPLACED:
        RemoveUnplaced();
        return;
    case ID_QVX_ORG_ROTATE_RIGHT:
    case ID_QVX_ORG_ROTATE_LEFT:
        // Right is positive: a quarter turn of 90 degrees, or -90 to the left.
        if (selection)
            selection->RotateSelection(command == ID_QVX_ORG_ROTATE_RIGHT ? 90.0 : -90.0);
        return;
    case ID_QVX_ORG_DELETE:
        PostToParent(WM_QVX_ORGREMOVEIMAGES);
        PostToParent(WM_QVX_ORGSELCHANGED);
        return;
    case ID_QVX_ORG_CHOOSE_PROGRAM:
        if (selection)
            selection->ChooseOpenWithProgram();
        return;
    case ID_QVX_ORG_OPEN_FOLDER:
        OpenFolderOfSelection();
        return;
    case ID_QVX_ORG_REFRESH:
        if (selection)
            selection->RefreshSelection();
        return;
    default:
        // The range is tested before the subtraction, as the numbers are unsigned. The third
        // program comes as ID_QVX_ORG_OPENWITH_FIRST + 2 and becomes index 2.
        if (command >= ID_QVX_ORG_OPENWITH_FIRST && command < ID_QVX_ORG_OPENWITH_FIRST + 5)
            OpenWith(int(command - ID_QVX_ORG_OPENWITH_FIRST));
        return;
    }
}

void CQVXOrgThumbnailBase::RemoveUnplaced()
{
    QWidget* areaWindow = nullptr;
    // Only the window is wanted here, as the target of the message; the interface itself is not
    // used.
    FindOrgWindow<IOrgPhotoPool>(this, &areaWindow);
    const IOrgGridOwner* owner = GetOwner();
    QStringList paths;
    {
        // The paths are copied out and the lock released before the owner is asked for use counts,
        // so m_dataLock is not held during its calls.
        std::lock_guard lock(m_dataLock);
        for (int i = 0; m_dataManager && i < m_dataManager->GetCount(); ++i) {
            if (const CKD_ThumbnailData* item = m_dataManager->GetAt(i))
                paths.append(item->m_path);
        }
    }
    const QStringList unplaced =
        CollectUnplacedPaths(paths, [owner](const QString& path) { return owner ? owner->GetUseCount(path) : 0; });
    // The photos leave when the photo area handles the message, not here. An empty result posts
    // nothing.
    if (!unplaced.isEmpty() && areaWindow)
        PostAppMessageRecord(areaWindow, WM_QVX_REMOVEPOOLIMAGES, 0, unplaced);
}

void CQVXOrgThumbnailBase::OpenFolderOfSelection()
{
    const IOrgPhotoViews* views = FindOrgWindow<IOrgPhotoViews>(this);
    const QStringList selection = views ? views->GetViewSelection() : QStringList();
    // One folder can be opened only for a single photo; none or several selected end here without
    // a notice.
    if (selection.size() != 1)
        return;
    const QString folder = GetFolderFromPath(selection.first());
    // A folder that has been moved or deleted since is not handed to the desktop.
    if (!folder.isEmpty() && QDir(folder).exists())
        QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

void CQVXOrgThumbnailBase::OpenWith(int program)
{
    if (!m_services)
        return;
    // Comes before the programs are read, so that a change made during the confirmation already
    // counts.
    m_services->ConfirmOpenWithApplication();
    QStringList paths;
    GetSelectedFiles(paths);
    const QStringList programs = m_services->GetOpenWithPrograms();
    // The index comes from a menu built earlier and the list may be shorter by now, so it is
    // checked against the current one. An empty entry or an empty selection starts nothing.
    if (paths.isEmpty() || program < 0 || program >= programs.size() || programs.at(program).isEmpty())
        return;
    // One argument per path: a name with blanks or a leading "-" stays one.
    QProcess::startDetached(programs.at(program), paths);
}
