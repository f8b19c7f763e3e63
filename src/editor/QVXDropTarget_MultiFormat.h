#pragma once
// The page view's drop target: the drop target of the shared library with a
// list of accepted formats instead of one. The first format the drag data
// offers supplies the strings, so a drag from a thumbnail list gives its
// tagged list even when it also offers plain files.

#include "shared/widgets/CKD_DropTarget.h"

#include <QStringList>

class QVXDropTarget_MultiFormat : public CKD_DropTarget {
public:
    QVXDropTarget_MultiFormat() = default;
    ~QVXDropTarget_MultiFormat() override = default;

    // Appends the strings of the first accepted format present; the program's
    // drag format is read with its origin check, a URI list gives its local files.
    int GetDroppedFiles(const QMimeData* data, QStringList& files) const override;

    void AddFormat(const QString& mimeType) { m_formats.append(mimeType); }

private:
    QStringList m_formats;
};
