#pragma once
// The frame and its editor for model tests: the tool is a field; posted notices are recorded (from any thread). As in the
// program, the model can only return the editor to the select tool.

#include "model/IModelEditorState.h"

#include <mutex>
#include <vector>

class CFakeModelEditorState : public IModelEditorState {
public:
    int GetToolMode() const override { return toolMode; }
    void SetToolMode(int mode) override
    {
        if (mode == 0)
            toolMode = mode;
    }
    void PostViewChanged(int kind, std::unique_ptr<TQVXSelChangeInfo> info) override
    {
        std::lock_guard lock(noticesMutex);
        viewChanges.push_back({kind, info ? info->pageIndex : -1, info ? int(info->objects.size()) : 0});
    }

    struct ViewChange {
        int kind = 0;
        int pageIndex = -1;
        int objectCount = 0;
    };

    int toolMode = 0;
    std::vector<ViewChange> viewChanges;

private:
    std::mutex noticesMutex;
};
