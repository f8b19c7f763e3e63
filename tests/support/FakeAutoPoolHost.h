/*
 * Stands in for the view around the photo pool and keeps the pool's reports in public fields,
 * mostly in the order they came.
 */
#pragma once
// Records what the photo pool asks of its view.

#include "autolayout/IAutoPoolHost.h"

#include <vector>

class FakeAutoPoolHost : public IAutoPoolHost {
public:
    void ShowAddProgress() override
    {
        ++progressOpened;
        // Stays true until the test clears it, since no call of this class closes the progress.
        progressOpen = true;
    }
    bool IsAddProgressOpen() const override { return progressOpen; }
    void SetAddProgress(int position) override { progress.push_back(position); }
    void PoolItemLoaded(int index, const QString&) override { loaded.push_back(index); }
    void PoolFilesChanged(const QStringList& changedPaths, const QStringList& removedPaths) override
    {
        // Paths add up over several calls, so the lists do not show which call brought which path.
        changed += changedPaths;
        removed += removedPaths;
    }
    void RunLayoutStep(int step) override { steps.push_back(step); }
    const TQVXSelvaroPhotoList* GetSelvaroList() const override { return selvaro; }

    int progressOpened = 0;
    bool progressOpen = false;
    std::vector<int> progress;
    std::vector<int> loaded;
    QStringList changed;
    QStringList removed;
    std::vector<int> steps;
    const TQVXSelvaroPhotoList* selvaro = nullptr;
};
