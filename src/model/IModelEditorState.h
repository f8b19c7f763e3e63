#pragma once
// The main frame and its page editor as the page model reads them, and the
// notices the model sends them.

#include "model/TQVXSelChangeInfo.h"

#include <memory>

class IModelEditorState {
public:
    virtual ~IModelEditorState() = default;

    // 0 = the select tool. GUI thread.
    virtual int GetToolMode() const = 0;
    virtual void SetToolMode(int mode) = 0;
    // Posts the view-changed notice: 2 committed change, 3 changed from outside,
    // 4 state replaced from the history. The frame takes the record. Any thread.
    virtual void PostViewChanged(int kind, std::unique_ptr<TQVXSelChangeInfo> info) = 0;
};
