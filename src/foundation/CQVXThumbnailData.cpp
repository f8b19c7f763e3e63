/*
 * Clears and copies the file facts that a thumbnail item adds to its base class.
 */
#include "foundation/CQVXThumbnailData.h"

void CQVXThumbnailData::Clear()
{
    CKD_ThumbnailData::Clear();
    m_fileSize = 0;
    m_icon = QIcon();
}

void CQVXThumbnailData::CopyFrom(const CKD_ThumbnailData* other)
{
    if (other == this)
        return;
    CKD_ThumbnailData::CopyFrom(other); // clears the file size and the icon first
    // Clear leaves the write time alone, so it is reset here; otherwise a source without file
    // facts would leave the old time standing.
    m_lastWriteTime = QDateTime();
    if (const auto* item = dynamic_cast<const CQVXThumbnailData*>(other)) {
        m_fileSize = item->m_fileSize;
        m_icon = item->m_icon;
        m_lastWriteTime = item->m_lastWriteTime;
    }
}

std::unique_ptr<CKD_ThumbnailData> CQVXThumbnailData::Clone() const
{
    auto copy = std::make_unique<CQVXThumbnailData>();
    copy->CopyFrom(this);
    return copy;
}
