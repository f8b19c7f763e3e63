/*
 * Clone fills a fresh photo record through CopyFrom, which adds the photo facts to the base copy.
 */
#include "foundation/CQVXOrgThumbnailData.h"

void CQVXOrgThumbnailData::CopyFrom(const CKD_ThumbnailData* other)
{
    if (other == this)
        return;
    CQVXThumbnailData::CopyFrom(other);
    // A source of another type passes on only its base facts.
    const auto* item = dynamic_cast<const CQVXOrgThumbnailData*>(other);
    if (!item)
        return;
    m_shown = item->m_shown;
    static_cast<TOrgPhotoFacts&>(*this) = *item;
}

std::unique_ptr<CKD_ThumbnailData> CQVXOrgThumbnailData::Clone() const
{
    auto copy = std::make_unique<CQVXOrgThumbnailData>();
    copy->CopyFrom(this);
    return copy;
}
