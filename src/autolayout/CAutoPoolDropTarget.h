#pragma once
// The pool grid's drop target reads the pool's drag data of this process; other
// programs' lists and another instance's drags arrive empty and are refused.
// Without pool data, local files of a URI list (the shell's) are read as such,
// for the grid to pass on to its view dialog.

#include "shared/widgets/CKD_DropTarget.h"

class CAutoPoolDropTarget : public CKD_DropTarget {
public:
    CAutoPoolDropTarget();
    int GetDroppedFiles(const QMimeData* data, QStringList& files) const override;
    // The files last read came from a URI list, not from a pool drag.
    bool IsShellDrop() const { return m_shell; }

private:
    mutable bool m_shell = false;
};
