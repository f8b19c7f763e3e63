#pragma once
// What the proof-book, properties and conversion dialogs need of the main
// frame: the active book, whether the automatic-layout window exists, and
// the automatic-synchronisation flag, which a renewed link clears. GUI thread
// only.

class CProject;

class IProofBookFrame {
public:
    virtual ~IProofBookFrame() = default;
    // The automatic-layout window's book while that window exists, else the
    // open book. Not owned; null without one.
    virtual CProject* GetActiveProject() = 0;
    virtual bool HasAutoLayoutWindow() const = 0;
    virtual void SetAutoSyncFlag(int flag) = 0;
};
