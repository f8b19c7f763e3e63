#pragma once
// The automatic layout's window as its information pane sees it: pool items
// by path (compared without case) and a prepared keyword list.

#include "autolayout/CQVXAutoThumbnailData.h"
#include "autolayout/IAutoInfoPaneHost.h"

#include <memory>
#include <vector>

class CFakeAutoInfoPaneHost : public IAutoInfoPaneHost {
public:
    std::shared_ptr<const CQVXAutoThumbnailData> FindPoolItem(const QString& path) const override
    {
        ++findCalls;
        for (const auto& item : items) {
            if (item->m_path.compare(path, Qt::CaseInsensitive) == 0)
                return item;
        }
        return forcedItem;
    }
    QStringList CollectKeywords() const override { return keywords; }

    std::vector<std::shared_ptr<CQVXAutoThumbnailData>> items;
    // Answered when no item matches (an item of another path, say).
    std::shared_ptr<CQVXAutoThumbnailData> forcedItem;
    QStringList keywords;
    mutable int findCalls = 0;
};
