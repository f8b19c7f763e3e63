/*
 * Turns photo items, grid indexes and paths into plain results the grids can act on, keeping
 * nothing between calls. The drag functions build on each other: MakeAutoDragStrings writes index
 * and path pairs, ParseAutoDragStrings reads them back, and PlanAutoPoolMove turns grid indexes
 * into an insertion place in the pool. The last two fill their output just before returning true,
 * so a caller's data stays as it was on false.
 */
#include "autolayout/AutoPoolGridRules.h"

#include "autolayout/CQVXAutoThumbnailData.h"

#include "foundation/StringFunctions.h"
#include "platform/Geometry.h"
#include "shared/widgets/ThumbnailGridRules.h"

#include <Qt>

#include <algorithm>

TAutoCellContent DescribeAutoCell(const CQVXAutoThumbnailData& item, bool hasPicture, const TAutoCellStyle& style)
{
    TAutoCellContent content;
    if (item.m_searchMatch == 0)
        return content;
    content.drawn = true;
    content.background = style.strip ? kAutoStripBackground : kAutoGridBackground;
    content.selected = item.m_selected;
    content.usedFrame = item.m_usedMark != 0;
    content.picture = hasPicture;
    content.dimmed = item.m_notPlaced != 0;
    content.captions = style.captions && !style.strip;
    if (!content.captions)
        return content;
    // Label 5 without a rating text leaves the pill off; otherwise GetThumbLabelColour decides and
    // supplies the colour.
    content.pillText = GetRateText(item.m_rate);
    // A rated photo without a colour label still gets the grey pill.
    if (!content.pillText.isEmpty() || item.m_label != 5)
        content.pill = GetThumbLabelColour(item.m_label, &content.pillColour);
    content.caption = ThumbCaption(item.m_displayName, style.showExtension);
    content.keywords = item.m_keywords.join(QLatin1Char(','));
    return content;
}

QString AutoPoolTooltipText(const CQVXAutoThumbnailData& item)
{
    const bool dated = item.m_shotDateStatus == AUTODATE_VALID && item.m_shotDate.isValid();
    const QDate day = item.m_shotDate.date();
    const QTime time = item.m_shotDate.time();
    // Pads with zeros, so 7 March 2024 at 9:05:02 reads "date:2024/03/07 09:05:02"; without a
    // valid date all six fields read -1.
    const auto field = [dated](int value, int width) {
        return dated ? QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0')) : QStringLiteral("-1");
    };
    const QString date = QStringLiteral("date:%1/%2/%3 %4:%5:%6")
                             .arg(field(day.year(), 4), field(day.month(), 2), field(day.day(), 2),
                                  field(time.hour(), 2), field(time.minute(), 2), field(time.second(), 2));
    // The name and keywords are joined rather than passed through arg(), so a "%1" inside them
    // stays as it is. The size is rounded down: 1023 bytes show as 0 KB.
    return QStringList{item.m_displayName,
                       QStringLiteral("%1 x %2 pixel").arg(item.GetPixelWidth()).arg(item.GetPixelHeight()), date,
                       QStringLiteral("%1 KB").arg(item.m_fileSize / 1024), item.m_keywords.join(QLatin1Char(','))}
        .join(QLatin1Char('\n'));
}

// An area from 10 to 110 gives a pill from 30 to 90. Top and bottom are kept, and an area of 60 or
// less is used whole.
RECT AutoPillRect(const RECT& area)
{
    RECT pill = area;
    const LONG w = area.right - area.left;
    if (w > 60) {
        pill.left = area.left + w / 2 - 30;
        pill.right = area.left + w / 2 + 30;
    }
    return pill;
}

QStringList MakeAutoDragStrings(const std::vector<std::pair<int, QString>>& photos)
{
    QStringList strings;
    for (const auto& [index, path] : photos)
        strings << QString::number(index) << path;
    return strings;
}

bool ParseAutoDragStrings(const QStringList& strings, std::vector<std::pair<int, QString>>& photos)
{
    if (strings.isEmpty() || strings.size() % 2 != 0)
        return false;
    std::vector<std::pair<int, QString>> read;
    for (qsizetype i = 0; i < strings.size(); i += 2) {
        const QString& number = strings.at(i);
        // Nine digits are at most 999999999, which fits an int, so toInt cannot overflow. Signs,
        // spaces and digits of other scripts are refused as well.
        if (number.isEmpty() || number.size() > 9
            || !std::all_of(number.begin(), number.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
            return false;
        read.emplace_back(number.toInt(), strings.at(i + 1));
    }
    photos = std::move(read);
    return true;
}

// With pool photos 2, 5, 7 and 9 shown, dragging grid places 0 and 2 before place 3 moves pool
// photos 2 and 7 to before 9. Both lie below 9, so insertAt is 9 - 2 = 7.
bool PlanAutoPoolMove(int dropIndex, const std::vector<int>& shownPoolIndexes, const std::vector<int>& draggedGridIndexes,
                      TAutoPoolMove* out)
{
    const int shown = int(shownPoolIndexes.size());
    if (!out || draggedGridIndexes.empty() || shown == 0 || dropIndex < 0)
        return false;
    std::vector<int> dragged;
    for (int index : draggedGridIndexes) {
        if (index < 0 || index >= shown)
            return false;
        dragged.push_back(shownPoolIndexes[size_t(index)]);
    }
    std::sort(dragged.begin(), dragged.end());
    // Each photo must count once: a grid index named twice would otherwise be subtracted twice
    // from the insertion place.
    dragged.erase(std::unique(dragged.begin(), dragged.end()), dragged.end());
    // After the last shown photo means its pool index plus one, not the end of the pool, so hidden
    // photos behind it stay behind the moved ones.
    const int place = dropIndex < shown ? shownPoolIndexes[size_t(dropIndex)] : shownPoolIndexes.back() + 1;
    const int below = int(std::count_if(dragged.begin(), dragged.end(), [place](int i) { return i < place; }));
    out->insertAt = std::max(0, place - below);
    out->poolIndexes = std::move(dragged);
    return true;
}

TAutoItemMenuState GetAutoItemMenuState(const QStringList& chosenPaths, const std::function<bool(const QString&)>& inCache)
{
    TAutoItemMenuState state;
    // all_of is true for an empty list, which covers an empty choice without a test of its own.
    state.cacheOnly = std::all_of(chosenPaths.begin(), chosenPaths.end(), [&](const QString& p) { return inCache(p); });
    state.openFolderEnabled = chosenPaths.size() == 1;
    return state;
}

QStringList AutoOpenWithFiles(const QStringList& chosenPaths, const std::function<bool(const QString&)>& inCache)
{
    QStringList files;
    for (const QString& path : chosenPaths) {
        // The comparison is by exact text, so two spellings of one file's path both stay in the
        // list.
        if (!path.isEmpty() && !inCache(path) && !files.contains(path))
            files.append(path);
    }
    return files;
}
