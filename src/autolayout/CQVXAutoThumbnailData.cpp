/*
 * Copies a pool photo's record onto another item, the base part first and then the pool's own
 * fields; a clone is a fresh item filled the same way.
 */
#include "autolayout/CQVXAutoThumbnailData.h"

void CQVXAutoThumbnailData::CopyFrom(const CKD_ThumbnailData* other)
{
    CQVXThumbnailData::CopyFrom(other);
    const auto* source = dynamic_cast<const CQVXAutoThumbnailData*>(other);
    // A plain thumbnail record gives its base fields only; the pool's fields keep their values.
    if (!source)
        return;
    m_shotDate = source->m_shotDate;
    m_shotDateStatus = source->m_shotDateStatus;
    m_angle = source->m_angle;
    m_folder = source->m_folder;
    m_keywords = source->m_keywords;
    m_searchMatch = source->m_searchMatch;
    m_usedMark = source->m_usedMark;
    m_sourcePath = source->m_sourcePath;
    m_notPlaced = source->m_notPlaced;
    m_rate = source->m_rate;
    m_label = source->m_label;
}

std::unique_ptr<CKD_ThumbnailData> CQVXAutoThumbnailData::Clone() const
{
    auto copy = std::make_unique<CQVXAutoThumbnailData>();
    copy->CopyFrom(this);
    return copy;
}
