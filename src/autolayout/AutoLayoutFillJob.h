#pragma once
// One page of a fill pass: the page, its first photo in the pass's photo
// list, its resolution and its current state, which the worker fills in place
// (the history keeps no pictures, so a pushed copy would lose the previews).
// Only the engine's fill and scheduling files use it.

#include "autolayout/CQVXAutoLayoutEngine.h"

#include "model/CQVXLayerManager.h"

struct CQVXAutoLayoutEngine::SFillJob {
    int page = -1;
    int start = 0;
    int dpi = 0;
    CQVXLayerManager* state = nullptr; // not owned
};
