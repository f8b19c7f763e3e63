/*
 * Turns the flat item list into rows by group: ItemKeys reads one key per item, Layout caches the
 * rows built from the keys, and scrolling, hit tests and painting work from that cache. DrawItems
 * also records the tags it draws, and the mouse handlers look them up, so a click refers to the
 * last paint. A right press on a tag stores its group in m_menuGroup, the release opens the menu,
 * and the chosen command acts on the stored group. Records are read and changed under m_dataLock.
 * The keyword view swaps the key and the membership test and reuses the rest.
 */
#include "organizer/CQVXOrgClassifyThumbnail.h"

#include "foundation/ProgramMessages.h"
#include "organizer/IOrgPhotoPool.h"
#include "organizer/IOrgPhotoViews.h"
#include "organizer/OrgThumbnailRules.h"
#include "organizer/OrgThumbnailSorting.h"
#include "foundation/FoundationServices.h"
#include "organizer/OrganizerServices.h"
#include "organizer/OrganizerWindows.h"

#include "foundation/CQVXOrgThumbnailData.h"
#include "platform/Geometry.h"
#include "platform/TextFormat.h"
#include "shared/CKD_ThumbnailDataManager.h"
#include "ui/CQVXThumbnailWnd.h"

#include <QDesktopServices>
#include <QDir>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QUrl>

#include <algorithm>

namespace {

// The scroll position that stands for the end.
constexpr int kLastScrollPosition = -99999999;
constexpr int kLabelLeft = 10;
// Added to the text width; the text is centred, so 30 pixels stay free on either side of it.
constexpr int kLabelExtraWidth = 60;

POINT PointOf(const QMouseEvent* event)
{
    return ToPOINT(event->position().toPoint());
}

// Gives null for a null manager, and also for an item that is not a CQVXOrgThumbnailData, because
// the cast is a dynamic one. Callers hold m_dataLock and test the result.
const CQVXOrgThumbnailData* RecordAt(const CKD_ThumbnailDataManager* manager, int index)
{
    return dynamic_cast<const CQVXOrgThumbnailData*>(manager ? manager->GetAt(index) : nullptr);
}

} // namespace

CQVXOrgClassifyThumbnail::CQVXOrgClassifyThumbnail(IOrgServices* services, QWidget* parent)
    : CQVXOrgThumbnailBase(services, parent)
{
}

CQVXOrgClassifyThumbnail::~CQVXOrgClassifyThumbnail() = default;

// The text that decides which items stand together and that a tag shows. It is virtual, so
// ItemKeys and SortWithinGroups group by keyword in the keyword view without code of their own.
QString CQVXOrgClassifyThumbnail::GetGroupKey(const CQVXOrgThumbnailData& record) const
{
    return IsOrgSelvaroMode(m_services) ? record.m_groupName : record.m_folder;
}

Qt::CaseSensitivity CQVXOrgClassifyThumbnail::GetGroupCase() const
{
    return IsOrgSelvaroMode(m_services) ? Qt::CaseInsensitive : Qt::CaseSensitive;
}

bool CQVXOrgClassifyThumbnail::IsInGroup(const CQVXOrgThumbnailData& record, const QString& group) const
{
    return IsSameOrgGroup(record.m_folder, group, GetGroupCase());
}

void CQVXOrgClassifyThumbnail::AddGroupKey(const QString& key)
{
    AddOrgGroupKey(m_groupKeys, key, IsOrgSelvaroMode(m_services), GetGroupCase());
}

// Gives one key per item, in item order, so that position i in the list is item i. It takes
// m_dataLock itself; callers in this class call it before they lock.
QStringList CQVXOrgClassifyThumbnail::ItemKeys() const
{
    QStringList keys;
    std::lock_guard lock(m_dataLock);
    const int count = m_dataManager ? m_dataManager->GetCount() : 0;
    keys.reserve(count);
    for (int i = 0; i < count; ++i) {
        const CQVXOrgThumbnailData* record = RecordAt(m_dataManager.get(), i);
        // An item without a usable record still gets an entry, an empty key. Leaving it out would
        // shift the later keys against their items.
        keys.append(record ? GetGroupKey(*record) : QString());
    }
    return keys;
}

