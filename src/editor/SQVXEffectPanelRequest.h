#pragma once
// What the image-effect panel is given: its start page (0 drop shadow to 4
// transparency), the object it opened on, whether a change applies at once,
// the objects it may change (of the working copy, not owned) and the window
// to redraw while it changes them.

#include "platform/WinTypes.h"

#include <vector>

class CKD_LayerObjBase;
class IQVXEffectRedraw;

struct SQVXEffectPanelRequest {
    UINT page = 0;
    CKD_LayerObjBase* object = nullptr;
    bool apply = false;
    std::vector<CKD_LayerObjBase*> targets;
    IQVXEffectRedraw* redraw = nullptr;
};
