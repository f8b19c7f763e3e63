#include "organizer/OrgThumbnailRules.h"

#include "foundation/CQVXOrgThumbnailData.h"
#include "foundation/StringFunctions.h"
#include "platform/Geometry.h"

#include <Qt>

#include <algorithm>

bool ComputeOrgCellGeometry(int size, bool selvaro, bool captions, TOrgCellGeometry* out)
{
    if (!out || size < kOrgMinThumbSize || size > kOrgMaxThumbSize)
        return false;
    const int x = int(size * 1.5);
    const int c = selvaro ? 25 : 0;
    TOrgCellGeometry g;
    g.cell = SIZE{x + 50, captions ? x + 95 + c : x + 40};
    g.image = RECT{10, 5, x + 40, x + 35};
    g.text = captions ? RECT{5, x + c + 45, x + 40, x + c + 75} : RECT{};
    *out = g;
    return true;
}

int OrgSizeFromCellWidth(int cellWidth)
{
    return int((cellWidth - 50) / 1.5);
}

QString OrgCaption(const QString& displayName, bool showExtension)
{
    if (showExtension)
        return displayName;
    const qsizetype dot = displayName.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? displayName : displayName.left(dot);
}

bool IsOrgLabelShown(int rate, int label)
{
    return !GetRateText(rate).isEmpty() || label != 5;
}

RECT OrgLabelArea(const RECT& text)
{
    RECT area = text;
    OffsetRect(area, 2, -35);
    area.top += 10;
    return area;
}

RECT OrgKeywordArea(const RECT& text)
{
    RECT area = text;
    OffsetRect(area, 0, 15);
    area.top += 10;
    return area;
}

bool GetOrgLabelColour(int label, COLORREF* colour)
{
    static const COLORREF colours[] = {RGB(255, 61, 61), RGB(255, 243, 68), RGB(65, 224, 75), RGB(71, 136, 255),
                                       RGB(167, 167, 167)};
    if (label < 1 || label > 5)
        return false;
    if (colour)
        *colour = colours[label - 1];
    return true;
}

UINT OrgUseCountBadge(int uses)
{
    if (uses <= 0)
        return 0;
    return uses <= 9 ? UINT(680 + uses) : 690u;
}

QString OrgTooltipText(const CQVXOrgThumbnailData& record)
{
    const QDateTime& date = record.m_shootingDate;
    const bool ok = date.isValid();
    const QDate d = date.date();
    const QTime t = date.time();
    // Qt tooltips have no mnemonics: names and keywords stand as they are.
    return QStringLiteral("%1\r\n%2\r\n%3\r\n%4\r\n%5")
        .arg(record.m_displayName, QString::asprintf("%d x %d pixel", record.GetPixelWidth(), record.GetPixelHeight()),
             QString::asprintf("%lld KB", static_cast<long long>(record.m_fileSize / 1024)),
             QString::asprintf("date:%04d/%02d/%02d %02d:%02d:%02d", ok ? d.year() : -1, ok ? d.month() : -1,
                               ok ? d.day() : -1, ok ? t.hour() : -1, ok ? t.minute() : -1, ok ? t.second() : -1),
             record.m_keywords.join(QLatin1Char(',')));
}

TOrgItemMenuState GetOrgItemMenuState(const QStringList& viewSelection, const QString& cacheFolder)
{
    TOrgItemMenuState state;
    state.openFolderEnabled = viewSelection.size() == 1;
    state.chooseProgramEnabled =
        viewSelection.isEmpty() || cacheFolder.isEmpty() || !viewSelection.first().contains(cacheFolder);
    return state;
}

QStringList CollectUnplacedPaths(const QStringList& paths, const std::function<int(const QString&)>& useCount)
{
    QStringList unplaced;
    for (const QString& path : paths) {
        if (!useCount || useCount(path) == 0)
            unplaced.append(path);
    }
    return unplaced;
}

int OrgArrowTarget(int key, int focus, int columns, int count)
{
    if (focus < 0 || columns < 1)
        return -1;
    int target = focus;
    switch (key) {
    case Qt::Key_Left:
        target = focus - 1;
        break;
    case Qt::Key_Up:
        target = focus - columns;
        break;
    case Qt::Key_Right:
        target = focus + 1;
        break;
    case Qt::Key_Down:
        target = focus + columns;
        break;
    default:
        return -1;
    }
    return target >= 0 && target < count && target != focus ? target : -1;
}

int OrgFirstVisibleFor(int target, int firstVisible, int columns, int rows)
{
    columns = std::max(1, columns);
    rows = std::max(1, rows);
    if (target < firstVisible)
        return target - target % columns;
    if (target >= firstVisible + columns * rows)
        return std::max(0, columns * (target / columns - rows + 1));
    return firstVisible;
}

namespace {

int LastSelected(const std::vector<bool>& selected)
{
    for (int i = int(selected.size()) - 1; i >= 0; --i) {
        if (selected[size_t(i)])
            return i;
    }
    return -1;
}

} // namespace

TOrgClickResult ApplyOrgClick(std::vector<bool>& selected, int focus, const TOrgClick& click, bool rubberBandAllowed)
{
    TOrgClickResult result;
    const int count = int(selected.size());
    const int hit = click.hit >= 0 && click.hit < count ? click.hit : -1;
    if (hit < 0) {
        std::fill(selected.begin(), selected.end(), false);
        result.focus = -1;
        result.rubberBand = click.dragFollows && rubberBandAllowed && count > 0;
        result.notifyNow = !result.rubberBand;
        return result;
    }
    const size_t h = size_t(hit);
    if (click.shift && focus >= 0 && focus < count) {
        const int from = std::min(focus, hit);
        const int to = std::max(focus, hit);
        for (int i = 0; i < count; ++i)
            selected[size_t(i)] = i >= from && i <= to;
        result.focus = click.dragFollows ? hit : focus;
        result.dragPending = click.dragFollows;
        result.notifyNow = !click.dragFollows;
        return result;
    }
    if (click.ctrl) {
        if (click.dragFollows) {
            selected[h] = true;
            result.focus = hit;
            result.dragPending = true;
            return result;
        }
        selected[h] = !selected[h];
        result.focus = selected[h] ? hit : LastSelected(selected);
        result.notifyNow = true;
        return result;
    }
    if (!(click.dragFollows && selected[h])) {
        std::fill(selected.begin(), selected.end(), false);
        selected[h] = true;
    }
    result.focus = hit;
    result.dragPending = click.dragFollows;
    result.notifyNow = true;
    return result;
}
