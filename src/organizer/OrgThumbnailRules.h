#pragma once
// The decisions of the organizer's thumbnail grid, kept apart from the
// window: the rating band, use-count badges, the tooltip, the enabling of the
// item menu and the removal of unplaced photos. The cell layout, captions,
// labels, arrow keys and click selection are the scaled grids' own
// (ThumbnailGridRules.h).

#include "shared/widgets/ThumbnailGridRules.h"

#include "platform/WinTypes.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class CQVXOrgThumbnailData;

// The rating band under the picture: shown when the rate has a text or the
// label is not grey.
bool IsOrgLabelShown(int rate, int label);

// The badge icon of a number of placements: 681 to 689 for 1 to 9, 690
// beyond; 0 for none.
UINT OrgUseCountBadge(int uses);

// Five lines: name, pixel size, size in KB, shooting date, keywords.
QString OrgTooltipText(const CQVXOrgThumbnailData& record);

// The item menu: opening the folder needs exactly one photo selected in the
// current view; choosing a program is greyed when the first selected photo
// lies in the cache folder.
struct TOrgItemMenuState {
    bool openFolderEnabled = false;
    bool chooseProgramEnabled = true;
};
TOrgItemMenuState GetOrgItemMenuState(const QStringList& viewSelection, const QString& cacheFolder);

// The paths of the records placed nowhere (use count 0), in order.
QStringList CollectUnplacedPaths(const QStringList& paths, const std::function<int(const QString&)>& useCount);