// Rebuilds the rows only when the item count or the column count differs from the cached one. A
// change that keeps both, such as a new order or new keys for the same number of items, goes
// unseen, so code that makes one must call InvalidateLayout; that sets the cached count to -1,
// which no real count equals. The returned reference is to the cache itself, and a later rebuild
// overwrites it.
const TOrgGroupedRows& CQVXOrgClassifyThumbnail::Layout() const
{
    const int count = GetItemCount();
    if (m_layoutCount != count || m_layoutColumns != m_columns) {
        m_layoutKeys = ItemKeys();
        m_layout = MakeOrgGroupedRows(m_layoutKeys, std::max(1, m_columns), GetGroupCase());
        m_layoutCount = count;
        m_layoutColumns = m_columns;
    }
    return m_layout;
}

void CQVXOrgClassifyThumbnail::SortWithinGroups(int key, bool ascending)
{
    {
        std::lock_guard lock(m_dataLock);
        if (m_dataManager) {
            // The shared pointers keep the records alive while RemoveAll empties the manager; the
            // same records, selection flags included, then go back in their new order.
            std::vector<std::shared_ptr<CKD_ThumbnailData>> items;
            for (int i = 0; i < m_dataManager->GetCount(); ++i)
                items.push_back(m_dataManager->GetShared(i));
            SortOrgItemsWithinGroups(
                items, m_groupKeys, [this](const CQVXOrgThumbnailData& r) { return GetGroupKey(r); }, key, ascending,
                GetGroupCase());
            m_dataManager->RemoveAll();
            for (auto& item : items)
                m_dataManager->Add(std::move(item));
        }
    }
    // Needed because the sort leaves the item count as it was, and Layout would otherwise go on
    // using the rows of the old order.
    InvalidateLayout();
    viewport()->update();
}

// An index outside the layout gives row 0, so an empty view reports its top row.
int CQVXOrgClassifyThumbnail::GetItemRow(int index) const
{
    const TOrgGroupedRows& layout = Layout();
    if (index < 0 || index >= int(layout.row.size()))
        return 0;
    return layout.row[size_t(index)];
}

// Counts the groups that have started up to and including the item, so groupCount is 1 for the
// first group, while position is 0 for the first item of a group. With positions 0, 1, 2, 0, 1,
// index 4 gives groupCount 2 and position 1. A negative index or an empty view gives 0 and 0.
void CQVXOrgClassifyThumbnail::GetGroupPosition(int index, int& groupCount, int& position) const
{
    const TOrgGroupedRows& layout = Layout();
    groupCount = 0;
    position = 0;
    for (int i = 0; i <= index && i < int(layout.position.size()); ++i) {
        if (layout.position[size_t(i)] == 0)
            ++groupCount;
        position = layout.position[size_t(i)];
    }
}

// Numbers the groups from 0 by their runs in the item order: a new number starts wherever a key
// differs from the one before it. Keys A, A, B, B, A are numbered 0, 0, 1, 1, 2, so ordinal 0 has
// two members and the last A counts as a group of its own. An ordinal past the last group gives 0
// and 0.
void CQVXOrgClassifyThumbnail::GetGroupCounts(int groupOrdinal, int& members, int& selected) const
{
    members = 0;
    selected = 0;
    const QStringList keys = ItemKeys();
    int ordinal = -1;
    std::lock_guard lock(m_dataLock);
    for (int i = 0; i < keys.size(); ++i) {
        if (i == 0 || !IsSameOrgGroup(keys.at(i), keys.at(i - 1), GetGroupCase()))
            ++ordinal;
        if (ordinal > groupOrdinal)
            break;
        if (ordinal == groupOrdinal) {
            ++members;
            const CKD_ThumbnailData* item = m_dataManager->GetAt(i);
            selected += item && item->m_selected ? 1 : 0;
        }
    }
}

