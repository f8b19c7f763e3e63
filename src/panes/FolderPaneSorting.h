#pragma once
// The order of the folder panes' lists (and of the Selvaro pane's): kinds 0,
// 5 and 6 by display name in natural order, kind 2 by file size with equal
// sizes by name, kind 4 by shooting date. Descending reverses the whole
// order, tie-breaks included.
//
// Kind 4 is a total order: valid dates first, by time, where dates less than
// half a second apart are grouped (a date joins the group of the one before
// it when it is less than half a second later) and a group orders by name;
// then items without a date, then items whose date could not be read, each
// by name. Items that are not image-file items count as without a date;
// organizer and Selvaro photos count a null date as missing and a date that
// is set but not valid as unreadable.
#include <memory>
#include <vector>

class CKD_ThumbnailData;
class CKD_ThumbnailDataManager;

enum EFolderPaneSortKind {
    FOLDERSORT_NAME = 0,
    FOLDERSORT_SIZE = 2,
    FOLDERSORT_DATE = 4,
    FOLDERSORT_UNUSED = 5,
    FOLDERSORT_USED = 6,
};

// Stable sort of the items; null entries go last.
void SortFolderPaneItems(std::vector<std::shared_ptr<CKD_ThumbnailData>>& items, int kind, bool ascending);
// The same over a manager's items, in place. The caller holds the list's data lock.
void SortFolderPaneManager(CKD_ThumbnailDataManager* manager, int kind, bool ascending);
