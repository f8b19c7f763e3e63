/*
 * Gives each item its id and handles emptying and deep copying. Clone makes a new item, with its
 * own id, and fills it through CopyFrom, which starts with Clear. No lock is taken here.
 */
#include "shared/CKD_ThumbnailData.h"

#include "shared/CKD_DibBuffer.h"

#include <atomic>

namespace {

ThumbnailItemId NextItemId()
{
    // Counting from 1 leaves 0 free for the loader's end message.
    static std::atomic<ThumbnailItemId> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

} // namespace

CKD_ThumbnailData::CKD_ThumbnailData()
    : m_id(NextItemId())
{
}

CKD_ThumbnailData::~CKD_ThumbnailData() = default;

void CKD_ThumbnailData::Clear()
{
    m_picture.reset();
    m_attributes = DWORD(-1);
    m_userValue = 0;
    m_path.clear();
    m_displayName.clear();
    m_userValue2 = 0;
    m_userValue3 = 0;
}

void CKD_ThumbnailData::CopyFrom(const CKD_ThumbnailData* other)
{
    // Clear would otherwise wipe the source. A null source leaves the item cleared.
    if (other == this)
        return;
    Clear();
    if (!other)
        return;
    // A picture without bits is not copied.
    if (other->m_picture && other->m_picture->bits)
        m_picture = CloneDibBuffer(other->m_picture.get());
    m_userValue = other->m_userValue;
    m_attributes = other->m_attributes;
    m_path = other->m_path;
    m_displayName = other->m_displayName;
    m_fileKind = other->m_fileKind;
    m_selected = other->m_selected;
    m_userValue2 = other->m_userValue2;
    m_userValue3 = other->m_userValue3;
    m_loadState = other->m_loadState;
}

std::unique_ptr<CKD_ThumbnailData> CKD_ThumbnailData::Clone() const
{
    auto copy = std::make_unique<CKD_ThumbnailData>();
    copy->CopyFrom(this);
    return copy;
}
