#pragma once
// What the automatic layout's information pane asks of the window around it:
// the pool's record of a photo and the keywords of the photos the pool's
// list view shows.

#include <QString>
#include <QStringList>

#include <memory>

class CQVXAutoThumbnailData;

class IAutoInfoPaneHost {
public:
    virtual ~IAutoInfoPaneHost() = default;
    // The pool's first item with the path (compared without case); null when
    // the pool has none.
    virtual std::shared_ptr<const CQVXAutoThumbnailData> FindPoolItem(const QString& path) const = 0;
    // The keywords of the list view's photos, each once (compared without
    // case), in natural order.
    virtual QStringList CollectKeywords() const = 0;
};
