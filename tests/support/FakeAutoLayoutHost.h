/*
 * Serves tests of the layout engine as an in-memory window: the photo queries read the list or the
 * real pool, the two reordering calls rearrange the list in place, and other calls leave counters
 * or last values in public fields for a test to check. A reordering call first turns source or
 * image paths into indices, then hands them to a private helper that lifts those photos out as a
 * block and puts them back. Its counter rises even when it then returns false, so it tells how
 * often the engine asked, not how often photos moved.
 */
#pragma once
// Records what the automatic layout engine asks of its window and answers
// from prepared values. The pool is a list of photos kept in order (or a real
// photo pool when one is given), moved as the pool view moves its items.

#include "autolayout/AutoLayoutHost.h"
#include "autolayout/AutoPoolPhotoSnapshot.h"
#include "autolayout/CQVXAutoPhotoPool.h"

#include <algorithm>
#include <vector>

class FakeAutoLayoutHost : public IAutoLayoutHost {
public:
    QStringList GetPoolImagePaths() const override
    {
        if (pool) {
            QStringList paths;
            for (int i = 0; i < pool->GetCount(); ++i)
                paths << pool->GetAt(i)->m_path;
            return paths;
        }
        // These extra paths are only reported here. Without a real pool the snapshots look at the
        // photos alone, so a path present only in this list yields no snapshot.
        QStringList paths = poolPaths;
        for (const SAutoPoolPhoto& photo : photos)
            paths << photo.imagePath;
        return paths;
    }
    void RefreshPageCells() override { ++cellRefreshes; }
    void ShowLayoutSetName(const QString& name) override { shownNames << name; }
    void UpdateBookDescription() override { ++descriptionUpdates; }
    bool PromptLayoutSetName(QString* name) override
    {
        // Counted before the answer is looked at, so a refused prompt counts too; on refusal the
        // caller's name stays untouched.
        ++prompts;
        if (!promptAnswer)
            return false;
        *name = promptText;
        return true;
    }
    bool IsAutoAdjustOn() const override { return autoAdjust; }

    std::vector<SAutoPoolPhoto> SnapshotPoolPhotos(const QStringList& imagePaths) const override
    {
        if (pool)
            return pool->SnapshotPoolPhotos(imagePaths);
        std::vector<SAutoPoolPhoto> out;
        out.reserve(size_t(imagePaths.size()));
        MatchPoolPaths(
            photos.size(), [this](size_t i) -> const QString& { return photos[i].imagePath; }, imagePaths,
            [&](size_t i) {
                // Only these six fields are carried over; anything else in the record keeps its
                // default, while SnapshotAllPoolPhotos hands out whole copies.
                const SAutoPoolPhoto& photo = photos[i];
                SAutoPoolPhoto copy;
                copy.imagePath = photo.imagePath;
                copy.sourcePath = photo.sourcePath;
                copy.angle = photo.angle;
                copy.pixelWidth = photo.pixelWidth;
                copy.pixelHeight = photo.pixelHeight;
                copy.preview = photo.preview;
                out.push_back(std::move(copy));
            });
        return out;
    }
    std::vector<SAutoPoolPhoto> SnapshotAllPoolPhotos() const override
    {
        return pool ? pool->SnapshotAllPoolPhotos() : photos;
    }
    bool ReorderPoolSources(int start, const QString& firstSource, const QStringList& sources) override
    {
        ++reorders;
        int first = -1;
        // A negative start counts as 0. The search stops at the first photo of that source, and
        // its index becomes the insertion point; without one nothing moves.
        for (int i = std::max(start, 0); i < int(photos.size()) && first < 0; ++i)
            first = photos[size_t(i)].sourcePath == firstSource ? i : -1;
        if (first < 0)
            return false;
        std::vector<int> taken;
        for (const QString& source : sources) {
            // Each source claims the first photo at or after start that is not yet taken, so a
            // source listed twice claims two different photos. A source with no photo left is
            // skipped.
            for (int i = std::max(start, 0); i < int(photos.size()); ++i) {
                if (photos[size_t(i)].sourcePath == source && std::find(taken.begin(), taken.end(), i) == taken.end()) {
                    taken.push_back(i);
                    break;
                }
            }
        }
        return MoveBlock(first, taken);
    }
    bool MovePoolFiles(const QString& targetPath, const QStringList& imagePaths, bool after) override
    {
        ++poolMoves;
        int target = -1;
        for (int i = 0; i < int(photos.size()) && target < 0; ++i)
            target = photos[size_t(i)].imagePath == targetPath ? i : -1;
        std::vector<int> taken;
        for (const QString& path : imagePaths) {
            for (int i = 0; i < int(photos.size()); ++i) {
                if (photos[size_t(i)].imagePath == path) {
                    taken.push_back(i);
                    break;
                }
            }
        }
        if (target < 0 || taken.empty())
            return false;
        // Sorting makes the block keep its pool order, whatever order the paths were given in.
        std::vector<int> sorted = taken;
        std::sort(sorted.begin(), sorted.end());
        // The insertion point is counted in the list as it is after the moved photos are gone.
        // With A B C D E, target D (index 3) and A and B moving, two go from before it, so D ends
        // up at 1: the block goes in at 1, or at 2 when it goes after, giving C D A B E.
        const int before = int(std::count_if(sorted.begin(), sorted.end(), [&](int i) { return i < target; }));
        const int at = after ? target - before + 1 : target - before;
        return MoveSorted(at, sorted);
    }
    void MarkUnplacedPhotos(int placedCount) override { unplacedFrom = placedCount; }

