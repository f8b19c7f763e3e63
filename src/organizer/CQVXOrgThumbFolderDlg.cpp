/*
 * Refills the grid with copies grouped by folder and sorts inside those groups. One call to
 * MakeOrgFolderCopies() yields both the copies and m_groupKeys, which FinishGroupedRefill() then
 * sorts by.
 */
#include "organizer/CQVXOrgThumbFolderDlg.h"

#include "organizer/CQVXOrgClassifyThumbnail.h"
#include "organizer/OrgViewRefill.h"
#include "organizer/OrganizerServices.h"

int CQVXOrgThumbFolderDlg::SetItems(const TOrgPhotoList& master)
{
    if (!m_grid)
        return 0;
    QStringList selected;
    m_grid->GetSelectedFiles(selected);
    const bool selvaro = IsOrgSelvaroMode(m_services);
    const QStringList selvaroFolders = selvaro ? m_services->GetSelvaroFolderNames() : QStringList();
    m_groupKeys.clear();
    TOrgItemList items = MakeOrgFolderCopies(master, selected, selvaro, selvaroFolders, m_groupKeys);
    // Counted before the move, which hands the list over to ReplaceItems().
    const int added = int(items.size());
    ReplaceItems(std::move(items));
    FinishGroupedRefill();
    return added;
}

void CQVXOrgThumbFolderDlg::SortItems(int key, bool ascending)
{
    SortWithinGroups(key, ascending);
}

CQVXOrgThumbnailBase* CQVXOrgThumbFolderDlg::NewGrid()
{
    return new CQVXOrgClassifyThumbnail(m_services, this);
}
