/*
 * Keeps a photo's picture alive for those still holding it after the item has replaced or dropped
 * it: SharePicture hands out pointers tied to a keeper, and RetirePicture moves the picture into
 * that keeper before the item changes.
 */
#include "autolayout/CQVXAutoThumbnailData.h"

#include "shared/CKD_DibBuffer.h"

CQVXAutoThumbnailData::~CQVXAutoThumbnailData()
{
    RetirePicture();
}

void CQVXAutoThumbnailData::RetirePicture()
{
    // Moving the unique_ptr leaves the buffer at its address, so pointers already handed out stay
    // valid. When nobody else holds the keeper, the reset below frees the picture.
    if (m_keeper && m_picture)
        m_keeper->picture = std::move(m_picture);
    m_keeper.reset();
}

std::shared_ptr<const CKD_DibBuffer> CQVXAutoThumbnailData::SharePicture()
{
    if (!m_picture || !m_picture->header)
        return nullptr;
    if (!m_keeper)
        m_keeper = std::make_shared<SPictureKeeper>();
    // Held through the keeper, which takes the picture over when the item
    // lets go of it.
    return std::shared_ptr<const CKD_DibBuffer>(m_keeper, m_picture.get());
}

void CQVXAutoThumbnailData::ReplacePicture(std::unique_ptr<CKD_DibBuffer> picture)
{
    RetirePicture();
    m_picture = std::move(picture);
}

void CQVXAutoThumbnailData::Clear()
{
    RetirePicture();
    CQVXThumbnailData::Clear();
}

void CQVXAutoThumbnailData::CopyFrom(const CKD_ThumbnailData* other)
{
    if (other != this)
        RetirePicture();
    CQVXThumbnailData::CopyFrom(other);
    const auto* source = dynamic_cast<const CQVXAutoThumbnailData*>(other);
    if (!source)
        return;
    static_cast<TAutoPhotoFacts&>(*this) = *source;
}

std::unique_ptr<CKD_ThumbnailData> CQVXAutoThumbnailData::Clone() const
{
    auto copy = std::make_unique<CQVXAutoThumbnailData>();
    copy->CopyFrom(this);
    return copy;
}
