/*
 * Keeps one selection that SelectLayerObject changes and that GetSelection and IsObjectSelected
 * read back, so selecting done by the model takes effect in its later queries. The other answers
 * come from public fields the test sets beforehand. Turning a group only adds an entry to
 * groupTurns and moves nothing.
 */
#pragma once
// The active page editor as a record: its page, selection and trackers are
// fields; what the model asks of it is recorded.

#include "model/IModelPageView.h"

#include <QHash>

#include <vector>

class CFakeModelPageView : public IModelPageView {
public:
    CQVXLayerManager* GetWorkingPage() const override { return workingPage; }
    CKD_LayerSelection GetSelection() const override { return selection; }
    bool IsObjectSelected(int index) const override { return selection.IsSet(index); }
    void SelectLayerObject(int index, bool add) override
    {
        // A negative index clears the selection whatever add says. Otherwise, with 1 and 2
        // selected, index 4 leaves only 4 without add, and 1, 2 and 4 with it.
        if (index < 0) {
            selection.Clear();
            return;
        }
        if (!add)
            selection.Clear();
        selection.Set(index);
    }
    bool GetTrackerStyle(int index, int* style) const override
    {
        const auto found = trackerStyles.constFind(index);
        if (found == trackerStyles.constEnd())
            return false;
        // style may be null when the caller only asks whether the object has an entry.
        if (style)
            *style = found.value();
        return true;
    }
    CKD_RectW GetVisiblePageRect(bool) const override { return visiblePageRect; }
    void SetGroupAngle(int groupIndex, double degrees) override { groupTurns.push_back({groupIndex, degrees}); }
    int GetDropMarkIndex() const override { return dropMarkIndex; }
    int GetDominantDirection() const override { return dominantDirection; }

    struct GroupTurn {
        int groupIndex = -1;
        double degrees = 0;
    };

    CQVXLayerManager* workingPage = nullptr;
    CKD_LayerSelection selection;
    QHash<int, int> trackerStyles;
    CKD_RectW visiblePageRect;
    std::vector<GroupTurn> groupTurns;
    int dropMarkIndex = -1;
    int dominantDirection = 0;
};
