#pragma once
// The main frame for proof-book dialog tests: a settable active book and the
// automatic-synchronisation flag as last set.

#include "dialogs/IProofBookFrame.h"

class CFakeProofBookFrame : public IProofBookFrame {
public:
    CProject* GetActiveProject() override { return activeProject; }
    bool HasAutoLayoutWindow() const override { return autoLayoutWindow; }
    void SetAutoSyncFlag(int flag) override { autoSyncFlag = flag; }

    CProject* activeProject = nullptr;
    bool autoLayoutWindow = false;
    int autoSyncFlag = 1;
};
