#pragma once
// One page of a fill pass: the page, its first photo in the pass's photo
// list, its resolution, its current state, which the worker fills in place
// (the history keeps no pictures, so a pushed copy would lose the previews),
// and that state's fillable boxes in fill order.
// Only the engine's fill and scheduling files use it.

#include "autolayout/CQVXAutoLayoutEngine.h"

#include "model/CQVXLayerManager.h"

#include <vector>

class CQVX_LayerObject_Box;

struct CQVXAutoLayoutEngine::SFillJob {
    int page = -1;
    int start = 0;
    int dpi = 0;
    CQVXLayerManager* state = nullptr; // not owned
    std::vector<CQVX_LayerObject_Box*> boxes;
};