void CQVXOrgClassifyThumbnail::GetGroupCountsByKey(const QString& key, int& members, int& selected) const
{
    members = 0;
    selected = 0;
    const QStringList keys = ItemKeys();
    std::lock_guard lock(m_dataLock);
    for (int i = 0; i < keys.size(); ++i) {
        if (!IsSameOrgGroup(keys.at(i), key, GetGroupCase())) {
            // Ends at the close of the first matching run. For keys A, A, B, A and key A this
            // gives 2 members, so the count is right for a whole group only while its items stand
            // together, as SortWithinGroups leaves them.
            if (members > 0)
                break;
            continue;
        }
        ++members;
        const CKD_ThumbnailData* item = m_dataManager->GetAt(i);
        selected += item && item->m_selected ? 1 : 0;
    }
}

int CQVXOrgClassifyThumbnail::GetRowStartItem(int row) const
{
    return GetOrgRowStartItem(Layout(), row);
}

int CQVXOrgClassifyThumbnail::GetTotalRows() const
{
    return Layout().totalRows;
}

QString CQVXOrgClassifyThumbnail::FindGroupAtPoint(POINT point, std::vector<int>& indices) const
{
    // Called before m_layoutKeys is used below, since it is this call that brings those keys up to
    // date with the items. Keys and cells then have the same length and order.
    const TOrgGroupedRows& layout = Layout();
    std::vector<RECT> cells(layout.row.size());
    for (size_t i = 0; i < cells.size(); ++i)
        GetItemRect(&cells[i], int(i));
    return FindOrgGroupAtPoint(m_layoutKeys, cells, m_spacing.cy, m_tagBands, m_tagKeys, point, indices,
                               GetGroupCase());
}

// Works out columns, visible rows, scroll position and scroll bar, in that order, because each
// step uses the results of the ones before. Does nothing until the view is initialized.
void CQVXOrgClassifyThumbnail::RecalcLayout()
{
    if (!m_initialized)
        return;
    InvalidateLayout();
    const QRect client = ClientRect();
    m_columns = GetOrgGroupedColumns(client.width(), m_margin.x, m_spacing.cx, m_cellSize.cx);
    // The number of tags in the last paint goes into the count of visible rows, so the result can
    // change after a paint has shown more or fewer tags.
    m_rows = GetOrgGroupedVisibleRows(client.height(), m_margin.y, m_spacing.cy, m_cellSize.cy, int(m_tagKeys.size()));
    const int count = GetItemCount();
    if (m_rows * m_columns >= count) {
        m_firstVisible = 0;
        m_firstRow = 0;
    } else if (m_firstVisible != 0) {
        // A new column count moves items to other rows. The first visible item is therefore set to
        // the one that starts the kept row, with a negative result taken as item 0, and the row is
        // read back from that item so that the two agree.
        m_firstVisible = std::max(0, GetRowStartItem(m_firstRow));
        m_firstRow = GetItemRow(m_firstVisible);
    }
    const int total = GetTotalRows();
    TKD_ScrollInfo info;
    FillScrollInfo(&info);
    QScrollBar* bar = verticalScrollBar();
    // Setting the range or the value can make Qt call scrollContentsBy, which would run
    // SetScrollPosition in the middle of this update. The flag holds it off until the bar is set.
    m_settingBar = true;
    // info.max is the index of the last row, so the bar ends at the total less one page: 12 rows
    // with 5 visible give 11 - 5 + 1 = 7, the same last row that SetScrollPosition allows.
    bar->setRange(0, std::max(0, info.max - info.page + 1));
    bar->setPageStep(std::max(1, info.page));
    bar->setValue(info.pos);
    m_settingBar = false;
    // The height of all rows plus a fixed reserve for every announced group. The bar shows only
    // when the client area is lower than this.
    const int needed = total * (m_cellSize.cy + m_spacing.cy) + kOrgTagRowReserve * int(m_groupKeys.size());
    ShowScrollBar(SB_VERT, client.height() < needed);
    viewport()->update();
}

void CQVXOrgClassifyThumbnail::GetItemRect(RECT* out, int index) const
{
    if (!out)
        return;
    TOrgGridGeometry geometry;
    geometry.cell = m_cellSize;
    geometry.spacing = m_spacing;
    geometry.margin = m_margin;
    // At least 1, as in Layout, so that the cell positions and the rows are worked out with the
    // same number of columns.
    geometry.columns = std::max(1, m_columns);
    geometry.visibleRows = std::max(1, m_rows);
    geometry.firstVisible = m_firstVisible;
    geometry.firstRow = m_firstRow;
    *out = GetOrgGroupedItemRect(Layout(), geometry, index);
}

