// The folder pane's answer to a change in its folder.

#include "panes/CFolderPane.h"

#include "foundation/CQVXThumbnailData.h"
#include "shared/CKD_DibBuffer.h"
#include "shared/CKD_ThumbnailDataManager.h"
#include "ui/CQVXFileThumbnailWnd.h"

namespace {

using TListedItem = CQVXThumbnailWnd::TListedItem;

// The first item the listing names; -1 when none.
int FindListedItem(const CKD_ThumbnailDataManager& items, const TListedItem& listed)
{
    for (int i = 0; i < items.GetCount(); ++i) {
        const CKD_ThumbnailData* item = items.GetAt(i);
        if (item && CQVXThumbnailWnd::IsListedItem(*item, listed))
            return i;
    }
    return -1;
}

} // namespace

void CFolderPane::OnFolderChanged()
{
    if (m_folder.isEmpty() || !m_list)
        return;
    const CQVXThumbnailWnd::TRelisting relisting = m_list->RelistFiltered();
    if (relisting.gone.empty() && relisting.added.isEmpty())
        return;
    if (m_fullListOwned) {
        ApplyRelistingToFullList(relisting);
    } else {
        // The list's own items are the full list.
        m_list->ApplyRelisting(relisting);
        m_fullList = m_list->GetDataManager();
    }
    ResortList(false);
}

void CFolderPane::KeepShownPictures()
{
    const CKD_ThumbnailDataManager* shown = m_list ? m_list->GetDataManager() : nullptr;
    if (!m_fullListOwned || !m_fullList || !shown)
        return;
    for (int i = 0; i < shown->GetCount(); ++i) {
        const CKD_ThumbnailData* item = shown->GetAt(i);
        if (!item || item->m_loadState == THUMBLOAD_PENDING)
            continue;
        const int index = FindListedItem(*m_fullList, {item->m_path, item->m_displayName});
        CKD_ThumbnailData* full = m_fullList->GetAt(index);
        if (full && full->m_loadState == THUMBLOAD_PENDING) {
            full->m_picture = item->m_picture ? CloneDibBuffer(item->m_picture.get()) : nullptr;
            full->m_loadState = item->m_loadState;
        }
    }
}

void CFolderPane::ApplyRelistingToFullList(const CQVXThumbnailWnd::TRelisting& relisting)
{
    CKD_ThumbnailDataManager* shownItems = m_list->GetDataManager();
    if (!shownItems)
        return;
    m_list->LockData();
    KeepShownPictures();
    for (const TListedItem& gone : relisting.gone) {
        m_fullList->RemoveAt(FindListedItem(*m_fullList, gone));
        // A running loader keeps the item in its copy and is not held up.
        shownItems->RemoveAt(FindListedItem(*shownItems, gone));
    }
    m_list->UnlockData();
    // The list shows clones of the full list's shown items.
    std::vector<std::shared_ptr<CKD_ThumbnailData>> shown;
    for (const QString& path : relisting.added) {
        std::shared_ptr<CKD_ThumbnailData> item = m_list->CreateItemForFile(path);
        if (!item)
            continue;
        auto* data = dynamic_cast<CQVXThumbnailData*>(item.get());
        if (data)
            data->m_shown = IsShownByUse(item->m_path) ? 1 : 0;
        if (!data || data->m_shown)
            shown.push_back(std::shared_ptr<CKD_ThumbnailData>(item->Clone()));
        m_fullList->Add(std::move(item));
    }
    if (m_list->AddItems(std::move(shown), false) <= 0)
        m_list->RecalcLayout();
}
