#pragma once
// The pool grid's drop target reads only the pool's drag data of this process:
// shell files, other programs' lists and another instance's drags arrive
// empty and are refused.

#include "shared/widgets/CKD_DropTarget.h"

class CAutoPoolDropTarget : public CKD_DropTarget {
public:
    CAutoPoolDropTarget();
    int GetDroppedFiles(const QMimeData* data, QStringList& files) const override;
};
