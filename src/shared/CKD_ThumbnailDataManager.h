#pragma once
// The ordered list of a thumbnail window's items. Items are held by shared
// ownership: the window's list owns them, and the loader's job shares the same
// items (ShareFrom) so the window can reorder or extend its own list while the
// loader walks its copy. An item goes when the last list holding it lets go.
// Entries may be null (derived windows keep placeholders).
//
// The list itself is changed on the window's thread only.

#include "shared/CKD_ThumbnailData.h"
#include "shared/ThumbnailSorting.h"

#include <memory>
#include <vector>

class CKD_ThumbnailWnd;

class CKD_ThumbnailDataManager {
public:
    using ItemPtr = std::shared_ptr<CKD_ThumbnailData>;

    explicit CKD_ThumbnailDataManager(CKD_ThumbnailWnd* owner = nullptr);
    virtual ~CKD_ThumbnailDataManager();
    CKD_ThumbnailDataManager(const CKD_ThumbnailDataManager&) = delete;
    CKD_ThumbnailDataManager& operator=(const CKD_ThumbnailDataManager&) = delete;

    // Replaces the list with clones of the other's items; returns the count.
    virtual int CopyFrom(const CKD_ThumbnailDataManager* other);
    // Replaces the list with the other's items themselves; returns the count.
    virtual int ShareFrom(const CKD_ThumbnailDataManager* other);
    // False (and nothing removed) for an index outside the list.
    virtual bool RemoveAt(int index);
    virtual void RemoveAll();
    // Orders the items; a null compare function orders by the sort key with
    // keys read once per sort. The order is stable: equal items keep theirs.
    virtual void Sort(int key, bool ascending, PFN_CompareThumbnailData compare, int userValue);

    int Add(ItemPtr item);
    // Not owning; null when out of range.
    CKD_ThumbnailData* GetAt(int index) const;
    ItemPtr GetShared(int index) const;
    int GetCount() const { return int(m_items.size()); }
    // An index outside 0..count does nothing.
    void InsertAt(int index, ItemPtr item);
    void InsertArrayAt(int index, const std::vector<ItemPtr>& items);

    CKD_ThumbnailWnd* GetOwner() const { return m_owner; }
    void SetOwner(CKD_ThumbnailWnd* owner) { m_owner = owner; }

private:
    std::vector<ItemPtr> m_items;
    CKD_ThumbnailWnd* m_owner; // not owned
};
