#pragma once
// The main window as opening a book sees it, for tests: answers from fields,
// calls counted.

#include "project/IProjectOpenFrame.h"

#include <QList>
#include <QPair>
#include <QString>

class CFakeProjectOpenFrame : public IProjectOpenFrame {
public:
    void SetOrganizerOpenFlag(int flag) override { organizerOpenFlagSet = flag; }
    bool IsSelvaroPaneShown() const override { return selvaroPaneShown; }
    void ShowSelvaroPane(bool show) override
    {
        selvaroPaneShown = show;
        selvaroPaneRequests.append(show);
    }
    void SetLoadingSaveStyle(int saveStyle) override { loadingSaveStyle = saveStyle; }
    void ClearProfileCache() override { ++profileCacheClears; }
    void RestoreImageCopy(const QString& originalPath, const QString& copyPath) override
    {
        restoredCopies.append({originalPath, copyPath});
    }

    int organizerOpenFlagSet = -1;
    bool selvaroPaneShown = false;
    QList<bool> selvaroPaneRequests;
    int loadingSaveStyle = -1;
    QList<QPair<QString, QString>> restoredCopies;
    int profileCacheClears = 0;
};