void CQVXOrgClassifyThumbnail::FillScrollInfo(TKD_ScrollInfo* info) const
{
    if (!info)
        return;
    info->min = 0;
    // The index of the last row, so -1 when there are no items; the callers clamp the bar's range
    // at 0.
    info->max = GetTotalRows() - 1;
    info->page = std::max(1, m_rows);
    info->pos = m_firstRow;
}

bool CQVXOrgClassifyThumbnail::SetScrollPosition(int row)
{
    const int last = GetTotalRows() - std::max(1, m_rows);
    // The marker for the end is itself negative, so it must be tested before the clamp to 0 below;
    // the other way round it would scroll to the top. When everything fits, last is negative too:
    // 3 rows with 5 visible give -2, which the clamp then turns into row 0.
    if (row == kLastScrollPosition || row > last)
        row = last;
    if (row < 0)
        row = 0;
    // The first visible item is the start of the wanted row, so the view scrolls by whole rows.
    // The row is then read back from the item, as in RecalcLayout.
    m_firstVisible = std::max(0, GetRowStartItem(row));
    m_firstRow = GetItemRow(m_firstVisible);
    TKD_ScrollInfo info;
    FillScrollInfo(&info);
    m_settingBar = true;
    verticalScrollBar()->setRange(0, std::max(0, info.max - info.page + 1));
    verticalScrollBar()->setValue(row);
    m_settingBar = false;
    ShowScrollBar(SB_VERT, true);
    viewport()->repaint();
    return true;
}

// Reached when the bar moves, by the user or by code. Changes made by this class itself are
// skipped through m_settingBar.
void CQVXOrgClassifyThumbnail::scrollContentsBy(int, int)
{
    if (!m_settingBar)
        SetScrollPosition(verticalScrollBar()->value());
}

// Draws one tag across the full client width and records it. The three lists grow together, so
// entry t in each belongs to the same tag; the mouse handlers rely on that.
void CQVXOrgClassifyThumbnail::DrawTag(QPainter& painter, int top, const QString& key)
{
    const QRect client = ClientRect();
    const QRect band(client.left(), top, client.width(), kOrgTagHeight);
    QLinearGradient shade(band.topLeft(), band.bottomLeft());
    shade.setColorAt(0, QColor(246, 246, 246));
    shade.setColorAt(1, QColor(226, 226, 226));
    painter.fillRect(band, shade);
    painter.fillRect(QRect(client.left() + kLabelLeft - 1, top, 1, kOrgTagHeight), QColor(170, 170, 170));
    painter.setFont(m_captionFont);
    const int textWidth = QFontMetrics(m_captionFont).horizontalAdvance(key);
    // With a text 80 pixels wide and the client at 0, the label covers x from 10 to 149, and the
    // grey lines beside it stand at 9 and 150.
    const QRect label(client.left() + kLabelLeft, top, textWidth + kLabelExtraWidth, kOrgTagHeight);
    QLinearGradient labelShade(label.topLeft(), label.bottomLeft());
    labelShade.setColorAt(0, QColor(255, 255, 255));
    labelShade.setColorAt(1, QColor(214, 220, 228));
    painter.fillRect(label, labelShade);
    painter.fillRect(QRect(label.right() + 1, top, 1, kOrgTagHeight), QColor(170, 170, 170));
    painter.setPen(QColor(51, 51, 51));
    painter.drawText(label, Qt::AlignCenter | Qt::TextSingleLine, key);
    // QRect's right() and bottom() name the last pixel inside, while a RECT ends one past it,
    // hence the + 1.
    m_tagBands.push_back(RECT{band.left(), band.top(), band.right() + 1, band.bottom() + 1});
    m_tagLabels.push_back(RECT{label.left(), label.top(), label.right() + 1, label.bottom() + 1});
    m_tagKeys.append(key);
}

