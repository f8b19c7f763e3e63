/*
 * Keeps an ordered list of shared item pointers and offers two ways to take over another list:
 * CopyFrom clones the items, ShareFrom copies just the pointers. Changes of order or length stay
 * within one list, while a change to a shared item's fields shows in every list that holds it.
 */
#include "shared/CKD_ThumbnailDataManager.h"

#include <algorithm>

CKD_ThumbnailDataManager::CKD_ThumbnailDataManager(CKD_ThumbnailWnd* owner)
    : m_owner(owner)
{
}

CKD_ThumbnailDataManager::~CKD_ThumbnailDataManager() = default;

int CKD_ThumbnailDataManager::CopyFrom(const CKD_ThumbnailDataManager* other)
{
    // Without this test RemoveAll would empty the source before it is read.
    if (other == this)
        return GetCount();
    RemoveAll();
    if (other) {
        m_items.reserve(other->m_items.size());
        // Null entries are kept, so an item has the same index in both lists.
        for (const ItemPtr& item : other->m_items)
            m_items.push_back(item ? ItemPtr(item->Clone()) : nullptr);
    }
    return GetCount();
}

int CKD_ThumbnailDataManager::ShareFrom(const CKD_ThumbnailDataManager* other)
{
    if (other != this)
        m_items = other ? other->m_items : std::vector<ItemPtr>{};
    return GetCount();
}

bool CKD_ThumbnailDataManager::RemoveAt(int index)
{
    if (index < 0 || index >= GetCount())
        return false;
    // Later items move down by one index.
    m_items.erase(m_items.begin() + index);
    return true;
}

void CKD_ThumbnailDataManager::RemoveAll()
{
    m_items.clear();
}

void CKD_ThumbnailDataManager::Sort(int key, bool ascending, PFN_CompareThumbnailData compare, int userValue)
{
    if (m_items.empty())
        return;
    if (!compare) {
        SortThumbnailItems(m_items, key, ascending);
        return;
    }
    // A stable merge sort stays inside the list even when a derived order is
    // not consistent.
    const TKD_ThumbnailSortContext context{key, ascending, this, userValue};
    // A negative result puts a before b. The direction is just passed on in the context, so the
    // compare function has to apply it, and it must accept null items if the list holds them.
    std::stable_sort(m_items.begin(), m_items.end(), [&](const ItemPtr& a, const ItemPtr& b) {
        return compare(&context, a.get(), b.get()) < 0;
    });
}

int CKD_ThumbnailDataManager::Add(ItemPtr item)
{
    m_items.push_back(std::move(item));
    return GetCount() - 1;
}

CKD_ThumbnailData* CKD_ThumbnailDataManager::GetAt(int index) const
{
    return index >= 0 && index < GetCount() ? m_items[size_t(index)].get() : nullptr;
}

CKD_ThumbnailDataManager::ItemPtr CKD_ThumbnailDataManager::GetShared(int index) const
{
    return index >= 0 && index < GetCount() ? m_items[size_t(index)] : nullptr;
}

void CKD_ThumbnailDataManager::InsertAt(int index, ItemPtr item)
{
    // An index equal to the count is valid and appends.
    if (index < 0 || index > GetCount())
        return;
    m_items.insert(m_items.begin() + index, std::move(item));
}

void CKD_ThumbnailDataManager::InsertArrayAt(int index, const std::vector<ItemPtr>& items)
{
    if (index < 0 || index > GetCount() || items.empty())
        return;
    m_items.insert(m_items.begin() + index, items.begin(), items.end());
}
