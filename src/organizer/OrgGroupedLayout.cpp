/*
 * Lays out items in a grid where each run of equal keys begins a new row below a tag, and resolves
 * clicks in it. MakeOrgGroupedRows is the base: its row and position per item feed the row search,
 * the tag shift and the item rectangles. The click functions compare the keys themselves. Items
 * must be stored group after group, since a key that returns after another one starts a new group
 * in the rows.
 */
#include "organizer/OrgGroupedLayout.h"

#include <algorithm>

bool IsSameOrgGroup(const QString& a, const QString& b, Qt::CaseSensitivity cs)
{
    return a.compare(b, cs) == 0;
}

TOrgGroupedRows MakeOrgGroupedRows(const QStringList& keys, int columns, Qt::CaseSensitivity cs)
{
    columns = std::max(1, columns);
    TOrgGroupedRows out;
    const int count = int(keys.size());
    out.row.resize(size_t(count));
    out.position.resize(size_t(count));
    int row = -1;
    int inRow = 0;
    int position = 0;
    for (int i = 0; i < count; ++i) {
        const bool groupStarts = i == 0 || !IsSameOrgGroup(keys.at(i), keys.at(i - 1), cs);
        position = groupStarts ? 0 : position + 1;
        // Keys A A A B in 2 columns give rows 0 0 1 2 and positions 0 1 2 0, so totalRows is 3.
        if (groupStarts || inRow == columns) {
            ++row;
            inRow = 0;
        }
        ++inRow;
        out.row[size_t(i)] = row;
        out.position[size_t(i)] = position;
    }
    out.totalRows = row + 1;
    return out;
}

int GetOrgRowStartItem(const TOrgGroupedRows& rows, int row)
{
    const int count = int(rows.row.size());
    if (count == 0)
        return -1;
    // Row numbers do not fall from item to item, which the binary search needs; a negative row
    // gives item 0.
    const auto found = std::lower_bound(rows.row.begin(), rows.row.end(), row);
    if (found == rows.row.end())
        return count - 1;
    return int(found - rows.row.begin());
}

int GetOrgGroupedColumns(int clientWidth, int marginX, int spacingX, int cellWidth)
{
    // The last cell needs no gap after it, hence the added spacing: width 430, margin 10, spacing
    // 10 and cells of 100 give 430 / 110 = 3.
    return std::max(1, (clientWidth - marginX + spacingX) / std::max(1, cellWidth + spacingX));
}

int GetOrgGroupedVisibleRows(int clientHeight, int marginY, int spacingY, int cellHeight, int tagsDrawn)
{
    // The reserve enters both the height and the row's share: height 500, margin 10, spacing 10
    // and cells of 90 give 500 / 100 = 5 rows without tags, and 532 / 132 = 4 with one.
    const int reserve = kOrgTagRowReserve * tagsDrawn;
    return std::max(1, (clientHeight - marginY + spacingY + reserve) / std::max(1, cellHeight + spacingY + reserve));
}

int GetOrgTagShift(const TOrgGroupedRows& layout, int firstVisible, int index, int columns, int visibleRows)
{
    if (index < firstVisible || firstVisible < 0)
        return 0;
    const int limit = (visibleRows + 1) * std::max(1, columns) + firstVisible;
    const int last = std::min(index, int(layout.position.size()) - 1);
    int starts = 0;
    for (int i = firstVisible; i <= last && i < limit; ++i) {
        // Position 0 marks a group start. When the first visible item lies inside a group, that
        // group's start is not counted, and its items move down by the gap of 5 alone.
        if (layout.position[size_t(i)] == 0)
            ++starts;
    }
    return kOrgTagRowShift * starts + kOrgTagGap;
}

RECT GetOrgGroupedItemRect(const TOrgGroupedRows& layout, const TOrgGridGeometry& g, int index)
{
    RECT cell{0, 0, g.cell.cx, g.cell.cy};
    if (index < 0 || index >= int(layout.row.size()))
        return cell;
    const int columns = std::max(1, g.columns);
    const int x = (layout.position[size_t(index)] % columns) * (g.cell.cx + g.spacing.cx);
    const int y = (layout.row[size_t(index)] - g.firstRow) * (g.cell.cy + g.spacing.cy);
    OffsetRect(cell, x + g.margin.x, y + g.margin.y);
    OffsetRect(cell, 0, GetOrgTagShift(layout, g.firstVisible, index, columns, g.visibleRows));
    return cell;
}

int ApplyOrgTagClick(std::vector<bool>& selected, const QStringList& keys, const QString& group, Qt::CaseSensitivity cs)
{
    const int count = std::min(int(selected.size()), int(keys.size()));
    bool allSelected = true;
    int last = -1;
    for (int i = 0; i < count; ++i) {
        if (IsSameOrgGroup(keys.at(i), group, cs)) {
            allSelected = allSelected && selected[size_t(i)];
            last = i;
        }
    }
    // A group without members leaves last at -1, so the loop below clears the whole selection.
    const bool select = last >= 0 && !allSelected;
    for (int i = 0; i < int(selected.size()); ++i)
        selected[size_t(i)] = select && i < count && IsSameOrgGroup(keys.at(i), group, cs);
    return select ? last : -1;
}

QString FindOrgGroupAtPoint(const QStringList& keys, const std::vector<RECT>& cells, int spacingY,
                            const std::vector<RECT>& tagBands, const QStringList& tagKeys, POINT point,
                            std::vector<int>& indices, Qt::CaseSensitivity cs)
{
    indices.clear();
    const int count = std::min(int(keys.size()), int(cells.size()));
    QString bandKey;
    bool onBand = false;
    for (size_t t = 0; t < tagBands.size() && t < size_t(tagKeys.size()); ++t) {
        if (PtInRect(tagBands[t], point)) {
            onBand = true;
            bandKey = tagKeys.at(qsizetype(t));
            break;
        }
    }
    for (int i = 0; i < count; ++i) {
        // The point's x plays no part at the items, because a row holds one group only.
        if (cells[size_t(i)].bottom + spacingY <= point.y)
            continue;
        if (onBand && !IsSameOrgGroup(bandKey, keys.at(i), cs))
            continue;
        const QString group = keys.at(i);
        int first = i;
        while (first > 0 && IsSameOrgGroup(keys.at(first - 1), group, cs))
            --first;
        for (int j = first; j < count && IsSameOrgGroup(keys.at(j), group, cs); ++j)
            indices.push_back(j);
        // The key itself may be empty, so indices is what tells a hit from a miss.
        return group;
    }
    return QString();
}
