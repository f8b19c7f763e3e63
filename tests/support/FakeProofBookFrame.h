#pragma once
// The main frame for proof-book dialog tests: a settable active book and the
// automatic-synchronisation flag as last set; the options pages' answers
// as the test sets them.

#include "dialogs/IProofBookFrame.h"

class CFakeProofBookFrame : public IProofBookFrame {
public:
    CProject* GetActiveProject() override { return activeProject; }
    bool HasAutoLayoutWindow() const override { return autoLayoutWindow; }
    void SetAutoSyncFlag(int flag) override { autoSyncFlag = flag; }
    bool HasMainWindow() const override { return mainWindow; }
    QString GetColorSpaceProfilePath() const override { return colorSpaceProfile; }
    std::array<int, 5> GetBoxOptions() const override { return boxOptions; }

    CProject* activeProject = nullptr;
    bool autoLayoutWindow = false;
    int autoSyncFlag = 1;
    bool mainWindow = true;
    QString colorSpaceProfile;
    std::array<int, 5> boxOptions{};
};
