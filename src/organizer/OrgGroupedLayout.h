#pragma once
// The grouped grid of the classified views as plain arithmetic. Items are
// stored group after group, so a change of group key between neighbouring
// items starts a group; every group starts a new row under its tag. Keys
// compare as cs says (folder paths exactly, keywords without case).
//
// Rows count from 0; `keys` holds the group key of each item in display
// order.

#include "platform/Geometry.h"

#include <QString>
#include <QStringList>

#include <vector>

// Band and label of a drawn tag are this far below the item above and
// this high; an item below k tags of the visible part moves down 27·k + 5.
constexpr int kOrgTagGap = 5;
constexpr int kOrgTagHeight = 19;
constexpr int kOrgTagRowShift = 27;
// Each drawn tag adds this much to a visible row's share of the client.
constexpr int kOrgTagRowReserve = 32;

bool IsSameOrgGroup(const QString& a, const QString& b, Qt::CaseSensitivity cs = Qt::CaseInsensitive);

// Each item's row and position within its group.
struct TOrgGroupedRows {
    std::vector<int> row;
    std::vector<int> position;
    int totalRows = 0;
};
TOrgGroupedRows MakeOrgGroupedRows(const QStringList& keys, int columns, Qt::CaseSensitivity cs = Qt::CaseInsensitive);

// The first item of a row; the last item when the row lies beyond the end,
// -1 without items.
int GetOrgRowStartItem(const TOrgGroupedRows& rows, int row);

// Columns and visible rows of the client (tagsDrawn: tags of the last paint).
int GetOrgGroupedColumns(int clientWidth, int marginX, int spacingX, int cellWidth);
int GetOrgGroupedVisibleRows(int clientHeight, int marginY, int spacingY, int cellHeight, int tagsDrawn);

// How far below its plain row an item is drawn: 27·H + 5, H the group
// starts from the first visible item up to this one that can be drawn
// (index below (rows + 1)·columns + first); 0 before the first visible item.
int GetOrgTagShift(const TOrgGroupedRows& layout, int firstVisible, int index, int columns, int visibleRows);

struct TOrgGridGeometry {
    SIZE cell{};
    SIZE spacing{};
    POINT margin{};
    int columns = 1;
    int visibleRows = 1;
    int firstVisible = 0;
    int firstRow = 0;
};
RECT GetOrgGroupedItemRect(const TOrgGroupedRows& layout, const TOrgGridGeometry& geometry, int index);

// A click on the tag of `group`: when not all of its members are selected,
// exactly they are, else nothing is; items of other groups are cleared.
// Returns the new focus item (the group's last one when selected, else -1).
int ApplyOrgTagClick(std::vector<bool>& selected, const QStringList& keys, const QString& group,
                     Qt::CaseSensitivity cs = Qt::CaseInsensitive);

// The group under a point and the indices of its items; empty when the point
// lies below every item. cells: each item's rectangle; a point on a band of
// another group's tag takes no group at an item.
QString FindOrgGroupAtPoint(const QStringList& keys, const std::vector<RECT>& cells, int spacingY,
                            const std::vector<RECT>& tagBands, const QStringList& tagKeys, POINT point,
                            std::vector<int>& indices, Qt::CaseSensitivity cs = Qt::CaseInsensitive);