    void RefreshPageCell(int page) override { refreshedCells.push_back(page); }
    void StopPageRendering() override { ++renderStops; }
    void StartPageRendering() override { ++renderStarts; }
    void PostAutoLayoutRefresh() override { ++refreshPosts; }
    // True only for the call that opens the display; while it is shown further calls return false,
    // until CloseProgress resets it.
    bool ShowProgress(int, int) override { return !progressShown && (progressShown = true); }
    void SetProgressPos(int pos) override { progressPos = pos; }
    void CloseProgress() override { progressShown = false; }

    // The source paths of the pool in order.
    QStringList Sources() const
    {
        QStringList sources;
        for (const SAutoPoolPhoto& photo : photos)
            sources << photo.sourcePath;
        return sources;
    }

    QStringList poolPaths;
    std::vector<SAutoPoolPhoto> photos;
    // Must outlive its use here. The path list and both snapshots read it, while the two
    // reordering calls still work on the photos list.
    CQVXAutoPhotoPool* pool = nullptr; // not owned; replaces the lists when set
    int cellRefreshes = 0;
    QStringList shownNames;
    int descriptionUpdates = 0;
    int prompts = 0;
    bool promptAnswer = true;
    QString promptText;
    bool autoAdjust = true;
    int reorders = 0;
    int poolMoves = 0;
    int unplacedFrom = -1;
    std::vector<int> refreshedCells;
    int renderStops = 0;
    int renderStarts = 0;
    int refreshPosts = 0;
    bool progressShown = false;
    int progressPos = -1;

private:
    // The photos at the indices (in this order) go where the first index was.
    bool MoveBlock(int first, const std::vector<int>& taken)
    {
        if (taken.empty())
            return false;
        // The block is filled in the order of the indices, before any erasing, because erasing
        // would shift them.
        std::vector<SAutoPoolPhoto> block;
        for (int i : taken)
            block.push_back(std::move(photos[size_t(i)]));
        std::vector<int> sorted = taken;
        // Erasing from the highest index down keeps the lower ones valid.
        std::sort(sorted.begin(), sorted.end(), std::greater<int>());
        int at = first;
        for (int i : sorted) {
            photos.erase(photos.begin() + i);
            // Each photo removed from before the insertion point shifts it left by one. With A B C
            // D, first 2 and taken 0 and 3, it drops to 1 and the result is B A D C.
            if (i < first)
                --at;
        }
        photos.insert(photos.begin() + at, std::make_move_iterator(block.begin()), std::make_move_iterator(block.end()));
        return true;
    }
    // The photos at the ascending indices go as one block before `at` of the
    // shortened list.
    bool MoveSorted(int at, const std::vector<int>& sorted)
    {
        std::vector<SAutoPoolPhoto> block;
        for (int i : sorted)
            block.push_back(std::move(photos[size_t(i)]));
        for (auto it = sorted.rbegin(); it != sorted.rend(); ++it)
            photos.erase(photos.begin() + *it);
        // The position can lie one past the shortened list, as when the last photo is both target
        // and moved and the block goes after it: for three photos that gives 3 with only 2 left,
        // so it is held to 2.
        at = std::clamp(at, 0, int(photos.size()));
        photos.insert(photos.begin() + at, std::make_move_iterator(block.begin()), std::make_move_iterator(block.end()));
        return true;
    }
};
