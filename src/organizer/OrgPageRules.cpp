#include "organizer/OrgPageRules.h"

#include "foundation/ThumbDragPayload.h"
#include "shared/NumericUtils.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>

namespace {

bool Exists(const TOrgCellDropInput& input, const QString& path)
{
    return !path.isEmpty() && (!input.exists || input.exists(path));
}

// The existing files not yet on the page, each once.
QStringList NewFiles(const TOrgCellDropInput& input, const QStringList& files)
{
    QStringList out;
    for (const QString& file : files) {
        if (Exists(input, file) && !input.onPage.contains(file) && !out.contains(file))
            out.append(file);
    }
    return out;
}

} // namespace

TOrgCellDrop DecideCellDrop(const TOrgCellDropInput& input)
{
    TOrgCellDrop drop;
    switch (input.kind) {
    case THUMBDND_IMAGEFILE:
        if (input.selvaro)
            return drop;
        drop.toInsert = NewFiles(input, input.items);
        if (!drop.toInsert.isEmpty())
            drop.toPool = input.items;
        drop.result = ORGDROP_THIS_PAGE;
        return drop;
    case THUMBDND_ORG:
        drop.toInsert = NewFiles(input, input.items);
        drop.result = ORGDROP_THIS_PAGE;
        return drop;
    case THUMBDND_ORG_PACE: {
        if (input.items.isEmpty())
            return drop;
        drop.sourcePage = input.items.first();
        const QStringList files = input.items.mid(2);
        if (drop.sourcePage != input.page) {
            drop.toInsert = NewFiles(input, files);
            drop.result = ORGDROP_OTHER_PAGE;
        } else {
            drop.toMove = files;
            drop.result = ORGDROP_THIS_PAGE;
        }
        return drop;
    }
    case THUMBDND_ORG_PACE_CELL:
        if (input.items.isEmpty() || input.items.first() == input.page)
            return drop;
        drop.sourcePage = input.items.first();
        drop.modified = true;
        drop.result = ORGDROP_OTHER_PAGE;
        return drop;
    default:
        return drop;
    }
}

QStringList ReorderPagePhotos(const QStringList& order, const QStringList& moved, int index)
{
    QStringList result = order;
    int at = index;
    for (const QString& path : moved) {
        const qsizetype i = order.indexOf(path);
        if (i >= 0 && i < index)
            at = std::max(at - 1, 0);
    }
    QStringList block;
    for (qsizetype m = moved.size() - 1; m >= 0; --m) {
        const qsizetype i = result.indexOf(moved[m]);
        if (i < 0)
            continue;
        result.removeAt(i);
        block.prepend(moved[m]);
    }
    at = std::clamp(at, 0, int(result.size()));
    for (qsizetype b = 0; b < block.size(); ++b)
        result.insert(at + b, block[b]);
    return result;
}

int OrgPageMoveTarget(int from, int target, bool rightHalf)
{
    int to = target + (rightHalf ? 1 : 0);
    if (from < to)
        --to;
    return to;
}

QStringList MovedPageKinds(const QStringList& cellKinds, int from, int to)
{
    QStringList kinds = cellKinds;
    if (from < 0 || from >= kinds.size() || to < 0 || to >= kinds.size())
        return kinds;
    kinds.move(from, to);
    return kinds;
}

bool IsOrgPageMoveAllowed(const QStringList& cellKinds, const QStringList& stripKinds, int from, int to)
{
    if (from == to || from < 0 || from >= cellKinds.size() || to < 0 || to >= cellKinds.size())
        return false;
    QStringList moved = MovedPageKinds(cellKinds, from, to);
    moved.removeAll(QString());
    if (moved.size() != stripKinds.size())
        return false;
    for (qsizetype i = 0; i < moved.size(); ++i) {
        if (moved[i].compare(stripKinds[i], Qt::CaseInsensitive) != 0)
            return false;
    }
    return true;
}

int TOrgStripScroll::Offset() const
{
    return scale > 0.0 ? RoundToInt(pos / scale) : 0;
}

int TOrgStripScroll::PosOf(double offset) const
{
    return RoundToInt(offset * scale);
}

