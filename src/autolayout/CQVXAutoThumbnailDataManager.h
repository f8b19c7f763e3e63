#pragma once
// The list class of the photo pool's thumbnail grids: the base list with the
// removal slots of its own, so that a grid can hook them.

#include "shared/CKD_ThumbnailDataManager.h"

class CQVXAutoThumbnailDataManager : public CKD_ThumbnailDataManager {
public:
    using CKD_ThumbnailDataManager::CKD_ThumbnailDataManager;

    bool RemoveAt(int index) override { return CKD_ThumbnailDataManager::RemoveAt(index); }
    void RemoveAll() override { CKD_ThumbnailDataManager::RemoveAll(); }
};
