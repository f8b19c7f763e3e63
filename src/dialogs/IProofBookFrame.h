#pragma once
// What the proof-book dialog needs of the main frame: the active book and the
// automatic-synchronisation flag, which a renewed link clears. GUI thread only.

class CProject;

class IProofBookFrame {
public:
    virtual ~IProofBookFrame() = default;
    // Not owned; null without an open book.
    virtual CProject* GetActiveProject() = 0;
    virtual void SetAutoSyncFlag(int flag) = 0;
};