void CQVXOrgClassifyThumbnail::DrawItems(QPainter& painter)
{
    const QRect client = ClientRect();
    painter.fillRect(client, Qt::white);
    if (!m_initialized)
        return;
    // The lists describe one paint only. Without clearing them, clicks would also hit tags from an
    // earlier scroll position.
    m_tagBands.clear();
    m_tagLabels.clear();
    m_tagKeys.clear();
    const TOrgGroupedRows& layout = Layout();
    const QStringList keys = m_layoutKeys;
    const int count = int(layout.row.size());
    // One row more than the visible ones, counted in full rows: 3 rows of 4 columns with first
    // item 8 give 16 + 8 = 24, and from item 24 on no tag is drawn.
    const int limit = (std::max(1, m_rows) + 1) * std::max(1, m_columns) + m_firstVisible;
    bool drawnAny = false;
    int previousBottom = client.top();
    for (int i = std::max(0, m_firstVisible); i < count; ++i) {
        RECT cell;
        GetItemRect(&cell, i);
        // Items are judged by their top left corner. Those before the first visible one found are
        // passed over; after something has been drawn, the first one outside ends the loop, as
        // later items lie further down.
        if (!client.contains(int(cell.left), int(cell.top))) {
            if (drawnAny)
                break;
            continue;
        }
        // Position 0 marks the first item of a group, which is where a tag belongs. It goes just
        // under the bottom of the item drawn before it, or under the top of the client area for
        // the first one.
        if (layout.position[size_t(i)] == 0 && i < limit) {
            DrawTag(painter, previousBottom + kOrgTagGap, keys.at(i));
        }
        DrawItem(painter, i, nullptr);
        drawnAny = true;
        previousBottom = int(cell.bottom);
    }
    DrawFrameAndBand(painter);
}

// A left press on a tag label, with no cell under it, is handled here and does not reach the base
// class. A right press goes to the base first and is then checked against the labels, to prepare
// the menu that opens on release.
void CQVXOrgClassifyThumbnail::mousePressEvent(QMouseEvent* event)
{
    const POINT point = PointOf(event);
    if (event->button() == Qt::LeftButton && !m_inputOff && HitCell(point) < 0) {
        for (size_t t = 0; t < m_tagLabels.size(); ++t) {
            if (!PtInRect(m_tagLabels[t], point))
                continue;
            setFocus(Qt::MouseFocusReason);
            const QStringList keys = ItemKeys();
            std::vector<bool> selected(size_t(keys.size()), false);
            {
                std::lock_guard lock(m_dataLock);
                for (int i = 0; i < keys.size(); ++i) {
                    const CKD_ThumbnailData* item = m_dataManager->GetAt(i);
                    selected[size_t(i)] = item && item->m_selected;
                }
                // Changes the flags in the local copy and gives the new focus item. The copy is
                // needed because the rule works on plain flags; the loop below writes them back to
                // the records.
                m_focusIndex = ApplyOrgTagClick(selected, keys, m_tagKeys.at(qsizetype(t)), GetGroupCase());
                for (int i = 0; i < keys.size(); ++i) {
                    if (CKD_ThumbnailData* item = m_dataManager->GetAt(i))
                        item->m_selected = selected[size_t(i)];
                }
            }
            // Comes after the lock is released, as painting may rebuild the layout, and ItemKeys
            // locks m_dataLock for that. The paint also refills m_tagLabels, the list this loop is
            // walking, so the method must return and not go on with the next tag.
            viewport()->repaint();
            PostActivation(THUMBACTIVATE_PRESS);
            PostToParent(WM_QVX_ORGSELCHANGED);
            return;
        }
    }
    CQVXOrgThumbnailBase::mousePressEvent(event);
    if (event->button() == Qt::RightButton && !m_inputOff) {
        // Both are reset on every right press, so a press beside the tags cannot open the menu of
        // a tag pressed earlier.
        m_menuGroup.clear();
        m_tagMenuPending = false;
        for (size_t t = 0; t < m_tagLabels.size(); ++t) {
            if (PtInRect(m_tagLabels[t], point)) {
                m_menuGroup = m_tagKeys.at(qsizetype(t));
                m_tagMenuPending = true;
                break;
            }
        }
    }
}

