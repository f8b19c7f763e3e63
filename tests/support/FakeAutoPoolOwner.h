/*
 * Serves the pool view in two roles, as the owner it reports to and as the source of its photos.
 * Reports are stored for the test, and only two calls change later answers: clearing the pane and
 * asking for the organizer's list to be created.
 */
#pragma once
// Records what the pool view tells the automatic layout's frame side and
// answers where its photos come from.

#include "autolayout/IAutoPoolOwner.h"
#include "shared/CKD_ThumbnailDataManager.h"

#include <memory>
#include <vector>

class FakeAutoPoolOwner : public IAutoPoolOwner, public IAutoPoolSources {
public:
    void RunPoolStep(int step) override { steps.push_back(step); }
    void ReloadShownImage() override { ++shownReloads; }
    void ShowPoolImage(const QString& path) override { shownImages << path; }
    // Replaces the previous selection, while the shown and reloaded images add up.
    void LinkPoolSelectionToPages(const QStringList& paths) override { linked = paths; }
    QString GetInfoPanePath() const override { return panePath; }
    void ReloadImageIfShown(const QString& path) override { reloaded << path; }
    void ClearInfoPane() override
    {
        ++paneClears;
        // GetInfoPanePath answers with an empty path from here on, until the test sets a new one.
        panePath.clear();
    }
    int GetOpeningMode() const override { return openingMode; }
    const TQVXSelvaroPhotoList* GetSelvaroList() const override { return selvaro; }
    CKD_ThumbnailDataManager* GetOrganizerPhotoList(bool create) override
    {
        // Made on the first request with `create` and then reused; without it the answer is null
        // while no list exists. The fake owns the list, so callers must not delete it.
        if (!organizerList && create)
            organizerList = std::make_unique<CKD_ThumbnailDataManager>();
        return organizerList.get();
    }

    std::vector<int> steps;
    int shownReloads = 0;
    QStringList shownImages;
    QStringList linked;
    QString panePath;
    QStringList reloaded;
    int paneClears = 0;
    int openingMode = AUTOOPEN_SELF;
    const TQVXSelvaroPhotoList* selvaro = nullptr;
    std::unique_ptr<CKD_ThumbnailDataManager> organizerList;
};