TOrgStripScroll ComputeOrgStripScroll(int totalWidth, int clientWidth, int oldPos, bool scaled)
{
    TOrgStripScroll scroll;
    const int total = std::max(totalWidth, 0);
    if (scaled) {
        scroll.range = kOrgStripRange;
        scroll.scale = total > 0 ? double(kOrgStripRange) / total : 0.0;
        scroll.page = total <= clientWidth ? kOrgStripRange
                                           : std::min(kOrgStripRange, RoundToInt(clientWidth * scroll.scale));
    } else {
        scroll.range = total;
        scroll.scale = 1.0;
        scroll.page = std::clamp(clientWidth, 0, total);
    }
    scroll.pos = std::clamp(oldPos, 0, std::max(scroll.MaxPos(), 0));
    return scroll;
}

int OrgStripScrollPos(const TOrgStripScroll& scroll, int code, int thumbPos, int line, int clientWidth)
{
    if (scroll.scale <= 0.0)
        return -1;
    double offset = scroll.pos / scroll.scale;
    switch (code) {
    case ORGSB_LINELEFT: offset -= line; break;
    case ORGSB_LINERIGHT: offset += line; break;
    case ORGSB_PAGELEFT: offset -= clientWidth; break;
    case ORGSB_PAGERIGHT: offset += clientWidth; break;
    case ORGSB_THUMBPOSITION:
    case ORGSB_THUMBTRACK: offset = thumbPos / scroll.scale; break;
    default: return -1;
    }
    const double most = std::max(scroll.MaxPos(), 0) / scroll.scale;
    offset = std::clamp(offset, 0.0, most);
    return std::clamp(scroll.PosOf(offset), 0, std::max(scroll.MaxPos(), 0));
}

int OrgStripKeyPos(const TOrgStripScroll& scroll, int key)
{
    const int most = std::max(scroll.MaxPos(), 0);
    switch (key) {
    case Qt::Key_PageUp: return std::max(scroll.pos - scroll.page, 0);
    case Qt::Key_PageDown: return std::min(scroll.pos + scroll.page, most);
    case Qt::Key_End: return most;
    case Qt::Key_Home: return 0;
    default: return -1;
    }
}

int OrgEnsureCellVisiblePos(const std::vector<RECT>& cells, int index, int clientWidth, const TOrgStripScroll& scroll)
{
    const int count = int(cells.size());
    const int most = std::max(scroll.MaxPos(), 0);
    if (index < 0 || index >= count)
        return scroll.pos;
    if (index == 0)
        return 0;
    if (index == count - 1)
        return most;
    const double v = scroll.scale > 0.0 ? scroll.pos / scroll.scale : 0.0;
    const RECT& cell = cells[size_t(index)];
    if (cell.right > v + clientWidth) {
        const int next = cells[size_t(index) + 1].right - cells[size_t(index) + 1].left;
        return std::min(scroll.pos + RoundToInt((cell.right + next - v - clientWidth) * scroll.scale), most);
    }
    if (cell.left < v) {
        const int previous = cells[size_t(index) - 1].right - cells[size_t(index) - 1].left;
        return std::max(scroll.pos - RoundToInt((previous + v - cell.left) * scroll.scale), 0);
    }
    return scroll.pos;
}

int OrgScrollToNextCellPos(const std::vector<RECT>& cells, int clientWidth, const TOrgStripScroll& scroll)
{
    const double v = scroll.scale > 0.0 ? scroll.pos / scroll.scale : 0.0;
    for (const RECT& cell : cells) {
        if (cell.right > v + clientWidth)
            return std::min(scroll.pos + RoundToInt((cell.right - v - clientWidth) * scroll.scale),
                            std::max(scroll.MaxPos(), 0));
    }
    return scroll.pos;
}

int OrgScrollToPreviousCellPos(const std::vector<RECT>& cells, const TOrgStripScroll& scroll)
{
    const double v = scroll.scale > 0.0 ? scroll.pos / scroll.scale : 0.0;
    for (size_t k = 0; k < cells.size(); ++k) {
        if (cells[k].right < v)
            continue;
        if (k == 0)
            return 0;
        const int width = cells[k].right - cells[k].left;
        return std::max(scroll.pos - RoundToInt((v + width - 1 - cells[k].right) * scroll.scale), 0);
    }
    return 0;
}

double TurnPhotoAngle(double angle, double degrees)
{
    double turned = angle + degrees;
    while (turned >= 360.0)
        turned -= 360.0;
    while (turned < 0.0)
        turned += 360.0;
    return turned;
}

bool IsOrgCellOpenWithEnabled(const QStringList& selectedWorkingCopies)
{
    return std::any_of(selectedWorkingCopies.begin(), selectedWorkingCopies.end(),
                       [](const QString& copy) { return copy.isEmpty(); });
}