// The tag menu opens where the button is released, for the tag that was under the press, even if
// the pointer has moved off it since.
void CQVXOrgClassifyThumbnail::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton && m_tagMenuPending && !m_inputOff) {
        m_tagMenuPending = false;
        ShowTagMenu(PointOf(event));
        return;
    }
    CQVXOrgThumbnailBase::mouseReleaseEvent(event);
}

void CQVXOrgClassifyThumbnail::AddMenuCommand(QMenu* menu, UINT command, const QString& text, bool checked,
                                              bool checkable)
{
    QAction* action = menu->addAction(text);
    action->setData(command);
    action->setCheckable(checkable);
    action->setChecked(checked);
    connect(action, &QAction::triggered, this, [this, command] { OnGroupCommand(command); });
}

// Builds the tag or the background menu. Both views offer the same entries under their own command
// numbers, except that the keyword view has no entry for opening a folder. The remove text is
// filled with m_menuGroup here, so the group must be set before the call.
void CQVXOrgClassifyThumbnail::ShowGroupMenu(POINT point, bool tagMenu)
{
    QMenu* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const QString removeText = FormatText(GetFoundationMessageText(kMsgOrgGroup), {m_menuGroup});
    const bool kw = m_keywordMode;
    if (tagMenu) {
        AddMenuCommand(menu, kw ? ID_QVX_ORG_KW_TAG_SELECT : ID_QVX_ORG_TAG_SELECT, GetFoundationMessageText(kMsgOrgDate));
        AddMenuCommand(menu, kw ? ID_QVX_ORG_KW_TAG_DESELECT : ID_QVX_ORG_TAG_DESELECT,
                       GetFoundationMessageText(kMsgOrgByFolderItem));
        menu->addSeparator();
        if (!kw) {
            AddMenuCommand(menu, ID_QVX_ORG_TAG_EXPLORE, GetFoundationMessageText(kMsgOrgByKeywordItem));
            menu->addSeparator();
        }
        AddMenuCommand(menu, kw ? ID_QVX_ORG_KW_TAG_REMOVE_UNPLACED : ID_QVX_ORG_TAG_REMOVE_UNPLACED, removeText);
    } else {
        const IOrgPhotoViews* views = FindOrgWindow<IOrgPhotoViews>(this);
        const int current = views ? views->GetCurrentView() : -1;
        AddMenuCommand(menu, kw ? ID_QVX_ORG_KW_VIEW_LIST : ID_QVX_ORG_GROUP_VIEW_LIST,
                       GetFoundationMessageText(kMsgOrgLargeThumbnails), current == ORGVIEW_LIST, true);
        AddMenuCommand(menu, kw ? ID_QVX_ORG_KW_VIEW_KEYWORD : ID_QVX_ORG_GROUP_VIEW_KEYWORD,
                       GetFoundationMessageText(kMsgOrgSmallThumbnails), current == ORGVIEW_KEYWORD, true);
        AddMenuCommand(menu, kw ? ID_QVX_ORG_KW_VIEW_FOLDER : ID_QVX_ORG_GROUP_VIEW_FOLDER, GetFoundationMessageText(kMsgOrgFolders),
                       current == ORGVIEW_FOLDER, true);
        AddMenuCommand(menu, kw ? ID_QVX_ORG_KW_VIEW_LARGE : ID_QVX_ORG_GROUP_VIEW_LARGE, GetFoundationMessageText(kMsgOrgListItem),
                       current == ORGVIEW_LARGE, true);
        menu->addSeparator();
        AddMenuCommand(menu, kw ? ID_QVX_ORG_KW_REMOVE_UNPLACED : ID_QVX_ORG_GROUP_REMOVE_UNPLACED, removeText);
        AddMenuCommand(menu, kw ? ID_QVX_ORG_KW_REMOVE_ALL_UNPLACED : ID_QVX_ORG_GROUP_REMOVE_ALL_UNPLACED,
                       GetFoundationMessageText(kMsgOrgNoGroups));
    }
    m_groupMenu = menu;
    // popup returns at once. The command comes later through the triggered signal, so m_menuGroup
    // has to keep its value until then. The menu deletes itself when closed, and m_groupMenu, a
    // QPointer, then turns null.
    menu->popup(viewport()->mapToGlobal(QPoint(int(point.x), int(point.y))));
}

