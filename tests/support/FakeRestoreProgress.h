#pragma once
// A restore progress window that records every position it was set to.

#include "project/IRestoreProgress.h"

#include <vector>

class CFakeRestoreProgress : public IRestoreProgress {
public:
    void SetRestoreProgress(int position) override { positions.push_back(position); }

    std::vector<int> positions;
};
