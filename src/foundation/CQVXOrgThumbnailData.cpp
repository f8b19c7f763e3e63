/*
 * Copies an organizer photo record: the base copy runs first, then the photo fields follow if the
 * source is an organizer record too.
 */
#include "foundation/CQVXOrgThumbnailData.h"

void CQVXOrgThumbnailData::CopyFrom(const CKD_ThumbnailData* other)
{
    if (other == this)
        return;
    CQVXThumbnailData::CopyFrom(other);
    const auto* item = dynamic_cast<const CQVXOrgThumbnailData*>(other);
    // Any other source has supplied its base part by now; the photo fields here keep their former
    // values.
    if (!item)
        return;
    m_shown = item->m_shown;
    m_shootingDate = item->m_shootingDate;
    m_rotation = item->m_rotation;
    m_folder = item->m_folder;
    m_groupKey = item->m_groupKey;
    m_keywords = item->m_keywords;
    m_available = item->m_available;
    m_marked = item->m_marked;
    m_workingCopy = item->m_workingCopy;
    m_selvaroFolders = item->m_selvaroFolders;
    m_groupName = item->m_groupName;
    m_rate = item->m_rate;
    m_label = item->m_label;
}

std::unique_ptr<CKD_ThumbnailData> CQVXOrgThumbnailData::Clone() const
{
    auto copy = std::make_unique<CQVXOrgThumbnailData>();
    copy->CopyFrom(this);
    return copy;
}