void CQVXOrgClassifyThumbnail::ShowTagMenu(POINT point)
{
    ShowGroupMenu(point, true);
}

// A point in no group falls back to the last announced group, so the remove entry has a name to
// show. With no groups at all the name stays empty.
void CQVXOrgClassifyThumbnail::ShowBackgroundMenu(POINT point)
{
    std::vector<int> indices;
    m_menuGroup = FindGroupAtPoint(point, indices);
    if (m_menuGroup.isEmpty() && !m_groupKeys.isEmpty())
        m_menuGroup = m_groupKeys.last();
    ShowGroupMenu(point, false);
}

// Selecting first clears the old selection, so the group ends up as the only one selected;
// deselecting leaves the items of other groups as they are.
void CQVXOrgClassifyThumbnail::SelectGroup(const QString& group, bool select)
{
    if (select)
        ClearSelection();
    {
        std::lock_guard lock(m_dataLock);
        for (int i = 0; m_dataManager && i < m_dataManager->GetCount(); ++i) {
            auto* record = dynamic_cast<CQVXOrgThumbnailData*>(m_dataManager->GetAt(i));
            if (record && IsInGroup(*record, group))
                record->m_selected = select;
        }
    }
    viewport()->repaint();
    PostToParent(WM_QVX_ORGSELCHANGED);
}

// Collects the paths under the lock and asks for their use counts after it is released. Nothing is
// removed here: the unplaced paths are posted to the pool window, and with no such window or no
// such path nothing is sent.
void CQVXOrgClassifyThumbnail::RemoveUnplacedOfGroup(const QString& group)
{
    QWidget* areaWindow = nullptr;
    FindOrgWindow<IOrgPhotoPool>(this, &areaWindow);
    const IOrgGridOwner* owner = GetOwner();
    QStringList paths;
    {
        std::lock_guard lock(m_dataLock);
        for (int i = 0; m_dataManager && i < m_dataManager->GetCount(); ++i) {
            const CQVXOrgThumbnailData* record = RecordAt(m_dataManager.get(), i);
            if (record && IsInGroup(*record, group))
                paths.append(record->m_path);
        }
    }
    const QStringList unplaced
        = CollectUnplacedPaths(paths, [owner](const QString& path) { return owner ? owner->GetUseCount(path) : 0; });
    if (!unplaced.isEmpty() && areaWindow)
        PostAppMessageRecord(areaWindow, WM_QVX_REMOVEPOOLIMAGES, 0, unplaced);
}

// Brings the numbers of both views together. View changes and the removal from all groups are
// passed to OnCommand under the common numbers; the other commands act on m_menuGroup.
void CQVXOrgClassifyThumbnail::OnGroupCommand(UINT command)
{
    switch (command) {
    case ID_QVX_ORG_GROUP_VIEW_LIST:
    case ID_QVX_ORG_KW_VIEW_LIST:
        OnCommand(ID_QVX_ORG_VIEW_LIST);
        return;
    case ID_QVX_ORG_GROUP_VIEW_KEYWORD:
    case ID_QVX_ORG_KW_VIEW_KEYWORD:
        OnCommand(ID_QVX_ORG_VIEW_KEYWORD);
        return;
    case ID_QVX_ORG_GROUP_VIEW_FOLDER:
    case ID_QVX_ORG_KW_VIEW_FOLDER:
        OnCommand(ID_QVX_ORG_VIEW_FOLDER);
        return;
    case ID_QVX_ORG_GROUP_VIEW_LARGE:
    case ID_QVX_ORG_KW_VIEW_LARGE:
        OnCommand(ID_QVX_ORG_VIEW_LARGE);
        return;
    case ID_QVX_ORG_GROUP_REMOVE_UNPLACED:
    case ID_QVX_ORG_TAG_REMOVE_UNPLACED:
    case ID_QVX_ORG_KW_REMOVE_UNPLACED:
    case ID_QVX_ORG_KW_TAG_REMOVE_UNPLACED:
        RemoveUnplacedOfGroup(m_menuGroup);
        return;
    case ID_QVX_ORG_GROUP_REMOVE_ALL_UNPLACED:
    case ID_QVX_ORG_KW_REMOVE_ALL_UNPLACED:
        OnCommand(ID_QVX_ORG_REMOVE_UNPLACED);
        return;
    case ID_QVX_ORG_TAG_SELECT:
    case ID_QVX_ORG_KW_TAG_SELECT:
        SelectGroup(m_menuGroup, true);
        return;
    case ID_QVX_ORG_TAG_DESELECT:
    case ID_QVX_ORG_KW_TAG_DESELECT:
        SelectGroup(m_menuGroup, false);
        return;
    // The test for an empty name matters because QDir takes an empty path as the current folder,
    // which exists.
    case ID_QVX_ORG_TAG_EXPLORE:
        // Only a folder that is there; a group name is no command.
        if (!m_menuGroup.isEmpty() && QDir(m_menuGroup).exists())
            QDesktopServices::openUrl(QUrl::fromLocalFile(m_menuGroup));
        return;
    default:
        return;
    }
}

