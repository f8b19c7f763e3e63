/*
 * Refills the grid with one copy per photo and keyword, then sorts inside the keyword groups
 * announced in m_groupKeys.
 */
#include "organizer/CQVXOrgThumbKeywordDlg.h"

#include "foundation/ProgramMessages.h"
#include "organizer/CQVXOrgClassifyThumbnail.h"
#include "organizer/OrgViewRefill.h"
#include "foundation/FoundationServices.h"

#include "foundation/CQVXOrgThumbnailData.h"

namespace {
}

int CQVXOrgThumbKeywordDlg::SetItems(const TOrgPhotoList& master)
{
    if (!m_grid)
        return 0;
    // The path alone does not name a copy here. A photo under "sea" and "sun" that was selected
    // only under "sun" must come back selected only there, so path and group key are kept as a
    // pair.
    std::vector<TOrgPathKey> selected;
    const auto items = TakeItems();
    m_grid->LockData();
    for (const auto& item : items) {
        const auto* record = dynamic_cast<const CQVXOrgThumbnailData*>(item.get());
        if (record && record->m_selected)
            selected.emplace_back(record->m_path, record->m_groupKey);
    }
    m_grid->UnlockData();
    m_groupKeys.clear();
    TOrgItemList copies = MakeOrgKeywordCopies(master, selected, GetFoundationMessageText(kMsgOrgNoKeywordGroup), m_groupKeys);
    const int added = int(copies.size());
    ReplaceItems(std::move(copies));
    FinishGroupedRefill();
    return added;
}

void CQVXOrgThumbKeywordDlg::SortItems(int key, bool ascending)
{
    SortWithinGroups(key, ascending);
}

QString CQVXOrgThumbKeywordDlg::GroupOf(const CQVXOrgThumbnailData& record) const
{
    // Uses the same text that SetItems() passes for the group without keywords, so these records
    // match its entry in m_groupKeys.
    return record.m_groupKey.isEmpty() ? GetFoundationMessageText(kMsgOrgNoKeywordGroup) : record.m_groupKey;
}

CQVXOrgThumbnailBase* CQVXOrgThumbKeywordDlg::NewGrid()
{
    return new CQVXOrgKeywordThumbnail(m_services, this);
}
