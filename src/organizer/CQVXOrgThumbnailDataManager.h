#pragma once
// The item list of an organizer grid: organizer photo records
// (CQVXOrgThumbnailData), owned by the grid that created it.

#include "shared/CKD_ThumbnailDataManager.h"

class CQVXOrgThumbnailDataManager : public CKD_ThumbnailDataManager {
public:
    using CKD_ThumbnailDataManager::CKD_ThumbnailDataManager;
};
