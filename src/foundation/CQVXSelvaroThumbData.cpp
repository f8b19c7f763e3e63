/*
 * Copies a photo of the Selvaro list in two steps, the base part and then the photo's own fields.
 */
#include "foundation/CQVXSelvaroThumbData.h"

void CQVXSelvaroThumbData::CopyFrom(const CKD_ThumbnailData* other)
{
    if (other == this)
        return;
    CQVXThumbnailData::CopyFrom(other);
    const auto* item = dynamic_cast<const CQVXSelvaroThumbData*>(other);
    // With a source of another type, date, folder, rating, label and angle stay unchanged.
    if (!item)
        return;
    m_shootingDate = item->m_shootingDate;
    m_folder = item->m_folder;
    m_rate = item->m_rate;
    m_label = item->m_label;
    m_angle = item->m_angle;
}

std::unique_ptr<CKD_ThumbnailData> CQVXSelvaroThumbData::Clone() const
{
    auto copy = std::make_unique<CQVXSelvaroThumbData>();
    copy->CopyFrom(this);
    return copy;
}
