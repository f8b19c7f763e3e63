/*
 * Holds the display and menu rules for organizer thumbnails as functions without state: label, use
 * badge, tooltip, item menu and the list of unplaced photos.
 */
#include "organizer/OrgThumbnailRules.h"

#include "foundation/CQVXOrgThumbnailData.h"
#include "foundation/StringFunctions.h"
#include "platform/Geometry.h"

#include <Qt>

#include <algorithm>

bool IsOrgLabelShown(int rate, int label)
{
    // Label 5 is hidden only when the rate has no text either.
    return !GetRateText(rate).isEmpty() || label != 5;
}

UINT OrgUseCountBadge(int uses)
{
    if (uses <= 0)
        return 0;
    // Three uses give 683; ten or more share 690.
    return uses <= 9 ? UINT(680 + uses) : 690u;
}

QString OrgTooltipText(const CQVXOrgThumbnailData& record)
{
    const QDateTime& date = record.m_shootingDate;
    // An invalid date shows -1 in its fields. The file size below is cut to whole KB, so 1023
    // bytes read as 0 KB.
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
    // Only the first selected path counts. The empty test matters because every string contains an
    // empty one, which would disable the entry.
    state.chooseProgramEnabled =
        viewSelection.isEmpty() || cacheFolder.isEmpty() || !viewSelection.first().contains(cacheFolder);
    return state;
}

QStringList CollectUnplacedPaths(const QStringList& paths, const std::function<int(const QString&)>& useCount)
{
    QStringList unplaced;
    for (const QString& path : paths) {
        // Without a useCount every path counts as unplaced; order and duplicates are kept.
        if (!useCount || useCount(path) == 0)
            unplaced.append(path);
    }
    return unplaced;
}
