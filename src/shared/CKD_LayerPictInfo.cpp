/*
 * Makes deep copies of a picture record, so that the copy and its source own separate pictures;
 * Clone runs CreateNew and then CopyFrom.
 */
#include "shared/CKD_LayerPictInfo.h"

#include "shared/CKD_DibBuffer.h"

CKD_LayerPictInfo::CKD_LayerPictInfo() = default;
CKD_LayerPictInfo::~CKD_LayerPictInfo() = default;

std::unique_ptr<CKD_LayerPictInfo> CKD_LayerPictInfo::CreateNew() const { return std::make_unique<CKD_LayerPictInfo>(); }

std::unique_ptr<CKD_LayerPictInfo> CKD_LayerPictInfo::Clone() const
{
    std::unique_ptr<CKD_LayerPictInfo> copy = CreateNew();
    copy->CopyFrom(*this);
    return copy;
}

void CKD_LayerPictInfo::CopyFrom(const CKD_LayerPictInfo& source)
{
    // Copying onto itself must stop here, since Clear would destroy the picture before it could be
    // cloned.
    if (&source == this)
        return;
    Clear();
    if (source.picture)
        picture = CloneDibBuffer(source.picture.get());
    path = source.path;
    loadFailed = source.loadFailed;
}

void CKD_LayerPictInfo::Clear()
{
    picture.reset();
    path.clear();
    loadFailed = false;
}
