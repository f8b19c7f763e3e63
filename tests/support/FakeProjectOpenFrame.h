#pragma once
// The main window as opening a book sees it, for tests: answers from fields,
// calls counted.

#include "project/IProjectOpenFrame.h"

#include <QList>
#include <QPair>
#include <QString>

#include <functional>

class CFakeProjectOpenFrame : public IProjectOpenFrame {
public:
    bool IsSelvaroPaneShown() const override
    {
        if (onSelvaroPaneQuery)
            onSelvaroPaneQuery();
        return selvaroPaneShown;
    }
    void ShowSelvaroPane(bool show) override
    {
        selvaroPaneShown = show;
        selvaroPaneRequests.append(show);
    }
    void ClearProfileCache() override { ++profileCacheClears; }
    void RestoreImageCopy(const QString& originalPath, const QString& copyPath) override
    {
        restoredCopies.append({originalPath, copyPath});
    }

    bool selvaroPaneShown = false;
    QList<bool> selvaroPaneRequests;
    QList<QPair<QString, QString>> restoredCopies;
    int profileCacheClears = 0;
    // Runs on the asking thread: a test's seam at that point of an open.
    std::function<void()> onSelvaroPaneQuery;
};