CQVXOrgKeywordThumbnail::CQVXOrgKeywordThumbnail(IOrgServices* services, QWidget* parent)
    : CQVXOrgClassifyThumbnail(services, parent)
{
    // Makes ShowGroupMenu use the keyword view's command numbers and leave out the folder entry.
    m_keywordMode = true;
}

// Photos without a keyword get the message text as their key, so they form a named group with a
// tag like the others.
QString CQVXOrgKeywordThumbnail::GetGroupKey(const CQVXOrgThumbnailData& record) const
{
    return record.m_groupKey.isEmpty() ? GetFoundationMessageText(kMsgOrgNoKeywordGroup) : record.m_groupKey;
}

bool CQVXOrgKeywordThumbnail::IsInGroup(const CQVXOrgThumbnailData& record, const QString& group) const
{
    // Compares the key as shown, not m_groupKey itself: for photos without a keyword the menu
    // holds the message text, which an empty m_groupKey would not match.
    return IsSameOrgGroup(GetGroupKey(record), group, Qt::CaseInsensitive);
}

// Stops a running loader while items are taken out and starts it again at the end, only if it was
// running before.
void CQVXOrgKeywordThumbnail::RemoveFiles(const QStringList& files)
{
    const bool loading = IsLoaderRunning();
    if (loading)
        StopLoading();
    {
        std::lock_guard lock(m_dataLock);
        for (const QString& path : files) {
            // Runs from the end because RemoveAt moves the later items down; going forwards would
            // skip the item after each removed one. It does not stop at the first match, since a
            // photo has a copy for every keyword.
            for (int i = m_dataManager ? m_dataManager->GetCount() - 1 : -1; i >= 0; --i) {
                const CKD_ThumbnailData* item = m_dataManager->GetAt(i);
                if (item && item->m_path.compare(path, Qt::CaseInsensitive) == 0)
                    m_dataManager->RemoveAt(i);
            }
        }
    }
    // RecalcLayout returns early in a view that is not initialized, so the cached rows are dropped
    // here first.
    InvalidateLayout();
    RecalcLayout();
    if (loading)
        StartLoading();
}

bool CQVXOrgKeywordThumbnail::ContainsPath(const QString& path)
{
    if (!m_initialized)
        return false;
    std::vector<int> found;
    {
        std::lock_guard lock(m_dataLock);
        for (int i = 0; m_dataManager && i < m_dataManager->GetCount(); ++i) {
            const CKD_ThumbnailData* item = m_dataManager->GetAt(i);
            if (item && item->m_path == path)
                found.push_back(i);
        }
    }
    // The indices were gathered under the lock; the repaints run after it is released, because
    // painting needs the item data too. Copies outside the client area are not repainted but still
    // count for the result.
    const QRect client = ClientRect();
    for (int index : found) {
        RECT image;
        GetItemImageRect(&image, index);
        const QRect area = ToQRect(image);
        if (!area.isEmpty() && area.intersects(client))
            viewport()->repaint(area);
    }
    return !found.empty();
}
