#pragma once
// What the proof-book, properties, conversion and options dialogs need of
// the main frame: the active book, whether the automatic-layout window
// exists, and the automatic-synchronisation flag, which a renewed link
// clears; for the options pages also whether the main window exists, the
// active book's colour-space profile and the frame's box options. GUI thread
// only.

#include <array>

#include <QString>

class CProject;

class IProofBookFrame {
public:
    virtual ~IProofBookFrame() = default;
    // The automatic-layout window's book while that window exists, else the
    // open book. Not owned; null without one.
    virtual CProject* GetActiveProject() = 0;
    virtual bool HasAutoLayoutWindow() const = 0;
    virtual void SetAutoSyncFlag(int flag) = 0;
    virtual bool HasMainWindow() const = 0;
    // The full path of the active book's colour-space profile; empty without
    // a book.
    virtual QString GetColorSpaceProfilePath() const = 0;
    // The frame's copies of the five box options: re-placement, narrowing by
    // the selected images, linkage to the image count, to the aspect ratio,
    // search including squares (each 0 or 1).
    virtual std::array<int, 5> GetBoxOptions() const = 0;
};
