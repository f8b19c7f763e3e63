#pragma once
// A catalogue of layouts, owned by the array, in the order they were read
// (the catalogue is not sorted), with the mirror state that tells how every
// location has been converted since the layouts were read. Layouts appended
// by Add are taken to be in the current state. Windows that point at the
// layouts refill after a reload or DeleteAll.

#include "model/CQVXLayoutBox.h"

#include <QString>

#include <memory>
#include <vector>

class ILayoutFolderProgress;
struct CKD_RectW;

// Bit flags; 17 is both.
enum ELayoutMirrorState {
    LAYOUTMIRROR_NONE = 0,
    LAYOUTMIRROR_LEFTRIGHT = 1,
    LAYOUTMIRROR_TOPBOTTOM = 16,
};

class CQVXLayoutBoxArray {
public:
    CQVXLayoutBoxArray() = default;
    CQVXLayoutBoxArray(const CQVXLayoutBoxArray&) = delete;
    CQVXLayoutBoxArray& operator=(const CQVXLayoutBoxArray&) = delete;

    int GetSize() const { return int(m_layouts.size()); }
    CQVXLayoutBox* GetAt(int index) const { return m_layouts.at(size_t(index)).get(); }
    void Add(std::unique_ptr<CQVXLayoutBox> layout) { m_layouts.push_back(std::move(layout)); }
    // The layouts themselves, for callers that sort or take them out.
    std::vector<std::unique_ptr<CQVXLayoutBox>>& Layouts() { return m_layouts; }
    const std::vector<std::unique_ptr<CQVXLayoutBox>>& Layouts() const { return m_layouts; }

    // Deletes the layouts held, resets the mirror state and reads every box
    // file (".txt") of the folder and its subfolders in listing order;
    // files that are refused are dropped silently. With progress, the window
    // follows the files.
    void LoadFolder(const QString& folder, ILayoutFolderProgress* progress);

    // Deletes every layout and resets the mirror state.
    void DeleteAll();

    int GetMirrorState() const { return m_mirrorState; }
    // Converts every location from the current state to the requested one
    // (one changed bit converts; no change, both bits at once or an unknown
    // state convert nothing) and stores the requested state. The cover
    // rectangles are area "a" of the page's cover set, for left-right
    // conversions of cover layouts. Always true.
    bool SetMirrorState(int state, const CKD_RectW& coverBase, const CKD_RectW& coverMax);

private:
    std::vector<std::unique_ptr<CQVXLayoutBox>> m_layouts;
    int m_mirrorState = LAYOUTMIRROR_NONE;
};

// One location of the layout mirrored left-right: the new x1 from the old x2
// and the new x2 from the old x1, by the layout's kind (its box id holds
// "spread", "cover" or "single") and the location's area; locations of other
// kinds and areas only swap x1 and x2.
void MirrorLocationLeftRight(TQVXLayoutBoxLocate& location, const CQVXLayoutBox& layout, const CKD_RectW& coverBase,
                             const CKD_RectW& coverMax);
